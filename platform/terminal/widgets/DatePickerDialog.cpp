/*
 * Runs a modal month grid in which the user picks one day between kFirstYear and kLastYear. The
 * selection is the pair m_shown and m_nDay, and the cells are found from it by id arithmetic, so
 * m_nDay has to be a day of m_shown before ShowMonth or ShowSelection runs. Step moves by months
 * and MoveDay by days; both stay inside the range. ShowMonth redraws the whole grid and ends in
 * ShowSelection, which alone is enough while the month stays the same.
 */
#include "terminal/DatePickerDialog.h"

#include <algorithm>
#include <string>

#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "terminal/TerminalResourceIds.h"
#include "widgets/TerminalText.h"

namespace {

constexpr terminal::CalendarMonth kFirstMonth{CDatePickerDialog::kFirstYear, 1};
constexpr terminal::CalendarMonth kLastMonth{CDatePickerDialog::kLastYear, 12};

bool IsDayCell(int nID) { return nID >= IDC_DATE_FIRST_DAY && nID <= IDC_DATE_LAST_DAY; }

}  // namespace

BEGIN_MESSAGE_MAP(CDatePickerDialog, CDialog)
ON_BN_CLICKED(IDC_DATE_PREV_YEAR, &CDatePickerDialog::OnPrevYear)
ON_BN_CLICKED(IDC_DATE_PREV_MONTH, &CDatePickerDialog::OnPrevMonth)
ON_BN_CLICKED(IDC_DATE_NEXT_MONTH, &CDatePickerDialog::OnNextMonth)
ON_BN_CLICKED(IDC_DATE_NEXT_YEAR, &CDatePickerDialog::OnNextYear)
END_MESSAGE_MAP()

CDatePickerDialog::CDatePickerDialog(const CTime& time, CWnd* pParentWnd) : CDialog(IDD_DATE_PICKER, pParentWnd), m_time(time) {
    const terminal::CalendarMonth given{time.GetYear(), time.GetMonth()};
    // A date outside the range becomes the nearest day on offer: 1 January of the first year or 31
    // December of the last.
    if (kFirstMonth.MonthsUntil(given) < 0) {
        m_shown = kFirstMonth;
        m_nDay = 1;
    } else if (given.MonthsUntil(kLastMonth) < 0) {
        m_shown = kLastMonth;
        m_nDay = kLastMonth.Days();
    } else {
        m_shown = given;
        m_nDay = time.GetDay();
    }
}

CTime CDatePickerDialog::GetDate() const {
    // The picker changes only the date; the time of day comes from the time given to the
    // constructor.
    return CTime(m_shown.year, m_shown.month, m_nDay, m_time.GetHour(), m_time.GetMinute(), m_time.GetSecond());
}

BOOL CDatePickerDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowMonth();
    // The user starts on the day picked: the arrow keys move, Enter confirms.
    GotoDlgCtrl(GetDlgItem(SelectedCell()));
    // FALSE keeps the focus set above; TRUE would let the dialog manager give it to the first tab
    // stop.
    return FALSE;
}

