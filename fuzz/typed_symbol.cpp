// The typed-symbol resolution of the symbol page, over a small symbol library
// imported once per process into a database in memory. Any text gives one of
// three outcomes: one record found (one candidate), nothing (no candidate),
// or several candidates and none named. A found record is a real record of
// the library that the text names: by the name after the first space among
// the records of the code before it, or by the text's head, which the record
// matches as the database matches a text (alone, or with its name equal to
// the head). The counts agree with the library's records, and the database's
// code index and search answer as a plain pass over the records does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "FuzzCheck.h"
#include "terminal/DataBundle.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolDatabase.h"
#include "terminal/SymbolStore.h"
#include "ui/selection/GroupListDlg.h"

namespace {

// Codes sharing a symbol part across exchanges, names equal but for letter
// case, a name that is another record's code, a name with a space, names
// that contain codes, long UTF-8 names and codes.
const terminal::BundleTexts kBundle = {
    "set\tid\tsuffix\tname\tdefault\n"
    "TW\t1\tTW\t上市\t1\n"
    "TW\t2\tTWO\t上櫃\t0\n",
    "set\texchange\tcode\tname\n"
    "TW\t1\t2330.TW\t台積電\n"
    "TW\t2\t2330.TWO\t台積電\n"
    "TW\t1\t330.TW\t三三零\n"
    "TW\t1\t2303.TW\t聯電\n"
    "TW\t1\tABC.TW\tAlpha\n"
    "TW\t1\tABD.TW\talpha\n"
    "TW\t1\tABE.TW\tabc\n"
    "TW\t1\tAB.TW\tAB Holding\n"
    "TW\t1\t0050.TW\t元大台灣50\n"
    "TW\t1\t2603.TW\t長榮\n"
    "TW\t2\t2603.TWO\t長榮\n"
    "TW\t2\t6488.TWO\t2330 概念\n"
    "TW\t1\t1234567890123456789012345678901234.TW\t臺灣臺灣臺灣臺灣臺灣臺灣臺灣臺灣\n",
    "set\tmarket\tgroup\tname\n"
    "TW\tTSE\t\t上市\n"
    "TW\tTSE\tTSE24\t半導體業\n"
    "TW\tOTC\t\t上櫃\n",
    "set\tgroup\tcode\n"
    "TW\tTSE24\t2330.TW\n",
    "set\tlist\tname\tentries\n",
};

struct Library {
    std::filesystem::path folder;
    CKtSymbolListMgr mgr;
    std::vector<SymbolInfo> records;

