// The library's application object: holds the process-wide server and the
// locale text that picks the market set the symbol library opens.
#pragma once

#include "afx/CString.h"
#include "afx/CWinApp.h"

class CExcelAddInServer;

class CSheetPortApApp : public CWinApp {
public:
    CSheetPortApApp();
    // A host that unloads the library without FiniExcelAddInServer would
    // leak the whole server: it is freed here instead.
    ~CSheetPortApApp() override;

    // Reloads m_strLocale from string 400 ("TW" when missing or empty) and returns it.
    CString LoadLocale();
    // 1 when the locale is "CN", ignoring case.
    int IsChinaLocale() const;

    CExcelAddInServer* m_pServer = nullptr;  // the server between Init and Fini; owned
    CString m_strLocale;                     // "TW" or "CN"
};

extern CSheetPortApApp theApp;
