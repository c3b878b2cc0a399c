#include "ui/settings/HistDataHelper.h"

#include "afx/DDX.h"
#include "afx/ModuleState.h"
#include "resources/ResourceIds.h"
#include "resources/SettingsIds.h"
#include "terminal/DllMessage.h"
#include "terminal/FrequencyUtility.h"
#include "ui/common/HistFieldCaption.h"
#include "ui/settings/FieldButtons.h"
#include "ui/settings/Frequency.h"

namespace {
constexpr int kSearchImage = 2;                 // the magnifier of strip 1102
constexpr UINT kLastHelperFieldID = 6571;       // 6572 and 6573 are not offered here
}  // namespace

BEGIN_MESSAGE_MAP(CHistDataHelper, CDialog)
    ON_BN_CLICKED(IDC_SEARCH_SYMBOL, &CHistDataHelper::OnSearchSymbol)
    ON_EN_KILLFOCUS(IDC_SYMBOL, &CHistDataHelper::OnSymbolKillFocus)
END_MESSAGE_MAP()

CHistDataHelper::CHistDataHelper(CKtSymbolListMgr* pSymbolListMgr, CWnd* pParent)
    : CDialog(IDD_HIST_DATA_HELPER, pParent),
      m_entry(pSymbolListMgr),
      m_editor(m_listSelected, m_listAvailable, m_btnUp, m_btnDown, m_btnDelete, m_btnAdd,
               CFieldListEditor::Rules{.bRemoveEveryPresentField = false, .bReselectAfterAdd = true, .returnDeleted = {}}) {}

void CHistDataHelper::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_SpinBox(pDX, IDC_DATA_LENGTH, m_spinLength, kMinBarCount, kMaxBarCount, 0, m_nDataLength);
    DDV_MinMaxSpinBox(pDX, IDC_DATA_LENGTH, m_spinLength, kMinBarCount, kMaxBarCount, 0, m_nDataLength);
    DDX_Control(pDX, IDC_SEARCH_SYMBOL, m_btnSearch);
    DDX_Control(pDX, IDC_SYMBOL, m_editSymbol);
    DDX_Control(pDX, IDC_FREQUENCY, m_comboFrequency);
    DDX_Control(pDX, IDC_MOVE_UP, m_btnUp);
    DDX_Control(pDX, IDC_MOVE_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_DELETE_FIELD, m_btnDelete);
    DDX_Control(pDX, IDC_HELPER_ADD_FIELD, m_btnAdd);
    DDX_Control(pDX, IDC_AVAILABLE_FIELDS, m_listAvailable);
    DDX_Control(pDX, IDC_SELECTED_FIELDS, m_listSelected);
}

BOOL CHistDataHelper::PreTranslateMessage(MSG* pMsg) {
    if (m_entry.TakeReturnKey(pMsg, *this, m_editSymbol)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CHistDataHelper::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_editor.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CHistDataHelper::OnInitDialog() {
    CDialog::OnInitDialog();
    SetupFieldListButtons(*this, m_toolTip, m_btnUp, m_btnDown, m_btnDelete, m_btnAdd);
    m_btnSearch.SetBitmap(IDB_DATE_BUTTONS, 16, 16, kSearchImage, RGB(192, 192, 192));
    m_btnSearch.SetIconStyle(2, 1);
    m_entry.Reset(m_editSymbol);
    FillHistoryFrequencyList(m_comboFrequency);
    SetupBarCountSpin(m_spinLength);
    m_listAvailable.ResetContent();
    for (UINT id = kFirstHistFieldID; id <= kLastHelperFieldID; ++id) {
        const int item = m_listAvailable.AddString(LoadHistFieldCaption(id));
        m_listAvailable.SetItemData(item, id);
    }
    PrepareSelectedList(*this, m_listSelected);
    m_editor.Prepare();
    return TRUE;
}

void CHistDataHelper::OnOK() {
    if (!m_entry.ApplyBusy(*this, m_editSymbol)) {
        m_editSymbol.SetFocus();
        return;
    }
    const auto frequency = static_cast<FrequencyType>(GetSelectedFrequency(m_comboFrequency));
    if (!CFrequencyUtility::IsValid(frequency) || CFrequencyUtility::IsTick(frequency) ||
        CFrequencyUtility::IsMin(frequency))
        return;
    m_nFrequency = frequency;
    if (!UpdateData(TRUE)) return;
    m_spinLength.GetValue(m_nDataLength);
    if (m_editor.FieldCount() < 1) {
        ktShowDllMessage(m_hWnd, AfxGetInstanceHandle(), IDS_NO_FIELD, 0);
        return;
    }
    m_arrFieldIDs.RemoveAll();
    for (const UINT id : m_editor.FieldIds()) m_arrFieldIDs.Add(id);
    EndDialog(IDOK);
}

void CHistDataHelper::OnCancel() {
    m_entry.m_bBusy = TRUE;
    CDialog::OnCancel();
    m_entry.m_bBusy = FALSE;
}
