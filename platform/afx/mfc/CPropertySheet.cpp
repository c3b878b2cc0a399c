/*
 * Runs a set of dialog pages as a modal wizard with Back, Next, Finish and Cancel buttons. DoModal
 * loads each page's template, sizes the sheet for the largest, creates the buttons and activates
 * the start page; other page windows are created when first visited and then kept. Button clicks
 * arrive in OnCommand, which asks the active page through NotifyPage before it moves or ends the
 * dialog. m_pages and m_templates run in parallel by index, and m_nActive is the index of the
 * shown page, or -1 before the first one.
 */
#include "afx/CPropertySheet.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "FrameworkStrings.h"
#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/ModalLoop.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

constexpr int kMargin = 7;  // pixels around the page and the buttons
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

struct SheetButton {
    int id;
    UINT nCaptionId;  // in the framework's string table
};

// The order must match xs[] in CreateButtons, which pairs positions with these entries by index.
constexpr SheetButton kButtons[] = {
    {ID_WIZBACK, AFX_IDS_WIZ_BACK},
    {ID_WIZNEXT, AFX_IDS_WIZ_NEXT},
    {ID_WIZFINISH, AFX_IDS_WIZ_FINISH},
    {IDCANCEL, AFX_IDS_WIZ_CANCEL},
};

}  // namespace

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_strCaption(pszCaption ? pszCaption : "") {
    // The header points into m_strCaption's own buffer, so the string must not change while the
    // header is in use.
    m_psh.pszCaption = m_strCaption;
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : m_pParentWnd(pParentWnd) {
    m_strCaption.LoadString(nIDCaption);
    m_psh.pszCaption = m_strCaption;
    m_psh.nStartPage = iSelectPage;
}

// The sheet keeps the bare pointer, so the page must outlive its use here. Add pages before
// DoModal, which sizes m_templates to the page count at that moment.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
    if (!pPage) return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return (nPage >= 0 && nPage < GetPageCount()) ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_nActive); }

// Posted rather than sent, so a call from OnSetActive takes effect after the page switch has
// finished.
void CPropertySheet::SetWizardButtons(DWORD dwFlags) { PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags)); }

// Without a window this just records the start page for DoModal, which also clamps it to the last
// page. With a window it switches at once.
BOOL CPropertySheet::SetActivePage(int nPage) {
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(std::max(0, nPage));
        return TRUE;
    }
    return ActivatePage(nPage, 1) ? TRUE : FALSE;
}

