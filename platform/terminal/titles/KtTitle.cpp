/*
 * Gives field sets their shared copying and bounds-checked reading, and hands new value texts to
 * the derived set's parser.
 */
#include "terminal/KtTitle.h"

CKtTitle::CKtTitle() = default;

CKtTitle::~CKtTitle() = default;

void CKtTitle::Copy(CKtTitle* pOther) {
    if (!pOther || pOther == this) return;
    m_arrFields.Copy(pOther->m_arrFields);
    m_strValue = pOther->m_strValue;
    m_strName = pOther->m_strName;
}

int CKtTitle::GetCount() const { return static_cast<int>(m_arrFields.GetSize()); }

int CKtTitle::GetTitleField(int nIndex, KtTitleField* pField) const {
    // On a refusal *pField keeps its old contents.
    if (!pField || nIndex < 0 || nIndex >= GetCount()) return 0;
    *pField = m_arrFields.GetAt(nIndex);
    return 1;
}

// Does not set m_strValue itself; storing the text is left to the override.
int CKtTitle::ChangeTitleField(CString strValue) { return ParseTitleField(strValue); }

CString CKtTitle::GetName() const { return m_strName; }