BOOL CDatePickerDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int nID = LOWORD(wParam);
    if (IsDayCell(nID) && HIWORD(wParam) == BN_CLICKED) {
        // A cell outside the month gives day 0, so its click is consumed without changing the
        // selection.
        if (const int day = DayOfCell(nID)) {
            m_nDay = day;
            ShowSelection();
        }
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CDatePickerDialog::PreTranslateMessage(MSG* pMsg) {
    // Arrow keys are taken before the base class sees them, as ordinary dialog navigation would
    // only move the focus between controls. On a control that is not a filled day cell DayOfCell
    // gives 0 and the key passes on.
    if (pMsg->message == WM_KEYDOWN && ::IsChild(m_hWnd, pMsg->hwnd) && DayOfCell(::GetDlgCtrlID(pMsg->hwnd))) {
        const int nStep = pMsg->wParam == VK_LEFT    ? -1
                          : pMsg->wParam == VK_RIGHT ? 1
                          : pMsg->wParam == VK_UP    ? -7
                          : pMsg->wParam == VK_DOWN  ? 7
                                                     : 0;
        if (nStep) {
            // The step counts from the focused cell, not from m_nDay. The result may lie outside
            // the month; MoveDay carries it over.
            MoveDay(DayOfCell(::GetDlgCtrlID(pMsg->hwnd)) + nStep);
            return TRUE;
        }
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && ::IsChild(m_hWnd, pMsg->hwnd)) {
        if (const int day = DayOfCell(::GetDlgCtrlID(pMsg->hwnd))) {
            // Enter takes the focused day even if another one was selected, so m_nDay must be set
            // before OnOK closes the dialog.
            m_nDay = day;
            ShowSelection();
            OnOK();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

int CDatePickerDialog::DayOfCell(int nID) const { return IsDayCell(nID) ? m_shown.DayAt(nID - IDC_DATE_FIRST_DAY) : 0; }

void CDatePickerDialog::MoveDay(int nDay) {
    terminal::CalendarMonth month = m_shown;
    // The month moves back before its length is added: 3 March 2023 less 7 is day -4, and
    // February's 28 days make it 24 February.
    for (; nDay < 1; nDay += month.Days()) {
        // Only the local copies have changed so far, so returning at either end of the range
        // leaves the selection as it was.
        if (month.MonthsUntil(kFirstMonth) == 0) return;
        month = month.Plus(-1);
    }
    for (; nDay > month.Days(); month = month.Plus(1)) {
        if (month.MonthsUntil(kLastMonth) == 0) return;
        // Here the length of the month being left is taken off, before the loop moves on: 30
        // January plus 7 is 37, less 31 is 6 February.
        nDay -= month.Days();
    }
    const bool bNewMonth = month.MonthsUntil(m_shown) != 0;
    m_shown = month;
    m_nDay = nDay;
    if (bNewMonth) ShowMonth();
    else ShowSelection();
    GotoDlgCtrl(GetDlgItem(SelectedCell()));
}

void CDatePickerDialog::Step(int nMonths) {
    // Clamping the offset from the first month makes a long step stop at the end: a year back from
    // the third month is 2 - 12 = -10, which becomes 0.
    const int nOffset = std::clamp(kFirstMonth.MonthsUntil(m_shown) + nMonths, 0, kFirstMonth.MonthsUntil(kLastMonth));
    m_shown = kFirstMonth.Plus(nOffset);
    // Day 31 becomes 30 in a 30-day month, and stays 30 when the user steps on to a longer one.
    m_nDay = std::min(m_nDay, m_shown.Days());
    ShowMonth();
}

void CDatePickerDialog::ShowMonth() {
    const std::string strYear = std::to_string(m_shown.year), strMonth = std::to_string(m_shown.month);
    SetDlgItemText(IDC_DATE_TITLE, terminal::FormatTerminalString(IDS_DATE_MONTH_TITLE, {strYear, strMonth}));
    for (int nID = IDC_DATE_FIRST_DAY; nID <= IDC_DATE_LAST_DAY; ++nID) {
        CWnd* pCell = GetDlgItem(nID);
        if (!pCell) continue;
        const int day = DayOfCell(nID);
        pCell->SetWindowText(day ? std::to_string(day).c_str() : "");
        pCell->ShowWindow(day ? SW_SHOW : SW_HIDE);
    }
    // The year arrows go off only at the end month itself; nearer than a year to it they still
    // work, because Step clamps.
    const bool bAtFirst = m_shown.MonthsUntil(kFirstMonth) == 0, bAtLast = m_shown.MonthsUntil(kLastMonth) == 0;
    for (const int nID : {IDC_DATE_PREV_YEAR, IDC_DATE_PREV_MONTH})
        if (CWnd* pButton = GetDlgItem(nID)) pButton->EnableWindow(!bAtFirst);
    for (const int nID : {IDC_DATE_NEXT_MONTH, IDC_DATE_NEXT_YEAR})
        if (CWnd* pButton = GetDlgItem(nID)) pButton->EnableWindow(!bAtLast);
    ShowSelection();
    // An arrow that has just been disabled (which lost the focus) hands the
    // focus to the day picked; so does a day of the month before.
    const HWND hFocus = ::GetFocus();
    if (!hFocus || !::IsChild(m_hWnd, hFocus) || !::IsWindowEnabled(hFocus) || !::IsWindowVisible(hFocus) ||
        IsDayCell(::GetDlgCtrlID(hFocus)))
        GotoDlgCtrl(GetDlgItem(SelectedCell()));
}

void CDatePickerDialog::ShowSelection() {
    CString strDate;
    strDate.Format("%04d/%02d/%02d", m_shown.year, m_shown.month, m_nDay);
    SetDlgItemText(IDC_DATE_SELECTED, strDate);
    // Tab reaches the grid at the day picked; the arrow keys move from there.
    // The day picked shows pushed.
    const int nSelected = SelectedCell();
    for (int nID = IDC_DATE_FIRST_DAY; nID <= IDC_DATE_LAST_DAY; ++nID) {
        if (CWnd* pCell = GetDlgItem(nID)) {
            // ModifyStyle takes the styles to remove, then those to add, so just the selected cell
            // keeps WS_TABSTOP.
            pCell->ModifyStyle(nID == nSelected ? 0 : WS_TABSTOP, nID == nSelected ? WS_TABSTOP : 0);
            // BM_SETSTATE changes the look without a BN_CLICKED, so OnCommand does not pick the
            // day again.
            pCell->SendMessage(BM_SETSTATE, nID == nSelected ? TRUE : FALSE, 0);
        }
    }
}

// The inverse of DayAt: if the month starts in cell 3, day 10 is in cell 3 + 10 - 1 = 12, and 12 -
// 3 + 1 = 10 again.
int CDatePickerDialog::SelectedCell() const { return IDC_DATE_FIRST_DAY + m_shown.FirstCell() + m_nDay - 1; }
