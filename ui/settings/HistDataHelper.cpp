/*
 * Lets the user pick history fields on top of the symbol, frequency and length of the shared
 * dialog. The field list editor works on this dialog's own list boxes and buttons, and the
 * commands the dialog does not handle are routed to it. When the shared OK has taken its own
 * choices, FinishChoices copies the field ids out of the editor, so they outlive the list box
 * windows.
 */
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
constexpr UINT kLastHelperFieldID = 6571;  // 6572 and 6573 are not offered here
}  // namespace

// The editor keeps references to the controls, which have no windows yet at this point;
// DoDataExchange attaches them, so the editor must not be used before that. With returnDeleted
// empty, a deleted field goes back into the available list by its id.
CHistDataHelper::CHistDataHelper(CKtSymbolListMgr* pSymbolListMgr, CWnd* pParent)
    : CSymbolHelperDlg(IDD_HIST_DATA_HELPER, pSymbolListMgr, pParent),
      m_editor(m_listSelected, m_listAvailable, m_btnUp, m_btnDown, m_btnDelete, m_btnAdd,
               CFieldListEditor::Rules{.bRemoveEveryPresentField = false, .bReselectAfterAdd = true, .returnDeleted = {}}) {}

void CHistDataHelper::DoDataExchange(CDataExchange* pDX) {
    CSymbolHelperDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MOVE_UP, m_btnUp);
    DDX_Control(pDX, IDC_MOVE_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_DELETE_FIELD, m_btnDelete);
    DDX_Control(pDX, IDC_HELPER_ADD_FIELD, m_btnAdd);
    DDX_Control(pDX, IDC_AVAILABLE_FIELDS, m_listAvailable);
    DDX_Control(pDX, IDC_SELECTED_FIELDS, m_listSelected);
}

BOOL CHistDataHelper::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CSymbolHelperDlg::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_editor.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CHistDataHelper::OnInitDialog() {
    // Must come first: the base call runs DoDataExchange, which attaches the buttons and lists
    // used below.
    CSymbolHelperDlg::OnInitDialog();
    SetupFieldListButtons(*this, m_toolTip, m_btnUp, m_btnDown, m_btnDelete, m_btnAdd);
    m_listAvailable.ResetContent();
    // Adding in ascending id order sets up the order the editor keeps when it returns a deleted
    // field. The id in the item data identifies the field; the caption is only its text.
    for (UINT id = kFirstHistFieldID; id <= kLastHelperFieldID; ++id) {
        const int item = m_listAvailable.AddString(LoadHistFieldCaption(id));
        m_listAvailable.SetItemData(item, id);
    }
    PrepareSelectedList(*this, m_listSelected);
    m_editor.Prepare();
    return TRUE;
}

void CHistDataHelper::FillFrequencies(CComboBox& combo) { FillHistoryFrequencyList(combo); }

bool CHistDataHelper::AcceptsFrequency(FrequencyType frequency) const {
    return CFrequencyUtility::IsValid(frequency) && !CFrequencyUtility::IsTick(frequency) && !CFrequencyUtility::IsMin(frequency);
}

BOOL CHistDataHelper::FinishChoices() {
    // FieldCount leaves out the blank end row, so a list showing only that row counts as 0 and
    // keeps the dialog open.
    if (m_editor.FieldCount() < 1) {
        ktShowDllMessage(m_hWnd, AfxGetInstanceHandle(), IDS_NO_FIELD, 0);
        return FALSE;
    }
    // Clearing first keeps ids from an earlier run of the same dialog object out of the result.
    m_arrFieldIDs.RemoveAll();
    for (const UINT id : m_editor.FieldIds()) m_arrFieldIDs.Add(id);
    return TRUE;
}
