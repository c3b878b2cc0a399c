/*
 * Runs the dialog that the single-symbol helpers build on. Derived classes supply the frequency
 * list, the test for a chosen frequency and an optional last step. OK passes through the choices
 * in a fixed order and closes only when each step succeeds; a failed step leaves the dialog open.
 */
#include "ui/settings/SymbolHelperDlg.h"

#include "afx/DDX.h"
#include "resources/ResourceIds.h"
#include "ui/settings/Frequency.h"

namespace {
constexpr int kSearchImage = 2;  // the magnifier of strip 1102
}  // namespace

BEGIN_MESSAGE_MAP(CSymbolHelperDlg, CDialog)
ON_BN_CLICKED(IDC_SEARCH_SYMBOL, &CSymbolHelperDlg::OnSearchSymbol)
ON_EN_KILLFOCUS(IDC_SYMBOL, &CSymbolHelperDlg::OnSymbolKillFocus)
END_MESSAGE_MAP()

CSymbolHelperDlg::CSymbolHelperDlg(UINT nIDTemplate, CKtSymbolListMgr* pSymbolListMgr, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_entry(pSymbolListMgr) {}

void CSymbolHelperDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_SpinBox(pDX, IDC_DATA_LENGTH, m_spinLength, kMinBarCount, kMaxBarCount, 0, m_nDataLength);
    // The check belongs directly after the exchange of the same control, as it tests the value
    // just moved.
    DDV_MinMaxSpinBox(pDX, IDC_DATA_LENGTH, m_spinLength, kMinBarCount, kMaxBarCount, 0, m_nDataLength);
    DDX_Control(pDX, IDC_SEARCH_SYMBOL, m_btnSearch);
    DDX_Control(pDX, IDC_SYMBOL, m_editSymbol);
    DDX_Control(pDX, IDC_FREQUENCY, m_comboFrequency);
}

BOOL CSymbolHelperDlg::PreTranslateMessage(MSG* pMsg) {
    // Must run before the base class, whose dialog key handling would turn Enter into a press of
    // the default button.
    if (m_entry.TakeReturnKey(pMsg, *this, m_editSymbol)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CSymbolHelperDlg::OnInitDialog() {
    // Attaches the controls that the following lines use.
    CDialog::OnInitDialog();
    m_btnSearch.SetBitmap(IDB_DATE_BUTTONS, 16, 16, kSearchImage, RGB(192, 192, 192));
    m_btnSearch.SetIconStyle(2, 1);
    m_entry.Reset(m_editSymbol);
    FillFrequencies(m_comboFrequency);
    SetupBarCountSpin(m_spinLength);
    return TRUE;
}

void CSymbolHelperDlg::OnOK() {
    if (!m_entry.ApplyBusy(*this, m_editSymbol)) {
        m_editSymbol.SetFocus();
        return;
    }
    // With no entry selected this is 0, which is left to AcceptsFrequency to judge.
    const auto frequency = static_cast<FrequencyType>(GetSelectedFrequency(m_comboFrequency));
    if (!AcceptsFrequency(frequency)) return;
    // The choice is stored before the length is checked, so it can change even when OK then stops;
    // callers may rely on it only after IDOK.
    m_nFrequency = frequency;
    if (!UpdateData(TRUE)) return;
    m_spinLength.GetValue(m_nDataLength);
    if (!FinishChoices()) return;
    EndDialog(IDOK);
}

void CSymbolHelperDlg::OnCancel() {
    m_entry.m_bBusy = TRUE;
    CDialog::OnCancel();
    m_entry.m_bBusy = FALSE;
}
