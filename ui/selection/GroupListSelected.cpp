// The selected list of the symbol page: its lines, the duplicate rules and
// the operations that add or replace entries.
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "symbols/IDText.h"
#include "terminal/DllMessage.h"
#include "terminal/SymbolDatabase.h"
#include "ui/common/SymbolDisplayText.h"
#include "ui/selection/GroupListDlg.h"
#include "ui/selection/ShortText.h"
#include "ui/selection/SubstringIndex.h"
#include "ui/selection/SymbolPageIds.h"

using namespace symbolpage;

namespace {

// The pieces of a run of codes, empty ones skipped.
std::vector<std::string_view> SplitRun(std::string_view run) {
    // The pieces are views, not copies, so the text behind them has to outlive the vector.
    std::vector<std::string_view> codes = symbols::SplitIDText(run);
    std::erase_if(codes, [](std::string_view code) { return code.empty(); });
    return codes;
}

// The codes taken as new so far in a run, to tell a code given twice: one
// flat open-addressing table of 32-bit slots (1 + the code's index in the
// low half, a tag from its hash in the high half, 0 for a free slot).
class TakenCodes {
public:
    // Keeps a reference to the caller's vector, which must stay alive and unchanged. With 5 codes
    // the mask is bit_ceil(7) - 1 = 7: the low three bits of a slot hold 1 to 5 and the other 29
    // hold the tag.
    explicit TakenCodes(const std::vector<std::string_view>& codes)
        : m_codes(codes), m_indexMask(static_cast<std::uint32_t>(std::bit_ceil(codes.size() + 2) - 1)) {
        // Keeps the index part within 31 bits, so that at least one bit is left for the tag.
        if (std::bit_width(codes.size() + 1) > 31) throw std::length_error("run too long");
        // A power of two of at least twice the codes: 5 codes get 16 slots, 9 get 32. At least
        // half the slots stay free, which is what ends the probe loop in TakeOrRepeat.
        std::size_t size = 16;
        while (size < 2 * codes.size()) size *= 2;
        m_slots.assign(size, 0);
    }
    // Whether an earlier taken code is the same as code i; if not, code i is taken.
    bool TakeOrRepeat(std::size_t i) {
        const std::string_view code = m_codes[i];
        const std::uint64_t hash = selection::CodeHash(code);
        // The tag comes from the high half because the low bits already choose the slot; codes
        // that meet in one slot can still differ in their tags.
        const auto tag = static_cast<std::uint32_t>(hash >> 32) & ~m_indexMask;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = m_slots[slot];
            if (held == 0) {
                // Storing i + 1 keeps a used slot different from 0 even for code 0 with an empty
                // tag.
                m_slots[slot] = tag | static_cast<std::uint32_t>(i + 1);
                return false;
            }
            // Different codes can share a tag, so a match counts only once the texts agree.
            if ((held & ~m_indexMask) == tag && selection::SameText(m_codes[(held & m_indexMask) - 1], code)) return true;
        }
    }

private:
    const std::vector<std::string_view>& m_codes;
    std::uint32_t m_indexMask;  // the bits of a slot that hold 1 + an index
    std::vector<std::uint32_t> m_slots;
};

// Puts commas between the codes only, so "A" and "B" give "A,B" with nothing at the end.
CString JoinRun(const std::vector<std::string_view>& codes) {
    std::string joined;
    for (std::string_view code : codes) {
        if (!joined.empty()) joined += ',';
        joined += code;
    }
    return CString(joined);
}

}  // namespace

// An entry without a record shows the blank row's text.
CString CGroupListDlg::LineText(int nEntry) const {
    const SymbolInfo* pRecord = m_SymbolList.RecordAt(nEntry);
    return pRecord ? FormatSymbolDisplayText(m_pSymbolListMgr, *pRecord) : CString(kBlankRow);
}

void CGroupListDlg::IndexEntries() { m_entryIndex.Build(m_SymbolList); }

// Answers from the index as last built. Changes to the model do not reach it until IndexEntries
// runs again, which is why the editing methods end in RelinkLines.
int CGroupListDlg::HeldEntry(std::string_view code) const { return m_entryIndex.Find(code); }

