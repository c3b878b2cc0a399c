// The application object of a module. A library has exactly one, constructed
// when the library loads, bound to the library's own module state.
#pragma once

#include "afx/CObject.h"
#include "afx/ModuleState.h"
#include "afx/Types.h"

class CWnd;

class CWinApp : public CObject {
public:
    // Binds the object to pModuleState (the current state when null), whose
    // instance handle becomes m_hInstance.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr, AFX_MODULE_STATE* pModuleState = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    HINSTANCE m_hInstance = nullptr;  // the module's instance handle (its resources)
    LPCTSTR m_pszAppName = nullptr;   // as given at construction; may be null
    CWnd* m_pMainWnd = nullptr;       // not used by libraries

private:
    AFX_MODULE_STATE* m_pModuleState;  // the state this object is registered in
};
