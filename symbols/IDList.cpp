/*
 * Keeps an ordered list of symbols and captions in two forms, a comma-joined text and an array of
 * database records, and brings one in line with the other. Adding or replacing goes through the
 * text: EntryTexts gives one piece per entry, the edit changes the pieces, and SetEntryTexts joins
 * them, drops the records and loads again. Removing and swapping change records and ids in place,
 * then rebuild the text. A non-null m_pRecords marks the list as loaded; while it is null, reads
 * may load on demand and additions start from the text alone.
 */
#include "symbols/IDList.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "symbols/CodeOrder.h"
#include "symbols/IDText.h"
#include "terminal/SymbolDatabase.h"

namespace {

constexpr char kSubtitleCode[] = ":";

// A record array left unwritten (the caller writes every record), or null
// when it cannot be allocated.
SymbolInfo* AllocateRecords(int nCount) { return new (std::nothrow) SymbolInfo[static_cast<std::size_t>(nCount)]; }

CString ToCString(std::string_view text) { return CString(text); }

// The text an edit writes into the id text: the ids, or the caption with its ":".
CString EntryArgument(const CString& strIDs, BOOL bSubtitle) { return bSubtitle ? strIDs + ':' : strIDs; }

// Reserves one comma per text, one more than needed: "A" and "BC" reserve 5 for the 4 characters
// of "A,BC". The result owns its characters, so it may replace the very text the views point into.
CString JoinIDs(const std::vector<std::string_view>& texts) {
    std::size_t size = texts.size();
    for (std::string_view text : texts) size += text.size();
    std::string joined;
    joined.reserve(size);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) joined += ',';
        joined += texts[i];
    }
    return ToCString(joined);
}

// Fills records[0..ids.size()) from the database's answer: the first
// returned record whose code equals the id exactly, else a subtitle record.
void BuildRecords(SymbolInfo* records, const CStringArray& ids, const SymbolInfo* answer, int nAnswer) {
    // The database answers in the order asked, each code once: the answer
    // is walked beside the ids. An id the walk does not meet (asked before,
    // or unknown) is looked up among the answer's codes, sorted on first need.
    const int nAnswered = answer ? std::max(nAnswer, 0) : 0;
    // Holds views into answer, which must therefore outlive this walk.
    std::vector<std::pair<std::string_view, int>> sorted;
    const auto lookup = [&](std::string_view id) -> const SymbolInfo* {
        // Reached only when nAnswered is above 0, so the first lookup fills the index and later
        // ones find it filled.
        if (sorted.empty()) {
            sorted.reserve(static_cast<std::size_t>(nAnswered));
            for (int i = 0; i < nAnswered; ++i) sorted.emplace_back(symbols::RecordCode(answer[i]), i);
            // Stable: of a code returned twice the first record comes first.
            std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        // Lands on the first of equal codes, which after the stable sort is the one with the
        // lowest answer index.
        const auto it = std::lower_bound(sorted.begin(), sorted.end(), id,
                                         [](const auto& entry, std::string_view code) { return entry.first < code; });
        return it != sorted.end() && it->first == id ? &answer[it->second] : nullptr;
    };
    // For ids A,X,B,A and the answer A,B: A takes answer 0, X is found nowhere and gets a ":"
    // record, B takes answer 1, and the second A, met after the walk has used up the answer, is
    // looked up and gets answer 0 again.
    int next = 0;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        const std::string_view id = ids[i].View();
        const SymbolInfo* found = nullptr;
        // Captions were left out of the request, and without an answer there is nothing to search.
        if (symbols::IsSubtitleID(id) || nAnswered == 0) {
            found = nullptr;
        } else if (next < nAnswered && symbols::RecordCode(answer[next]) == id) {
            found = &answer[next++];
        } else {
            found = lookup(id);
        }
        if (found) {
            std::memcpy(&records[i], found, sizeof(SymbolInfo));
        } else {
            // A caption and a code the database did not return get the same record, so only the id
            // in m_arrIDs tells them apart. The copied size includes the NUL.
            std::memset(&records[i], 0, sizeof(SymbolInfo));
            std::memcpy(records[i].szCode, kSubtitleCode, sizeof(kSubtitleCode));
        }
    }
}

}  // namespace

CIDList::CIDList(BOOL bAutoLoad) : m_pRecords(nullptr), m_nEntryCount(0), m_bAutoLoad(bAutoLoad) {}

