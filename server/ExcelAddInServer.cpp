/*
 * Runs the wizard and helper dialogs and keeps what the user chose until the host reads it back.
 * Init loads the field table, opens the symbol and title managers, then creates the chosen-symbol
 * list and field set. The wizards edit working symbols and fields and commit them only on Finish;
 * the Get methods copy the results out. Both wizards share one symbol list and field set, and the
 * history wizard and both helpers share frequency and length, so the dialog finished last decides
 * what is read.
 */
#include "server/ExcelAddInServer.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "fields/Title.h"
#include "resources/ProductModule.h"
#include "server/ExcelAddInPropertySheet.h"
#include "server/SheetPortApApp.h"
#include "symbols/SymbolList.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/KtTitleMgr.h"
#include "ui/common/HistFieldCaption.h"
#include "ui/common/SymbolDisplayText.h"
#include "ui/selection/GroupListDlg.h"
#include "ui/selection/HistGroupListDlg.h"
#include "ui/settings/EditHistDataDlg.h"
#include "ui/settings/EditQuoteTitleDlg.h"
#include "ui/settings/HistDataHelper.h"
#include "ui/settings/KDataHelper.h"

CExcelAddInServer::CExcelAddInServer() = default;

CExcelAddInServer::~CExcelAddInServer() {
    delete m_pSymbolListMgr;
    delete m_pTitleMgr;
    delete m_pSymbolList;
    delete m_pTitle;
}

bool CExcelAddInServer::IsReady() const { return m_pSymbolListMgr && m_pTitleMgr && m_pSymbolList && m_pTitle; }

// Asks the loader which module holds this very function and swaps the file name for the data path:
// "/opt/app/libx.so" has its last slash at 8, giving "/opt/app/USER/Data". Without a slash or a
// module name the result is "./USER/Data".
CString CExcelAddInServer::DefaultDataFolder() {
    Dl_info info{};
    CString module;
    if (dladdr(reinterpret_cast<void*>(&CExcelAddInServer::DefaultDataFolder), &info) && info.dli_fname) {
        // The name may be relative when the module is the main program.
        std::unique_ptr<char, decltype(&std::free)> full(realpath(info.dli_fname, nullptr), &std::free);
        module = full ? full.get() : info.dli_fname;
    }
    const int slash = module.ReverseFind('/');
    return (slash >= 0 ? module.Left(slash) : CString(".")) + "/USER/Data";
}

// Stops with 0 at the first step that fails and leaves the objects made so far to the destructor.
// The list and the field set come last, so on a new server IsReady stays false after a failure.
int CExcelAddInServer::Init() {
    if (!m_FieldTbl.Load()) return 0;
    m_pSymbolListMgr = new CKtSymbolListMgr();
    m_pTitleMgr = new CKtTitleMgr();
    CString folder = GetDataPath();
    if (folder.IsEmpty()) folder = DefaultDataFolder();
    // Reads the locale stored by LoadLocale, which must therefore run before Init; CN gives market
    // 1, anything else 0.
    const int market = theApp.IsChinaLocale() ? 1 : 0;
    if (!m_pSymbolListMgr->Init(folder, market, 1, 0, nullptr, 0, 0)) return 0;
    if (!m_pTitleMgr->Init()) return 0;
    m_pSymbolList = new CSymbolList();
    m_pTitle = new CTitle(m_pTitleMgr);
    return 1;
}

namespace {

// Wizard mode with Finish on every page, the header caption, the first page.
void PrepareWizard(CPropertySheet& sheet) {
    sheet.m_psh.dwFlags |= PSH_WIZARD | PSH_WIZARDHASFINISH;
    sheet.m_psh.pszCaption = "Simple";
    sheet.m_psh.nStartPage = 0;
}

}  // namespace

// Both targets are emptied before copying, so nothing of an earlier wizard remains.
void CExcelAddInServer::CommitWizard(const CSymbolList& symbols, CTitle& fields) {
    m_pSymbolList->ResetList();
    m_pSymbolList->CopyFrom(symbols);
    m_pTitle->ClearFields();
    m_pTitle->Copy(&fields);
}

