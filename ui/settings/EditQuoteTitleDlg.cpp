/*
 * Builds a quote field list category by category and hands it over on Finish. FillCategories loads
 * the groups from the title manager and shows the first; each later choice refills the available
 * list through FillAvailable, which leaves out fields already chosen. Notifications the page does
 * not map go through OnCmdMsg to m_editor, and the editor calls back ReturnDeletedField when a
 * field is deleted. The formula mode and server type live in members until Finish copies them to
 * the record.
 */
#include "ui/settings/EditQuoteTitleDlg.h"

#include "afx/DDX.h"
#include "afx/Dialogs.h"
#include "afx/ModuleState.h"
#include "afx/Window.h"
#include "fields/FieldTbl.h"
#include "fields/Title.h"
#include "resources/ResourceIds.h"
#include "resources/SettingsIds.h"
#include "terminal/DllMessage.h"
#include "terminal/KtTitleMgr.h"
#include "ui/settings/FieldButtons.h"

BEGIN_MESSAGE_MAP(CEditQuoteTitleDlg, CLastWizardPage)
ON_CBN_SELENDOK(IDC_FIELD_CATEGORY, &CEditQuoteTitleDlg::OnCategoryChanged)
ON_BN_CLICKED(IDC_FORMULA_ALL, &CEditQuoteTitleDlg::OnFormulaAll)
ON_BN_CLICKED(IDC_FORMULA_SINGLE, &CEditQuoteTitleDlg::OnFormulaSingle)
END_MESSAGE_MAP()

CEditQuoteTitleDlg::CEditQuoteTitleDlg(CKtTitleMgr* pTitleMgr, CTitle* pTitle, CFieldTbl* pFieldTbl, int* pFormulaMode,
                                       int* pServerType, int, int, int)
    : CLastWizardPage(IDD_EDIT_QUOTE_TITLE),
      m_pTitleMgr(pTitleMgr),
      m_pTitle(pTitle),
      m_pFieldTbl(pFieldTbl),
      m_nFormulaMode(pFormulaMode ? *pFormulaMode : 0),
      m_pFormulaMode(pFormulaMode),
      m_nServerType(pServerType ? *pServerType : 0),
      m_pServerType(pServerType),
      m_editor(m_listSelected, m_listAvailable, m_btnUp, m_btnDown, m_btnDelete, m_btnAdd,
               CFieldListEditor::Rules{.bRemoveEveryPresentField = true,
                                       .bReselectAfterAdd = false,
                                       .returnDeleted = [this](UINT id) { ReturnDeletedField(id); }}) {}

void CEditQuoteTitleDlg::DoDataExchange(CDataExchange* pDX) {
    CLastWizardPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MOVE_UP, m_btnUp);
    DDX_Control(pDX, IDC_MOVE_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_DELETE_FIELD, m_btnDelete);
    DDX_Control(pDX, IDC_ADD_FIELD, m_btnAdd);
    DDX_Control(pDX, IDC_FIELD_CATEGORY, m_comboCategory);
    DDX_Control(pDX, IDC_AVAILABLE_FIELDS, m_listAvailable);
    DDX_Control(pDX, IDC_SELECTED_FIELDS, m_listSelected);
    // DDX_Radio stores the position of the checked button within its group, and Finish writes that
    // number to the record. The order of the buttons in the template therefore decides what 0 and
    // 1 mean.
    DDX_Radio(pDX, IDC_FORMULA_ALL, m_nFormulaMode);
    DDX_Radio(pDX, IDC_SERVER_DDE, m_nServerType);
}

BOOL CEditQuoteTitleDlg::PreTranslateMessage(MSG* pMsg) {
    if (::IsDialogMessage(m_hWnd, pMsg)) return TRUE;
    return CLastWizardPage::PreTranslateMessage(pMsg);
}

