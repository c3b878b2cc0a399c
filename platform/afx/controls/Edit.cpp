/*
 * Handles the messages of an edit control: typing, caret keys, selection, text limit and dialog
 * keys. The text lives in the window record; the selection, limit and modified flag live in
 * EditState, and both are found by window handle. Typing, Backspace, Delete and EM_REPLACESEL end
 * in ReplaceSelection, which applies the limit, places the caret and notifies the parent, while
 * WM_SETTEXT goes round it. Selection offsets count bytes, and the boundary helpers keep them on
 * the first byte of a UTF-8 character.
 */
#include "controls/Edit.h"

#include <algorithm>
#include <string>

#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "controls/Utf8Char.h"

namespace {

constexpr size_t kSingleLineMaxLimit = 0x7FFFFFFE;  // EM_LIMITTEXT(0) and the most a single-line edit takes
constexpr size_t kMultiLineMaxLimit = 0xFFFFFFFF;   // the same for multiline edits

// UTF-8 trail bytes have 10 as their top two bits. In C3 A9 (é), A9 & C0 is 80 and matches, while
// the lead byte C3 gives C0.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps back one byte, then on over trail bytes to the lead byte. In "aé" (61 C3 A9) position 3
// goes past A9 and gives 1; at the start it stays 0.
int PrevBoundary(const std::string& s, int pos) {
    if (pos <= 0) return 0;
    --pos;
    while (pos > 0 && IsContinuation(s[static_cast<size_t>(pos)])) --pos;
    return pos;
}

// The mirror of PrevBoundary: in "aé" position 1 skips the trail byte at 2 and gives 3, the size.
// At the end it stays there.
int NextBoundary(const std::string& s, int pos) {
    const int n = static_cast<int>(s.size());
    if (pos >= n) return n;
    ++pos;
    while (pos < n && IsContinuation(s[static_cast<size_t>(pos)])) ++pos;
    return pos;
}

// Rounds down to a character start, so 2 in "aé" becomes 1. The end of the text counts as a
// boundary and is not tested, as no byte stands there.
int ClampToBoundary(const std::string& s, int pos) {
    pos = std::clamp(pos, 0, static_cast<int>(s.size()));
    while (pos > 0 && pos < static_cast<int>(s.size()) && IsContinuation(s[static_cast<size_t>(pos)])) --pos;
    return pos;
}

void NotifyChange(HWND hWnd) {
    AfxNotifyWindowChanged(hWnd);
    AfxNotifyParent(hWnd, EN_UPDATE);
    AfxNotifyParent(hWnd, EN_CHANGE);
}

// The longest start of text that fits in room bytes without splitting a
// character.
size_t FittingLength(const std::string& text, size_t room) {
    // text[n] is the first byte left out, so a trail byte there means the cut falls inside a
    // character. "aé" with room 2 finds A9 at index 2 and backs up to 1, keeping just "a".
    if (text.size() <= room) return text.size();
    size_t n = room;
    while (n > 0 && IsContinuation(text[n])) --n;
    return n;
}

// Replaces the selection with insert, as typing and EM_REPLACESEL do: what
// would pass the text limit is cut off (the selection still goes) and the
// parent hears EN_MAXTEXT before the change. bUser marks the text modified.
// Returns false when nothing changed.
bool ReplaceSelection(HWND hWnd, const std::string& wanted, bool bUser) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    EditState* pState = AfxGetControlState<EditState>(hWnd);
    std::string& text = pRecord->text;
    const size_t start = static_cast<size_t>(pState->nSelStart);
    const size_t count = static_cast<size_t>(pState->nSelEnd - pState->nSelStart);
    const size_t kept = text.size() - count;
    // WM_SETTEXT can leave the text longer than the limit, and the unsigned subtraction would then
    // wrap to a huge room. With limit 10, 8 bytes of text and 3 selected, kept is 5 and room 5;
    // with 20 bytes of text, room is 0.
    const size_t room = pState->nLimit > kept ? pState->nLimit - kept : 0;
    const std::string insert = wanted.substr(0, FittingLength(wanted, room));
    if (insert.size() < wanted.size()) {
        const size_t size = text.size();
        AfxNotifyParent(hWnd, EN_MAXTEXT);
        // A handler that changed the text or the selection has the last word.
        if (!(pRecord = AfxFindWindowRecord(hWnd)) || !(pState = AfxGetControlState<EditState>(hWnd))) return false;
        // The same size and offsets mean that start and count still lie inside the text, which the
        // replace below depends on.
        if (pRecord->text.size() != size || static_cast<size_t>(pState->nSelStart) != start ||
            static_cast<size_t>(pState->nSelEnd) != start + count)
            return false;
    }
    // Ends Backspace at the start, Delete at the end and typing into a full edit without notifying
    // the parent.
    if (count == 0 && insert.empty()) return false;
    // Goes through pRecord, not the text reference from the top, since the record may have been
    // looked up again after EN_MAXTEXT.
    pRecord->text.replace(start, count, insert);
    pState->nSelStart = pState->nSelEnd = static_cast<int>(start + insert.size());
    if (bUser) pState->bModified = true;
    // Stays last because the parent's handlers run here, and neither pointer is looked up again
    // afterwards.
    NotifyChange(hWnd);
    return true;
}

