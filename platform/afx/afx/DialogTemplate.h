// Dialog templates: the declarative description of a dialog and its controls,
// compiled into a binary's resources (type RT_DIALOG) as text and parsed when
// a dialog is created. Positions and sizes are in dialog units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "afx/Types.h"

struct DialogItemTemplate {
    int id = -1;            // control id; -1 for controls that are never addressed
    std::string className;  // window class: Button, Static, Edit, ListBox, ComboBox, ...
    std::string caption;    // UTF-8 text
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;  // always includes WS_CHILD; WS_VISIBLE unless the template says NOT WS_VISIBLE
    DWORD exStyle = 0;
};

struct DialogTemplate {
    UINT id = 0;
    LANGID lang = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string caption;
    int pointSize = 0;                      // font size in points (DS_SETFONT)
    std::string faceName;                   // the template's font face as written ("新細明體", "宋体")
    int cx = 0, cy = 0;                     // client size in dialog units
    std::vector<DialogItemTemplate> items;  // in template order: creation, Z and tab order
};

// Parses the text form. On failure returns false and, when error is given,
// describes the first problem with its line number.
bool ParseDialogTemplate(std::string_view text, DialogTemplate& out, std::string* error = nullptr);

// Finds template id (RT_DIALOG) in the module's resources in the resource
// language (with the usual fallback) and parses it.
bool LoadDialogTemplate(HINSTANCE hInstance, UINT id, DialogTemplate& out, std::string* error = nullptr);