BOOL CEditQuoteTitleDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The page's map comes first; list selections, double clicks and the field buttons fall
    // through to the editor.
    if (CLastWizardPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_editor.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CEditQuoteTitleDlg::OnInitDialog() {
    CLastWizardPage::OnInitDialog();
    SetupFieldListButtons(*this, m_toolTip, m_btnUp, m_btnDown, m_btnDelete, m_btnAdd);
    FillCategories();
    PrepareSelectedList(*this, m_listSelected);
    m_editor.Prepare();
    // The server buttons matter only with one field per cell, so mode 0 opens with them greyed,
    // just as OnFormulaAll leaves them.
    if (m_nFormulaMode == 0) EnableServerChoice(FALSE);
    return TRUE;
}

// The field check precedes every write, so a Finish refused for want of a field leaves the record
// and the field set untouched.
BOOL CEditQuoteTitleDlg::OnWizardFinish() {
    if (m_editor.FieldCount() < 1) {
        ktShowDllMessage(m_hWnd, AfxGetInstanceHandle(), IDS_NO_FIELD, 0);
        return FALSE;
    }
    const CString text = m_editor.FieldListText();
    UpdateData(TRUE);
    if (m_pFormulaMode) *m_pFormulaMode = m_nFormulaMode;
    if (m_pServerType) *m_pServerType = m_nServerType;
    if (m_pTitle) m_pTitle->ChangeTitleField(text);
    return TRUE;
}

void CEditQuoteTitleDlg::FillCategories() {
    m_comboCategory.ResetContent();
    m_listAvailable.ResetContent();
    if (!m_pTitleMgr) return;
    CUIntArray ids;
    CStringArray names;
    m_pTitleMgr->GetFieldGroupNames(&ids, &names);
    // Ids and names are paired by index; with unequal lengths no pair can be relied on, and both
    // lists stay empty.
    if (ids.GetSize() != names.GetSize()) return;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        const int item = m_comboCategory.AddString(names[i]);
        // The id is attached to the row AddString returns, since a sorting combo box may not keep
        // the order of the arrays.
        m_comboCategory.SetItemData(item, ids[i]);
    }
    if (m_comboCategory.GetCount() <= 0) return;
    m_comboCategory.SetCurSel(0);
    // SetCurSel sends no notification, so the first category's fields are loaded by hand. The id
    // is read back from row 0 rather than taken from ids[0], which may have landed on another row.
    FillAvailable(static_cast<UINT>(m_comboCategory.GetItemData(0)));
}

void CEditQuoteTitleDlg::FillAvailable(UINT nGroupID) {
    m_listAvailable.ResetContent();
    if (!m_pTitleMgr) return;
    CUIntArray fields;
    m_pTitleMgr->GetFieldGroupContent(static_cast<int>(nGroupID), &fields);
    for (const UINT id : fields) {
        // With a field table, only fields it knows are offered; a null table lets every field
        // through.
        if (m_pFieldTbl && !m_pFieldTbl->HasRealID(static_cast<int>(id))) continue;
        char name[32] = {};
        m_pTitleMgr->GetFieldName(static_cast<int>(id), name);
        const int item = m_listAvailable.AddString(name);
        m_listAvailable.SetItemData(item, id);
    }
    // The group holds all its fields again after a refill, so those already chosen are taken out
    // here.
    m_editor.RemovePresentFromAvailable();
}

void CEditQuoteTitleDlg::OnCategoryChanged() {
    // Refilling clears the selection without a selection notification, so the add button has to be
    // disabled by hand.
    m_btnAdd.EnableWindow(FALSE);
    const int sel = m_comboCategory.GetCurSel();
    if (sel >= 0) FillAvailable(static_cast<UINT>(m_comboCategory.GetItemData(sel)));
}

// The editor calls this after the row has left the selected list, so the refill no longer filters
// the field out. With a category of 5, 7 and 9 and 9 still chosen, deleting 7 shows 5 and 7. A
// field of another category shows up when that category is next picked.
void CEditQuoteTitleDlg::ReturnDeletedField(UINT nFieldID) {
    const int sel = m_comboCategory.GetCurSel();
    if (sel < 0 || !m_pTitleMgr) return;
    CUIntArray fields;
    m_pTitleMgr->GetFieldGroupContent(static_cast<int>(m_comboCategory.GetItemData(sel)), &fields);
    for (const UINT id : fields) {
        if (id == nFieldID) {
            OnCategoryChanged();
            return;
        }
    }
}

void CEditQuoteTitleDlg::OnFormulaAll() { EnableServerChoice(FALSE); }
void CEditQuoteTitleDlg::OnFormulaSingle() { EnableServerChoice(TRUE); }

// Greying a button keeps its check mark, so Finish still writes the server last chosen, even with
// all fields in each cell.
void CEditQuoteTitleDlg::EnableServerChoice(BOOL bEnable) {
    if (CWnd* pDde = GetDlgItem(IDC_SERVER_DDE)) pDde->EnableWindow(bEnable);
    if (CWnd* pRtd = GetDlgItem(IDC_SERVER_RTD)) pRtd->EnableWindow(bEnable);
}
