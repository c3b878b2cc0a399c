// A dialog hosting one numbered list (id 781) with the in-place editor (id
// 745) as the list's hidden child, and a button (801) to take the focus.
// PaintRows renders a list's visible rows through the framework's
// owner-draw paint into an image of the list's client size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "afx/Automation.h"
#include "afx/CDialog.h"
#include "afx/CImageDC.h"
#include "afx/DDX.h"
#include "afx/WindowStyles.h"
#include "ui/controls/ListBoxEdit.h"

constexpr int kListId = 781;
constexpr int kEditorId = 745;
constexpr int kButtonId = 801;

DialogTemplate ListHostTemplate();

template <class TList>
class CListHostDialog : public CDialog {
public:
    CListHostDialog() : m_tmpl(ListHostTemplate()) { InitModalIndirect(&m_tmpl); }

    TList m_list;
    CListBoxEdit m_editor;

    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kListId, m_list); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_editor.CreateEx(0, WC_EDIT, "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), &m_list, kEditorId);
        return TRUE;
    }

private:
    DialogTemplate m_tmpl;
};

// Paints every visible row of the list into a new image pre-filled with crBack.
std::unique_ptr<CImageDC> PaintRows(automation::ModalWindow& w, const CWnd& list, COLORREF crBack);
