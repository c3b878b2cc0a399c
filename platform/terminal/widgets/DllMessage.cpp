/*
 * Shows messages from a string resource, of the given module or else the current resource module,
 * or from text passed in.
 */
#include "terminal/DllMessage.h"

#include <iostream>
#include <string_view>

#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "widgets/TerminalText.h"

int ktShowDllMessage(HWND hOwner, HINSTANCE hModule, UINT nID, UINT nStyle) {
    const HINSTANCE hInstance = hModule ? hModule : AfxGetResourceHandle();
    const std::string_view text = hInstance ? AfxFindString(hInstance, nID) : std::string_view();
    CString strText;
    // Tests data(), not empty(): only a null view counts as missing, and the box still appears,
    // without text.
    if (text.data()) strText = CString(text);
    else std::cerr << "ktShowDllMessage: string " << nID << " is missing\n";
    return terminal::ShowTerminalMessage(hOwner, strText, nStyle, nID);
}

int ktShowMessageStr(HWND hOwner, const char* pszText, UINT nStyle) {
    return terminal::ShowTerminalMessage(hOwner, CString(pszText ? pszText : ""), nStyle, 0);
}
