// A dialog that records every command and notification it receives, with the
// id of the focus window at that moment.
#pragma once

#include <string>

#include "MessageLog.h"
#include "afx/CDialog.h"
#include "afx/Window.h"

// The number alone picks the name, whatever control sent it: 5 gives CBN_EDITCHANGE even for a
// list box's LBN_KILLFOCUS. A code outside the list comes back as decimal digits.
inline std::string CodeName(UINT code) {
    switch (code) {
    case EN_SETFOCUS: return "EN_SETFOCUS";
    case EN_KILLFOCUS: return "EN_KILLFOCUS";
    case EN_CHANGE: return "EN_CHANGE";
    case EN_UPDATE: return "EN_UPDATE";
    case CBN_EDITCHANGE: return "CBN_EDITCHANGE";
    case CBN_EDITUPDATE: return "CBN_EDITUPDATE";
    default: return std::to_string(code);
    }
}

class CLogDialog : public CDialog {
public:
    // InitModalIndirect gets the address of the member, not of the argument, because callers such
    // as CMnemonicDialog pass a temporary that is gone by the time DoModal runs.
    explicit CLogDialog(const DialogTemplate& tmpl) : m_tmpl(tmpl) { InitModalIndirect(&m_tmpl); }

    MessageLog m_log;
    bool m_bLogFocus = false;  // add the focus id to each entry

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        std::string entry = "cmd " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam));
        if (m_bLogFocus) entry += " focus=" + std::to_string(::GetDlgCtrlID(::GetFocus()));
        // Logged before the base class handles the command, so entries that its handling causes
        // come after this one.
        m_log.Add(entry);
        return CDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        // The code is unsigned but logged as an int, so LVN_ITEMCHANGED reads -101 and not
        // 4294967195.
        std::string entry = "notify " + std::to_string(pHeader->idFrom) + " " + std::to_string(static_cast<int>(pHeader->code));
        if (pHeader->code == LVN_ITEMCHANGED || pHeader->code == LVN_ITEMCHANGING) {
            const NMLISTVIEW* pNm = reinterpret_cast<const NMLISTVIEW*>(lParam);
            entry += " item=" + std::to_string(pNm->iItem) + " " + std::to_string(pNm->uOldState) + "->" +
                     std::to_string(pNm->uNewState);
        }
        if (pHeader->code == LVN_KEYDOWN)
            entry += " key=" + std::to_string(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey) +
                     " flags=" + std::to_string(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->flags);
        m_log.Add(entry);
        return CDialog::OnNotify(wParam, lParam, pResult);
    }

private:
    DialogTemplate m_tmpl;
};

// Must build the same text as OnCommand, since MessageLog compares whole strings: Cmd(702,
// BN_CLICKED) is "cmd 702 0".
inline std::string Cmd(int id, UINT code) { return "cmd " + std::to_string(id) + " " + std::to_string(code); }
inline std::string CmdF(int id, UINT code, int focus) { return Cmd(id, code) + " focus=" + std::to_string(focus); }