// Must run after both the model and the list box have changed: it rebuilds the code index and
// gives line i the record of entry i. Lines past the last entry, such as the blank row, get a null
// pointer.
void CGroupListDlg::RelinkLines() {
    IndexEntries();
    const int nEntries = EntryCount();
    const int nLines = m_listSelected.GetCount();
    for (int i = 0; i < nLines; ++i) {
        m_listSelected.SetItemDataPtr(i, const_cast<SymbolInfo*>(i < nEntries ? m_SymbolList.RecordAt(i) : nullptr));
    }
}

int CGroupListDlg::FindSelectedSymbol(const CString& strCode) const {
    const int nEntry = HeldEntry(strCode.View());
    // The last line of the box is the blank row, so a box of 4 lines accepts entries 0 to 2.
    if (nEntry < 0 || nEntry >= m_listSelected.GetCount() - 1) return -1;
    return nEntry;
}

// TRUE means the code is already listed and the user has been told, so the callers stop without
// touching the model.
BOOL CGroupListDlg::SelectIfPresent(const CString& strCode) {
    const int nPresent = FindSelectedSymbol(strCode);
    if (nPresent < 0) return FALSE;
    ShowMessage(IDS_SYMBOL_PRESENT);
    m_listSelected.SetCurSel(nPresent);
    return TRUE;
}

// A current line that holds an entry gets the code inserted before it through PutSymbol; with the
// blank row current, or no line at all, the code is appended.
void CGroupListDlg::AddSymbol(const CString& strCode) {
    if (SelectIfPresent(strCode)) return;
    const int nCurrent = m_listSelected.GetCurSel();
    const int nEntries = EntryCount();
    // GetCurSel gives a negative value without a selection, and the blank row's index equals
    // nEntries; both fall through to the append.
    if (nCurrent >= 0 && nCurrent < nEntries) {
        PutSymbol(strCode, nCurrent, TRUE);
        return;
    }
    if (!m_SymbolList.AppendIDs(strCode, FALSE, FALSE)) {
        // The model changed even though the database refused: take the code
        // out again so that every line keeps its entry.
        m_SymbolList.RemoveAt(EntryCount() - 1);
        RelinkLines();
        ShowMessage(IDS_LIST_REFUSED);
        return;
    }
    const int nNew = EntryCount() - 1;
    const SymbolInfo* pRecord = m_SymbolList.RecordAt(nNew);
    // An accepted append can still yield no usable record, a subtitle or another code. Such an
    // entry is taken out without a message, before the box has changed.
    if (!pRecord || IsSubtitleRecord(*pRecord) || symbols::RecordCode(*pRecord) != strCode.View()) {
        m_SymbolList.RemoveAt(nNew);
        RelinkLines();
        return;
    }
    m_listSelected.DeleteString(static_cast<UINT>(m_listSelected.GetCount() - 1));
    m_listSelected.AddString(LineText(nNew));
    const int nBlank = m_listSelected.AddString(kBlankRow);
    m_listSelected.SetCurSel(nBlank);
    m_nLastSel = nBlank;
    UpdateListButtons(nBlank);
    RelinkLines();
}

// Inserts before nLine or replaces the entry there, model first and box second, so a failure only
// has the model to undo. nLine must be the position of an existing entry.
void CGroupListDlg::PutSymbol(const CString& strCode, int nLine, BOOL bInsertBefore) {
    if (SelectIfPresent(strCode)) return;
    // Read before the change, because a replacement overwrites the only other copy of the old
    // code.
    const CString strPrevious = m_SymbolList.GetIDAt(nLine);
    // Puts the entry at nLine back as it was.
    const auto undo = [&] {
        if (bInsertBefore) {
            m_SymbolList.RemoveAt(nLine);
        } else {
            m_SymbolList.ReplaceAt(strPrevious, nLine, FALSE);
        }
        RelinkLines();
    };
    const BOOL bDone =
        bInsertBefore ? m_SymbolList.InsertIDs(strCode, nLine, TRUE, FALSE) : m_SymbolList.ReplaceAt(strCode, nLine, FALSE);
    if (!bDone) {
        // A refused call may already have changed the model, so it is undone here as well.
        undo();
        ShowMessage(IDS_LIST_REFUSED);
        return;
    }
    const SymbolInfo* pRecord = m_SymbolList.RecordAt(nLine);
    if (!pRecord || IsSubtitleRecord(*pRecord) || symbols::RecordCode(*pRecord) != strCode.View()) {
        undo();
        return;
    }
    // Dropping the old line first keeps the line count right for a replacement; an insertion
    // pushes the later lines down instead.
    if (!bInsertBefore) m_listSelected.DeleteString(static_cast<UINT>(nLine));
    m_listSelected.InsertString(nLine, LineText(nLine));
    const int nCurrent = bInsertBefore ? nLine + 1 : nLine;
    m_listSelected.SetCurSel(nCurrent);
    UpdateListButtons(nCurrent);
    RelinkLines();
}

