// The hook through which the automation answers modal windows that no person
// sees. The automation installs it as the library loads; the headless backend
// hands every modal window to it, and the modal loop tells it when the
// outermost modal window is gone. The window system thus never calls up into
// the automation by name.
#pragma once

#include "AfxInternal.h"
#include "afx/Types.h"

class CModalHook {
public:
    virtual ~CModalHook() = default;
    // Runs hWnd's modal loop without a display: a handler answers it, or it
    // is cancelled.
    virtual void RunHeadless(HWND hWnd) = 0;
    // The outermost modal window is gone: an error kept from a handler is
    // rethrown here.
    virtual void OnModalLoopsEnded() = 0;
};

// Installs pHook (not owned); null removes it.
void AfxSetModalHook(CModalHook* pHook);
// The installed hook; null when none is.
CModalHook* AfxGetModalHook();
