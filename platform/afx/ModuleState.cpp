/*
 * Keeps a current module state for each thread, with one process-wide state as the fallback. The
 * accessors below all go through AfxGetModuleState, so their results follow the calling thread's
 * last AfxSetModuleState.
 */
#include "afx/ModuleState.h"

namespace {

AFX_MODULE_STATE& ProcessState() noexcept {
    static AFX_MODULE_STATE state(nullptr, "process");
    return state;
}

thread_local AFX_MODULE_STATE* t_currentState = nullptr;

}  // namespace

AFX_MODULE_STATE* AfxGetModuleState() noexcept { return t_currentState ? t_currentState : &ProcessState(); }

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* pState) noexcept {
    AFX_MODULE_STATE* previous = AfxGetModuleState();
    // Null puts the thread back on the process state.
    t_currentState = pState;
    return previous;
}

HINSTANCE AfxGetInstanceHandle() noexcept { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() noexcept { return AfxGetModuleState()->m_hCurrentResourceHandle; }
void AfxSetResourceHandle(HINSTANCE hInstance) noexcept { AfxGetModuleState()->m_hCurrentResourceHandle = hInstance; }
CWinApp* AfxGetApp() noexcept { return AfxGetModuleState()->m_pCurrentWinApp; }
