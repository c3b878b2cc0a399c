// The message box window: built in code as a dialog with its buttons, run
// modally, answered by a button click (or Escape when it has a Cancel).
#include "afx/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "afx/CWinApp.h"
#include "afx/ControlMessages.h"
#include "afx/DialogUnits.h"
#include "afx/Dialogs.h"
#include "afx/ModalLoop.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "afx/TextMeasure.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

// Builds a message box as a dialog, runs it modally and returns the id of the button that ended
// it. The public entry points lead to AfxShowMessageBox, which picks the buttons, creates a hidden
// dialog, measures the text against it, adds the controls and enters the modal loop.
// MessageBoxProc then turns commands into EndDialog calls. The map held here describes each open
// box by its window handle, from creation until WM_NCDESTROY, and AfxGetMessageBoxInfo reads it.
std::unordered_map<HWND, MessageBoxInfo>& Boxes() {
    static std::unordered_map<HWND, MessageBoxInfo> s_boxes;
    return s_boxes;
}

struct ButtonSpec {
    int id;
    const char* traditional;
    const char* simplified;
};

// The order here is the order on screen from left to right, and also the index that the
// MB_DEFBUTTON flags select.
std::vector<ButtonSpec> ButtonsFor(UINT nType) {
    const ButtonSpec ok{IDOK, "確定", "确定"}, cancel{IDCANCEL, "取消", "取消"}, yes{IDYES, "是(&Y)", "是(&Y)"},
        no{IDNO, "否(&N)", "否(&N)"}, abort{IDABORT, "中止(&A)", "中止(&A)"}, retry{IDRETRY, "重試(&R)", "重试(&R)"},
        ignore{IDIGNORE, "略過(&I)", "忽略(&I)"};
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    // Covers MB_OK and any unknown type, so the list is never empty and its last index is valid.
    default: return {ok};
    }
}

bool HasButton(HWND hBox, int id) { return GetDlgItem(hBox, id) != nullptr; }

LRESULT MessageBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // Escape and the close box answer Cancel only where there is one; an
        // OK-only box answers OK.
        if (id == IDCANCEL && !HasButton(hWnd, IDCANCEL)) {
            // Yes/No and Abort/Retry/Ignore boxes have neither Cancel nor OK, so Escape and the
            // close box leave them open until a button is chosen.
            if (HasButton(hWnd, IDOK) && !HasButton(hWnd, IDNO)) EndDialog(hWnd, IDOK);
            return 0;
        }
        if (HasButton(hWnd, id)) EndDialog(hWnd, id);
        return 0;
    }
    // The entry must go with the window, or AfxGetMessageBoxInfo would go on reporting a box that
    // no longer exists.
    case WM_NCDESTROY: Boxes().erase(hWnd); return DefDlgProc(hWnd, message, wParam, lParam);
    default: return DefDlgProc(hWnd, message, wParam, lParam);
    }
}

// The box's layout in pixels: the icon at the left, the text beside it
// (wrapped lines when long), the buttons centred below; the box as wide as
// its content needs.
struct MessageBoxLayout {
    int cx = 0, cy = 0;
    RECT icon{}, text{};
    int buttonsX = 0, buttonsY = 0;
};

constexpr int kMargin = 12, kIconSize = 32, kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 8;
constexpr int kMaxTextWidth = 420, kMinWidth = 160;

MessageBoxLayout LayOut(HWND hBox, const std::string& text, bool bIcon, int nButtons, bool bTraditional) {
    const DialogBaseUnits base = GetDialogBaseUnits(bTraditional ? "新細明體" : "宋体", 9);
    const int lineHeight = base.cy + 3;
    int width = 0, lines = 0;
    size_t start = 0;
    // The bound includes text.size(), so empty text still counts as one line and a trailing
    // newline adds an empty one.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A little room over the measure, so that the shown text does not wrap
        // where the measure did not.
        const int w = line.empty() ? 0 : AfxGetTextWidth(hBox, line.c_str()) + 4;
        width = std::max(width, std::min(w, kMaxTextWidth));
        // Rounds up to the number of wrapped lines: a measure of 900 gives (900 + 419) / 420 = 3.
        // An empty line measures 0 and still takes one line.
        lines += std::max(1, (w + kMaxTextWidth - 1) / kMaxTextWidth);
        start = end + 1;
    }
    MessageBoxLayout layout;
    const int textHeight = std::max(1, lines) * lineHeight;
    const int contentHeight = std::max(textHeight, bIcon ? kIconSize : 0);
    const int textX = bIcon ? kMargin * 2 + kIconSize : kMargin * 2;
    // Text shorter than the icon is centred against it: with a text height of 15, textY is 12 +
    // (32 - 15) / 2 = 20. Taller text starts at the margin.
    const int textY = kMargin + (contentHeight - textHeight) / 2;
    if (bIcon) layout.icon = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
    layout.text = RECT{textX, textY, textX + width, textY + textHeight};
    const int buttonsWidth = nButtons * kButtonWidth + (nButtons - 1) * kButtonGap;
    // The widest of text, button row and minimum wins. With an icon, text 100 wide and two
    // buttons, the text needs 56 + 100 + 24 = 180 and the buttons 158 + 24 = 182, so the box is
    // 182 wide and the buttons start at x = 12.
    layout.cx = std::max({textX + width + kMargin * 2, buttonsWidth + kMargin * 2, kMinWidth});
    layout.buttonsX = (layout.cx - buttonsWidth) / 2;
    layout.buttonsY = kMargin + contentHeight + kMargin + 4;
    layout.cy = layout.buttonsY + kButtonHeight + kMargin;
    return layout;
}

}  // namespace

int AfxShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, UINT nStringId) {
    // Every resource language other than Simplified Chinese gets the Traditional captions and
    // font.
    const bool bTraditional = AfxGetResourceLanguage() != LANG_SIMPLIFIED_CHINESE;
    const std::vector<ButtonSpec> buttons = ButtonsFor(nType);
    const std::string text = lpszText ? lpszText : "";
    HWND hOwner = AfxGetModalOwner(hWndOwner);
    // Taken before the box exists, since showing it moves the focus. The modal loop is handed this
    // window at the end.
    HWND hFocusBefore = GetFocus();
    // The size is provisional: LayOut needs a window to measure text with, and the real size is
    // set by MoveWindow below. The dialog is created hidden, so the change is not seen.
    HWND hBox = AfxCreateEmptyDialog(lpszCaption ? lpszCaption : "", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0,
                                     kMinWidth, 120, hOwner);
    if (!hBox) return 0;
    // Replaces the dialog procedure before any button exists. What MessageBoxProc does not handle
    // itself still reaches DefDlgProc.
    SetWindowLongPtr(hBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageBoxProc));
    Boxes()[hBox] = MessageBoxInfo{text, nStringId, nType};
    const bool bIcon = (nType & MB_ICONMASK) != 0;
    const MessageBoxLayout layout = LayOut(hBox, text, bIcon, static_cast<int>(buttons.size()), bTraditional);
    MoveWindow(hBox, 0, 0, layout.cx, layout.cy, FALSE);
    if (bIcon)
        CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE | SS_ICON, layout.icon.left, layout.icon.top, kIconSize, kIconSize,
                       hBox, IDC_MESSAGEBOX_ICON);
    // SS_NOPREFIX shows an '&' in the message as it is and keeps the keyboard code from taking it
    // for a mnemonic.
    CreateWindowEx(0, WC_STATIC, text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, layout.text.left, layout.text.top,
                   layout.text.right - layout.text.left, layout.text.bottom - layout.text.top, hBox, IDC_MESSAGEBOX_TEXT);
    // MB_DEFBUTTON2 is 0x100, which shifts down to index 1. The cap handles a flag beyond the last
    // button: MB_DEFBUTTON3 on an OK/Cancel box gives min(2, 1) = 1, Cancel.
    const int nDefault = std::min(static_cast<int>((nType & MB_DEFMASK) >> 8), static_cast<int>(buttons.size()) - 1);
    int x = layout.buttonsX;
    for (size_t i = 0; i < buttons.size(); ++i, x += kButtonWidth + kButtonGap) {
        // WS_GROUP on the first button alone makes the row one group, so the arrow keys move among
        // the buttons and stay off the icon and text.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                            (static_cast<int>(i) == nDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
        CreateWindowEx(0, WC_BUTTON, bTraditional ? buttons[i].traditional : buttons[i].simplified, style, x, layout.buttonsY,
                       kButtonWidth, kButtonHeight, hBox, buttons[i].id);
    }
    // Recorded before the focus is set, because AfxDialogSetFocus asks the dialog for its default
    // button when the focused control is not a push button.
    SendMessage(hBox, DM_SETDEFID, static_cast<WPARAM>(buttons[static_cast<size_t>(nDefault)].id), 0);
    ShowWindow(hBox, SW_SHOW);
    AfxDialogSetFocus(hBox, GetDlgItem(hBox, buttons[static_cast<size_t>(nDefault)].id));
    return AfxDoModalWindow(hBox, hOwner, hFocusBefore);
}

// String id 0 marks a text that was passed in directly.
int MessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return AfxShowMessageBox(hWndOwner, lpszText, lpszCaption, nType, 0);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    CWinApp* pApp = AfxGetApp();
    return AfxShowMessageBox(nullptr, lpszText, pApp && pApp->m_pszAppName ? pApp->m_pszAppName : "", nType, 0);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
    std::string_view text = AfxFindString(AfxGetResourceHandle(), nIDPrompt);
    // A view without data stands for a string that was not found and becomes an empty prompt. The
    // copy also supplies the terminating null that c_str() needs.
    const std::string prompt(text.data() ? text : std::string_view());
    CWinApp* pApp = AfxGetApp();
    return AfxShowMessageBox(nullptr, prompt.c_str(), pApp && pApp->m_pszAppName ? pApp->m_pszAppName : "", nType, nIDPrompt);
}

// Returns a copy of the record. For a window that is not an open message box, info is left
// unchanged.
BOOL AfxGetMessageBoxInfo(HWND hWnd, MessageBoxInfo& info) {
    auto it = Boxes().find(hWnd);
    if (it == Boxes().end()) return FALSE;
    info = it->second;
    return TRUE;
}
