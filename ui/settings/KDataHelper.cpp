#include "ui/settings/KDataHelper.h"

#include "afx/DDX.h"
#include "resources/ResourceIds.h"
#include "terminal/FrequencyUtility.h"
#include "ui/settings/Frequency.h"

namespace {
constexpr int kSearchImage = 2;  // the magnifier of strip 1102
}  // namespace

BEGIN_MESSAGE_MAP(CKDataHelper, CDialog)
    ON_BN_CLICKED(IDC_SEARCH_SYMBOL, &CKDataHelper::OnSearchSymbol)
    ON_EN_KILLFOCUS(IDC_SYMBOL, &CKDataHelper::OnSymbolKillFocus)
END_MESSAGE_MAP()

CKDataHelper::CKDataHelper(CKtSymbolListMgr* pSymbolListMgr, CWnd* pParent)
    : CDialog(IDD_KDATA_HELPER, pParent), m_entry(pSymbolListMgr) {}

void CKDataHelper::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_SpinBox(pDX, IDC_DATA_LENGTH, m_spinLength, kMinBarCount, kMaxBarCount, 0, m_nDataLength);
    DDV_MinMaxSpinBox(pDX, IDC_DATA_LENGTH, m_spinLength, kMinBarCount, kMaxBarCount, 0, m_nDataLength);
    DDX_Control(pDX, IDC_SEARCH_SYMBOL, m_btnSearch);
    DDX_Control(pDX, IDC_SYMBOL, m_editSymbol);
    DDX_Control(pDX, IDC_FREQUENCY, m_comboFrequency);
}

BOOL CKDataHelper::PreTranslateMessage(MSG* pMsg) {
    if (m_entry.TakeReturnKey(pMsg, *this, m_editSymbol)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CKDataHelper::OnInitDialog() {
    CDialog::OnInitDialog();
    m_btnSearch.SetBitmap(IDB_DATE_BUTTONS, 16, 16, kSearchImage, RGB(192, 192, 192));
    m_btnSearch.SetIconStyle(2, 1);
    m_entry.Reset(m_editSymbol);
    FillKLineFrequencyList(m_comboFrequency, m_nFrequency);
    SetupBarCountSpin(m_spinLength);
    return TRUE;
}

void CKDataHelper::OnSearchSymbol() { m_entry.OnSearch(*this, m_editSymbol); }

void CKDataHelper::OnSymbolKillFocus() { m_entry.OnKillFocus(*this, m_editSymbol); }

void CKDataHelper::OnOK() {
    if (!m_entry.ApplyBusy(*this, m_editSymbol)) {
        m_editSymbol.SetFocus();
        return;
    }
    const int frequency = GetSelectedFrequency(m_comboFrequency);
    if (!CFrequencyUtility::IsValid(static_cast<FrequencyType>(frequency))) return;
    m_nFrequency = static_cast<FrequencyType>(frequency);
    if (!UpdateData(TRUE)) return;
    m_spinLength.GetValue(m_nDataLength);
    EndDialog(IDOK);
}

void CKDataHelper::OnCancel() {
    m_entry.m_bBusy = TRUE;
    CDialog::OnCancel();
    m_entry.m_bBusy = FALSE;
}
