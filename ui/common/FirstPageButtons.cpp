/*
 * On activation the code hides Back and Finish, records where Next stands and moves it to Finish's
 * place; on deactivation it shows both again and puts Next back. The two calls must alternate,
 * because m_rcNext is the single memory of the original place. A button missing from the sheet is
 * skipped.
 */
#include "ui/common/FirstPageButtons.h"

#include "afx/CPropertyPage.h"
#include "afx/CPropertySheet.h"
#include "afx/ControlMessages.h"
#include "afx/Window.h"

namespace {

// Moves a sheet button, keeping its size, to (x, y) of the sheet's client area.
void MoveButtonTo(CWnd& button, int x, int y) { button.SetWindowPos(&CWnd::wndTop, x, y, 0, 0, SWP_NOSIZE); }

}  // namespace

void CFirstPageButtons::OnSetActive(CPropertyPage& page) {
    CWnd* pSheet = page.GetParent();
    if (!pSheet) return;
    // Posted, not sent, so the sheet handles it only once it processes its message queue again.
    pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
    CWnd* pBack = pSheet->GetDlgItem(ID_WIZBACK);
    CWnd* pFinish = pSheet->GetDlgItem(ID_WIZFINISH);
    CWnd* pNext = pSheet->GetDlgItem(ID_WIZNEXT);
    if (pBack) pBack->ShowWindow(SW_HIDE);
    CRect rcFinish;
    if (pFinish) {
        pFinish->GetWindowRect(&rcFinish);
        pSheet->ScreenToClient(&rcFinish);
        pFinish->ShowWindow(SW_HIDE);
    }
    if (pNext) {
        CRect rcNext;
        pNext->GetWindowRect(&rcNext);
        pSheet->ScreenToClient(&rcNext);
        // Saved before the move; measured afterwards, it would hold Finish's place.
        m_rcNext = rcNext;
        if (pFinish) MoveButtonTo(*pNext, rcFinish.left, rcFinish.top);
    }
    if (CWnd* pCancel = pSheet->GetDlgItem(IDCANCEL)) {
        CString caption;
        pCancel->GetWindowText(caption);
        // "Cancel" becomes "Cancel(&C)", and the next visit finds "&C" and appends nothing.
        if (caption.Find("&C") < 0) pCancel->SetWindowText(caption + "(&C)");
    }
}

void CFirstPageButtons::OnKillActive(CPropertyPage& page) {
    CWnd* pSheet = page.GetParent();
    if (!pSheet) return;
    if (CWnd* pBack = pSheet->GetDlgItem(ID_WIZBACK)) pBack->ShowWindow(SW_SHOW);
    if (CWnd* pFinish = pSheet->GetDlgItem(ID_WIZFINISH)) pFinish->ShowWindow(SW_SHOW);
    if (CWnd* pNext = pSheet->GetDlgItem(ID_WIZNEXT)) MoveButtonTo(*pNext, m_rcNext.left, m_rcNext.top);
}
