// Message maps: static tables binding messages, control ids and notification
// codes to handler methods, searched from the most derived class to CWnd.
// Each entry holds a typed thunk instantiated for the handler's member
// pointer, so no member pointer is ever cast.
#pragma once

#include "afx/ControlMessages.h"
#include "afx/Geometry.h"

// Builds each class's message table at compile time and supplies the thunks that unpack WPARAM and
// LPARAM into the arguments a handler takes. BEGIN_MESSAGE_MAP opens a function holding a static
// entry array, the ON_ macros add entries, and END_MESSAGE_MAP closes the array and links it to
// the base class's map. The virtual GetMessageMap gives the map of an object's own class, and
// following pfnGetBaseMap from there leads through the base classes. An entry's pfn is called with
// the target object; its BOOL tells whether the message was handled, while the message's answer
// travels separately through pResult.
class CCmdTarget;
class CWnd;
class CScrollBar;

// Added to a message number so that a reflected entry differs from one for the same message in
// ordinary use: WM_COMMAND, 0x0111, becomes 0xBD11.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Calls the handler of pTarget (a window, or a command target the window's
// command routing asks); returns TRUE when the message counts as handled.
using AfxMsgThunk = BOOL (*)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

// The macros fill the fields by position, so their order here must match the braces in each macro.
// A single control id is stored as both nID and nLastID; entries that concern no particular
// control have 0 in both.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;    // WM_ message (WM_REFLECT_BASE + message for reflected entries)
    UINT nCode;       // notification code of WM_COMMAND / WM_NOTIFY entries
    UINT nID;         // first control id
    UINT nLastID;     // last control id of a range
    AfxMsgThunk pfn;  // null ends the table
};

// The base is reached through a function because each map is a static local of its class's
// GetThisMessageMap and can be had only by calling it.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Left undefined, so that anything the specialisation does not match, such as a pointer to a free
// function, fails to compile.
template <class>
struct AfxMemberClass;
// Extracts the class from a member function pointer's type. Const and noexcept methods have other
// pointer types and do not match, so a handler can be neither.
template <class C, class R, class... A>
struct AfxMemberClass<R (C::*)(A...)> {
    using type = C;
};
// Gives the class that declares the handler, which may be a base of the class whose map names it:
// a pointer to an inherited method has the base class's type.
template <auto pfn>
using AfxClassOf = typename AfxMemberClass<decltype(pfn)>::type;

template <auto pfn>
AfxClassOf<pfn>* AfxTarget(CCmdTarget* p) {
    // The cast is not checked at run time, so p must really point to an object of the handler's
    // class. That class must be complete and derived from CCmdTarget where the thunk is
    // instantiated, or the cast does not compile.
    return static_cast<AfxClassOf<pfn>*>(p);
}

CWnd* AfxWndFromHandle(HWND hWnd);

