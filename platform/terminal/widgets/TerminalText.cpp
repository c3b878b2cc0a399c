/*
 * Looks texts up by id in the terminal's string table, fills in placeholders and shows messages. A
 * missing string comes back empty, so formatting it gives empty text. A message box is still
 * requested when its caption is missing.
 */
#include "widgets/TerminalText.h"

#include <iostream>
#include <string>

#include "afx/MessageBox.h"
#include "terminal/TerminalModule.h"
#include "terminal/TerminalResourceIds.h"

namespace terminal {

CString LoadTerminalString(UINT nID) {
    const std::string_view text = AfxFindString(&g_TerminalResources, nID);
    if (!text.data()) {
        std::cerr << "terminal: string " << nID << " is missing\n";
        return CString();
    }
    return CString(text);
}

CString FormatTerminalString(UINT nID, std::initializer_list<std::string_view> args) {
    const CString strFormat = LoadTerminalString(nID);
    const std::string_view format = strFormat.View();
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Just one digit is read, so with an argument given "%12" becomes argument 1 followed by a
        // literal 2.
        if (c == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(format[i + 1] - '1');
            // With too few arguments the placeholder stays in the text as written.
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return CString(std::string_view(out));
}

int ShowTerminalMessage(HWND hOwner, const CString& strText, UINT nStyle, UINT nStringId) {
    const CString strCaption = LoadTerminalString(IDS_MESSAGE_CAPTION);
    return AfxShowMessageBox(hOwner, strText, strCaption, nStyle, nStringId);
}

}  // namespace terminal