int CExcelAddInServer::CallQuoteWizard() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CExcelAddInPropertySheet sheet("Test", nullptr, 0);
    if (!IsReady()) return 0;
    CSymbolList workingSymbols;
    CTitle workingFields(m_pTitleMgr);
    CGroupListDlg symbolPage(m_pSymbolListMgr, &workingSymbols);
    // The formula mode and server type are passed as addresses of the members themselves, so
    // CommitWizard has no part in them.
    CEditQuoteTitleDlg fieldPage(m_pTitleMgr, &workingFields, &m_FieldTbl, &m_nFormulaMode, &m_nServerType, 0, -1, 1);
    sheet.AddPage(&symbolPage);
    sheet.AddPage(&fieldPage);
    PrepareWizard(sheet);
    // Any other way out drops the working copies, and the symbols and fields of the last finished
    // wizard stay readable.
    if (sheet.DoModal() != ID_WIZFINISH) return 0;
    CommitWizard(symbolPage.m_SymbolList, workingFields);
    return 1;
}

int CExcelAddInServer::CallHistDataWizard() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CExcelAddInPropertySheet sheet("Test", nullptr, 0);
    if (!IsReady()) return 0;
    CSymbolList workingSymbols;
    CTitle workingFields(m_pTitleMgr);
    CHistGroupListDlg symbolPage(m_pSymbolListMgr, &workingSymbols);
    CEditHistDataDlg settingsPage(m_pTitleMgr, &workingFields, &m_FieldTbl, &m_nStartDate, &m_nEndDate, &m_nDataLength,
                                  &m_nFrequency, 0, -1, 1);
    sheet.AddPage(&symbolPage);
    sheet.AddPage(&settingsPage);
    PrepareWizard(sheet);
    if (sheet.DoModal() != ID_WIZFINISH) return 0;
    CommitWizard(symbolPage.m_SymbolList, workingFields);
    return 1;
}

// Needs only the symbol manager, not the full IsReady set. The results are taken over after OK, so
// cancelling keeps the earlier ones.
int CExcelAddInServer::CallHistDataHelper() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!m_pSymbolListMgr) return 0;
    CHistDataHelper dialog(m_pSymbolListMgr, nullptr);
    if (dialog.DoModal() != IDOK) return 0;
    m_strSymbol = dialog.GetSymbolCode();
    m_nFrequency = dialog.GetFrequency();
    m_nDataLength = dialog.GetDataLength();
    m_arrHistFieldIDs.RemoveAll();
    m_arrHistFieldIDs.Copy(dialog.GetFieldIDs());
    return 1;
}

// Like CallHistDataHelper but without fields: m_arrHistFieldIDs keeps what the last history helper
// stored.
int CExcelAddInServer::CallKDataHelper() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!m_pSymbolListMgr) return 0;
    CKDataHelper dialog(m_pSymbolListMgr, nullptr);
    if (dialog.DoModal() != IDOK) return 0;
    m_strSymbol = dialog.GetSymbolCode();
    m_nFrequency = dialog.GetFrequency();
    m_nDataLength = dialog.GetDataLength();
    return 1;
}

// Replaces the array's content; an entry the list does not deliver is skipped, so fewer codes than
// GetEntryCount may result.
void CExcelAddInServer::CopyChosenSymbols(CStringArray* pSymbols) {
    pSymbols->RemoveAll();
    const int count = m_pSymbolList->GetEntryCount();
    for (int i = 0; i < count; ++i) {
        SymbolInfo info;
        std::memset(&info, 0, sizeof info);
        if (m_pSymbolList->GetEntry(i, &info)) pSymbols->Add(CString(SymbolCode(info)));
    }
}

// Adds behind what the array already holds, unlike CopyChosenSymbols, so a caller who wants just
// the chosen fields passes an empty array.
void CExcelAddInServer::AppendChosenFields(CUIntArray* pFieldIDs) {
    const int count = m_pTitle->GetCount();
    for (int i = 0; i < count; ++i) {
        KtTitleField field;
        if (m_pTitle->GetTitleField(i, &field)) pFieldIDs->Add(static_cast<UINT>(field.nFieldID));
    }
}

int CExcelAddInServer::GetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs) {
    if (!IsReady() || !pSymbols || !pFieldIDs) return 0;
    CopyChosenSymbols(pSymbols);
    AppendChosenFields(pFieldIDs);
    return 1;
}

