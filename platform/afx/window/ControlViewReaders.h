// The readers of what a control shows (afx/ControlView.h). The window system
// reads what every window has; each control class registers a reader for
// what its own state adds, as the library loads, so the window system keeps
// no list of the classes above it.
#pragma once

#include "AfxInternal.h"

#include "afx/ControlView.h"

// Adds what a window of one class shows to view; bItems asks for its items
// or rows too.
using ControlViewReader = void (*)(HWND hWnd, ControlView& view, bool bItems);

// Registers reader for the windows of className, or for every window when
// className is null (a tool tip covers controls of any class).
void AfxRegisterControlViewReader(const char* className, ControlViewReader reader);
struct AfxControlViewReaderRegistration {
    AfxControlViewReaderRegistration(const char* className, ControlViewReader reader) {
        AfxRegisterControlViewReader(className, reader);
    }
};
