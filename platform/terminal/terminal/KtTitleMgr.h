// The title library: the catalogue of quote fields, with their groups in
// display order and a Chinese name for each field id, in the resource language.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "afx/Collections.h"
#include "afx/Types.h"

class CKtTitleMgr {
public:
    CKtTitleMgr();
    virtual ~CKtTitleMgr();
    CKtTitleMgr(const CKtTitleMgr&) = delete;
    CKtTitleMgr& operator=(const CKtTitleMgr&) = delete;

    // Loads the catalogue from the library's resources; non-zero when ready.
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
        std::vector<UINT> fields;
    };
    std::vector<Group> m_groups;          // in display order
    std::map<int, std::string> m_names;   // field id -> name
    bool m_bReady = false;
};