// Adds a whole run with one model call, then drops the entries that did not come back as asked. It
// does not look for duplicates; AddCodeList sorts those out beforehand.
void CGroupListDlg::AddSymbols(const CString& strCodes) {
    const std::vector<std::string_view> codes = SplitRun(strCodes.View());
    if (codes.empty()) return;
    // Rejoined without empty pieces, so that entry nFirst + i belongs to codes[i]; a stray empty
    // piece could shift that pairing.
    const CString strRun = JoinRun(codes);
    const int nCount = static_cast<int>(codes.size());
    const int nCurrent = m_listSelected.GetCurSel();
    const int nBefore = EntryCount();
    const bool bInsert = nCurrent >= 0 && nCurrent < nBefore;
    const int nFirst = bInsert ? nCurrent : nBefore;  // where the new entries start

    const BOOL bDone =
        bInsert ? m_SymbolList.InsertIDs(strRun, nCurrent, TRUE, FALSE) : m_SymbolList.AppendIDs(strRun, FALSE, FALSE);
    // Entries the database did not answer (all of them when it refused)
    // leave the model again, last first so that positions hold.
    std::vector<bool> held(codes.size());
    // All entries are judged before any is removed, since a removal would shift the positions read
    // here.
    for (int i = 0; i < nCount; ++i) {
        const SymbolInfo* pRecord = m_SymbolList.RecordAt(nFirst + i);
        held[static_cast<std::size_t>(i)] = bDone && pRecord && !IsSubtitleRecord(*pRecord) &&
                                            symbols::RecordCode(*pRecord) == codes[static_cast<std::size_t>(i)];
    }
    int nKept = 0;
    // With nFirst 4 and only the middle of three codes unanswered, entry 6 is kept, entry 5
    // removed and entry 4 kept, giving nKept = 2.
    for (int i = nCount - 1; i >= 0; --i) {
        if (held[static_cast<std::size_t>(i)]) {
            ++nKept;
        } else {
            m_SymbolList.RemoveAt(nFirst + i);
        }
    }
    // By now every new entry is out of the model again and the box was never changed, so relinking
    // is enough.
    if (!bDone) {
        RelinkLines();
        ShowMessage(IDS_LIST_REFUSED);
        return;
    }
    int nNewCurrent;
    if (bInsert) {
        RefillSelectedList();
        nNewCurrent = nCurrent + nKept;
    } else {
        m_listSelected.SetRedraw(FALSE);
        // An append changes only the end of the box, so the blank row is taken off and put back
        // after the new lines instead of refilling everything.
        m_listSelected.DeleteString(static_cast<UINT>(m_listSelected.GetCount() - 1));
        for (int i = nBefore; i < nBefore + nKept; ++i) m_listSelected.AddString(LineText(i));
        nNewCurrent = m_listSelected.AddString(kBlankRow);
        m_listSelected.SetRedraw(TRUE);
        m_nLastSel = nNewCurrent;
    }
    m_listSelected.SetCurSel(nNewCurrent);
    UpdateListButtons(nNewCurrent);
    RelinkLines();
}

