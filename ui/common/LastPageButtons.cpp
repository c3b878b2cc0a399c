/*
 * Activation hides Next, notes Back's rectangle and moves Back to Next's place; deactivation shows
 * Next and returns Back to the noted place. Activating twice without deactivating in between would
 * note the moved position, so the calls must come in pairs. The accelerators appended to Finish
 * and Cancel stay after the page is left.
 */
#include "ui/common/LastPageButtons.h"

#include "afx/CPropertyPage.h"
#include "afx/CPropertySheet.h"
#include "afx/ControlMessages.h"
#include "afx/Window.h"

namespace {

// The button's rectangle in the sheet's client coordinates.
RECT ClientRectOf(HWND hSheet, HWND hButton) {
    RECT rc{};
    ::GetWindowRect(hButton, &rc);
    POINT topLeft{rc.left, rc.top}, bottomRight{rc.right, rc.bottom};
    ::ScreenToClient(hSheet, &topLeft);
    ::ScreenToClient(hSheet, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Moves the button's top-left corner to (x, y), keeping its size, on top.
void MoveTopLeft(HWND hButton, int x, int y) { ::SetWindowPos(hButton, HWND_TOP, x, y, 0, 0, SWP_NOSIZE); }

// Appends the accelerator text unless the caption has the accelerator already.
void AppendAccelerator(HWND hButton, const char* pszAccelerator, const char* pszAppend) {
    if (!hButton) return;
    CWnd* pButton = CWnd::FromHandle(hButton);
    CString text;
    pButton->GetWindowText(text);
    // On a first visit "Finish" turns into "Finish(&K)"; later visits find "&K" and leave the
    // caption alone.
    if (text.Find(pszAccelerator) >= 0) return;
    pButton->SetWindowText(text + pszAppend);
}

}  // namespace

void CLastPageButtons::OnSetActive(CPropertyPage& page) {
    CPropertySheet* pSheet = page.GetSheet();
    if (!pSheet || !pSheet->m_hWnd) return;
    const HWND hSheet = pSheet->m_hWnd;
    pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
    const HWND hNext = ::GetDlgItem(hSheet, ID_WIZNEXT);
    const HWND hBack = ::GetDlgItem(hSheet, ID_WIZBACK);
    if (hNext && hBack) {
        ::ShowWindow(hNext, SW_HIDE);
        // A hidden window keeps its rectangle, so Next can still be measured here.
        const RECT rcNext = ClientRectOf(hSheet, hNext);
        // Must come before MoveTopLeft, since OnKillActive relies on this being the unmoved place.
        m_rcBack = ClientRectOf(hSheet, hBack);
        MoveTopLeft(hBack, rcNext.left, rcNext.top);
    }
    AppendAccelerator(::GetDlgItem(hSheet, ID_WIZFINISH), "&K", "(&K)");
    AppendAccelerator(::GetDlgItem(hSheet, IDCANCEL), "&C", "(&C)");
}

void CLastPageButtons::OnKillActive(CPropertyPage& page) {
    CPropertySheet* pSheet = page.GetSheet();
    if (!pSheet || !pSheet->m_hWnd) return;
    const HWND hSheet = pSheet->m_hWnd;
    if (const HWND hNext = ::GetDlgItem(hSheet, ID_WIZNEXT)) ::ShowWindow(hNext, SW_SHOW);
    if (const HWND hBack = ::GetDlgItem(hSheet, ID_WIZBACK)) MoveTopLeft(hBack, m_rcBack.left, m_rcBack.top);
}