CIDList::~CIDList() {
    ReleaseRecords();
    m_arrIDs.RemoveAll();
}

// The load's result is dropped here: after a failed database call the count is still the number of
// ids, after a failed allocation it is 0.
int CIDList::GetEntryCount() {
    LoadIfNeeded();
    return m_nEntryCount;
}

BOOL CIDList::GetEntry(int nIndex, SymbolInfo* pInfo) {
    if (!LoadIfNeeded()) return FALSE;
    if (!pInfo || !m_pRecords || !IsEntryIndex(nIndex)) return FALSE;
    std::memcpy(pInfo, &m_pRecords[nIndex], sizeof(SymbolInfo));
    return TRUE;
}

// Text changed through this pointer is not seen while records are loaded, as LoadIfNeeded looks
// only at m_pRecords, and an edit then rebuilds the text from the records. Call ClearRecords to
// have the new text loaded.
CString* CIDList::GetIDText() { return &m_strIDs; }

// Does not load: an unloaded list whose ids were cleared gives empty text for any index.
CString CIDList::GetIDAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_arrIDs.GetSize()) return CString();
    return m_arrIDs[nIndex];
}

SymbolInfo* CIDList::FindRecord(const CString& strID, BOOL bSubtitle) {
    CString strKey = strID;
    if (bSubtitle && !strKey.View().ends_with(':')) strKey += ':';
    const int nCount = GetEntryCount();
    if (!m_pRecords) return nullptr;
    for (int i = 0; i < nCount; ++i) {
        SymbolInfo& record = m_pRecords[i];
        if (symbols::RecordCode(record) == strID.View()) return &record;
        // The record's own code is just ":", so the caption has to be compared through the id at
        // the same position.
        if (IsSubtitleRecord(record) && GetIDAt(i) == strKey) return &record;
    }
    return nullptr;
}

int CIDList::FindIndex(const char* pszCode) {
    const int nCount = GetEntryCount();
    if (!pszCode || !m_pRecords) return -1;
    const std::string_view code = pszCode;
    for (int i = 0; i < nCount; ++i) {
        if (symbols::RecordCode(m_pRecords[i]) == code) return i;
        const CString strID = GetIDAt(i);
        // Finds a code the database did not return, whose record holds ":" and not the code.
        if (!symbols::IsSubtitleID(strID.View()) && strID.View() == code) return i;
    }
    return -1;
}

// The argument goes in as one piece even when it holds several ids; the reload splits it. Adding
// "C,D" to "A,B" joins to "A,B,C,D" and loads four entries. The local t must outlive texts, which
// only views it.
BOOL CIDList::AppendIDs(CString strIDs, BOOL bAtFront, BOOL bSubtitle) {
    const CString t = EntryArgument(strIDs, bSubtitle);
    std::vector<std::string_view> texts = EntryTexts();
    texts.insert(bAtFront ? texts.begin() : texts.end(), t.View());
    const int nResult = SetEntryTexts(texts);
    return bSubtitle ? TRUE : nResult;
}

BOOL CIDList::InsertIDs(CString strIDs, int nIndex, BOOL bBefore, BOOL bSubtitle) {
    const CString t = EntryArgument(strIDs, bSubtitle);
    std::vector<std::string_view> texts = EntryTexts();
    const int nEntries = static_cast<int>(texts.size());
    if (nEntries == 0) {
        texts.push_back(t.View());
    } else if (nIndex >= 0 && nIndex < nEntries) {
        // With entries A,B,C and nIndex 1, inserting before gives A,X,B,C and after gives A,B,X,C.
        // An index outside a non-empty list inserts nothing, yet the reload below still runs.
        texts.insert(texts.begin() + nIndex + (bBefore ? 0 : 1), t.View());
    }
    const int nResult = SetEntryTexts(texts);
    return bSubtitle ? TRUE : nResult;
}

// Captions skip the duplicate check, so the same one may stand in the list several times.
BOOL CIDList::InsertID(CString strID, int nIndex, BOOL bBefore, BOOL bSubtitle) {
    if (!bSubtitle && HoldsSymbol(strID)) return FALSE;
    return InsertIDs(strID, nIndex, bBefore, bSubtitle);
}

