/*
 * Defines the one application object, which owns the server and holds the locale that picks the
 * market.
 */
#include "server/SheetPortApApp.h"

#include "server/ExcelAddInServer.h"

#include "resources/ProductModule.h"
#include "resources/ResourceIds.h"

CSheetPortApApp theApp;

CSheetPortApApp::CSheetPortApApp() : CWinApp(nullptr, AfxGetStaticModuleState()) {}

CSheetPortApApp::~CSheetPortApApp() {
    delete m_pServer;
    m_pServer = nullptr;
}

CString CSheetPortApApp::LoadLocale() {
    // Emptied first, so a failed load falls back to "TW" instead of keeping an old locale.
    m_strLocale.Empty();
    m_strLocale.LoadString(m_hInstance, IDS_LOCALE);
    if (m_strLocale.IsEmpty()) m_strLocale = "TW";
    return m_strLocale;
}

int CSheetPortApApp::IsChinaLocale() const { return m_strLocale.CompareNoCase("CN") == 0 ? 1 : 0; }
