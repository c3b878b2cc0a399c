// The input dispatch: every user action becomes a message for a window, and
// the pump passes it through pre-translation (MFC's PreTranslateMessage,
// installed as a hook by the MFC layer) and the dialog manager before the
// window procedure sees it. Input to a disabled window, or to a window of a
// disabled top-level window (the owner of an open modal dialog), is dropped.
#pragma once

#include "afx/Messages.h"

using AfxPreTranslateHook = BOOL (*)(MSG* pMsg);
void AfxSetPreTranslateHook(AfxPreTranslateHook pfnHook);

// TRUE for keyboard and mouse messages.
BOOL AfxIsInputMessage(UINT message);
// Dispatches one message as the message loop would.
void AfxPumpMessage(const MSG& msg);