BOOL CIDList::ReplaceAt(CString strID, int nIndex, BOOL bSubtitle) {
    const CString t = EntryArgument(strID, bSubtitle);
    std::vector<std::string_view> texts = EntryTexts();
    // An index that names no entry changes no text, but the list is still reloaded.
    if (nIndex >= 0 && nIndex < static_cast<int>(texts.size())) texts[static_cast<std::size_t>(nIndex)] = t.View();
    return SetEntryTexts(texts);
}

BOOL CIDList::RemoveAt(int nIndex) {
    if (!m_pRecords || !IsEntryIndex(nIndex)) return TRUE;
    // Of 5 entries, removing index 1 leaves 3 to move down. The ranges overlap, hence memmove; the
    // array keeps its size and its freed last slot is zeroed.
    const int nAfter = m_nEntryCount - nIndex - 1;
    std::memmove(&m_pRecords[nIndex], &m_pRecords[nIndex + 1], sizeof(SymbolInfo) * static_cast<std::size_t>(nAfter));
    std::memset(&m_pRecords[m_nEntryCount - 1], 0, sizeof(SymbolInfo));
    if (nIndex < m_arrIDs.GetSize()) m_arrIDs.RemoveAt(nIndex);
    --m_nEntryCount;
    // Has to follow the count and id changes, since EntryTexts reads both. Removing the last entry
    // leaves m_pRecords non-null with a count of 0, so the list still counts as loaded.
    RebuildIDText();
    return TRUE;
}

BOOL CIDList::SwapAt(int nIndex1, int nIndex2) {
    if (!m_pRecords || !IsEntryIndex(nIndex1) || !IsEntryIndex(nIndex2)) return FALSE;
    if (nIndex1 == nIndex2) return TRUE;
    std::swap(m_pRecords[nIndex1], m_pRecords[nIndex2]);
    // Ids move with their records, because a caption's text is found only at its record's
    // position.
    if (nIndex1 < m_arrIDs.GetSize() && nIndex2 < m_arrIDs.GetSize()) {
        std::swap(m_arrIDs[nIndex1], m_arrIDs[nIndex2]);
    }
    RebuildIDText();
    return TRUE;
}

void CIDList::SortByCode() {
    if (!m_pRecords) return;
    SymbolInfo* const end = m_pRecords + m_nEntryCount;
    // Records D,B,caption,C,A become B,D,caption,A,C: each stretch between captions is sorted
    // alone. A code the database did not return has the same record as a caption, so it ends a
    // stretch too.
    for (SymbolInfo* run = m_pRecords; run != end;) {
        if (IsSubtitleRecord(*run)) {
            ++run;
            continue;
        }
        SymbolInfo* runEnd = std::find_if(run, end, [](const SymbolInfo& r) { return IsSubtitleRecord(r); });
        symbols::StableSortByFoldedCode(run, runEnd);
        run = runEnd;
    }
}

// After SortByCode the codes come from the moved records and the captions from m_arrIDs, where
// they still match because caption records did not move.
void CIDList::ReloadFromRecords() { SetEntryTexts(EntryTexts()); }

BOOL CIDList::CopyFrom(const CIDList& src) {
    // Copying a list onto itself would otherwise free the records before they are read.
    if (&src == this) return TRUE;
    ReleaseRecords();
    m_arrIDs.RemoveAll();
    m_strIDs = src.m_strIDs;
    m_nEntryCount = src.m_nEntryCount;
    m_bAutoLoad = src.m_bAutoLoad;
    m_arrIDs.Copy(src.m_arrIDs);
    // An unloaded or empty source gives a copy without records, which loads itself later if the
    // copied flag and text call for it.
    if (!src.m_pRecords || src.m_nEntryCount <= 0) {
        m_nEntryCount = 0;
        return TRUE;
    }
    m_pRecords = AllocateRecords(m_nEntryCount);
    if (!m_pRecords) {
        ClearRecords();
        return FALSE;
    }
    std::memcpy(m_pRecords, src.m_pRecords, sizeof(SymbolInfo) * static_cast<std::size_t>(m_nEntryCount));
    return TRUE;
}

void CIDList::ClearRecords() {
    ReleaseRecords();
    m_nEntryCount = 0;
    m_arrIDs.RemoveAll();
}