// void OnX()
template <auto pfn>
BOOL AfxThunk_v(CCmdTarget* p, WPARAM, LPARAM, LRESULT*) {
    (AfxTarget<pfn>(p)->*pfn)();
    // A void handler has no way to decline, so its message always counts as handled. pResult is
    // left as the caller set it.
    return TRUE;
}
// BOOL OnX(): the answer says whether it was handled
template <auto pfn>
BOOL AfxThunk_b(CCmdTarget* p, WPARAM, LPARAM, LRESULT*) {
    // FALSE from the handler reports the message as not handled.
    return (AfxTarget<pfn>(p)->*pfn)();
}
// void OnX(NMHDR*, LRESULT*)
template <auto pfn>
BOOL AfxThunk_notify(CCmdTarget* p, WPARAM, LPARAM lParam, LRESULT* pResult) {
    (AfxTarget<pfn>(p)->*pfn)(reinterpret_cast<NMHDR*>(lParam), pResult);
    // The handler itself writes the answer through pResult; the thunk stores none of its own.
    return TRUE;
}
// BOOL OnX(NMHDR*, LRESULT*)
template <auto pfn>
BOOL AfxThunk_notify_b(CCmdTarget* p, WPARAM, LPARAM lParam, LRESULT* pResult) {
    // The two answers are separate: the return value says whether the notification was handled,
    // and pResult carries the value for its sender.
    return (AfxTarget<pfn>(p)->*pfn)(reinterpret_cast<NMHDR*>(lParam), pResult);
}
// LRESULT OnX(WPARAM, LPARAM)
template <auto pfn>
BOOL AfxThunk_message(CCmdTarget* p, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    *pResult = (AfxTarget<pfn>(p)->*pfn)(wParam, lParam);
    // The handler's return value becomes the message's answer, so even a 0 counts as handled.
    return TRUE;
}
// void OnX(CWnd*): focus messages
template <auto pfn>
BOOL AfxThunk_focus(CCmdTarget* p, WPARAM wParam, LPARAM, LRESULT*) {
    (AfxTarget<pfn>(p)->*pfn)(AfxWndFromHandle(reinterpret_cast<HWND>(wParam)));
    // For focus messages wParam is the other window concerned: the one losing the focus in
    // WM_SETFOCUS, the one receiving it in WM_KILLFOCUS.
    return TRUE;
}
// UINT OnGetDlgCode()
template <auto pfn>
BOOL AfxThunk_dlgcode(CCmdTarget* p, WPARAM, LPARAM, LRESULT* pResult) {
    *pResult = static_cast<LRESULT>((AfxTarget<pfn>(p)->*pfn)());
    return TRUE;
}
// void OnKey(UINT nChar, UINT nRepCnt, UINT nFlags)
template <auto pfn>
BOOL AfxThunk_key(CCmdTarget* p, WPARAM wParam, LPARAM lParam, LRESULT*) {
    (AfxTarget<pfn>(p)->*pfn)(static_cast<UINT>(wParam), LOWORD(static_cast<ULONG_PTR>(lParam)),
                              HIWORD(static_cast<ULONG_PTR>(lParam)));
    // The low word of lParam is the repeat count and the high word the flags: 0x001E0002 gives
    // nRepCnt 2 and nFlags 0x001E.
    return TRUE;
}
// void OnMouse(UINT nFlags, CPoint point)
template <auto pfn>
BOOL AfxThunk_mouse(CCmdTarget* p, WPARAM wParam, LPARAM lParam, LRESULT*) {
    (AfxTarget<pfn>(p)->*pfn)(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    // The coordinates are taken as signed 16-bit halves, since a captured mouse can lie left of or
    // above the client area: lParam 0xFFFB0003 means x 3, y -5.
    return TRUE;
}
// void OnScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar): the
// pointer is the sending control's CWnd (not necessarily a scroll bar), to be
// compared only, as MFC code does.
template <auto pfn>
BOOL AfxThunk_scroll(CCmdTarget* p, WPARAM wParam, LPARAM lParam, LRESULT*) {
    // lParam is 0 when the scrolling comes from the window's own scroll bar rather than a control;
    // the handler then gets a null pointer.
    CWnd* pBar = lParam ? AfxWndFromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
    (AfxTarget<pfn>(p)->*pfn)(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(pBar));
    // The position comes from the high word of wParam, so nPos carries only 16 bits.
    return TRUE;
}
// void OnDrawItem(int, LPDRAWITEMSTRUCT) / OnMeasureItem(int, LPMEASUREITEMSTRUCT)
template <auto pfn, class T>
BOOL AfxThunk_item(CCmdTarget* p, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    (AfxTarget<pfn>(p)->*pfn)(static_cast<int>(wParam), reinterpret_cast<T*>(lParam));
    *pResult = TRUE;
    // Besides counting as handled, the message is answered with TRUE, which tells its sender that
    // it was processed.
    return TRUE;
}
// void DrawItem(LPDRAWITEMSTRUCT) and the like, reflected
template <auto pfn, class T>
BOOL AfxThunk_item_reflect(CCmdTarget* p, WPARAM, LPARAM lParam, LRESULT* pResult) {
    (AfxTarget<pfn>(p)->*pfn)(reinterpret_cast<T*>(lParam));
    *pResult = TRUE;
    // The control id in wParam is not passed on, because here the control handles the message
    // about itself.
    return TRUE;
}
// void OnShowWindow(BOOL, UINT) / void OnSize(UINT, int, int)
template <auto pfn>
BOOL AfxThunk_show(CCmdTarget* p, WPARAM wParam, LPARAM lParam, LRESULT*) {
    (AfxTarget<pfn>(p)->*pfn)(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
    return TRUE;
}
// The low word of lParam is the client width and the high word the height: 0x00C80140 gives 320 by
// 200.
template <auto pfn>
BOOL AfxThunk_size(CCmdTarget* p, WPARAM wParam, LPARAM lParam, LRESULT*) {
    (AfxTarget<pfn>(p)->*pfn)(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return TRUE;
}

// Members that follow this macro in the class are protected until another access specifier
// appears. The override requires a base class with a virtual GetMessageMap.
#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// Leaves the function and its array open, so only entry macros may stand between this and
// END_MESSAGE_MAP. ThisClass is the name through which the ON_WM_ macros find their handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        [[maybe_unused]] typedef theClass ThisClass;                                  \
        typedef baseClass TheBaseClass;                                               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The entry with the null pfn must come last, as it is what ends the table. Both the table and the
// map are static, so the returned address stays valid after the call.
#define END_MESSAGE_MAP()                                                                         \
    { 0, 0, 0, 0, nullptr }                                                                       \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

// WM_COMMAND
#define ON_COMMAND(id, fn) {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), &AfxThunk_v<fn>},
// Both ends of the range belong to it. The handler is called without arguments, so it is not told
// which id was chosen.
#define ON_COMMAND_RANGE(id, idLast, fn) {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(idLast), &AfxThunk_v<fn>},
#define ON_CONTROL(code, id, fn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), &AfxThunk_v<fn>},
// BN_CLICKED is 0, the code that ON_COMMAND stores as well, so both macros produce the same entry
// for the same id.
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
// WM_NOTIFY
#define ON_NOTIFY(code, id, fn) \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), &AfxThunk_notify<fn>},
// A shared handler can tell the controls apart by idFrom in the NMHDR it receives. Notification
// codes are often negative, and the cast to UINT keeps their bits: -2 is stored as 0xFFFFFFFE.
#define ON_NOTIFY_RANGE(code, id, idLast, fn) \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), &AfxThunk_notify<fn>},
// Reflected to the control's own class
#define ON_CONTROL_REFLECT(code, fn) {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, &AfxThunk_v<fn>},
// The handler returns BOOL here, so it can decline a notification that the plain form would always
// count as handled.
#define ON_CONTROL_REFLECT_EX(code, fn) {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, &AfxThunk_b<fn>},
#define ON_NOTIFY_REFLECT(code, fn) {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, &AfxThunk_notify<fn>},
#define ON_NOTIFY_REFLECT_EX(code, fn) {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, &AfxThunk_notify_b<fn>},
// Takes no handler name: the class must have, or inherit, a DrawItem whose one argument is a
// DRAWITEMSTRUCT pointer.
#define ON_WM_DRAWITEM_REFLECT() \
    {WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, &AfxThunk_item_reflect<&ThisClass::DrawItem, DRAWITEMSTRUCT>},
#define ON_WM_MEASUREITEM_REFLECT() \
    {WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, &AfxThunk_item_reflect<&ThisClass::MeasureItem, MEASUREITEMSTRUCT>},
// Window messages
#define ON_MESSAGE(message, fn) {static_cast<UINT>(message), 0, 0, 0, &AfxThunk_message<fn>},
// The method name is fixed in this and the other ON_WM_ macros. It must not be overloaded in the
// class, since the template could not tell which method is meant.
#define ON_WM_DRAWITEM() {WM_DRAWITEM, 0, 0, 0, &AfxThunk_item<&ThisClass::OnDrawItem, DRAWITEMSTRUCT>},
#define ON_WM_MEASUREITEM() {WM_MEASUREITEM, 0, 0, 0, &AfxThunk_item<&ThisClass::OnMeasureItem, MEASUREITEMSTRUCT>},
#define ON_WM_KILLFOCUS() {WM_KILLFOCUS, 0, 0, 0, &AfxThunk_focus<&ThisClass::OnKillFocus>},
#define ON_WM_SETFOCUS() {WM_SETFOCUS, 0, 0, 0, &AfxThunk_focus<&ThisClass::OnSetFocus>},
#define ON_WM_GETDLGCODE() {WM_GETDLGCODE, 0, 0, 0, &AfxThunk_dlgcode<&ThisClass::OnGetDlgCode>},
#define ON_WM_CHAR() {WM_CHAR, 0, 0, 0, &AfxThunk_key<&ThisClass::OnChar>},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, 0, &AfxThunk_key<&ThisClass::OnKeyDown>},
#define ON_WM_KEYUP() {WM_KEYUP, 0, 0, 0, &AfxThunk_key<&ThisClass::OnKeyUp>},
#define ON_WM_LBUTTONDOWN() {WM_LBUTTONDOWN, 0, 0, 0, &AfxThunk_mouse<&ThisClass::OnLButtonDown>},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, 0, 0, &AfxThunk_mouse<&ThisClass::OnLButtonUp>},
#define ON_WM_LBUTTONDBLCLK() {WM_LBUTTONDBLCLK, 0, 0, 0, &AfxThunk_mouse<&ThisClass::OnLButtonDblClk>},
#define ON_WM_VSCROLL() {WM_VSCROLL, 0, 0, 0, &AfxThunk_scroll<&ThisClass::OnVScroll>},
#define ON_WM_HSCROLL() {WM_HSCROLL, 0, 0, 0, &AfxThunk_scroll<&ThisClass::OnHScroll>},
// This message, like WM_CLOSE and WM_PAINT below, uses the thunk without arguments, so its handler
// must take none.
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, &AfxThunk_v<&ThisClass::OnDestroy>},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, &AfxThunk_v<&ThisClass::OnClose>},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, &AfxThunk_v<&ThisClass::OnPaint>},
#define ON_WM_SHOWWINDOW() {WM_SHOWWINDOW, 0, 0, 0, &AfxThunk_show<&ThisClass::OnShowWindow>},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, 0, &AfxThunk_size<&ThisClass::OnSize>},
