// The framework's record of one window, the window class registry and the
// lookup of records by handle. Internal to the framework: code outside it
// reaches windows through the API of afx/Window.h.
#pragma once

#include "AfxInternal.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "afx/Messages.h"

class CWnd;

// The control-specific part of a window record; each window class that keeps
// state derives its own record from this.
struct ControlState {
    virtual ~ControlState() = default;
};

struct WindowRecord {
    HWND hwnd = nullptr;                  // this window's handle
    std::string className;                // the class it was created with
    int id = 0;                           // control id (GetDlgCtrlID)
    HWND parent = nullptr;                // parent; null for top-level windows
    HWND owner = nullptr;                 // owner of a top-level window (modal dialogs, message boxes)
    std::vector<HWND> children;           // child windows in creation (Z and tab) order
    DWORD style = 0;                      // window and class style bits
    DWORD exStyle = 0;                    // extended style bits
    RECT rect{};                          // pixels, relative to the parent's client area
    std::string text;                     // window text, UTF-8
    WNDPROC proc = nullptr;               // current window procedure; subclassing replaces it
    CWnd* pWnd = nullptr;                 // the permanently attached MFC object, if any
    std::unique_ptr<ControlState> state;  // the class's own state, if it keeps any
    LONG_PTR userData = 0;                // GWLP_USERDATA
    HFONT font = nullptr;                 // WM_SETFONT
    bool redraw = true;                   // WM_SETREDRAW: false while drawing is suspended
    bool destroying = false;              // DestroyWindow has begun on this window
    bool modalEnded = false;              // a modal loop running for this window should return
    int modalResult = 0;                  // the value EndDialog gave
};

using StateFactory = std::unique_ptr<ControlState> (*)();

// Registers (or replaces) a window class: its default procedure and the
// factory of its state record (null when it keeps none).
void AfxRegisterWindowClass(const char* className, WNDPROC proc, StateFactory makeState);
// Registers a class as the library loads: the source of each class holds
// one, so the window table keeps no list of the classes above it.
struct AfxClassRegistration {
    AfxClassRegistration(const char* className, WNDPROC proc, StateFactory makeState) {
        AfxRegisterWindowClass(className, proc, makeState);
    }
};

// The record of a live window; null for a destroyed or invalid handle.
WindowRecord* AfxFindWindowRecord(HWND hWnd);

// The state record of a window when it is of class T; null otherwise.
template <class T>
T* AfxGetControlState(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    ControlState* pState = pRecord ? pRecord->state.get() : nullptr;
    if (!pState) return nullptr;
    // Every message of a control asks for its state: the exact class is
    // checked first, the cast searched only for a derived one.
    if (typeid(*pState) == typeid(T)) return static_cast<T*>(pState);
    return dynamic_cast<T*>(pState);
}

// Tells the backend that something a display shows has changed.
void AfxNotifyWindowChanged(HWND hWnd);

// Sends a control notification to the parent as WM_COMMAND.
void AfxNotifyParent(HWND hWnd, UINT nCode);
// Sends a WM_NOTIFY with the header filled in from hWnd; returns the result.
LRESULT AfxSendNotify(HWND hWnd, NMHDR* pHeader, UINT nCode);
