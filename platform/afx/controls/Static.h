// The static class: labels, icons and pictures.
#pragma once

#include "AfxInternal.h"

#include "window/WindowRecord.h"

struct StaticState : ControlState {
    LPARAM hImage = 0;  // STM_SETIMAGE / STM_SETICON handle, kept for the display
};

LRESULT StaticWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void RegisterStaticClass();
