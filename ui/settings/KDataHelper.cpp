/*
 * Fits the shared symbol dialog out for K-line data, with the full frequency list.
 */
#include "ui/settings/KDataHelper.h"

#include "resources/ResourceIds.h"
#include "terminal/FrequencyUtility.h"
#include "ui/settings/Frequency.h"

CKDataHelper::CKDataHelper(CKtSymbolListMgr* pSymbolListMgr, CWnd* pParent)
    : CSymbolHelperDlg(IDD_KDATA_HELPER, pSymbolListMgr, pParent) {}

// m_nFrequency keeps the last choice, so reopening the same object selects it again.
void CKDataHelper::FillFrequencies(CComboBox& combo) { FillKLineFrequencyList(combo, m_nFrequency); }

bool CKDataHelper::AcceptsFrequency(FrequencyType frequency) const { return CFrequencyUtility::IsValid(frequency); }
