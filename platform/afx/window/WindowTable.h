// Creation and removal of window records, for the window functions only.
#pragma once

#include <vector>

#include "window/WindowRecord.h"

// A new record of a registered class with a fresh handle; null for an
// unknown class.
WindowRecord* AfxNewWindowRecord(const char* className);
void AfxFreeWindowRecord(HWND hWnd);
// Top-level windows in creation order.
std::vector<HWND> AfxGetTopLevelWindows();
// Called with each handle as its record is freed (MFC drops its wrappers).
using AfxWindowFreedHook = void (*)(HWND hWnd);
void AfxSetWindowFreedHook(AfxWindowFreedHook pfnHook);
