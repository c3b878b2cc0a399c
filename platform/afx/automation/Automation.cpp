// The automation's handlers and its user actions. Actions are posted input
// messages delivered through the pump, as a display backend delivers them.
#include "afx/Automation.h"
#include "afx/UserInput.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <exception>
#include <string>
#include <utility>

#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/MessageBox.h"
#include "afx/MessagePump.h"
#include "afx/ModalLoop.h"
#include "afx/OwnerDrawPaint.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "automation/ControlFinder.h"
#include "controls/ComboBox.h"
#include "controls/ListView.h"
#include "window/ModalHook.h"

namespace automation {
namespace {

// Answers a modal window when the one-shot queue is empty. It is copied out rather than used up,
// so it goes on answering windows until it is replaced or cleared.
ModalHandler g_persistent;
// First in, first out, one handler for each modal window. Push them in the order the windows will
// open, counting the windows that a handler opens itself.
std::deque<ModalHandler> g_oneShot;
// The error that is unwinding the nested modal windows. While it is set, RunHandler calls no
// handler and the input actions throw; OnModalLoopsEnded clears it.
std::exception_ptr g_pending;
std::exception_ptr g_kept;  // the first handler error since TakeHandlerError last ran

// Leaves g_pending set, so that the handler of each enclosing modal window is stopped in turn, not
// just the innermost one.
void ThrowIfPending() {
    if (g_pending) std::rethrow_exception(g_pending);
}

// For presses and double clicks, where the left button counts as down. A release passes 0 instead.
WPARAM MouseFlags(Modifiers mods) { return MK_LBUTTON | (mods.ctrl ? MK_CONTROL : 0) | (mods.shift ? MK_SHIFT : 0); }

// The casts keep the low 16 bits, so -1 travels as 0xFFFF and a receiver that reads signed words
// gets -1 back.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// A value outside the listed keys falls out of the switch and gives 0.
UINT VirtualKey(Key key) {
    switch (key) {
    case Key::Return: return VK_RETURN;
    case Key::Tab: return VK_TAB;
    case Key::Escape: return VK_ESCAPE;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::Home: return VK_HOME;
    case Key::End: return VK_END;
    case Key::Space: return VK_SPACE;
    case Key::Delete: return VK_DELETE;
    case Key::Backspace: return VK_BACK;
    case Key::PageUp: return VK_PRIOR;
    case Key::PageDown: return VK_NEXT;
    case Key::F4: return VK_F4;
    }
    return 0;
}

// Null, hidden and disabled windows are turned away here, so an action on them returns false and
// sends nothing.
bool Usable(HWND h) { return h && IsWindowVisible(h) && IsWindowEnabled(h); }

}  // namespace

void SetModalHandler(ModalHandler handler) { g_persistent = std::move(handler); }
void PushModalHandler(ModalHandler handler) { g_oneShot.push_back(std::move(handler)); }
// Drops the handlers only. An error already held in g_pending or g_kept stays.
void ClearModalHandlers() {
    g_persistent = nullptr;
    g_oneShot.clear();
}
size_t PendingModalHandlers() { return g_oneShot.size(); }
// Hands the error over once: a second call returns null until another handler fails.
std::exception_ptr TakeHandlerError() { return std::exchange(g_kept, nullptr); }

namespace detail {

// A one-shot handler leaves the queue before it runs, so a window opened from inside it takes the
// next entry and not the same one. With A and B queued and P persistent, windows opening one after
// another get A, B, P, P. The result is empty when nothing is installed, which the caller must
// test.
ModalHandler TakeModalHandler() {
    if (!g_oneShot.empty()) {
        ModalHandler handler = std::move(g_oneShot.front());
        g_oneShot.pop_front();
        return handler;
    }
    return g_persistent;
}

// Nothing thrown by a handler leaves this function: the error is stored, the window can then be
// closed in the ordinary way, and the rethrow waits for OnModalLoopsEnded.
void RunHandler(const ModalHandler& handler, HWND hWnd) {
    ModalWindow window(hWnd);
    try {
        // With an error already pending the handler is skipped, and the window is left for
        // CancelModalWindow to close.
        if (!g_pending) handler(window);
    } catch (...) {
        if (!g_pending) g_pending = std::current_exception();
        // Held apart from g_pending, which is emptied at the rethrow. The error can thus still be
        // fetched if a caller in between swallowed the exception.
        if (!g_kept) g_kept = std::current_exception();
    }
}

// Closes in two stages: first the dialog's own cancel command, so that its cleanup code runs, then
// the modal loop directly if the dialog is still open.
void CancelModalWindow(HWND hWnd, const char* reason) {
    // A message the handler left in the queue may itself end the window. It has to arrive before
    // the window is judged to be still open.
    AfxDeliverPostedMessages();
    if (AfxIsModalEnded(hWnd)) return;
    char caption[256] = {};
    GetWindowText(hWnd, caption, sizeof caption);
    // A window without a caption is named by its template, such as "dialog 120".
    const std::string name = caption[0] ? caption : "dialog " + std::to_string(AfxGetDialogTemplateId(hWnd));
    std::fprintf(stderr, "%s: %s; cancelled\n", name.c_str(), reason);
    // Built like the notification of a real button click, with the button's handle in lParam.
    SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDCANCEL)));
    AfxDeliverPostedMessages();
    // A dialog may decline the cancel command. Ending the loop here keeps it from staying open
    // with nobody to answer it.
    if (!AfxIsModalEnded(hWnd)) AfxEndModalLoop(hWnd, IDCANCEL);
}

