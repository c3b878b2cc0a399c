// Running the automation's handlers for modal windows. The headless backend
// hands every modal window to them; a display backend does so for the windows
// a script (not a person) is to play. A handler acts on a ModalWindow
// (afx/Automation.h).
#pragma once

#include <functional>

#include "afx/Types.h"

namespace automation {

class ModalWindow;
using ModalHandler = std::function<void(ModalWindow&)>;

namespace detail {
ModalHandler TakeModalHandler();
// Runs a handler for a modal window, keeping an exception for rethrowing.
void RunHandler(const ModalHandler& handler, HWND hWnd);
// Runs the handler, then cancels the window if it is still open (as Escape
// or a sheet's Cancel would; ended outright when it refuses), saying so on
// standard error. Every backend's modal loop uses it for scripted windows.
void RunHandlerAndCancelLeftOpen(const ModalHandler& handler, HWND hWnd);
// Cancels the window as above, with the reason on standard error.
void CancelModalWindow(HWND hWnd, const char* reason);
}  // namespace detail

}  // namespace automation
