// CDatePickerDialog: the terminal's date picker, a month calendar in a modal
// dialog (template IDD_DATE_PICKER). Arrow buttons step the month shown by a
// year or a month, the 6 x 7 grid of push buttons holds its days, and the
// date picked is shown below the grid and its cell pushed; OK returns it.
#pragma once

#include "afx/CDialog.h"
#include "afx/CTime.h"
#include "afx/MessageMap.h"
#include "terminal/CalendarMonth.h"

class CDatePickerDialog : public CDialog {
public:
    // The dates the picker offers: the years a 32-bit time value holds in
    // every time zone.
    static constexpr int kFirstYear = 1971;
    static constexpr int kLastYear = 2037;

    // Opens on the date of time (brought into the years offered).
    explicit CDatePickerDialog(const CTime& time, CWnd* pParentWnd = nullptr);

    // The date picked, at the time of day of the time given.
    CTime GetDate() const;
    int GetYear() const { return m_shown.year; }
    int GetMonth() const { return m_shown.month; }
    int GetDay() const { return m_nDay; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter on a day of the grid picks that day and confirms it; the arrow
    // keys pick the day before or after (Left, Right) or a week away (Up,
    // Down), into the month before or after.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPrevYear() { Step(-12); }
    void OnPrevMonth() { Step(-1); }
    void OnNextMonth() { Step(1); }
    void OnNextYear() { Step(12); }
    DECLARE_MESSAGE_MAP()

private:
    // Shows the month nMonths away (kept within the years offered); the day
    // picked stays, cut to the new month's length.
    void Step(int nMonths);
    // Picks day nDay of the month shown, counted on into the months around
    // it (0: the last day of the month before), and focuses its cell.
    void MoveDay(int nDay);
    // The grid cell of the day picked.
    int SelectedCell() const;
    void ShowMonth();
    void ShowSelection();
    // The day of grid cell nID; 0 for a cell outside the month.
    int DayOfCell(int nID) const;

    CTime m_time;                     // the time given, for its time of day
    terminal::CalendarMonth m_shown;  // the month shown, which holds the date picked
    int m_nDay = 1;                   // the day picked
};