void RunHandlerAndCancelLeftOpen(const ModalHandler& handler, HWND hWnd) {
    RunHandler(handler, hWnd);
    CancelModalWindow(hWnd, "still open after its automation handler");
}

}  // namespace detail

namespace {

// Answers the headless backend's modal windows with the installed handlers
// and rethrows a handler's error once the outermost modal window is gone.
class CAutomationHook : public CModalHook {
public:
    void RunHeadless(HWND hWnd) override {
        // A local copy, so that a handler which replaces or clears the installed handlers does not
        // destroy the function it is running in.
        ModalHandler handler = detail::TakeModalHandler();
        if (!handler) {
            detail::CancelModalWindow(hWnd, "no automation handler");
            return;
        }
        detail::RunHandlerAndCancelLeftOpen(handler, hWnd);
    }

    // Throws into the code that opened the outermost modal window, which is how a failure inside a
    // handler reaches the caller of the whole action.
    void OnModalLoopsEnded() override {
        if (!g_pending) return;
        std::exception_ptr error = g_pending;
        // Cleared before the throw. Otherwise the next input action would throw the same error
        // again and later windows would get no handler.
        g_pending = nullptr;
        std::rethrow_exception(error);
    }
};

// Must stay above g_hookInstalled: objects in one source file are initialised in the order they
// are defined, and the hook has to exist before its address is handed out.
CAutomationHook g_hook;
// Installed as the library loads, before any window can run modally.
const bool g_hookInstalled = (AfxSetModalHook(&g_hook), true);

}  // namespace

// Both tests are needed, because a window can still exist after its modal loop has been ended.
bool ModalWindow::IsOpen() const { return IsWindow(m_hWnd) && !AfxIsModalEnded(m_hWnd); }
UINT ModalWindow::TemplateId() const { return AfxGetDialogTemplateId(m_hWnd); }

std::string ModalWindow::Caption() const {
    char buffer[512] = {};
    GetWindowText(m_hWnd, buffer, sizeof buffer);
    return buffer;
}

bool ModalWindow::IsMessageBox() const {
    MessageBoxInfo info;
    return AfxGetMessageBoxInfo(m_hWnd, info);
}

std::string ModalWindow::MessageText() const {
    MessageBoxInfo info;
    return AfxGetMessageBoxInfo(m_hWnd, info) ? info.text : std::string();
}

UINT ModalWindow::MessageStringId() const {
    MessageBoxInfo info;
    return AfxGetMessageBoxInfo(m_hWnd, info) ? info.nStringId : 0;
}

// 0 is also the value of MB_OK, so use IsMessageBox to tell a plain box from a window that is no
// message box.
UINT ModalWindow::MessageStyle() const {
    MessageBoxInfo info;
    return AfxGetMessageBoxInfo(m_hWnd, info) ? info.nType : 0;
}

UINT ModalWindow::ActivePageTemplateId() const {
    return AfxGetDialogTemplateId(reinterpret_cast<HWND>(SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0)));
}

