/*
 * Steps a bounded position and keeps it in line with the number shown in a buddy window. Arrow
 * clicks and, through a wrapped buddy procedure, the Up and Down keys meet in Step, which reads
 * the buddy, sends UDN_DELTAPOS, moves the position, writes the buddy and sends the scroll
 * messages. With UDS_SETBUDDYINT the buddy's text is a second copy of the position, so it is read
 * back before a step or a position query. Links() ties a wrapped buddy to its up-down and its
 * former procedure, and an entry lasts until the buddy's WM_NCDESTROY.
 */
#include "controls/UpDown.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>

#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

constexpr int kArrowWidth = 16;  // pixels of an up-down beside its buddy

// A buddy whose procedure an up-down has wrapped to catch the arrow keys.
struct BuddyLink {
    HWND hUpDown;     // the up-down; null once it is gone
    WNDPROC pfnPrev;  // the buddy's procedure before the wrap
};

std::unordered_map<HWND, BuddyLink>& Links() {
    static std::unordered_map<HWND, BuddyLink> s_links;
    return s_links;
}

UpDownState* State(HWND hWnd) { return AfxGetControlState<UpDownState>(hWnd); }
DWORD Style(HWND hWnd) { return static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE)); }

std::string FormatPosition(int nPos, bool bThousands) {
    // Widening before the negation keeps the lowest int from overflowing.
    const std::string digits = std::to_string(nPos < 0 ? -static_cast<long long>(nPos) : static_cast<long long>(nPos));
    std::string out;
    if (nPos < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 has 6
        // left at i = 1 and 3 left at i = 4, giving 1,234,567.
        if (bThousands && i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

void WriteBuddy(HWND hWnd) {
    UpDownState* pState = State(hWnd);
    if (pState->hBuddy && (Style(hWnd) & UDS_SETBUDDYINT))
        SetWindowText(pState->hBuddy, FormatPosition(pState->nPos, !(Style(hWnd) & UDS_NOTHOUSANDS)).c_str());
}

// The range may be reversed, as the default 100 to 0 is, while std::clamp needs its low bound
// first, so the ends are ordered here.
int Clamp(const UpDownState* pState, int nPos) {
    return std::clamp(nPos, std::min(pState->nMin, pState->nMax), std::max(pState->nMin, pState->nMax));
}

// Reads the buddy's number back, as the user may have typed another; false
// when the buddy's text is not a number (the position is then kept).
bool ReadBuddy(HWND hWnd) {
    UpDownState* pState = State(hWnd);
    // With no buddy number to consult, the stored position stands, and that counts as success.
    if (!pState->hBuddy || !(Style(hWnd) & UDS_SETBUDDYINT)) return true;
    char buffer[64] = {};
    GetWindowText(pState->hBuddy, buffer, sizeof buffer);
    std::string text;
    for (const char* p = buffer; *p; ++p)
        if (*p != ',') text += *p;
    int value = 0;
    // The parse must reach the end of the text: "1,234" has lost its comma and reads as 1234,
    // while "12a" stops early and is refused. A number too large for int fails through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    pState->nPos = Clamp(pState, value);
    return true;
}

void Step(HWND hWnd, bool bUp) {
    ReadBuddy(hWnd);
    UpDownState* pState = State(hWnd);
    // Up always heads for nMax, so in the default range (nMin 100, nMax 0) an up step has a delta
    // of -1.
    const int direction = pState->nMax >= pState->nMin ? 1 : -1;
    NMUPDOWN nm{};
    nm.iPos = pState->nPos;
    nm.iDelta = bUp ? direction : -direction;
    // The handler may change nm.iDelta or destroy the up-down, so the state is fetched again
    // before it is used.
    if (AfxSendNotify(hWnd, &nm.hdr, UDN_DELTAPOS) || !(pState = State(hWnd))) return;
    const int lo = std::min(pState->nMin, pState->nMax), hi = std::max(pState->nMin, pState->nMax);
    // The 64-bit sum cannot overflow near the ends of int. In a range of 0 to 10, a step from 10
    // gives 11, which becomes 10, or 0 with UDS_WRAP.
    long long next = static_cast<long long>(pState->nPos) + nm.iDelta;
    if (next < lo) next = (Style(hWnd) & UDS_WRAP) ? hi : lo;
    if (next > hi) next = (Style(hWnd) & UDS_WRAP) ? lo : hi;
    pState->nPos = static_cast<int>(next);
    WriteBuddy(hWnd);
    const UINT scroll = (Style(hWnd) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    HWND hParent = GetParent(hWnd);
    // Writing the buddy can run other handlers too, hence the fresh state lookups. The message has
    // room for only the low 16 bits of the position.
    SendMessage(hParent, scroll, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(State(hWnd) ? State(hWnd)->nPos : 0)),
                reinterpret_cast<LPARAM>(hWnd));
    SendMessage(hParent, scroll, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(hWnd));
}

LRESULT BuddyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Links().find(hWnd);
    if (it == Links().end()) return DefWindowProc(hWnd, message, wParam, lParam);
    // A copy, because the calls below can change the map, and pfnPrev is still needed after the
    // entry is erased.
    const BuddyLink link = it->second;
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && link.hUpDown &&
        (Style(link.hUpDown) & UDS_ARROWKEYS) && IsWindowEnabled(link.hUpDown)) {
        Step(link.hUpDown, wParam == VK_UP);
        return 0;
    }
    // The entry must go with the window; otherwise a later window given the same handle would be
    // taken for one already wrapped.
    if (message == WM_NCDESTROY) Links().erase(hWnd);
    return CallWindowProc(link.pfnPrev, hWnd, message, wParam, lParam);
}

void AttachBuddy(HWND hWnd, HWND hBuddy) {
    UpDownState* pState = State(hWnd);
    // The old buddy keeps BuddyProc; with a null hUpDown its arrow keys simply pass on to its
    // former procedure.
    if (auto old = Links().find(pState->hBuddy); old != Links().end()) old->second.hUpDown = nullptr;
    pState->hBuddy = IsWindow(hBuddy) ? hBuddy : nullptr;
    if (!pState->hBuddy) return;
    auto it = Links().find(hBuddy);
    if (it != Links().end()) {
        // Wrapping a second time could record BuddyProc as its own predecessor and make it call
        // itself without end, so only the link changes.
        it->second.hUpDown = hWnd;
    } else {
        WNDPROC pfnPrev = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hBuddy, GWLP_WNDPROC));
        Links()[hBuddy] = BuddyLink{hWnd, pfnPrev};
        SetWindowLongPtr(hBuddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProc));
    }
    if (Style(hWnd) & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
        RECT buddy = AfxFindWindowRecord(hBuddy)->rect;
        // The width comes out of the buddy's own rectangle, so the pair fills its former place.
        // With UDS_ALIGNRIGHT, a buddy spanning 10 to 110 shrinks to 10 to 94 and the up-down
        // takes 94 to 110.
        const int width = std::min(kArrowWidth, static_cast<int>(buddy.right - buddy.left));
        if (Style(hWnd) & UDS_ALIGNRIGHT) {
            MoveWindow(hBuddy, buddy.left, buddy.top, buddy.right - buddy.left - width, buddy.bottom - buddy.top);
            MoveWindow(hWnd, buddy.right - width, buddy.top, width, buddy.bottom - buddy.top);
        } else {
            MoveWindow(hBuddy, buddy.left + width, buddy.top, buddy.right - buddy.left - width, buddy.bottom - buddy.top);
            MoveWindow(hWnd, buddy.left, buddy.top, width, buddy.bottom - buddy.top);
        }
    }
    WriteBuddy(hWnd);
}

}  // namespace

