// Reads the five files of a data bundle into symbol data and checks every
// row against the format: limits, allowed characters, and references to the
// rows of the files read before (exchanges, codes, markets and groups of the
// same set). All faults are collected; none stops the reading.
#pragma once

#include "TerminalInternal.h"

#include <array>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "bundle/TsvFile.h"
#include "terminal/BundleErrors.h"
#include "terminal/DataBundle.h"
#include "terminal/SymbolData.h"

namespace terminal {

class BundleReader {
public:
    explicit BundleReader(BundleErrors& errors) : m_errors(errors) {}

    SymbolData Read(const std::filesystem::path& folder);
    // The same checks on the files' contents, in the order of kBundleFiles.
    SymbolData Read(const BundleTexts& texts);

private:
    // Where a market or group id was defined.
    struct GroupPlace {
        int line = 0;
        bool isMarket = false;
        bool isOrphan = false;   // a group whose row was faulty: defined, but in no market
        std::size_t market = 0;  // index in MarketSetData::markets
        std::size_t group = 0;   // index in MarketRow::groups (groups only)
    };
    // What the files read so far define in one set, for the checks of later rows.
    struct SetIndex {
        std::unordered_map<int, int> exchangeLines;             // id -> line
        std::unordered_map<int, std::string> exchangeSuffixes;  // id -> suffix ("" when the suffix is faulty)
        std::unordered_map<std::string, int> suffixLines;       // suffix, ASCII folded -> line
        int defaultLine = 0;                                    // line of the default exchange
        std::unordered_map<std::string, int> codeLines;         // code -> line
        bool hasSymbolRows = false;                             // some row of symbols.tsv is of this set
        std::unordered_map<std::string, GroupPlace> groups;     // market or group id -> place
        std::unordered_map<std::string, int> memberLines;       // group "\t" code -> line
        std::unordered_map<std::string, int> listLines;         // list id -> line
    };

    // Loads each file with load(file, index in kBundleFiles) and checks it.
    template <class LoadFn>
    SymbolData ReadFiles(LoadFn load);
    void ReadExchanges(const TsvFile& file);
    void ReadSymbols(const TsvFile& file);
    void ReadMarkets(const TsvFile& file);
    void ReadMembers(const TsvFile& file);
    void ReadUserLists(const TsvFile& file);
    // Every set the bundle uses has symbols, and the bundle has some.
    void CheckSets(const TsvFile& symbols);

    // Checks shared by several files; each reports its own fault and returns false.
    int ReadSet(const TsvFile& file, const TsvRow& row);
    bool CheckText(const TsvFile& file, int line, std::string_view what, std::string_view text, std::size_t maxBytes);
    bool CheckGroupId(const TsvFile& file, int line, std::string_view what, std::string_view id);
    bool CheckCode(const TsvFile& file, int line, std::string_view code);
    bool CheckEntries(const TsvFile& file, int line, int set, std::string_view entries);
    void Error(const TsvFile& file, int line, std::string_view reason) { m_errors.Add(file.FileName(), line, reason); }

    BundleErrors& m_errors;
    SymbolData m_data;
    std::array<SetIndex, kMarketSetCount> m_index;
    // Whether a file could be read at all; rows that refer to an unreadable
    // file are not checked against it, so one missing file gives one error.
    bool m_haveExchanges = false;
    bool m_haveSymbols = false;
    bool m_haveMarkets = false;
};

}  // namespace terminal
