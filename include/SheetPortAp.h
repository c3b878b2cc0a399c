// The exports of libSheetPortAp.so, for host programs.
//
// Every export returns 1 for success and 0 for failure or refusal, and 0
// before InitExcelAddInServer or after FiniExcelAddInServer. Exports are C++
// functions: they are found by their mangled names and pass the framework's
// CString and array classes (link libsheetport-afx.so, see docs/hosts.md).
// All calls must come from one thread, one at a time.
#pragma once

#include "afx/CString.h"
#include "afx/Collections.h"
#include "terminal/FrequencyType.h"

// Lifecycle. An empty data folder selects <library folder>/USER/Data.
int InitExcelAddInServer(CString strDataPath);
void FiniExcelAddInServer();
int fnUpdateSymbolList();

// Wizards and helper dialogs (modal); 1 when the user finished them.
int CallQuoteWizard();
int CallHistDataWizard();
int CallHistDataHelper();
int CallKDataHelper();

// Results of the last finished wizard or helper. Symbol arrays are emptied
// first; field-id arrays of the wizard getters are appended to.
int fnGetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs);
int fnGetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs, int* pFormulaMode, int* pServerType);
int fnGetHistDataWizardData(CStringArray* pSymbols, FrequencyType& nFrequency, long& nStartDate, long& nEndDate, int& nDataLength,
                            CUIntArray* pFieldIDs);
int fnGetHistData(CString& strSymbol, FrequencyType& nFrequency, int& nDataLength, CUIntArray* pFieldIDs);
int fnGetKData(CString& strSymbol, FrequencyType& nFrequency, int& nDataLength);

// Captions for worksheets.
int fnGetHistFieldName(const CUIntArray* pFieldIDs, CStringArray* pCodes, CStringArray* pNames);
int fnGetTitleName(const CUIntArray* pFieldIDs, CStringArray* pNames);
int fnGetSymbolDisplayText(const CStringArray* pCodes, CStringArray* pTexts);
