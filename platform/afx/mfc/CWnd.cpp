// CWnd: the handle maps, attaching and subclassing, and the window functions.
#include "afx/CWnd.h"

#include <cstdio>
#include <memory>
#include <unordered_map>

#include "afx/CDataExchange.h"
#include "afx/CUserException.h"
#include "afx/Dialogs.h"
#include "afx/MessageBox.h"
#include "afx/MessagePump.h"
#include "afx/Window.h"
#include "window/WindowRecord.h"
#include "window/WindowTable.h"

namespace {

// A function-local static exists from its first use, so callers don't depend on the initialization
// order of other source files.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> s_map;
    return s_map;
}

// The pump's pre-translation: PreTranslateMessage on each permanent CWnd from
// the message's window up to its top-level window, stopping at TRUE.
BOOL PreTranslateChain(MSG* pMsg) {
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* pWnd = CWnd::FromHandlePermanent(h); pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        // GetParent returns the owner of a popup, so the style test keeps the walk from running on
        // into the owner window.
        if (!(::GetWindowLongPtr(h, GWL_STYLE) & 0x40000000u)) break;
    }
    return FALSE;
}

// Initialized for its side effects: it installs both hooks at startup. The second one drops a
// temporary CWnd when its window is freed, which ends the life of pointers from FromHandle.
const bool g_bHookInstalled = [] {
    AfxSetPreTranslateHook(&PreTranslateChain);
    AfxSetWindowFreedHook([](HWND hWnd) { TemporaryMap().erase(hWnd); });
    return true;
}();

}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd* AfxWndFromHandle(HWND hWnd) { return CWnd::FromHandle(hWnd); }

CWnd::~CWnd() {
    // Only the object recorded for the window destroys it; temporaries and the z-order constants
    // don't. Unsubclassing first keeps the destruction messages away from an object that is
    // already partly destroyed.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        HWND hWnd = UnsubclassWindow();
        ::DestroyWindow(hWnd);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    return pRecord ? pRecord->pWnd : nullptr;
}

// Returns the attached object if there is one, else a temporary cached per handle. Don't store the
// result: a temporary dies with its window, and is bypassed once a permanent object attaches.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!::IsWindow(hWnd)) return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) return pWnd;
    std::unique_ptr<CWnd>& temp = TemporaryMap()[hWnd];
    if (!temp) {
        temp = std::make_unique<CWnd>();
        temp->m_hWnd = hWnd;
    }
    return temp.get();
}

// Links one window to one object, and refuses if either side is already linked or the window has
// no record.
BOOL CWnd::Attach(HWND hWndNew) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWndNew);
    if (!pRecord || pRecord->pWnd || m_hWnd) return FALSE;
    pRecord->pWnd = this;
    m_hWnd = hWndNew;
    if (auto it = TemporaryMap().find(hWndNew); it != TemporaryMap().end()) it->second->m_hWnd = hWndNew;
    return TRUE;
}

// Breaks the link but leaves the window alive; the caller gets the handle. The record is cleared
// only if it still names this object.
HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (WindowRecord* pRecord = AfxFindWindowRecord(hWnd); pRecord && pRecord->pWnd == this) pRecord->pWnd = nullptr;
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Attaching comes first because AfxWndProc finds the object through the window's record.
    if (!Attach(hWnd)) return FALSE;
    m_pfnSuper = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hCtl = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return hCtl ? SubclassWindow(hCtl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    // The old procedure is put back only while AfxWndProc is still the current one; otherwise a
    // later subclass would be cut out.
    if (m_pfnSuper && reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID) {
    // The object is attached after creation, so WM_CREATE and other messages sent during this call
    // go to the window class's own procedure and not to the message map.
    HWND hWnd = ::CreateWindowEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, static_cast<int>(nID));
    return hWnd ? SubclassWindow(hWnd) : FALSE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_pfnSuper ? ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam)
                      : ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Replays the message as it arrived, with its original parameters.
LRESULT CWnd::Default() { return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler may send another message to the same window. The outer message is put back
    // afterwards, so a later Default() in that handler doesn't replay the inner one.
    const MSG saved = m_currentMsg;
    m_currentMsg = MSG{m_hWnd, message, wParam, lParam};
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    m_currentMsg = saved;
    return lResult;
}

// A failed validation in DoDataExchange throws CUserException, which becomes FALSE here. Other
// exceptions pass through.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

// Looks up the object for each message and runs its WindowProc. Both kinds of exception caught
// here turn into result 0, so they don't unwind through the window system.
LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd) return ::DefWindowProc(hWnd, message, wParam, lParam);
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (const CUserException&) {
        lResult = 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window procedure: message 0x%04X: %s\n", message, e.what());
        lResult = 0;
    }
    // WM_NCDESTROY is the window's last message. The lookup is repeated because a handler may have
    // detached or deleted the object, and pWnd isn't touched after PostNcDestroy, so an override
    // there can delete it.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        pWnd->UnsubclassWindow();
        pWnd->PostNcDestroy();
    }
    return lResult;
}
