// The message trace, for people debugging a dialog: with SHEETPORT_TRACE=
// messages in the environment, every message that reaches a window (sent, or
// posted and dispatched) writes one line before the window procedure runs:
// its nesting depth, name, window, class, control id, wParam and lParam.
// Lines go to standard error, or to the file SHEETPORT_TRACE_FILE names.
// The environment is read once, at the first message.
#pragma once

#include <string>
#include "AfxInternal.h"

#include "window/WindowRecord.h"

// Traces one message for as long as it is being handled: the line is written
// when the scope opens, and messages sent meanwhile are one level deeper.
class AfxMessageTraceScope {
public:
    AfxMessageTraceScope(const WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam);
    ~AfxMessageTraceScope();
    AfxMessageTraceScope(const AfxMessageTraceScope&) = delete;
    AfxMessageTraceScope& operator=(const AfxMessageTraceScope&) = delete;

private:
    bool m_bTracing;  // this message wrote a line and holds a level of depth
};

// The symbolic name of a message as a window of className receives it
// ("LB_SETCURSEL"; the WM_USER range is read by class); "WM_USER+n",
// "WM_APP+n" or the number in hex for messages without a name.
std::string AfxMessageName(UINT message, const std::string& className);
