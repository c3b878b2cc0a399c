/*
 * Lets the user compose a history request and, on Finish, writes it through the pointers given to
 * the constructor. OnInitDialog fills the lists; notifications the page does not map travel
 * through OnCmdMsg to m_editor, which keeps the rules of the two field lists. OnWizardFinish works
 * in a fixed order: the frequency, then the count or the dates as m_nLengthMode says, then the
 * chosen fields. The frequency comes first because FinishDates counts its periods with the
 * m_nFrequency stored by that step.
 */
#include "ui/settings/EditHistDataDlg.h"

#include "afx/DDX.h"
#include "afx/Dialogs.h"
#include "afx/ModuleState.h"
#include "afx/Window.h"
#include "fields/Title.h"
#include "resources/ResourceIds.h"
#include "resources/SettingsIds.h"
#include "terminal/DllMessage.h"
#include "terminal/FrequencyUtility.h"
#include "terminal/SelectDate.h"
#include "ui/common/HistFieldCaption.h"
#include "ui/settings/FieldButtons.h"
#include "ui/settings/Frequency.h"
#include "ui/settings/HistDate.h"

namespace {
constexpr int kDateImage = 0;  // of strip 1102
// Goes into both record dates when the length is a plain bar count.
constexpr int kNoDate = -1;
}  // namespace

BEGIN_MESSAGE_MAP(CEditHistDataDlg, CLastWizardPage)
ON_BN_CLICKED(IDC_BY_COUNT, &CEditHistDataDlg::OnByCount)
ON_BN_CLICKED(IDC_BY_DATES, &CEditHistDataDlg::OnByDates)
ON_BN_CLICKED(IDC_PICK_START, &CEditHistDataDlg::OnPickStart)
ON_BN_CLICKED(IDC_PICK_END, &CEditHistDataDlg::OnPickEnd)
END_MESSAGE_MAP()

CEditHistDataDlg::CEditHistDataDlg(CKtTitleMgr*, CTitle* pTitle, CFieldTbl*, int* pStartDate, int* pEndDate, int* pDataLength,
                                   FrequencyType* pFrequency, int, int, int)
    : CLastWizardPage(IDD_EDIT_HIST_DATA),
      m_pTitle(pTitle),
      m_pStartDate(pStartDate),
      m_pEndDate(pEndDate),
      m_pDataLength(pDataLength),
      m_pFrequency(pFrequency),
      m_editor(m_listSelected, m_listAvailable, m_btnUp, m_btnDown, m_btnDelete, m_btnAdd, {}) {
    // A null record pointer is allowed: its write is skipped, here and in Finish.
    if (m_pFrequency) *m_pFrequency = FreqDay;
    if (m_pDataLength) *m_pDataLength = kDefaultBarCount;
}

void CEditHistDataDlg::DoDataExchange(CDataExchange* pDX) {
    CLastWizardPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MOVE_UP, m_btnUp);
    DDX_Control(pDX, IDC_MOVE_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_DELETE_FIELD, m_btnDelete);
    DDX_Control(pDX, IDC_ADD_FIELD, m_btnAdd);
    DDX_Control(pDX, IDC_HIST_FREQUENCY, m_comboFrequency);
    DDX_Control(pDX, IDC_SELECTED_FIELDS, m_listSelected);
    DDX_Control(pDX, IDC_AVAILABLE_FIELDS, m_listAvailable);
    DDX_Control(pDX, IDC_PICK_START, m_btnPickStart);
    DDX_Control(pDX, IDC_PICK_END, m_btnPickEnd);
    DDX_Radio(pDX, IDC_BY_COUNT, m_nLengthMode);
    DDX_Text(pDX, IDC_START_DATE, m_strStartDate);
    DDX_Text(pDX, IDC_END_DATE, m_strEndDate);
    // In date mode the exchange ends here, so whatever the count box holds cannot block a date
    // range.
    if (m_nLengthMode != 0) return;
    if (!pDX->m_bSaveAndValidate) DDX_SpinBox(pDX, IDC_COUNT, m_spinCount, kMinBarCount, kMaxBarCount, 0, m_nCount);
    DDV_MinMaxSpinBox(pDX, IDC_COUNT, m_spinCount, kMinBarCount, kMaxBarCount, 0, m_nCount);
    m_spinCount.GetValue(m_nCount);
    // Fail throws, so m_nLastCount below takes only counts from 1 to 720 and FinishCount can fall
    // back on it.
    if (m_nCount < kMinBarCount || m_nCount > kMaxBarCount) {
        pDX->PrepareEditCtrl(IDC_COUNT);
        pDX->Fail();
    }
    m_nLastCount = m_nCount;
}