// Sends WM_NOTIFY synchronously, so the page's answer is available on return. A null page or one
// without a window yields 0, which callers read as consent.
LRESULT CPropertySheet::NotifyPage(CPropertyPage* pPage, UINT nCode) {
    if (!pPage || !pPage->m_hWnd) return 0;
    NMHDR header{m_hWnd, 0, nCode};
    return ::SendMessage(pPage->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

void CPropertySheet::CreateButtons() {
    const bool bAll = m_psh.dwFlags & PSH_WIZARDHASFINISH;
    RECT rc;
    GetClientRect(&rc);
    const int y = rc.bottom - kMargin - kButtonHeight;
    // Right to left: Cancel, then Finish (its own slot or Next's), Next, Back.
    int x = rc.right - kMargin - kButtonWidth;
    int xCancel = x;
    x -= kButtonWidth + kMargin;
    int xFinish = x;
    // With its own slot, Finish pushes Next and Back one button further left. For a client width
    // of 400, Cancel is at 318 and Finish at 236; Next and Back are then at 161 and 86, or at 236
    // and 161 when Finish shares Next's slot.
    if (bAll) x -= kButtonWidth;
    int xNext = x;
    int xBack = xNext - kButtonWidth;
    const int xs[] = {xBack, xNext, xFinish, xCancel};
    for (size_t i = 0; i < 4; ++i) {
        // Finish starts hidden when it shares Next's position, since two visible buttons would
        // overlap.
        DWORD style = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | (kButtons[i].id == ID_WIZFINISH && !bAll ? 0 : WS_VISIBLE);
        HWND hButton = ::CreateWindowEx(0, WC_BUTTON, AfxLoadFrameworkString(kButtons[i].nCaptionId), style, xs[i], y,
                                        kButtonWidth, kButtonHeight, m_hWnd, kButtons[i].id);
        ::SendMessage(hButton, WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), FALSE);
    }
}

// Creates the page's window on the first visit and reuses it later, so its controls keep their
// contents. The index must be valid; callers check it.
bool CPropertySheet::CreatePage(int nIndex) {
    CPropertyPage* pPage = m_pages[static_cast<size_t>(nIndex)];
    if (pPage->m_hWnd) return true;
    DialogTemplate tmpl = m_templates[static_cast<size_t>(nIndex)];
    // The page becomes a child without a caption and stays hidden, whatever its template says,
    // until ActivatePage shows it. The change is made on a copy, so the stored template stays as
    // loaded.
    tmpl.style = (tmpl.style & ~(WS_POPUP | WS_VISIBLE | WS_CAPTION)) | WS_CHILD | DS_CONTROL;
    if (!pPage->CreateIndirect(tmpl, this)) return false;
    // Pages sit on top of the sheet's z-order, so they come first in its tab
    // order, before its buttons.
    ::SetWindowPos(pPage->m_hWnd, HWND_TOP, m_rcPage.left, m_rcPage.top, m_rcPage.right - m_rcPage.left,
                   m_rcPage.bottom - m_rcPage.top, SWP_NOACTIVATE);
    return true;
}

// Tries nIndex and then moves on by nStep while pages refuse PSN_SETACTIVE. With three pages,
// going Next from page 0 when page 1 refuses lands on page 2. If no page accepts, the old page
// remains shown and m_nActive is unchanged.
bool CPropertySheet::ActivatePage(int nIndex, int nStep) {
    const int nOld = m_nActive;
    for (int i = nIndex; i >= 0 && i < GetPageCount(); i += nStep) {
        CPropertyPage* pPage = m_pages[static_cast<size_t>(i)];
        // Must be read before CreatePage, which sets the handle.
        const bool bNew = !pPage->m_hWnd;
        if (!CreatePage(i)) return false;
        if (NotifyPage(pPage, PSN_SETACTIVE) == -1) continue;
        // Set after the page has accepted, so GetActivePage called inside OnSetActive still
        // returns the previous page.
        m_nActive = i;
        // A wizard's title bar shows the caption of the page it shows.
        const std::string& pageCaption = m_templates[static_cast<size_t>(i)].caption;
        if ((m_psh.dwFlags & PSH_WIZARD) && !pageCaption.empty()) ::SetWindowText(m_hWnd, pageCaption.c_str());
        pPage->ShowWindow(SW_SHOW);
        // The new page is already visible when the old one is hidden. On the first activation nOld
        // is -1 and GetPage returns null.
        if (CPropertyPage* pOld = GetPage(nOld); pOld && pOld != pPage && pOld->m_hWnd) pOld->ShowWindow(SW_HIDE);
        // A page took no focus while it was created hidden: shown for the
        // first time it gets the focus its start would have given it.
        HWND hFocus = ::GetFocus();
        const bool bFocusInPage = hFocus && ::IsChild(pPage->m_hWnd, hFocus);
        // Otherwise the focus moves only if it is missing, outside the sheet, or on a hidden or
        // disabled control, so a usable focused Next button keeps it from page to page.
        if ((bNew && !bFocusInPage) || !hFocus || !::IsChild(m_hWnd, hFocus) || !::IsWindowVisible(hFocus) ||
            !::IsWindowEnabled(hFocus)) {
            HWND hFirst = ::GetNextDlgTabItem(pPage->m_hWnd, nullptr, FALSE);
            // A page without tab stops leaves the focus to the sheet's own first tab stop, such as
            // a button.
            if (!hFirst) hFirst = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
            if (hFirst) AfxDialogSetFocus(::GetParent(hFirst), hFirst);
        }
        return true;
    }
    return false;
}

// Sets button state from PSWIZB_ flags. When Finish shares Next's slot, one of the two is shown:
// PSWIZB_BACK | PSWIZB_DISABLEDFINISH hides Next, shows a greyed Finish and makes Cancel the
// default. When Finish has its own slot, it is enabled unless PSWIZB_DISABLEDFINISH is given.
void CPropertySheet::ApplyWizardButtons(DWORD dwFlags) {
    HWND hBack = ::GetDlgItem(m_hWnd, ID_WIZBACK), hNext = ::GetDlgItem(m_hWnd, ID_WIZNEXT);
    HWND hFinish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
    const bool bAll = m_psh.dwFlags & PSH_WIZARDHASFINISH;
    const bool bFinish = dwFlags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    // Read before the buttons change, because hiding the focused one moves the focus.
    HWND hFocus = ::GetFocus();
    ::EnableWindow(hBack, (dwFlags & PSWIZB_BACK) ? TRUE : FALSE);
    if (bAll) {
        ::EnableWindow(hNext, (dwFlags & PSWIZB_NEXT) ? TRUE : FALSE);
        ::EnableWindow(hFinish, (dwFlags & PSWIZB_DISABLEDFINISH) ? FALSE : TRUE);
    } else if (bFinish) {
        ::ShowWindow(hNext, SW_HIDE);
        ::ShowWindow(hFinish, SW_SHOW);
        ::EnableWindow(hFinish, (dwFlags & PSWIZB_FINISH) ? TRUE : FALSE);
    } else {
        ::ShowWindow(hFinish, SW_HIDE);
        ::ShowWindow(hNext, SW_SHOW);
        ::EnableWindow(hNext, (dwFlags & PSWIZB_NEXT) ? TRUE : FALSE);
    }
    // The default goes to a usable Next, then a usable Finish, then Cancel.
    int nDefault = 0;
    if (::IsWindowVisible(hNext) && ::IsWindowEnabled(hNext)) nDefault = ID_WIZNEXT;
    else if (::IsWindowVisible(hFinish) && ::IsWindowEnabled(hFinish)) nDefault = ID_WIZFINISH;
    SendMessage(DM_SETDEFID, static_cast<WPARAM>(nDefault ? nDefault : IDCANCEL), 0);
    // A focused button that was hidden or disabled hands the focus to the
    // default one (hiding it has already moved the focus elsewhere).
    const bool bFocusOnButton = hFocus && (hFocus == hBack || hFocus == hNext || hFocus == hFinish);
    if (bFocusOnButton && (!::IsWindowVisible(hFocus) || !::IsWindowEnabled(hFocus)))
        AfxDialogSetFocus(m_hWnd, ::GetDlgItem(m_hWnd, nDefault ? nDefault : IDCANCEL));
}

// The page's answer picks the target: -1 stays, 0 takes the neighbour, and another value is the
// template ID of the page to jump to. An ID that matches no page leaves the sheet where it is.
void CPropertySheet::OnBackOrNext(bool bNext) {
    CPropertyPage* pPage = GetActivePage();
    if (!pPage) return;
    const LRESULT lTarget = NotifyPage(pPage, bNext ? PSN_WIZNEXT : PSN_WIZBACK);
    if (lTarget == -1) return;
    int nTarget = m_nActive + (bNext ? 1 : -1);
    if (lTarget != 0) {
        auto it = std::find_if(m_pages.begin(), m_pages.end(),
                               [lTarget](CPropertyPage* p) { return p->m_psp.nTemplateId == static_cast<UINT>(lTarget); });
        if (it == m_pages.end()) return;
        nTarget = static_cast<int>(it - m_pages.begin());
    }
    if (nTarget < 0 || nTarget >= GetPageCount()) return;
    // Asked once the target is known to exist, for Back as well as Next, so a page whose data
    // exchange fails cannot be left either way.
    if (NotifyPage(pPage, PSN_KILLACTIVE)) return;
    ActivatePage(nTarget, bNext ? 1 : -1);
}

void CPropertySheet::OnFinish() {
    // PSN_KILLACTIVE is not sent here, so the last page has to store its data in OnWizardFinish. A
    // nonzero answer keeps the sheet open.
    if (NotifyPage(GetActivePage(), PSN_WIZFINISH)) return;
    ::EndDialog(m_hWnd, ID_WIZFINISH);
}

void CPropertySheet::OnCancelSheet() {
    if (NotifyPage(GetActivePage(), PSN_QUERYCANCEL)) return;
    // Pages that were never visited have no window, and NotifyPage passes over them.
    for (CPropertyPage* pPage : m_pages) NotifyPage(pPage, PSN_RESET);
    ::EndDialog(m_hWnd, IDCANCEL);
}

BOOL CPropertySheet::PressButton(int nButton) {
    const int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH};
    // An unknown button number becomes ID 0, which none of the sheet's buttons has, so the call
    // returns FALSE.
    int id = nButton == PSBTN_CANCEL ? IDCANCEL : (nButton >= 0 && nButton < 3 ? ids[nButton] : 0);
    HWND hButton = ::GetDlgItem(m_hWnd, id);
    if (!hButton || !::IsWindowEnabled(hButton)) return FALSE;
    // Goes through OnCommand like a real click, so the same page notifications follow.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
    return TRUE;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        HWND hButton = ::GetDlgItem(m_hWnd, LOWORD(wParam));
        // A command can arrive without a mouse click, for example from the keyboard, so the
        // button's state is checked again. A disabled button's command is still consumed; Cancel
        // is accepted in any state.
        const bool bUsable = !hButton || ::IsWindowEnabled(hButton);
        switch (LOWORD(wParam)) {
        case ID_WIZBACK:
            if (bUsable) OnBackOrNext(false);
            return TRUE;
        case ID_WIZNEXT:
            if (bUsable) OnBackOrNext(true);
            return TRUE;
        case ID_WIZFINISH:
            if (bUsable) OnFinish();
            return TRUE;
        case IDCANCEL: OnCancelSheet(); return TRUE;
        default: break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PSM_SETWIZBUTTONS: ApplyWizardButtons(static_cast<DWORD>(lParam)); return 0;
    case PSM_PRESSBUTTON: return PressButton(static_cast<int>(wParam));
    case PSM_SETCURSEL: return ActivatePage(static_cast<int>(wParam), 1) ? TRUE : FALSE;
    case PSM_GETCURRENTPAGEHWND: return reinterpret_cast<LRESULT>(GetActivePage() ? GetActivePage()->m_hWnd : nullptr);
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    // Only keyboard messages go to IsDialogMessage, which handles Tab, Enter and Escape for the
    // sheet and its pages.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

// Returns -1 when there are no pages, a template fails to load, the sheet's window can't be set up
// or no page accepts activation; otherwise the result of the modal loop.
INT_PTR CPropertySheet::DoModal() {
    if (m_pages.empty()) return -1;
    m_templates.assign(m_pages.size(), DialogTemplate{});
    int cx = 0, cy = 0;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        std::string error;
        if (!LoadDialogTemplate(AfxGetResourceHandle(), m_pages[i]->m_psp.nTemplateId, m_templates[i], &error)) {
            std::fprintf(stderr, "property page %u: %s\n", m_pages[i]->m_psp.nTemplateId, error.c_str());
            return -1;
        }
        // Each page is measured in its own font's dialog units, and the largest width and height
        // in pixels fit them all.
        const DialogBaseUnits base = GetDialogBaseUnits(m_templates[i].faceName, m_templates[i].pointSize);
        cx = std::max(cx, DialogUnitsToPixelsX(m_templates[i].cx, base));
        cy = std::max(cy, DialogUnitsToPixelsY(m_templates[i].cy, base));
    }
    m_rcPage = RECT{0, 0, cx, cy};
    HWND hOwner = AfxGetModalOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
    HWND hFocusBefore = ::GetFocus();
    // The height is 37 pixels more than the tallest page: a 23-pixel button with a 7-pixel margin
    // above and below.
    HWND hSheet =
        AfxCreateEmptyDialog(m_psh.pszCaption ? m_psh.pszCaption : "", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                             WS_EX_CONTROLPARENT, cx, cy + kButtonHeight + 2 * kMargin, hOwner);
    if (!hSheet || !SubclassWindow(hSheet)) return -1;
    // The sheet and its buttons take the first page's font.
    if (m_templates[0].style & DS_SETFONT) AfxCreateDialogFont(hSheet, m_templates[0].faceName, m_templates[0].pointSize);
    // Clears the index left by an earlier run, so the first activation has no old page to hide.
    m_nActive = -1;
    // Comes after the font is set, because the buttons copy the sheet's WM_GETFONT result.
    CreateButtons();
    ApplyWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // A start page of 5 in a three-page sheet becomes 2.
    const int nStart = std::min(static_cast<int>(m_psh.nStartPage), GetPageCount() - 1);
    if (!ActivatePage(nStart, 1)) {
        ::DestroyWindow(hSheet);
        return -1;
    }
    ::ShowWindow(hSheet, SW_SHOW);
    return AfxDoModalWindow(hSheet, hOwner, hFocusBefore);
}
