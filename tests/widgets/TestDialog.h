// Dialogs for the widget tests: a template built in code (9-point 新細明體,
// controls in tab order) and a dialog run modally from it.
#pragma once

#include <string>
#include <utility>

#include "afx/Automation.h"
#include "afx/CDialog.h"
#include "afx/DialogTemplate.h"
#include "afx/WindowStyles.h"

inline DialogTemplate MakeTestTemplate(UINT id, int cx = 200, int cy = 120) {
    DialogTemplate tmpl;
    tmpl.id = id;
    tmpl.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
    tmpl.caption = "Widget test " + std::to_string(id);
    tmpl.pointSize = 9;
    tmpl.faceName = "新細明體";
    tmpl.cx = cx;
    tmpl.cy = cy;
    return tmpl;
}

inline void AddTestItem(DialogTemplate& tmpl, int id, const char* className, DWORD style, const char* caption, int x,
                        int y, int cx, int cy) {
    DialogItemTemplate item;
    item.id = id;
    item.className = className;
    item.caption = caption;
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    tmpl.items.push_back(item);
}

// A dialog over a template of its own.
class CTestDialog : public CDialog {
public:
    explicit CTestDialog(DialogTemplate tmpl) : m_tmpl(std::move(tmpl)) { InitModalIndirect(&m_tmpl); }

    // Runs the dialog with handler answering it; returns DoModal's result.
    INT_PTR Run(automation::ModalHandler handler) {
        automation::PushModalHandler(std::move(handler));
        return DoModal();
    }

private:
    DialogTemplate m_tmpl;
};