void SetCaret(EditState* pState, int pos, bool bExtend) {
    if (bExtend) {
        // Extending moves whichever end is not the anchor; we keep the start.
        pState->nSelEnd = pos;
        // Keeps nSelStart <= nSelEnd, without which the unsigned count in ReplaceSelection would
        // wrap. Shift+Home from a caret at 5 gives 0..5.
        if (pState->nSelEnd < pState->nSelStart) std::swap(pState->nSelStart, pState->nSelEnd);
    } else {
        pState->nSelStart = pState->nSelEnd = pos;
    }
}

bool OnChar(HWND hWnd, UINT ch) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE));
    EditState* pState = AfxGetControlState<EditState>(hWnd);
    const std::string& text = AfxFindWindowRecord(hWnd)->text;
    // Tested before ES_READONLY, so that Escape also works in a read-only edit.
    if (ch == 0x1B) {
        // Posted, not sent, so the parent handles the close after this message has been dealt
        // with, not in the middle of it.
        if (style & ES_MULTILINE) PostMessage(GetParent(hWnd), WM_CLOSE, 0, 0);
        return true;
    }
    if (style & ES_READONLY) {
        MessageBeep(0);
        return true;
    }
    if (ch == 0x08) {
        // A bare caret first selects the character before it, so one deletion path serves both
        // cases. After "aé" the selection 3..3 becomes 1..3 and both bytes of é go.
        if (pState->nSelStart == pState->nSelEnd) pState->nSelStart = PrevBoundary(text, pState->nSelStart);
        ReplaceSelection(hWnd, std::string(), true);
        return true;
    }
    if (ch == '\r') {
        if ((style & ES_MULTILINE) && (style & ES_WANTRETURN)) ReplaceSelection(hWnd, "\r\n", true);
        return true;
    }
    // The remaining control characters, Tab among them, are consumed without inserting anything.
    if (ch < 0x20 || ch == 0x7F) return true;
    // Checks typed characters only: EM_REPLACESEL and WM_SETTEXT do not pass through here and can
    // put in other text.
    if ((style & ES_NUMBER) && (ch < '0' || ch > '9')) {
        MessageBeep(0);
        return true;
    }
    // Case is changed for ASCII letters only; é stays as typed in either style.
    if ((style & ES_UPPERCASE) && ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    if ((style & ES_LOWERCASE) && ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
    ReplaceSelection(hWnd, AfxEncodeUtf8(ch), true);
    return true;
}

void OnKeyDown(HWND hWnd, UINT vk) {
    EditState* pState = AfxGetControlState<EditState>(hWnd);
    const std::string& text = AfxFindWindowRecord(hWnd)->text;
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    const int size = static_cast<int>(text.size());
    // A single-line edit takes Up and Down as Left and Right.
    if (!(GetWindowLongPtr(hWnd, GWL_STYLE) & ES_MULTILINE)) {
        if (vk == VK_UP) vk = VK_LEFT;
        else if (vk == VK_DOWN) vk = VK_RIGHT;
    }
    switch (vk) {
    case VK_DELETE:
        // Delete is ignored silently here, while a typed character in a read-only edit beeps.
        if (GetWindowLongPtr(hWnd, GWL_STYLE) & ES_READONLY) return;
        if (pState->nSelStart == pState->nSelEnd) pState->nSelEnd = NextBoundary(text, pState->nSelEnd);
        ReplaceSelection(hWnd, std::string(), true);
        return;
    // Without Shift a selection collapses to its start with no further step: 2..5 becomes 2.
    case VK_LEFT:
        SetCaret(pState,
                 bShift ? PrevBoundary(text, pState->nSelEnd)
                        : (pState->nSelStart != pState->nSelEnd ? pState->nSelStart : PrevBoundary(text, pState->nSelStart)),
                 bShift);
        return;
    // Without Shift a selection collapses to its end, so 2..5 becomes 5; a bare caret moves on one
    // character.
    case VK_RIGHT:
        SetCaret(pState,
                 (pState->nSelStart != pState->nSelEnd && !bShift) ? pState->nSelEnd : NextBoundary(text, pState->nSelEnd),
                 bShift);
        return;
    case VK_HOME: SetCaret(pState, 0, bShift); return;
    case VK_END: SetCaret(pState, size, bShift); return;
    default: return;
    }
}

UINT DialogCode(HWND hWnd, LPARAM lParam) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE));
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!(style & ES_MULTILINE)) return code;
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    // lParam carries the message being asked about, or null for a general question. Leaving out
    // DLGC_WANTALLKEYS lets the dialog use Tab to move the focus, and Return too unless
    // ES_WANTRETURN claims it.
    if (pMsg && pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_TAB) return code;
        if (pMsg->wParam == VK_RETURN && !(style & ES_WANTRETURN)) return code;
    }
    return code | DLGC_WANTALLKEYS;
}

}  // namespace

