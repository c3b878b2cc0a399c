// The static class: labels, icons and pictures.
#pragma once

#include "afx/ControlMessages.h"
#include "window/WindowRecord.h"

struct StaticState : ControlState {
    LPARAM hImage = 0;                 // STM_SETIMAGE / STM_SETICON handle (an SS_BITMAP static draws an IMAGE_BITMAP one)
    WPARAM nImageType = IMAGE_BITMAP;  // the type hImage was set with
};

LRESULT StaticWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
