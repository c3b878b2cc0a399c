// The process-wide server record: the connections to the symbol and title
// libraries, the built-in field table, and the results of the last wizard or
// helper dialog the user finished, which the host reads back.
#pragma once

#include "afx/CString.h"
#include "afx/Collections.h"
#include "fields/FieldTbl.h"
#include "terminal/FrequencyType.h"
#include "terminal/SymbolInfo.h"

class CKtSymbolListMgr;
class CKtTitleMgr;
class CSymbolList;
class CTitle;

class CExcelAddInServer {
public:
    CExcelAddInServer();
    ~CExcelAddInServer();
    CExcelAddInServer(const CExcelAddInServer&) = delete;
    CExcelAddInServer& operator=(const CExcelAddInServer&) = delete;

    // Start-up: the field table, the two libraries, the chosen-symbol list and
    // field set. 1 when the server is ready.
    int Init();
    CString GetDataPath() const { return m_strDataPath; }
    // All four owned objects exist (Init returned 1).
    bool IsReady() const;

    // Wizards and helper dialogs.
    int CallQuoteWizard();
    int CallHistDataWizard();
    int CallHistDataHelper();
    int CallKDataHelper();

    // Results and lookups.
    int GetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs);
    int GetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs, int* pFormulaMode, int* pServerType);
    int GetHistDataWizardData(CStringArray* pSymbols, FrequencyType& nFrequency, long& nStartDate, long& nEndDate,
                              int& nDataLength, CUIntArray* pFieldIDs);
    int GetHistData(CString& strSymbol, FrequencyType& nFrequency, int& nDataLength, CUIntArray* pFieldIDs);
    int GetKData(CString& strSymbol, FrequencyType& nFrequency, int& nDataLength);
    int GetTitleName(const CUIntArray* pFieldIDs, CStringArray* pNames);
    int GetSymbolDisplayText(const CStringArray* pCodes, CStringArray* pTexts);
    // "%s(%s)": the record's name and its code as shown.
    CString MakeDisplayText(const SymbolInfo& info);
    // Codes "F001".."F073" and captions of history field ids; needs no server state.
    static int GetHistFieldName(const CUIntArray* pFieldIDs, CStringArray* pCodes, CStringArray* pNames);

    // The folder the symbol library opens: the given one, or the library's
    // own folder followed by "/USER/Data" when none was given.
    static CString DefaultDataFolder();

    CKtSymbolListMgr* m_pSymbolListMgr = nullptr;  // owned; created first among the library objects
    CKtTitleMgr* m_pTitleMgr = nullptr;            // owned
    CSymbolList* m_pSymbolList = nullptr;          // owned; symbols of the last finished wizard
    CTitle* m_pTitle = nullptr;                    // owned; fields of the last finished wizard
    CString m_strSymbol;                           // symbol of the last finished helper dialog
    FrequencyType m_nFrequency = FreqTick;         // frequency of the last history wizard or helper
    int m_nDataLength = 0;                         // bars
    CUIntArray m_arrHistFieldIDs;                  // history fields of the last history helper
    CFieldTbl m_FieldTbl;                          // the built-in field table
    int m_nStartDate = -1;                         // yyyymmdd, or -1 when a count was given
    int m_nEndDate = -1;                           // yyyymmdd, or -1 when a count was given
    int m_nFormulaMode = 0;                        // 0: all fields in each cell; 1: one field per cell
    int m_nServerType = 0;                         // 0: DDE server; 1: RTD server
    CString m_strDataPath;                         // as the host passed it (may be empty)

private:
    // A wizard ended with Finish: its symbols and fields replace the record's.
    void CommitWizard(const CSymbolList& symbols, CTitle& fields);
    void CopyChosenSymbols(CStringArray* pSymbols);
    void AppendChosenFields(CUIntArray* pFieldIDs);
};
