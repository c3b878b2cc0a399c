// The tool tip class: texts attached to tools (controls or rectangles of a
// window). Without a pointer there is nothing to pop up; the texts are kept
// for a display backend and the automation.
#pragma once

#include <string>
#include <vector>

#include "window/WindowRecord.h"

struct ToolTipTool {
    HWND hwnd = nullptr;  // the window holding the tool
    UINT_PTR uId = 0;     // the tool's window (TTF_IDISHWND) or its id
    UINT uFlags = 0;      // TTF_ bits
    std::string text;     // the tip text
};

struct ToolTipState : ControlState {
    std::vector<ToolTipTool> tools;  // in the order they were added
    bool bActive = true;             // TTM_ACTIVATE
};

LRESULT ToolTipWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
