// The product's field set: the quote or history fields a wizard's field page
// chose, in order, bound to the title manager that names them. A value text
// lists the fields as "id[;param1[;param2]]" entries joined by ",".
#pragma once

#include "afx/CString.h"
#include "terminal/KtTitle.h"

class CKtTitleMgr;

class CTitle : public CKtTitle {
public:
    explicit CTitle(CKtTitleMgr* pTitleMgr);
    ~CTitle() override;

    // The base copy, then the other set's title manager (kept when the other
    // set is no CTitle).
    void Copy(CKtTitle* pOther) override;
    // The field's name through the title manager; 0 without one.
    int GetFieldName(int nFieldID, char* pszBuffer) override;
    // Replaces the fields by those the value text lists; always 1.
    int ParseTitleField(const CString& strValue) override;

    // Drops every field and its storage; the value text stays.
    void ClearFields();

    CKtTitleMgr* GetTitleMgr() const { return m_pTitleMgr; }

private:
    CKtTitleMgr* m_pTitleMgr;  // names the fields; not owned, outlives the set
};