std::string ModalWindow::ActivePageTitle() const {
    HWND hPage = reinterpret_cast<HWND>(SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    char buffer[512] = {};
    // Without an active page the zeroed buffer is returned as an empty string.
    if (hPage) GetWindowText(hPage, buffer, sizeof buffer);
    return buffer;
}

// Looked up afresh on each call and never cached, so controls that come and go with their pages
// are found as they are now. A missing id gives null, which the input functions answer with false.
HWND ModalWindow::ControlHandle(int id) const { return FindControl(m_hWnd, id); }
bool ModalWindow::HasControl(int id) const { return ControlHandle(id) != nullptr; }

ControlInfo ModalWindow::Control(int id) const {
    HWND hCtl = ControlHandle(id);
    if (!hCtl) throw AutomationError("no control " + std::to_string(id) + " in \"" + Caption() + "\"");
    return DescribeControl(m_hWnd, hCtl);
}

// 0 means that the focus is outside this window or on the window itself, not on one of its
// children.
int ModalWindow::FocusId() const {
    HWND hFocus = GetFocus();
    return (hFocus && IsChild(m_hWnd, hFocus)) ? GetDlgCtrlID(hFocus) : 0;
}

bool ModalWindow::Click(int id) { return input::Click(ControlHandle(id)); }
bool ModalWindow::Focus(int id) { return input::Focus(ControlHandle(id)); }

// Replaces the control's text rather than adding to it: all of it is selected first, and the first
// character typed overwrites the selection.
bool ModalWindow::Type(int id, std::string_view text) {
    if (!Focus(id)) return false;
    HWND hCtl = ControlHandle(id);
    SendMessage(hCtl, EM_SETSEL, 0, -1);
    // Empty text has no first character to overwrite the selection, so Delete removes it.
    if (text.empty()) {
        input::Message(hCtl, WM_KEYDOWN, VK_DELETE, 1);
        return true;
    }
    return input::TypeChars(hCtl, text);
}

void ModalWindow::PressKey(Key key, Modifiers mods) { input::PressKey(m_hWnd, key, mods); }

// PressKey sends to whichever control has the focus, so the focus must be moved to this one first.
bool ModalWindow::PressKeyOn(int id, Key key, Modifiers mods) {
    if (!Focus(id)) return false;
    PressKey(key, mods);
    return true;
}

bool ModalWindow::SelectRow(int id, int row, Modifiers mods) { return input::SelectRow(ControlHandle(id), row, mods); }
bool ModalWindow::DoubleClickRow(int id, int row) { return input::DoubleClickRow(ControlHandle(id), row); }
bool ModalWindow::Choose(int id, int index) { return input::Choose(ControlHandle(id), index); }

bool ModalWindow::Choose(int id, std::string_view text) {
    HWND hCtl = ControlHandle(id);
    if (!hCtl) return false;
    // The message needs a terminated string, which a string_view does not promise.
    const std::string wanted(text);
    const LRESULT index =
        SendMessage(hCtl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wanted.c_str()));
    // The search reports no match as a negative value, which must not go on as an index.
    return index >= 0 && Choose(id, static_cast<int>(index));
}

bool ModalWindow::Scroll(int id, int topIndex) { return input::Scroll(ControlHandle(id), topIndex); }
bool ModalWindow::Spin(int id, bool up) { return input::Spin(ControlHandle(id), up); }

