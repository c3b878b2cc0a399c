/*
 * Registers an application object with its module state on construction and withdraws it on
 * destruction, if it is still registered.
 */
#include "afx/CWinApp.h"

CWinApp::CWinApp(LPCTSTR lpszAppName, AFX_MODULE_STATE* pModuleState)
    : m_pszAppName(lpszAppName), m_pModuleState(pModuleState ? pModuleState : AfxGetModuleState()) {
    m_pModuleState->m_pCurrentWinApp = this;
    m_hInstance = m_pModuleState->m_hCurrentInstanceHandle;
}

CWinApp::~CWinApp() {
    if (m_pModuleState->m_pCurrentWinApp == this) m_pModuleState->m_pCurrentWinApp = nullptr;
}