    Library() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                         : std::filesystem::temp_directory_path();
        folder = base / ("sheetport-fuzz-symbols-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder, ec);
        terminal::BundleErrors errors;
        const terminal::SymbolData data = terminal::ReadDataBundleTexts(kBundle, errors);
        FUZZ_CHECK(errors.Empty(), errors.Report());
        std::string error;
        FUZZ_CHECK(terminal::WriteSymbolData(terminal::SymbolDatabasePath(folder), data, error), error);
        FUZZ_CHECK(mgr.Init(folder.c_str(), 0, 1, 0, nullptr, 0, 0) != 0, "the library does not open");
        SymbolInfo* all = nullptr;
        int count = 0;
        mgr.GetAllSymbolInfos(&all, &count);
        records.assign(all, all + count);
        delete[] all;
        const auto rows = std::count(kBundle[1].begin(), kBundle[1].end(), '\n') - 1;
        FUZZ_CHECK(static_cast<long>(records.size()) == rows, "the library lost records");
        std::filesystem::remove_all(folder, ec);  // the library is in memory now
    }
};

Library& TheLibrary() {
    static Library library;
    return library;
}

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Folded(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Fold(c);
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) { return Folded(a) == Folded(b); }

// How the database matches a text: trimmed of blanks, letters folded, it
// begins the record's code or occurs in its name; an empty text matches nothing.
bool Matches(const SymbolInfo& record, std::string_view text) {
    const char* blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return false;
    const std::string needle = Folded(text.substr(first, text.find_last_not_of(blanks) - first + 1));
    return Folded(SymbolCode(record)).starts_with(needle) || Folded(SymbolName(record)).find(needle) != std::string::npos;
}

std::vector<const SymbolInfo*> Matching(std::string_view text) {
    std::vector<const SymbolInfo*> found;
    for (const SymbolInfo& record : TheLibrary().records) {
        if (Matches(record, text)) found.push_back(&record);
    }
    return found;
}

bool IsLibraryRecord(const SymbolInfo& info) {
    for (const SymbolInfo& record : TheLibrary().records) {
        if (std::memcmp(&record, &info, sizeof info) == 0) return true;
    }
    return false;
}

bool AnyNamed(const std::vector<const SymbolInfo*>& records, std::string_view name) {
    for (const SymbolInfo* record : records) {
        if (EqualNoCase(SymbolName(*record), name)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Library& library = TheLibrary();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));  // the code box holds a C string
    const std::string what(text);

    // The text's head and name, split at the first space unless it starts with one.
    std::string_view head = text, name;
    const std::size_t space = text.find(' ');
    if (space != std::string_view::npos && space > 0) {
        head = text.substr(0, space);
        name = text.substr(space);
        name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
        name.remove_suffix(name.size() - (name.find_last_not_of(' ') + 1));
    }
    // The database's own answers: the code index finds the first record of
    // exactly that code, the search every record the text matches, in order.
    SymbolInfo exact{};
    const SymbolInfo* first = nullptr;
    for (const SymbolInfo& record : library.records) {
        if (SymbolCode(record) == text) {
            first = &record;
            break;
        }
    }
    FUZZ_CHECK((EDBGetSymbolInfo(what.c_str(), &exact) != 0) == (first != nullptr), what + ": the code index");
    if (first) FUZZ_CHECK(std::memcmp(first, &exact, sizeof exact) == 0, what + ": the code index gave another record");
    SymbolInfo* found = nullptr;
    int foundCount = 0;
    EDBFindSymbol(what.c_str(), &found, &foundCount, 1);
    const std::vector<const SymbolInfo*> matching = Matching(text);
    FUZZ_CHECK(foundCount == static_cast<int>(matching.size()), what + ": the search");
    for (int i = 0; i < foundCount; ++i) {
        FUZZ_CHECK(std::memcmp(&found[i], matching[static_cast<std::size_t>(i)], sizeof(SymbolInfo)) == 0, what);
    }
    delete[] found;

    const CString symbol = library.mgr.GetSymbolAndExchID(CString(head)).first;
    const std::vector<const SymbolInfo*> bySymbol = name.empty() ? std::vector<const SymbolInfo*>{} : Matching(symbol.View());
    const std::vector<const SymbolInfo*> byHead = Matching(head);
    const bool namedBySymbol = !symbol.IsEmpty() && AnyNamed(bySymbol, name);

    const CGroupListDlg page(&library.mgr, nullptr);
    const CGroupListDlg::TypedSymbol typed = page.ResolveTypedSymbol(CString(text));

    if (typed.bFound) {
        FUZZ_CHECK(typed.nCandidates == 1, what);
        FUZZ_CHECK(IsLibraryRecord(typed.info), what);
        const bool byName = EqualNoCase(SymbolName(typed.info), name) && Matches(typed.info, symbol.View());
        const bool byHeadAlone = byHead.size() == 1 && Matches(typed.info, head);
        const bool byHeadName = EqualNoCase(SymbolName(typed.info), head) && Matches(typed.info, head);
        FUZZ_CHECK(byName || byHeadAlone || byHeadName, what + " gave " + std::string(SymbolCode(typed.info)));
        return 0;
    }
    FUZZ_CHECK(!namedBySymbol, what + ": a record carries the name");
    if (symbol.IsEmpty()) {
        FUZZ_CHECK(typed.nCandidates == 0, what);
    } else if (byHead.size() == 1 || AnyNamed(byHead, head)) {
        FUZZ_CHECK(false, what + ": the head names a record");
    } else {
        FUZZ_CHECK(typed.nCandidates == static_cast<int>(byHead.size()) && typed.nCandidates != 1, what);
    }
    return 0;
}
