#include "ui/controls/ListBoxEdit.h"

#include "resources/ProductModule.h"

BEGIN_MESSAGE_MAP(CListBoxEdit, CEdit)
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_CONTROL_REFLECT(EN_KILLFOCUS, &ThisClass::OnKillFocusReflect)
END_MESSAGE_MAP()

void CListBoxEdit::SetEditEndCallback(EditEndCallback pfnEditEnd, void* pContext) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    m_pfnEditEnd = pfnEditEnd;
    m_pEditEndContext = pContext;
}

void CListBoxEdit::ShowAndFocus() {
    EnableWindow(TRUE);
    ShowWindow(SW_SHOW);
    SetFocus();
}

UINT CListBoxEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CListBoxEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!IsWindowVisible()) return;
    switch (nChar) {
    case VK_RETURN:
        m_bReturnPressed = TRUE;
        EndEdit(kEndApply);
        m_bReturnPressed = FALSE;
        return;
    case VK_TAB:
        EndEdit(kEndApply);
        m_bReturnPressed = FALSE;
        return;
    case VK_ESCAPE: EndEdit(kEndCancel); return;
    default: CEdit::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
}

void CListBoxEdit::OnKillFocusReflect() {
    // The owner hides the editor inside the callback, so the focus change
    // that follows finds it hidden and ends nothing; a focus loss during the
    // callback itself is ignored by EndEdit.
    if (!IsWindowVisible() || m_bReturnPressed) return;
    EndEdit(kEndApply);
    m_bReturnPressed = FALSE;
}

void CListBoxEdit::EndEdit(int nReason) {
    if (!m_pfnEditEnd || m_bEnding) return;
    m_bEnding = TRUE;
    m_pfnEditEnd(nReason, 0, 0, m_pEditEndContext);
    m_bEnding = FALSE;
}