BOOL CEditHistDataDlg::PreTranslateMessage(MSG* pMsg) {
    // TRUE marks a message the dialog has already handled, such as a Tab key, so that it is not
    // dispatched a second time.
    if (::IsDialogMessage(m_hWnd, pMsg)) return TRUE;
    return CLastWizardPage::PreTranslateMessage(pMsg);
}

BOOL CEditHistDataDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The handlers of the move, delete and add buttons live in the editor's message map; without
    // this hand-over those buttons would do nothing.
    if (CLastWizardPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_editor.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CEditHistDataDlg::OnInitDialog() {
    CLastWizardPage::OnInitDialog();
    SetupFieldListButtons(*this, m_toolTip, m_btnUp, m_btnDown, m_btnDelete, m_btnAdd);
    m_btnPickStart.SetBitmap(IDB_DATE_BUTTONS, 16, 16, kDateImage, RGB(192, 192, 192));
    m_btnPickEnd.SetBitmap(IDB_DATE_BUTTONS, 16, 16, kDateImage, RGB(192, 192, 192));
    FillHistoryFrequencyList(m_comboFrequency);
    SetupBarCountSpin(m_spinCount);
    m_listAvailable.ResetContent();
    // The ids go in ascending, the order the editor relies on when it puts a deleted field back
    // before the first greater id.
    for (UINT id = kFirstHistFieldID; id <= kLastHistFieldID; ++id) {
        const int item = m_listAvailable.AddString(LoadHistFieldCaption(id));
        m_listAvailable.SetItemData(item, id);
    }
    PrepareSelectedList(*this, m_listSelected);
    m_editor.Prepare();
    const CTime today = CTime::GetCurrentTime();
    m_strStartDate = FormatHistDate(OneYearBefore(today));
    m_strEndDate = FormatHistDate(today);
    SetDlgItemText(IDC_START_DATE, m_strStartDate);
    SetDlgItemText(IDC_END_DATE, m_strEndDate);
    OnByCount();
    return TRUE;
}

// The count box and the date controls are enabled in opposition, so only the inputs of the current
// mode accept typing.
void CEditHistDataDlg::EnableDateControls(BOOL bDates) {
    const int dateControls[] = {IDC_START_DATE, IDC_END_DATE, IDC_PICK_START, IDC_PICK_END};
    for (const int id : dateControls) {
        if (CWnd* pControl = GetDlgItem(id)) pControl->EnableWindow(bDates);
    }
    if (CWnd* pCount = GetDlgItem(IDC_COUNT)) pCount->EnableWindow(!bDates);
}

void CEditHistDataDlg::OnByCount() {
    m_nLengthMode = 0;
    EnableDateControls(FALSE);
    CheckDlgButton(IDC_BY_DATES, BST_UNCHECKED);
}

// The mode is stored at once because OnWizardFinish chooses its branch from m_nLengthMode before
// it runs an exchange.
void CEditHistDataDlg::OnByDates() {
    EnableDateControls(TRUE);
    m_nLengthMode = 1;
    CheckDlgButton(IDC_BY_COUNT, BST_UNCHECKED);
}

void CEditHistDataDlg::OnPickStart() { PickDate(IDC_START_DATE, m_strStartDate); }

void CEditHistDataDlg::OnPickEnd() { PickDate(IDC_END_DATE, m_strEndDate); }

// strDate refers to the start or end member, so the exchange on the first line also refreshes it
// with what the user typed. That text decides where the calendar opens; text that is no date opens
// it at today. A cancelled calendar leaves both the member and the box as they were.
void CEditHistDataDlg::PickDate(int nIDEdit, CString& strDate) {
    if (!UpdateData(TRUE)) return;
    CTime date;
    if (!ParseHistDate(strDate, &date)) date = CTime::GetCurrentTime();
    if (!ktSelectDate(&date)) return;
    strDate = FormatHistDate(date);
    SetDlgItemText(nIDEdit, strDate);
}

// An invalid, tick or minute frequency stops Finish with both stored frequencies unchanged. An
// accepted one is kept twice: in the record, and in m_nFrequency for FinishDates.
BOOL CEditHistDataDlg::FinishFrequency() {
    const auto frequency = static_cast<FrequencyType>(GetSelectedFrequency(m_comboFrequency));
    if (!CFrequencyUtility::IsValid(frequency) || CFrequencyUtility::IsTick(frequency) || CFrequencyUtility::IsMin(frequency))
        return FALSE;
    m_nFrequency = frequency;
    if (m_pFrequency) *m_pFrequency = frequency;
    return TRUE;
}

// A count outside the range is replaced, not just refused. If the box gives 721 and the last good
// count was 20, the box goes back to 20, 20 is written to the record, and FALSE keeps the page
// open so that the user sees the change.
BOOL CEditHistDataDlg::FinishCount() {
    int count = 0;
    m_spinCount.GetValue(count);
    const bool bAccepted = count >= kMinBarCount && count <= kMaxBarCount;
    if (!bAccepted) {
        UpdateData(FALSE);
        m_spinCount.SetValue(m_nLastCount);
        m_spinCount.GetValue(count);
    }
    if (m_pStartDate) *m_pStartDate = kNoDate;
    if (m_pEndDate) *m_pEndDate = kNoDate;
    if (m_pDataLength) *m_pDataLength = count;
    return bAccepted && UpdateData(TRUE);
}

// Nothing reaches the record until every check on the range has passed. Needs the m_nFrequency
// that FinishFrequency has just stored.
BOOL CEditHistDataDlg::FinishDates() {
    const CTime now = CTime::GetCurrentTime();
    if (!UpdateData(TRUE)) return FALSE;
    CTime start, end;
    // Equal dates pass here; whether such a range holds a period is settled by the count below.
    if (!ParseHistDate(m_strStartDate, &start) || !ParseHistDate(m_strEndDate, &end) || start > end) {
        ktShowDllMessage(m_hWnd, AfxGetInstanceHandle(), IDS_BAD_TIME_RANGE, 0);
        return FALSE;
    }
    if (end > now) {
        ktShowDllMessage(m_hWnd, AfxGetInstanceHandle(), IDS_END_AFTER_TODAY, 0);
        return FALSE;
    }
    // A well-formed range can still hold no period of the chosen frequency, and a length below 1
    // is refused like a bad range.
    const int bars = CountPeriods(start, end, m_nFrequency);
    if (bars <= 0) {
        ktShowDllMessage(m_hWnd, AfxGetInstanceHandle(), IDS_BAD_TIME_RANGE, 0);
        return FALSE;
    }
    // Unlike count mode, this fills all three values: both dates and the number of periods between
    // them.
    if (m_pStartDate) *m_pStartDate = ToYyyymmdd(start);
    if (m_pEndDate) *m_pEndDate = ToYyyymmdd(end);
    if (m_pDataLength) *m_pDataLength = bars;
    return UpdateData(TRUE);
}

BOOL CEditHistDataDlg::OnWizardFinish() {
    if (!FinishFrequency()) return FALSE;
    if (!(m_nLengthMode == 0 ? FinishCount() : FinishDates())) return FALSE;
    if (m_editor.FieldCount() < 1) {
        ktShowDllMessage(m_hWnd, AfxGetInstanceHandle(), IDS_NO_FIELD, 0);
        return FALSE;
    }
    // Emptied first, so that a repeated Finish does not add the same ids again.
    m_arrFieldIDs.RemoveAll();
    for (const UINT id : m_editor.FieldIds()) m_arrFieldIDs.Add(id);
    if (m_pTitle) m_pTitle->ChangeTitleField(m_editor.FieldListText());
    return TRUE;
}