// Expects a run closed by one extra character, as in "A,B,", which is cut off before splitting.
// TRUE means that new codes were handed to AddSymbols, not that the database kept them.
BOOL CGroupListDlg::AddCodeList(const CString& strCodes) {
    if (strCodes.IsEmpty()) return FALSE;
    const CString strRun = strCodes.Left(strCodes.GetLength() - 1);
    CString strNew;
    CString strDuplicate;
    SplitNewAndDuplicate(strRun, strNew, strDuplicate);
    if (!strDuplicate.IsEmpty()) ReportDuplicates(strDuplicate);
    if (strNew.IsEmpty()) return FALSE;
    AddSymbols(strNew);
    return TRUE;
}

// With "A1,B2" listed, the run "B2,C3,C3" gives "C3" as new and "B2,C3" as duplicate. Presence is
// a substring test on the id text, so a code lying inside a listed one counts as present, whereas
// HeldEntry compares whole codes.
void CGroupListDlg::SplitNewAndDuplicate(const CString& strCodes, CString& strNew, CString& strDuplicate) const {
    // The index only views this text, so the copy is held in a local that outlives it.
    const CString strIDs = *const_cast<CSymbolList&>(m_SymbolList).GetIDText();
    SubstringIndex present(strIDs.View());
    const std::vector<std::string_view> codes = SplitRun(strCodes.View());
    // A code given twice in one run is new only the first time: a code
    // present in the list is a duplicate each time, so only the codes not
    // present are taken and looked up again.
    TakenCodes taken(codes);
    const std::vector<bool> inList = present.ContainsEach(codes);
    std::string newCodes;
    std::string duplicateCodes;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string_view code = codes[i];
        const bool bPresent = inList[i] || taken.TakeOrRepeat(i);
        std::string& target = bPresent ? duplicateCodes : newCodes;
        target += code;
        target += ',';
    }
    // Each code was followed by a comma; the last one goes, but only if there is one, as pop_back
    // on an empty string is undefined.
    if (!newCodes.empty()) newCodes.pop_back();
    if (!duplicateCodes.empty()) duplicateCodes.pop_back();
    strNew = CString(newCodes);
    strDuplicate = CString(duplicateCodes);
}

void CGroupListDlg::ReportDuplicates(const CString& strCodes) {
    const std::vector<std::string_view> codes = SplitRun(strCodes.View());
    CString strList;
    for (std::size_t i = 0; i < codes.size() && i < kMaxReportedDuplicates; ++i) {
        const CString strCode(codes[i]);
        SymbolInfo info{};
        // When the lookup fails the code is listed without a name.
        if (EDBGetSymbolInfo(strCode, &info)) {
            strList += strCode + " " + CString(SymbolName(info));
        } else {
            strList += strCode;
        }
        strList += ", ";
    }
    if (!strList.IsEmpty()) {
        // "A x, B, " loses its last space and then its last comma, leaving "A x, B"; the dots
        // follow only if codes were left out.
        strList.TrimRight();
        strList = strList.Left(strList.GetLength() - 1);
        if (codes.size() > kMaxReportedDuplicates) strList += "...";
    }
    CString strFormat;
    strFormat.LoadString(IDS_DUPLICATES_PRESENT);
    CString strText;
    // Format takes variable arguments, so the string is passed explicitly as a character pointer.
    strText.Format(strFormat, static_cast<const char*>(strList));
    ktShowMessageStr(GetSafeHwnd(), strText, 0);
}

void CGroupListDlg::UpdateListButtons(int nLine) {
    const int nEntries = EntryCount();
    m_btnUp.EnableWindow(nLine > 0 && nLine < nEntries);
    m_btnDown.EnableWindow(nLine >= 0 && nLine < nEntries - 1);
    m_btnDelete.EnableWindow(nLine >= 0 && nLine < nEntries);
    m_btnSort.EnableWindow(nEntries > 0);
}

// Rebuilds every line from the model. ResetContent also clears the selection, so the caller has to
// set it again.
void CGroupListDlg::RefillSelectedList() {
    m_listSelected.SetRedraw(FALSE);
    m_listSelected.ResetContent();
    const int nEntries = EntryCount();
    for (int i = 0; i < nEntries; ++i) m_listSelected.AddString(LineText(i));
    m_listSelected.AddString(kBlankRow);
    m_listSelected.SetRedraw(TRUE);
    RelinkLines();
}