namespace input {

// The common route for simulated mouse and key input. A failure in a modal window opened by the
// message surfaces here, in the action that caused it.
void Message(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, Modifiers mods) {
    ThrowIfPending();
    // Done before the modifiers are set, so that older messages do not see Ctrl or Shift held.
    AfxDeliverPostedMessages();
    AfxSetModifierKeys(mods.ctrl, mods.shift);
    AfxPumpMessage(MSG{hWnd, message, wParam, lParam});
    // Done before the modifiers are released, so that work posted by this input still sees them
    // held.
    AfxDeliverPostedMessages();
    AfxSetModifierKeys(false, false);
    ThrowIfPending();
}

bool MouseDown(HWND hCtl, int x, int y, Modifiers mods) {
    if (!Usable(hCtl)) return false;
    Message(hCtl, WM_LBUTTONDOWN, MouseFlags(mods), Point(x, y), mods);
    return true;
}

bool MouseUp(HWND hCtl, int x, int y, Modifiers mods) {
    // Asks less than MouseDown does: the press may have disabled or hidden the control, and it
    // still has to get its release.
    if (!IsWindow(hCtl)) return false;
    Message(hCtl, WM_LBUTTONUP, 0, Point(x, y), mods);
    return true;
}

bool MouseDoubleClick(HWND hCtl, int x, int y, Modifiers mods) {
    if (!Usable(hCtl)) return false;
    Message(hCtl, WM_LBUTTONDBLCLK, MouseFlags(mods), Point(x, y), mods);
    return true;
}

bool OnHeaderDivider(HWND hCtl, int x, int y) {
    return AfxIsClass(hCtl, WC_LISTVIEW) && AfxListViewDividerAt(hCtl, POINT{x, y}) >= 0;
}

// True means that the press was delivered. The press may destroy the control, in which case
// MouseUp sends nothing.
bool Click(HWND hCtl) {
    if (!MouseDown(hCtl, 1, 1)) return false;
    MouseUp(hCtl, 1, 1);
    return true;
}

// Sets the focus directly instead of through Message, so it repeats the pending-error checks and
// the deliveries itself. True does not promise that the focus stayed there.
bool Focus(HWND hCtl) {
    if (!Usable(hCtl)) return false;
    ThrowIfPending();
    AfxDeliverPostedMessages();
    SetFocus(hCtl);
    AfxDeliverPostedMessages();
    ThrowIfPending();
    return true;
}

void PressKey(HWND hTop, Key key, Modifiers mods) {
    HWND hTarget = GetFocus();
    // Focus in some other window must not draw the key away from hTop.
    if (!hTarget || (hTarget != hTop && !IsChild(hTop, hTarget))) hTarget = hTop;
    Message(hTarget, WM_KEYDOWN, VirtualKey(key), 1, mods);
}

namespace {
HWND FocusIn(HWND hTop) {
    HWND hTarget = GetFocus();
    return (!hTarget || (hTarget != hTop && !IsChild(hTop, hTarget))) ? hTop : hTarget;
}
}  // namespace

// Bit 29 of lParam marks Alt as held, and the low word is a repeat count of 1.
void PressAltKey(HWND hTop, UINT nVirtualKey) { Message(FocusIn(hTop), WM_SYSKEYDOWN, nVirtualKey, 1 | (1 << 29)); }
void TypeAltChar(HWND hTop, UINT ch) { Message(FocusIn(hTop), WM_SYSCHAR, ch, 1 | (1 << 29)); }

// Returns the bytes used, or 0 for malformed input with ch left alone; i must be below
// text.size(). For E2 82 AC the lead byte gives 2, the next makes it 0x82 and the last 0x20AC, so
// the result is 3.
size_t DecodeTypedChar(std::string_view text, size_t i, UINT& ch) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t len = 0;
    UINT min = 0;  // the lowest character of that length (shorter forms are overlong)
    if (lead < 0x80) len = 1;
    else if (lead >= 0xC0 && lead < 0xE0) len = 2, min = 0x80;
    else if (lead >= 0xE0 && lead < 0xF0) len = 3, min = 0x800;
    else if (lead >= 0xF0 && lead < 0xF8) len = 4, min = 0x10000;
    // A continuation byte in the lead position leaves len at 0, and a sequence cut off by the end
    // of the text is refused before its bytes are read.
    if (len == 0 || i + len > text.size()) return 0;
    // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    UINT cp = len == 1 ? lead : (lead & (0xFF >> (len + 1)));
    for (size_t k = 1; k < len; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // C0 80 would decode to 0, below the two-byte minimum of 0x80. Surrogates and values past
    // 0x10FFFF are no characters either.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    ch = cp;
    return len;
}

// All or nothing: a malformed byte empties chars again. error is written only on failure and
// counts bytes from 1, so a bad third byte is reported as byte 3.
bool DecodeTypedText(std::string_view text, std::vector<UINT>& chars, std::string& error) {
    chars.clear();
    for (size_t i = 0; i < text.size();) {
        UINT ch = 0;
        const size_t len = DecodeTypedChar(text, i, ch);
        if (len == 0) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "the text is not UTF-8 (byte %zu, 0x%02X, does not start a character)", i + 1,
                          static_cast<unsigned char>(text[i]));
            error = buffer;
            chars.clear();
            return false;
        }
        chars.push_back(ch);
        i += len;
    }
    return true;
}