LRESULT UpDownWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    UpDownState* pState = State(hWnd);
    if (!pState) return DefWindowProc(hWnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        if (Style(hWnd) & UDS_AUTOBUDDY) AttachBuddy(hWnd, GetWindow(hWnd, GW_HWNDPREV));
        return 0;
    case UDM_SETBUDDY: {
        HWND hOld = pState->hBuddy;
        AttachBuddy(hWnd, reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(hOld);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(pState->hBuddy);
    case UDM_SETRANGE:
        // The low word is the maximum and the high word the minimum; the cast through short keeps
        // the sign, so 0xFFFF reads as -1.
        pState->nMax = static_cast<short>(LOWORD(static_cast<ULONG_PTR>(lParam)));
        pState->nMin = static_cast<short>(HIWORD(static_cast<ULONG_PTR>(lParam)));
        pState->nPos = Clamp(pState, pState->nPos);
        return 0;
    case UDM_SETRANGE32:
        pState->nMin = static_cast<int>(static_cast<LONG_PTR>(wParam));
        pState->nMax = static_cast<int>(lParam);
        pState->nPos = Clamp(pState, pState->nPos);
        return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(pState->nMax), static_cast<WORD>(pState->nMin));
    case UDM_GETRANGE32:
        if (wParam) *reinterpret_cast<int*>(wParam) = pState->nMin;
        if (lParam) *reinterpret_cast<int*>(lParam) = pState->nMax;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int old = pState->nPos;
        const int value =
            message == UDM_SETPOS ? static_cast<short>(LOWORD(static_cast<ULONG_PTR>(lParam))) : static_cast<int>(lParam);
        pState->nPos = Clamp(pState, value);
        WriteBuddy(hWnd);
        return old;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
        // A buddy text that is not a number is reported: UDM_GETPOS in its
        // high word, UDM_GETPOS32 through the BOOL lParam points to.
        const bool bRead = ReadBuddy(hWnd);
        if (message == UDM_GETPOS32 && lParam) *reinterpret_cast<BOOL*>(lParam) = bRead ? FALSE : TRUE;
        return message == UDM_GETPOS ? MAKELONG(static_cast<WORD>(State(hWnd)->nPos), bRead ? 0 : 1) : State(hWnd)->nPos;
    }
    case WM_LBUTTONDOWN: {
        RECT rc;
        GetClientRect(hWnd, &rc);
        const bool bHorz = Style(hWnd) & UDS_HORZ;
        // The right half steps up when horizontal, the upper half when vertical: at a height of
        // 20, y = 9 is up and y = 10 is down.
        const bool bUp = bHorz ? GET_X_LPARAM(lParam) >= rc.right / 2 : GET_Y_LPARAM(lParam) < rc.bottom / 2;
        Step(hWnd, bUp);
        return 0;
    }
    case WM_DESTROY:
        // The buddy can outlive this window, and its procedure must not step a window that is
        // gone.
        if (auto it = Links().find(pState->hBuddy); it != Links().end()) it->second.hUpDown = nullptr;
        return 0;
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

const AfxClassRegistration g_upDownClass(UPDOWN_CLASS, UpDownWndProc,
                                         [] { return std::unique_ptr<ControlState>(new UpDownState); });
