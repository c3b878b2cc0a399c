/*
 * Keeps a list of tools for each tip window and answers the TTM_ messages from it. A tool is
 * identified by hwnd and uId together, and its text is resolved to a string when it is added or
 * updated, so later reads need no resource lookup. AfxFindToolTipText works from the other side,
 * searching the lists of the top-level windows for the text that belongs to a control.
 */
#include "controls/ToolTip.h"

#include <algorithm>
#include <cstring>

#include "afx/ControlMessages.h"
#include "afx/Resources.h"
#include "afx/ToolTips.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "window/WindowTable.h"

namespace {

ToolTipState* State(HWND hWnd) { return AfxGetControlState<ToolTipState>(hWnd); }

// lpszText holds either a pointer or a string resource id in the pointer's place, so the id test
// must come before it is read as text. Null gives an empty text.
std::string ToolText(const TOOLINFO* pInfo) {
    if (!pInfo->lpszText) return std::string();
    if (IS_INTRESOURCE(pInfo->lpszText))
        return std::string(AfxFindString(pInfo->hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(pInfo->lpszText))));
    return pInfo->lpszText;
}

// The result points into the tools vector and holds only until a tool is added or removed.
ToolTipTool* Find(ToolTipState* pState, const TOOLINFO* pInfo) {
    auto it = std::find_if(pState->tools.begin(), pState->tools.end(),
                           [pInfo](const ToolTipTool& t) { return t.hwnd == pInfo->hwnd && t.uId == pInfo->uId; });
    return it == pState->tools.end() ? nullptr : &*it;
}

}  // namespace

LRESULT ToolTipWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ToolTipState* pState = State(hWnd);
    const TOOLINFO* pInfo = reinterpret_cast<const TOOLINFO*>(lParam);
    if (!pState) return DefWindowProc(hWnd, message, wParam, lParam);
    switch (message) {
    case TTM_ADDTOOL:
        if (!pInfo) return FALSE;
        // Adding a known tool replaces its text alone; its flags and its place in the list stay.
        if (ToolTipTool* pTool = Find(pState, pInfo)) pTool->text = ToolText(pInfo);
        else pState->tools.push_back(ToolTipTool{pInfo->hwnd, pInfo->uId, pInfo->uFlags, ToolText(pInfo)});
        return TRUE;
    case TTM_DELTOOL:
        if (pInfo)
            std::erase_if(pState->tools, [pInfo](const ToolTipTool& t) { return t.hwnd == pInfo->hwnd && t.uId == pInfo->uId; });
        return 0;
    case TTM_UPDATETIPTEXT:
        if (ToolTipTool* pTool = pInfo ? Find(pState, pInfo) : nullptr) pTool->text = ToolText(pInfo);
        return 0;
    case TTM_GETTEXT: {
        TOOLINFO* pOut = reinterpret_cast<TOOLINFO*>(lParam);
        if (!pOut || !pOut->lpszText) return 0;
        ToolTipTool* pTool = Find(pState, pOut);
        if (!pTool) {
            // An unknown tool answers an empty text rather than leaving the
            // caller's buffer as it was.
            pOut->lpszText[0] = '\0';
            return 0;
        }
        const size_t size = wParam ? static_cast<size_t>(wParam) : 80;
        const size_t n = AfxCopyTextBounded(pOut->lpszText, size, pTool->text);
        return static_cast<LRESULT>(n);
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(pState->tools.size());
    case TTM_ACTIVATE: pState->bActive = wParam != 0; return 0;
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

const AfxClassRegistration g_toolTipClass(TOOLTIPS_CLASS, ToolTipWndProc,
                                          [] { return std::unique_ptr<ControlState>(new ToolTipState); });

BOOL AfxFindToolTipText(HWND hControl, std::string& text) {
    // Only with TTF_IDISHWND does uId hold a window; without that test a plain id could equal a
    // handle's value. The first match wins, and text is left untouched when FALSE is returned.
    for (HWND hTip : AfxGetTopLevelWindows()) {
        ToolTipState* pState = State(hTip);
        if (!pState) continue;
        for (const ToolTipTool& tool : pState->tools)
            if ((tool.uFlags & TTF_IDISHWND) && reinterpret_cast<HWND>(tool.uId) == hControl) {
                text = tool.text;
                return TRUE;
            }
    }
    return FALSE;
}