int CExcelAddInServer::GetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs, int* pFormulaMode, int* pServerType) {
    // Checked before anything is written, so a refused call leaves every output alone.
    if (!pFormulaMode || !pServerType) return 0;
    if (!GetQuoteWizardData(pSymbols, pFieldIDs)) return 0;
    *pFormulaMode = m_nFormulaMode;
    *pServerType = m_nServerType;
    return 1;
}

// Frequency and length may come from a helper finished after the wizard, while symbols, fields and
// dates do not.
int CExcelAddInServer::GetHistDataWizardData(CStringArray* pSymbols, FrequencyType& nFrequency, long& nStartDate, long& nEndDate,
                                             int& nDataLength, CUIntArray* pFieldIDs) {
    if (!IsReady() || !pSymbols || !pFieldIDs) return 0;
    nFrequency = m_nFrequency;
    nDataLength = m_nDataLength;
    nStartDate = m_nStartDate;
    nEndDate = m_nEndDate;
    CopyChosenSymbols(pSymbols);
    AppendChosenFields(pFieldIDs);
    return 1;
}

// The field array is optional here; a null one is passed over.
int CExcelAddInServer::GetHistData(CString& strSymbol, FrequencyType& nFrequency, int& nDataLength, CUIntArray* pFieldIDs) {
    if (!m_pSymbolListMgr) return 0;
    strSymbol = m_strSymbol;
    nFrequency = m_nFrequency;
    nDataLength = m_nDataLength;
    if (pFieldIDs) pFieldIDs->Copy(m_arrHistFieldIDs);
    return 1;
}

int CExcelAddInServer::GetKData(CString& strSymbol, FrequencyType& nFrequency, int& nDataLength) {
    if (!m_pSymbolListMgr) return 0;
    strSymbol = m_strSymbol;
    nFrequency = m_nFrequency;
    nDataLength = m_nDataLength;
    return 1;
}

// All or nothing: one id out of range empties both arrays and returns 0, so on success codes and
// names match the ids index by index.
int CExcelAddInServer::GetHistFieldName(const CUIntArray* pFieldIDs, CStringArray* pCodes, CStringArray* pNames) {
    if (!pFieldIDs || !pCodes || !pNames) return 0;
    pCodes->RemoveAll();
    pNames->RemoveAll();
    for (const UINT id : *pFieldIDs) {
        if (id < kFirstHistFieldID || id > kLastHistFieldID) {
            pCodes->RemoveAll();
            pNames->RemoveAll();
            return 0;
        }
        CString code;
        // Numbers count from 1: kFirstHistFieldID gives "F001", and the id nine above it "F010".
        code.Format("F%03u", id - (kFirstHistFieldID - 1));
        pCodes->Add(code);
        pNames->Add(LoadHistFieldCaption(id));
    }
    return 1;
}

// Appends to pNames and skips ids without a name, so names need not line up with the ids by index.
int CExcelAddInServer::GetTitleName(const CUIntArray* pFieldIDs, CStringArray* pNames) {
    if (!pFieldIDs || !pNames || !m_pTitleMgr) return 0;
    for (const UINT id : *pFieldIDs) {
        char name[32] = {};
        if (m_pTitleMgr->GetFieldName(static_cast<int>(id), name)) pNames->Add(CString(name));
    }
    return 1;
}

CString CExcelAddInServer::MakeDisplayText(const SymbolInfo& info) {
    CString text;
    // GetString hands the variadic Format a plain char pointer; the temporary string behind it
    // lives until the call ends.
    text.Format("%s(%s)", info.szName, FormatSymbolCode(m_pSymbolListMgr, info).GetString());
    return text;
}

// The first code that is not found ends the call with 0, leaving the texts made before it in
// pTexts.
int CExcelAddInServer::GetSymbolDisplayText(const CStringArray* pCodes, CStringArray* pTexts) {
    if (!pCodes || !pTexts || !m_pSymbolListMgr) return 0;
    CStringArray codes;  // the host may pass one array as input and output
    codes.Copy(*pCodes);
    pTexts->RemoveAll();
    for (const CString& code : codes) {
        SymbolInfo info;
        std::memset(&info, 0, sizeof info);
        if (!m_pSymbolListMgr->GetSymbolInfo(code, nullptr, 0, &info)) return 0;
        pTexts->Add(MakeDisplayText(info));
    }
    return 1;
}
