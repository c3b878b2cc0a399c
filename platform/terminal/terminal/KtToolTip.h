// CKtToolTip: the tool-tip control of a page or dialog, with one text per
// control window, readable by the automation as the control's tool tip.
#pragma once

#include "afx/CToolTipCtrl.h"

class CKtToolTip : public CToolTipCtrl {
public:
    // A tool tip window bound to pParentWnd; it always shows its tips, also
    // while the owner is not the active window.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0) override;
    // Shows pszText as pControl's tool tip; a control that has one already
    // gets the new text. FALSE without a tool tip window or a control.
    virtual int AddWindowTool(CWnd* pControl, const char* pszText);
};
