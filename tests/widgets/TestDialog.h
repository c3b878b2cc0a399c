// Dialogs for the widget tests: a template built in code (9-point 新細明體,
// controls in tab order) and a dialog run modally from it.
#pragma once

#include <string>
#include <utility>

#include "afx/Automation.h"
#include "afx/CDialog.h"
#include "afx/DialogTemplate.h"
#include "afx/WindowStyles.h"
#include "support/TestTemplate.h"

// The widget tests' templates: the shared builders with their own caption.
inline DialogTemplate MakeTestTemplate(UINT id, int cx = 200, int cy = 120) {
    return MakeTemplate(id, cx, cy, "Widget test " + std::to_string(id));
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
