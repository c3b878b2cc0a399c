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
