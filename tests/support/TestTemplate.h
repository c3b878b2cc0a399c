// Dialog templates built in code for tests: a modal dialog in the 9-point
// template font, and its controls in tab order.
#pragma once

#include <string>

#include "afx/DialogTemplate.h"
#include "afx/WindowStyles.h"

inline DialogTemplate MakeTemplate(UINT id, int cx = 200, int cy = 120, std::string caption = "") {
    DialogTemplate tmpl;
    tmpl.id = id;
    tmpl.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
    tmpl.caption = caption.empty() ? "Test " + std::to_string(id) : caption;
    tmpl.pointSize = 9;
    tmpl.faceName = "新細明體";
    tmpl.cx = cx;
    tmpl.cy = cy;
    return tmpl;
}

// A visible child control (WS_CHILD | WS_VISIBLE are implied, as in templates).
inline DialogItemTemplate MakeItem(int id, const char* className, DWORD style, const char* caption = "", int x = 5, int y = 5,
                                   int cx = 60, int cy = 14) {
    DialogItemTemplate item;
    item.id = id;
    item.className = className;
    item.caption = caption;
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

inline void AddItem(DialogTemplate& tmpl, int id, const char* className, DWORD style, const char* caption = "", int x = 5,
                    int y = 5, int cx = 60, int cy = 14) {
    tmpl.items.push_back(MakeItem(id, className, style, caption, x, y, cx, cy));
}
