// The title library: the catalogue of quote fields, with their groups in
// display order and a Chinese name for each field id, in the resource language.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "afx/Collections.h"
#include "afx/Types.h"

class CKtTitleMgr {
public:
    CKtTitleMgr();
    virtual ~CKtTitleMgr();
    CKtTitleMgr(const CKtTitleMgr&) = delete;
    CKtTitleMgr& operator=(const CKtTitleMgr&) = delete;

    // Loads the catalogue of the resource language from the library's
    // resources; non-zero when ready. A failed load keeps what was there.
    int Init();

    // Group ids and names of the field categories, index-aligned, in display order.
    void GetFieldGroupNames(CUIntArray* pIDs, CStringArray* pNames);
    // The field ids of a group in display order (appended); non-zero when the group exists.
    int GetFieldGroupContent(int nGroup, CUIntArray* pFields);
    // Writes the field's NUL-terminated name into a 32-byte buffer (never more);
    // non-zero when the id is known.
    int GetFieldName(int nField, char* pszBuffer);

private:
    struct Group {
        UINT id;
        std::string name;
        std::vector<UINT> fields;  // in display order
    };
    struct Catalogue {
        std::vector<Group> groups;         // in display order
        std::map<int, std::string> names;  // field id -> name
    };
    // Reads the catalogue text (format at the top of the catalogue files);
    // false, with a message naming the line, when the text is malformed.
    static bool Parse(std::string_view text, Catalogue& out);

    // The loaded catalogue; empty before a successful Init, so that every
    // query answers empty until then.
    Catalogue m_catalogue;
};
