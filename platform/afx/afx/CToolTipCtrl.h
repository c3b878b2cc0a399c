// CToolTipCtrl: a tool tip window owned by a dialog, with a text per tool.
#pragma once

#include "afx/CWnd.h"

class CToolTipCtrl : public CWnd {
public:
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // A tool for a control window, showing lpszText.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd);
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate)); }
};