bool TypeChars(HWND hCtl, std::string_view text) {
    std::vector<UINT> chars;
    std::string error;
    // Decoded in full before the first character is sent, so malformed text types nothing at all.
    if (!DecodeTypedText(text, chars, error)) return false;
    for (UINT ch : chars) {
        // A character can close the window. The rest is then dropped and the result is still true.
        if (!IsWindow(hCtl)) break;
        // The focus is read again for each character, since the one before may have moved it.
        Message(GetFocus() ? GetFocus() : hCtl, WM_CHAR, ch, 1);
    }
    return true;
}

bool SelectRow(HWND hCtl, int row, Modifiers mods, bool bSecondOfDouble) {
    POINT pt{};
    if (!Usable(hCtl) || !RowCentre(hCtl, row, pt)) return false;
    Message(hCtl, bSecondOfDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MouseFlags(mods), Point(pt.x, pt.y), mods);
    // The press may have destroyed the control through the code it triggered.
    if (IsWindow(hCtl)) Message(hCtl, WM_LBUTTONUP, 0, Point(pt.x, pt.y), mods);
    return true;
}

// Sends press, release, double click, release. If the first click disables the control or removes
// the row, the second is refused and the result is false.
bool DoubleClickRow(HWND hCtl, int row) { return SelectRow(hCtl, row) && SelectRow(hCtl, row, {}, true); }

bool Choose(HWND hCtl, int index) {
    if (!Usable(hCtl) || !AfxIsClass(hCtl, WC_COMBOBOX)) return false;
    if (index < 0 || index >= static_cast<int>(SendMessage(hCtl, CB_GETCOUNT, 0, 0))) return false;
    if (!SendMessage(hCtl, CB_GETDROPPEDSTATE, 0, 0)) Message(hCtl, WM_LBUTTONDOWN, MK_LBUTTON, Point(1, 1));
    // Asked again because opening the list can run code that destroys the control or leaves it
    // closed. True therefore means a usable combo box and a valid index, not a completed pick.
    if (IsWindow(hCtl) && SendMessage(hCtl, CB_GETDROPPEDSTATE, 0, 0))
        Message(hCtl, CBM_PICKDROPPEDITEM, static_cast<WPARAM>(index), 0);
    return true;
}

bool Scroll(HWND hCtl, int topIndex) {
    if (!Usable(hCtl) || topIndex < 0) return false;
    Message(hCtl, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(topIndex)), 0);
    // Ends the scroll as letting go of the thumb does, unless the first message destroyed the
    // control.
    if (IsWindow(hCtl)) Message(hCtl, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    return true;
}

bool Spin(HWND hCtl, bool up) {
    if (!Usable(hCtl)) return false;
    RECT rc;
    GetClientRect(hCtl, &rc);
    // The top pixel row is pressed for up and the bottom one for down: a height of 20 gives y =
    // 19, and an empty control is held at 0.
    const int y = up ? 0 : std::max(0, static_cast<int>(rc.bottom) - 1);
    Message(hCtl, WM_LBUTTONDOWN, MK_LBUTTON, Point(static_cast<int>(rc.right) / 2, y));
    return true;
}

}  // namespace input

bool ModalWindow::Back() { return Click(ID_WIZBACK); }
bool ModalWindow::Next() { return Click(ID_WIZNEXT); }
bool ModalWindow::Finish() { return Click(ID_WIZFINISH); }
bool ModalWindow::Cancel() { return Click(IDCANCEL); }

// A message box's result codes are also its button ids, so IDYES clicks Yes. A code without a
// button in this box returns false.
bool ModalWindow::Answer(int result) {
    if (!IsMessageBox()) throw AutomationError("\"" + Caption() + "\" is not a message box");
    return Click(result);
}

int ModalWindow::PaintOwnerDrawn(int id, HDC hDC, bool all) {
    HWND hCtl = ControlHandle(id);
    if (!hCtl) throw AutomationError("no control " + std::to_string(id));
    return AfxPaintOwnerDrawItems(hCtl, hDC, all ? TRUE : FALSE);
}

}  // namespace automation