LRESULT EditWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    EditState* pState = AfxGetControlState<EditState>(hWnd);
    if (!pState) return DefWindowProc(hWnd, message, wParam, lParam);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE));
    switch (message) {
    case WM_GETDLGCODE: return DialogCode(hWnd, lParam);
    case WM_SETTEXT:
        DefWindowProc(hWnd, message, wParam, lParam);
        // The old offsets may lie past the end of the new text or inside one of its characters, so
        // they are reset before the parent hears of the change.
        pState->nSelStart = pState->nSelEnd = 0;
        pState->bModified = false;
        if (!(style & ES_MULTILINE)) {
            AfxNotifyParent(hWnd, EN_UPDATE);
            AfxNotifyParent(hWnd, EN_CHANGE);
        }
        return TRUE;
    case WM_CHAR: return OnChar(hWnd, static_cast<UINT>(wParam)) ? 0 : 1;
    case WM_KEYDOWN: OnKeyDown(hWnd, static_cast<UINT>(wParam)); return 0;
    case WM_LBUTTONDOWN: SetFocus(hWnd); return 0;
    case WM_SETFOCUS:
        AfxNotifyWindowChanged(hWnd);
        AfxNotifyParent(hWnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        AfxNotifyWindowChanged(hWnd);
        AfxNotifyParent(hWnd, EN_KILLFOCUS);
        return 0;
    case EM_SETSEL: {
        const std::string& text = AfxFindWindowRecord(hWnd)->text;
        // Narrowing to int makes both a 64-bit -1 and a zero-extended 0xFFFFFFFF read as -1.
        int start = static_cast<int>(static_cast<LONG_PTR>(wParam));
        int end = static_cast<int>(lParam);
        // A start of -1 drops the selection and leaves the caret at its end, whatever end was
        // passed.
        if (start == -1) {
            pState->nSelStart = pState->nSelEnd;
        } else {
            if (end == -1) end = static_cast<int>(text.size());
            start = ClampToBoundary(text, start);
            end = ClampToBoundary(text, end);
            // Accepts the ends in either order: 5 and 2 select 2..5.
            pState->nSelStart = std::min(start, end);
            pState->nSelEnd = std::max(start, end);
        }
        AfxNotifyWindowChanged(hWnd);
        return 0;
    }
    case EM_GETSEL:
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(pState->nSelStart);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(pState->nSelEnd);
        // The packed result has 16 bits for each offset, so 70000 is reported as 65535; the
        // pointers receive the full values.
        return MAKELONG(static_cast<WORD>(std::min(pState->nSelStart, 0xFFFF)),
                        static_cast<WORD>(std::min(pState->nSelEnd, 0xFFFF)));
    case EM_REPLACESEL: ReplaceSelection(hWnd, lParam ? reinterpret_cast<const char*>(lParam) : "", false); return 0;
    case EM_LIMITTEXT: {
        // 0 and values past the most an edit takes set that most.
        const size_t nMost = (style & ES_MULTILINE) ? kMultiLineMaxLimit : kSingleLineMaxLimit;
        // Text already longer than the new limit is not cut; ReplaceSelection just finds no room
        // for more.
        pState->nLimit = (wParam == 0 || wParam > nMost) ? nMost : static_cast<size_t>(wParam);
        return 0;
    }
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(pState->nLimit);
    case EM_SETREADONLY:
        // The style bit is the only record of this, and the key handlers read it on each key, so
        // the change holds from the next one. EM_REPLACESEL does not look at it.
        SetWindowLongPtr(hWnd, GWL_STYLE, static_cast<LONG_PTR>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
        return TRUE;
    case EM_GETMODIFY: return pState->bModified ? TRUE : FALSE;
    case EM_SETMODIFY: pState->bModified = wParam != 0; return 0;
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

// The factory makes the EditState that EditWndProc looks up; messages that find none go to
// DefWindowProc.
const AfxClassRegistration g_editClass(WC_EDIT, EditWndProc, [] { return std::unique_ptr<ControlState>(new EditState); });
