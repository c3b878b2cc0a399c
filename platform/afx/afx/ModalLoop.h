// Modal loops: a window runs modally until EndDialog (or its own end) marks it
// ended. The loop itself belongs to the backend.
#pragma once

#include "afx/Types.h"

// Runs the backend's modal loop for hWnd and returns the window's result.
int AfxRunModalLoop(HWND hWnd);
// Marks hWnd's modal loop ended with nResult.
void AfxEndModalLoop(HWND hWnd, int nResult);
// TRUE when hWnd's loop was ended or the window no longer exists.
BOOL AfxIsModalEnded(HWND hWnd);
// The number of modal loops running now (nesting depth).
int AfxGetModalDepth();
// The innermost modal window; null when none runs.
HWND AfxGetActiveModalWindow();

// Delivers every posted message, including those posted meanwhile, in order.
void AfxDeliverPostedMessages();

// Runs hWnd modally for its owner as dialogs and message boxes do: disables
// hOwner, runs the loop, then (also when the loop throws) re-enables the
// owner, gives the focus back to hFocusBefore and destroys hWnd. Returns the
// result; an automation error is rethrown here once the outermost window
// is gone.
int AfxDoModalWindow(HWND hWnd, HWND hOwner, HWND hFocusBefore);
// The owner for a new modal window: the top-level window of hWndParent, else
// the innermost modal window.
HWND AfxGetModalOwner(HWND hWndParent);
