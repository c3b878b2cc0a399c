// Module state: which binary's resources and application object are current.
// Every entry point of a library that loads resources or shows windows
// switches to that library's own state for its duration (AFX_MANAGE_STATE),
// so string, template and bitmap loads find the library's own resources.
#pragma once

#include "afx/Types.h"

class CWinApp;

struct AFX_MODULE_STATE {
    AFX_MODULE_STATE(HINSTANCE hInstance, const char* pszModuleName)
    noexcept : m_hCurrentInstanceHandle(hInstance), m_hCurrentResourceHandle(hInstance), m_lpszCurrentAppName(pszModuleName) {}

    HINSTANCE m_hCurrentInstanceHandle;   // the module's own instance handle
    HINSTANCE m_hCurrentResourceHandle;   // where resource loads look
    const char* m_lpszCurrentAppName;     // for messages and diagnostics
    CWinApp* m_pCurrentWinApp = nullptr;  // the module's application object, if any
};

// The state current on this thread; the process state (no resources) when no
// module has switched.
AFX_MODULE_STATE* AfxGetModuleState() noexcept;
// Makes pState current and returns the state it replaces.
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* pState) noexcept;

HINSTANCE AfxGetInstanceHandle() noexcept;
HINSTANCE AfxGetResourceHandle() noexcept;
void AfxSetResourceHandle(HINSTANCE hInstance) noexcept;
CWinApp* AfxGetApp() noexcept;

// Switches to a module state for the lifetime of the object.
class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pModuleState) noexcept : m_pPrevModuleState(AfxSetModuleState(pModuleState)) {}
    ~AFX_MAINTAIN_STATE2() { AfxSetModuleState(m_pPrevModuleState); }
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevModuleState;
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _afxManageState(p)
