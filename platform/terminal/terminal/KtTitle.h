// The title library's field set: an ordered list of fields, each a field id
// with two further numbers, together with the value text it was built from.
// A derived set decides how a value text becomes fields (ParseTitleField) and
// how a field id is named (GetFieldName).
#pragma once

#include "afx/CArray.h"
#include "afx/CString.h"
#include "terminal/KtTitleField.h"

class CKtTitle {
public:
    CKtTitle();
    virtual ~CKtTitle();
    CKtTitle(const CKtTitle&) = delete;
    CKtTitle& operator=(const CKtTitle&) = delete;

    // Replaces this set's fields, value text and name by pOther's; a null
    // pointer or the set itself changes nothing.
    virtual void Copy(CKtTitle* pOther);
    // Writes the name of a field id into the buffer; non-zero when known.
    virtual int GetFieldName(int nFieldID, char* pszBuffer) = 0;
    // Replaces the fields by those listed in the value text.
    virtual int ParseTitleField(const CString& strValue) = 0;

    int GetCount() const;
    // Copies field nIndex into *pField: 0 for an index out of range or a null pointer.
    int GetTitleField(int nIndex, KtTitleField* pField) const;
    // Applies a new value text through ParseTitleField and returns its result.
    int ChangeTitleField(CString strValue);
    CString GetName() const;

protected:
    CString m_strValue;                                     // the value text last applied
    CArray<KtTitleField, const KtTitleField&> m_arrFields;  // the fields, in order
    CString m_strName;                                      // the set's name; empty unless a derived set names it
};
