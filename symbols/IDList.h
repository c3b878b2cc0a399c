// An ordered list of symbol entries, kept both as one id text (the entries'
// ids joined by commas) and as an array of SymbolInfo records, one per entry,
// fetched from the symbol database with one call for all codes. An entry is a
// symbol (its id is its code) or a subtitle (its id is a caption plus ":").
//
// The symbol library hands out objects of this layout, so the members and the
// virtual operations keep their order: the virtual table, then m_strIDs,
// m_pRecords, m_nEntryCount, m_bAutoLoad and m_arrIDs; virtual slots
// destructor, GetEntryCount, GetEntry, GetIDText. No data member or virtual
// operation may be added, removed or reordered.
#pragma once

#include <string_view>
#include <vector>

#include "afx/CString.h"
#include "afx/Collections.h"
#include "afx/Types.h"
#include "terminal/SymbolInfo.h"

class CIDList {
public:
    explicit CIDList(BOOL bAutoLoad);
    virtual ~CIDList();
    CIDList(const CIDList&) = delete;
    CIDList& operator=(const CIDList&) = delete;

    // Number of entries; loads the list first when it is unloaded and loads itself.
    virtual int GetEntryCount();
    // Copies the record of entry nIndex. FALSE when the load this triggers
    // fails, when nIndex names no entry or when pInfo is null.
    virtual BOOL GetEntry(int nIndex, SymbolInfo* pInfo);
    // The id text itself.
    virtual CString* GetIDText();

    // The id of entry nIndex (a subtitle's caption with its ":"), or empty text.
    CString GetIDAt(int nIndex) const;
    // The first record, in entry order, whose code is strID exactly, or that
    // is a subtitle record whose id is strID (plus ":" when bSubtitle and
    // strID lacks it). Points into the list until its next reload, removal or
    // exchange; null when nothing matches.
    SymbolInfo* FindRecord(const CString& strID, BOOL bSubtitle);
    // Position of the first entry whose record's code is pszCode exactly, or
    // that is a symbol entry with that id; -1 when none. Captions never match.
    int FindIndex(const char* pszCode);
    // Record of entry nIndex of a loaded list, or null; valid until the list
    // next reloads, removes or exchanges entries.
    const SymbolInfo* RecordAt(int nIndex) const { return m_pRecords && IsEntryIndex(nIndex) ? &m_pRecords[nIndex] : nullptr; }

    // Editing. strIDs is one id or several joined by commas; for a subtitle it
    // is the caption without ":". Results are those of the reload's database
    // call, except where noted.
    BOOL AppendIDs(CString strIDs, BOOL bAtFront, BOOL bSubtitle);             // TRUE for a subtitle
    BOOL InsertIDs(CString strIDs, int nIndex, BOOL bBefore, BOOL bSubtitle);  // TRUE for a subtitle
    // As InsertIDs, but 0 and no change when the symbol is already present.
    BOOL InsertID(CString strID, int nIndex, BOOL bBefore, BOOL bSubtitle);
    BOOL ReplaceAt(CString strID, int nIndex, BOOL bSubtitle);
    BOOL RemoveAt(int nIndex);              // always TRUE; no database call
    BOOL SwapAt(int nIndex1, int nIndex2);  // FALSE when an index names no entry; no database call
    // Sorts each run of consecutive symbol records by code, ASCII letters
    // folded; subtitle records stay put. Only the records move: call
    // ReloadFromRecords next to bring the ids and the id text in line.
    void SortByCode();
    // Rebuilds the id text from the records as they stand and reloads.
    void ReloadFromRecords();
    // Takes over src's id text, count, auto-load flag, ids and records. FALSE
    // when the records cannot be allocated; the copy is then unloaded.
    BOOL CopyFrom(const CIDList& src);
    // Releases the records and ids; the id text stays, so the list is unloaded.
    void ClearRecords();

protected:
    // Releases the records, splits the id text into m_arrIDs, fetches the
    // records of its symbol codes with one database call and returns that
    // call's result (FALSE also when the records cannot be allocated).
    int LoadRecords();
    // Loads when the list is unloaded and loads itself; the load result, or
    // TRUE when no load was needed.
    int LoadIfNeeded();
    void ReleaseRecords();
    // The texts the id text is rebuilt from, one per entry: a subtitle
    // record's id, otherwise the record's code as the database spells it. An
    // unloaded list gives the ids of its id text, so that editing it keeps
    // them. The views point into the list and last until it next changes.
    std::vector<std::string_view> EntryTexts() const;
    // The id text rebuilt from the entries as they stand.
    void RebuildIDText();
    // Replaces the id text by texts joined with commas, then reloads. The
    // texts may point into the list itself.
    int SetEntryTexts(const std::vector<std::string_view>& texts);
    // Whether a symbol entry's code equals strID with ASCII letters folded, or
    // a subtitle entry's id equals strID exactly.
    bool HoldsSymbol(const CString& strID) const;
    bool IsEntryIndex(int nIndex) const { return nIndex >= 0 && nIndex < m_nEntryCount; }

    CString m_strIDs;        // the id text; no comma at either end, empty for an empty list
    SymbolInfo* m_pRecords;  // m_nEntryCount records in entry order (new[], owned); null while unloaded
    int m_nEntryCount;       // entries (and records) once loaded; 0 before
    BOOL m_bAutoLoad;        // load on demand when the count or a record is asked for
    CStringArray m_arrIDs;   // element i is the id of entry i, split from m_strIDs by the last load

    friend struct SymbolListLayoutCheck;  // the compile-time checks of the offsets above
};
