// The built-in table of quote fields the spreadsheet side can deliver, read
// from the product's TEXTFILE 301 resource: a name, the title library's field
// id (RealID) and a type flag per entry, in resource order. Its use is as a
// filter: a field is offered only when some entry carries its id.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "afx/CString.h"
#include "afx/Types.h"

class XmlDocument;

struct FieldTblEntry {
    char Name[32];        // the Name attribute, at most 32 bytes, zero-filled; no NUL when it fills all 32
    std::int32_t RealID;  // the RealID attribute
    std::int32_t Type;    // the Type attribute
};
static_assert(sizeof(FieldTblEntry) == 40);

// The entry's name, bounded by the field whether or not it holds a NUL.
std::string_view FieldTblEntryName(const FieldTblEntry& entry);

class CFieldTbl {
public:
    static constexpr WORD IDR_FIELDTABLE = 301;

    CFieldTbl();
    virtual ~CFieldTbl();
    CFieldTbl(const CFieldTbl&) = delete;
    CFieldTbl& operator=(const CFieldTbl&) = delete;

    // Loads TEXTFILE 301 of the current module (AfxGetInstanceHandle: the
    // caller switches to the product's module state first).
    int Load();
    // Loads TEXTFILE nResourceID of hInstance. 1 when at least one entry was
    // read and every entry was read; 0 otherwise, keeping the entries read
    // before the failure.
    int Load(HINSTANCE hInstance, WORD nResourceID = IDR_FIELDTABLE);
    // The same from XML text of the resource's form.
    int LoadText(const CString& strText);
    // 1 when some entry has that RealID; 0 when none does or the table is empty.
    int HasRealID(int nRealID) const;

    int GetCount() const { return m_nCount; }
    // Entry nIndex; null for an index out of range.
    const FieldTblEntry* GetEntry(int nIndex) const;

private:
    void RemoveAll();
    int LoadEntries(const XmlDocument& document);

    std::unique_ptr<FieldTblEntry[]> m_pEntries;  // the entries, one block; null while empty
    std::int32_t m_nCount = 0;                    // entries held; 0 while empty
};