int CIDList::LoadRecords() {
    ReleaseRecords();
    const std::vector<std::string_view> ids = symbols::SplitIDText(m_strIDs.View());
    // The ids of the load before stay where they still stand (after an
    // append or a removal, nearly all of them): no text is copied again.
    m_arrIDs.SetSize(static_cast<INT_PTR>(ids.size()));
    std::string codes;  // the symbol codes joined by commas, subtitles left out
    codes.reserve(m_strIDs.View().size());
    // A flag rather than a test for empty codes, because the first id may itself be empty: the
    // text ",A" gives the ids "" and "A", and the request must stay ",A".
    bool bFirstCode = true;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        CString& strID = m_arrIDs[static_cast<INT_PTR>(i)];
        if (strID.View() != ids[i]) strID = ToCString(ids[i]);
        if (symbols::IsSubtitleID(ids[i])) continue;
        if (!bFirstCode) codes += ',';
        codes += ids[i];
        bFirstCode = false;
    }
    SymbolInfo* pAnswer = nullptr;
    int nAnswer = 0;
    // Made even when no code is left to ask for. A failed result does not stop the load: records
    // are built from whatever answer came, so a later LoadIfNeeded sees a loaded list and does not
    // ask again.
    int nResult = EDBGetSymbolInfos(codes.c_str(), &pAnswer, &nAnswer);

    m_nEntryCount = static_cast<int>(ids.size());
    if (m_nEntryCount > 0) {
        m_pRecords = AllocateRecords(m_nEntryCount);
        if (m_pRecords) {
            BuildRecords(m_pRecords, m_arrIDs, pAnswer, nAnswer);
        } else {
            // No room for the records: stay unloaded and say so.
            m_arrIDs.RemoveAll();
            m_nEntryCount = 0;
            nResult = FALSE;
        }
    }
    // The answer array is this method's to free, and only now, as BuildRecords copies from it.
    delete[] pAnswer;
    return nResult;
}

// An empty text counts as loaded with no entries and costs no database call.
int CIDList::LoadIfNeeded() {
    if (m_pRecords || !m_bAutoLoad) return TRUE;
    if (m_strIDs.IsEmpty()) {
        m_nEntryCount = 0;
        return TRUE;
    }
    return LoadRecords();
}

void CIDList::ReleaseRecords() {
    delete[] m_pRecords;
    // Null marks the list as unloaded and keeps a second release harmless.
    m_pRecords = nullptr;
}

std::vector<std::string_view> CIDList::EntryTexts() const {
    if (!m_pRecords) return symbols::SplitIDText(m_strIDs.View());
    std::vector<std::string_view> texts;
    texts.reserve(static_cast<std::size_t>(m_nEntryCount));
    for (int i = 0; i < m_nEntryCount; ++i) {
        const SymbolInfo& record = m_pRecords[i];
        if (!IsSubtitleRecord(record)) {
            texts.push_back(symbols::RecordCode(record));
        } else if (i < m_arrIDs.GetSize()) {
            texts.push_back(m_arrIDs[i].View());
        } else {
            texts.push_back({});
        }
    }
    return texts;
}

void CIDList::RebuildIDText() { m_strIDs = JoinIDs(EntryTexts()); }

// The order matters: texts may view the records or ids, so the new text is joined before the
// records are released and before the load rewrites m_arrIDs.
int CIDList::SetEntryTexts(const std::vector<std::string_view>& texts) {
    m_strIDs = JoinIDs(texts);
    m_nEntryCount = 0;
    ReleaseRecords();
    return LoadRecords();
}

// Never loads: an unloaded list is checked against its id text, so InsertID makes no extra
// database call before its reload.
bool CIDList::HoldsSymbol(const CString& strID) const {
    const std::string_view id = strID.View();
    if (!m_pRecords) {
        for (std::string_view entry : symbols::SplitIDText(m_strIDs.View())) {
            const bool bSame = symbols::IsSubtitleID(entry) ? entry == id : AfxCompareNoCase(entry, id) == 0;
            if (bSame) return true;
        }
        return false;
    }
    for (int i = 0; i < m_nEntryCount; ++i) {
        const SymbolInfo& record = m_pRecords[i];
        const bool bSame =
            IsSubtitleRecord(record) ? GetIDAt(i).View() == id : AfxCompareNoCase(symbols::RecordCode(record), id) == 0;
        if (bSame) return true;
    }
    return false;
}
