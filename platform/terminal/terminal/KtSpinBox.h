// CKtSpinBox: a number box, an edit control bound to the up-down control that
// has it as its buddy. The edit shows the value as a whole number; the arrows
// step it within the box's range.
#pragma once

#include "afx/CDataExchange.h"
#include "afx/CEdit.h"

class CKtSpinBox : public CEdit {
public:
    // Binds the box to edit nIDEdit of pParent and to the up-down control
    // whose buddy that edit is (the box also works without one), then shows
    // the range and the value set so far. FALSE when there is no such edit.
    BOOL Bind(CWnd* pParent, int nIDEdit);

    // The range; the ends may be given in either order.
    void SetRange(int nMin, int nMax);
    // Decimal places. Only whole numbers are shown; the setting is kept for
    // the callers that set it.
    void SetDP(int nDecimals) { m_nDecimals = nDecimals; }
    // Non-zero: values the box is given (SetValue) are kept within its
    // range. Zero: they are shown as given. The arrows always stop at the
    // range's ends.
    void SetUseInnerMinMax(int bUse) { m_bUseInnerMinMax = bUse != 0; }
    void SetValue(int nValue);
    // The value shown now, also when it lies outside the range (typed by
    // the user). FALSE, leaving nValue alone, when the text is not a whole
    // number.
    int GetValue(int& nValue) const;

    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    int GetDP() const { return m_nDecimals; }
    HWND GetUpDown() const { return m_hUpDown; }

private:
    void ShowValue();

    int m_nMin = 0;                  // lower end of the range
    int m_nMax = 100;                // upper end of the range
    int m_nDecimals = 0;             // SetDP's setting
    bool m_bUseInnerMinMax = false;  // SetValue keeps values within the range
    int m_nValue = 0;                // the value set last; shown when the box is bound
    HWND m_hUpDown = nullptr;        // the up-down control; null without one
};

// Data exchange of a spin box on edit nIDC: binds the box on the first
// exchange and sets its range; loading shows value, saving reads the value
// shown into it. A text that is not a whole number fails the exchange as
// DDV_MinMaxSpinBox does.
void DDX_SpinBox(CDataExchange* pDX, int nIDC, CKtSpinBox& spin, int nMin, int nMax, int nDecimals, int& value);
// When saving: a value shown outside nMin..nMax (or no number) tells the user
// the range in a message box, puts the focus on the edit with its text
// selected and aborts the exchange. Loading checks nothing.
void DDV_MinMaxSpinBox(CDataExchange* pDX, int nIDC, CKtSpinBox& spin, int nMin, int nMax, int nDecimals, int& value);
