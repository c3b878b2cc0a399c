// A named symbol list: an id list that loads itself, with the list's id and
// display name. Every list the add-in keeps or shows is one, and the symbol
// library builds the user's own lists as objects of this class, so its layout
// (the id list, then m_szID and m_szName) is shared with that library; only
// the destructor is virtual here.
#pragma once

#include "afx/CString.h"
#include "afx/Types.h"
#include "symbols/IDList.h"

class CSymbolList : public CIDList {
public:
    CSymbolList();
    ~CSymbolList() override;

    // Copy of the display name.
    CString GetListName() const;
    // CIDList::CopyFrom, then the id and the name copied whole.
    using CIDList::CopyFrom;
    BOOL CopyFrom(const CSymbolList& src);
    // Empties the id and the name and releases the records; the id text stays.
    void ResetList();

    char m_szID[37];    // the list's id, NUL-terminated; empty for lists the add-in builds
    char m_szName[65];  // the list's display name, NUL-terminated
};
