/*
 * Turns the five tables of a bundle, read from a folder or from texts in memory, into SymbolData,
 * and reads on after a fault instead of stopping at the first. ReadFiles takes the tables in a
 * fixed order, because later ones look up ids that earlier ones put into m_index, which is kept
 * per market set. A faulty row may still enter m_index, so that rows referring to it are not
 * reported as well, while m_data may lack it. The data is returned either way, so it can be relied
 * on as complete only when no errors were added.
 */
#include "bundle/BundleReader.h"

#include <charconv>

#include "terminal/DataBundle.h"

namespace terminal {

namespace {

// A value as shown in a message: quoted, long values shortened at a character boundary.
std::string Quoted(std::string_view value) {
    constexpr std::size_t kShown = 100;
    if (value.size() <= kShown) return "'" + std::string(value) + "'";
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to where that
    // character starts. With a three-byte character at bytes 99 to 101, the cut goes from 100 to
    // 99 and the character is left out whole.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return "'" + std::string(value.substr(0, cut)) + "...'";
}

// Changes only A to Z, whatever the locale; the bytes of other characters stay as they are.
std::string FoldAscii(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// Unlike std::isalnum, this does not depend on the locale and can be given the negative char
// values that UTF-8 bytes may have.
bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Spaces, including the no-break and the ideographic space of CJK input.
bool HasBlank(std::string_view text) {
    return text.find(' ') != std::string_view::npos || text.find("\xC2\xA0") != std::string_view::npos ||
           text.find("\xE3\x80\x80") != std::string_view::npos;
}

// Six characters hold the longest value, -32768. from_chars takes neither a leading '+' nor
// leading blanks, and end == last turns down trailing text as in "12a". Leading zeros pass, so
// "007" and "7" are the same id. The range is that of std::int16_t, to which the callers later
// cast the id.
bool ParseExchangeId(std::string_view text, int& id) {
    if (text.empty() || text.size() > 6) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, id);
    return ec == std::errc() && end == last && id >= -32768 && id <= 32767;
}

std::string Line(int line) { return "line " + std::to_string(line); }

}  // namespace

// Each bundle gets a new reader: m_index and m_data build up during a read and are not cleared, so
// a second Read on the same reader would report the ids of the first as duplicates.
SymbolData ReadDataBundle(const std::filesystem::path& folder, BundleErrors& errors) { return BundleReader(errors).Read(folder); }

SymbolData ReadDataBundleTexts(const BundleTexts& texts, BundleErrors& errors) { return BundleReader(errors).Read(texts); }

SymbolData BundleReader::Read(const std::filesystem::path& folder) {
    std::error_code ec;
    // Stops here with one error for the folder instead of trying each of the five files in it.
    if (!std::filesystem::is_directory(folder, ec)) {
        m_errors.Add(folder.string(), 0, "is not a folder");
        return m_data;
    }
    return ReadFiles([&](TsvFile& file, std::size_t) { return file.Read(folder, m_errors); });
}

SymbolData BundleReader::Read(const BundleTexts& texts) {
    return ReadFiles([&](TsvFile& file, std::size_t i) { return file.Parse(texts[i], m_errors); });
}

// load fills one table and tells whether that worked. Its second argument is the table's position,
// which the text version uses as an index into BundleTexts, so the numbers 0 to 4 below must keep
// to the order of those texts.
template <class LoadFn>
SymbolData BundleReader::ReadFiles(LoadFn load) {
    TsvFile exchanges("exchanges.tsv", {"set", "id", "suffix", "name", "default"});
    TsvFile symbols("symbols.tsv", {"set", "exchange", "code", "name"});
    TsvFile markets("markets.tsv", {"set", "market", "group", "name"});
    TsvFile members("members.tsv", {"set", "group", "code"});
    TsvFile userLists("userlists.tsv", {"set", "list", "name", "entries"});

    // The m_have flags keep one unreadable table from causing an error for each row that refers to
    // it: the checks against that table are left out.
    m_haveExchanges = load(exchanges, 0);
    ReadExchanges(exchanges);
    m_haveSymbols = load(symbols, 1);
    ReadSymbols(symbols);
    m_haveMarkets = load(markets, 2);
    ReadMarkets(markets);
    // No other table refers to members or user lists, so the result of loading these two is not
    // kept.
    load(members, 3);
    ReadMembers(members);
    load(userLists, 4);
    ReadUserLists(userLists);
    CheckSets(symbols);
    return m_data;
}

// Runs last because it needs the index entries of the exchanges, markets and user lists to tell
// whether a set is in use.
void BundleReader::CheckSets(const TsvFile& symbols) {
    if (!m_haveSymbols || !m_haveExchanges) return;  // already reported as a whole file
    bool anySymbols = false;
    for (int set = 0; set < kMarketSetCount; ++set) {
        const SetIndex& index = m_index[set];
        // A set that no table mentions is fine. One with, say, an exchange but no symbol row is an
        // error, as is a bundle without symbol rows in either of its sets.
        const bool used = !index.exchangeLines.empty() || !index.groups.empty() || !index.listLines.empty();
        if (index.hasSymbolRows) {
            anySymbols = true;  // faulty rows among them have been reported
        } else if (used) {
            // Its exchanges, markets or lists could never be opened.
            Error(symbols, 0, "set " + std::string(MarketSetName(set)) + " has no symbols");
        }
    }
    if (!anySymbols) Error(symbols, 0, "the bundle holds no symbols (a set needs at least one)");
}

// Returns a negative value for an unknown set. Callers go on checking the row's other fields, so
// that one pass shows more of its faults, but must test the result before using it as an index
// into m_index or m_data.sets.
int BundleReader::ReadSet(const TsvFile& file, const TsvRow& row) {
    const int set = MarketSetFromName(row.fields[0]);
    if (set < 0) Error(file, row.line, "set " + Quoted(row.fields[0]) + " is not TW or CN");
    return set;
}

// The limit counts bytes, not characters: a text of ten three-byte characters has size 30. Passing
// std::string::npos means no limit.
bool BundleReader::CheckText(const TsvFile& file, int line, std::string_view what, std::string_view text, std::size_t maxBytes) {
    if (text.empty()) {
        Error(file, line, std::string(what) + " is empty");
        return false;
    }
    if (text.size() > maxBytes) {
        Error(file, line, std::string(what) + " " + Quoted(text) + " is longer than " + std::to_string(maxBytes) + " bytes");
        return false;
    }
    return true;
}

// Market ids and group ids share these rules because both are kept in the same index,
// SetIndex::groups. Only the first bad character is reported.
bool BundleReader::CheckGroupId(const TsvFile& file, int line, std::string_view what, std::string_view id) {
    if (!CheckText(file, line, what, id, kMaxGroupIdBytes)) return false;
    for (char c : id) {
        if (!IsAsciiAlnum(c) && c != '_' && c != '-') {
            Error(file, line, std::string(what) + " " + Quoted(id) + " may hold only ASCII letters, digits, '_' and '-'");
            return false;
        }
    }
    if (id == "G0") {
        Error(file, line, std::string(what) + " 'G0' is reserved for the user's own lists");
        return false;
    }
    return true;
}

// Commas and colons are kept out because CheckEntries splits a user list at commas and takes an
// entry with a colon for a subtitle; a code holding either could not be named in a list.
bool BundleReader::CheckCode(const TsvFile& file, int line, std::string_view code) {
    if (!CheckText(file, line, "code", code, kMaxCodeBytes)) return false;
    if (code.find(',') != std::string_view::npos) {
        Error(file, line, "code " + Quoted(code) + " contains a comma");
        return false;
    }
    if (code.find(':') != std::string_view::npos) {
        Error(file, line, "code " + Quoted(code) + " contains a colon");
        return false;
    }
    if (HasBlank(code)) {
        Error(file, line, "code " + Quoted(code) + " contains a blank");
        return false;
    }
    return true;
}

// Checks all fields of a row before deciding whether to go on, then enters the exchange in the
// index, and stores it in m_data only if nothing was wrong with it.
void BundleReader::ReadExchanges(const TsvFile& file) {
    for (const TsvRow& row : file.Rows()) {
        const int set = ReadSet(file, row);
        const std::string& idText = row.fields[1];
        const std::string& suffix = row.fields[2];
        const std::string& name = row.fields[3];
        const std::string& isDefault = row.fields[4];
        int id = 0;
        const bool idOk = ParseExchangeId(idText, id);
        if (!idOk) Error(file, row.line, "exchange id " + Quoted(idText) + " is not an integer from -32768 to 32767");
        bool suffixOk = CheckText(file, row.line, "suffix", suffix, kMaxExchangeSuffixBytes);
        if (suffixOk) {
            for (char c : suffix) {
                if (!IsAsciiAlnum(c)) {
                    Error(file, row.line, "suffix " + Quoted(suffix) + " may hold only ASCII letters and digits");
                    suffixOk = false;
                    break;
                }
            }
        }
        bool ok = CheckText(file, row.line, "name", name, std::string::npos);
        if (isDefault != "0" && isDefault != "1") {
            Error(file, row.line, "default " + Quoted(isDefault) + " is not 1 or 0");
            ok = false;
        }
        // Without a set and an id there is no key to index the row under.
        if (set < 0 || !idOk) continue;

        // The exchange is known from here on, so the symbols of an exchange
        // row that has a fault are not reported once more.
        SetIndex& index = m_index[set];
        if (auto it = index.exchangeLines.find(id); it != index.exchangeLines.end()) {
            Error(file, row.line, "exchange id " + idText + " is already defined on " + Line(it->second));
            continue;
        }
        index.exchangeLines.emplace(id, row.line);
        // An empty suffix marks an exchange whose suffix was faulty; ReadSymbols then skips the
        // suffix check for its codes. A good suffix is never empty, since CheckText turns that
        // down.
        index.exchangeSuffixes.emplace(id, suffixOk ? suffix : std::string());
        if (suffixOk) {
            // Suffixes are compared without regard to ASCII case, so "TW" and "tw" clash within a
            // set. The suffix is stored as written.
            if (auto [it, added] = index.suffixLines.emplace(FoldAscii(suffix), row.line); !added) {
                Error(file, row.line, "suffix " + Quoted(suffix) + " is already used on " + Line(it->second));
                ok = false;
            }
        }
        // The default is noted even when the row has a bad name or suffix, so that the set is not
        // also reported as having no default. defaultLine is 0 until one is found.
        if (isDefault == "1") {
            if (index.defaultLine != 0) {
                Error(
                    file, row.line,
                    "set " + std::string(MarketSetName(set)) + " already has its default exchange on " + Line(index.defaultLine));
                ok = false;
            } else {
                index.defaultLine = row.line;
            }
        }
        if (ok && suffixOk) {
            m_data.sets[set].exchanges.push_back({static_cast<std::int16_t>(id), suffix, name, isDefault == "1"});
        }
    }
    // This can only be judged once all rows are read. Sets without an indexed exchange are passed
    // over.
    for (int set = 0; set < kMarketSetCount; ++set) {
        if (!m_index[set].exchangeLines.empty() && m_index[set].defaultLine == 0) {
            Error(file, 0, "set " + std::string(MarketSetName(set)) + " has no default exchange (default 1)");
        }
    }
}

// Depends on ReadExchanges having filled exchangeSuffixes, and fills codeLines, against which
// members and user lists are checked.
void BundleReader::ReadSymbols(const TsvFile& file) {
    for (const TsvRow& row : file.Rows()) {
        const int set = ReadSet(file, row);
        const std::string& exchangeText = row.fields[1];
        const std::string& code = row.fields[2];
        const std::string& name = row.fields[3];
        int exchangeId = 0;
        bool ok = ParseExchangeId(exchangeText, exchangeId);
        if (!ok) Error(file, row.line, "exchange " + Quoted(exchangeText) + " is not an integer from -32768 to 32767");
        const bool codeOk = CheckCode(file, row.line, code);
        // CheckText stands before && so that it runs, and reports, even when ok is already false.
        ok = CheckText(file, row.line, "name", name, kMaxSymbolNameBytes) && ok;
        // Set before the row can be skipped: CheckSets must not call a set empty when its rows
        // were merely faulty.
        if (set >= 0) m_index[set].hasSymbolRows = true;
        if (set < 0 || !codeOk) continue;

        // A valid code is known from here on, whatever else is wrong with its row.
        SetIndex& index = m_index[set];
        const std::string setName(MarketSetName(set));
        // Codes are unique within a set, even across its exchanges. The first row keeps the code,
        // even if a later check finds a fault in that row.
        if (auto [it, added] = index.codeLines.emplace(code, row.line); !added) {
            Error(file, row.line, "code " + Quoted(code) + " is already defined on " + Line(it->second));
            continue;
        }
        if (ok && m_haveExchanges) {
            auto exchange = index.exchangeSuffixes.find(exchangeId);
            if (exchange == index.exchangeSuffixes.end()) {
                Error(file, row.line, "exchange " + exchangeText + " is not an exchange of set " + setName + " in exchanges.tsv");
                ok = false;
            } else if (const std::string& suffix = exchange->second; !suffix.empty()) {
                // A suffix holds only letters and digits, so the part after the last dot is the
                // one to compare. "A.B.TW" yields "TW" and passes for suffix "TW"; "AB.tw" fails,
                // as case counts here; ".TW" matches but has nothing before the dot.
                const std::size_t dot = code.rfind('.');
                if (dot == std::string::npos || std::string_view(code).substr(dot + 1) != suffix) {
                    Error(file, row.line,
                          "code " + Quoted(code) + " does not end in '." + suffix + "', the suffix of exchange " + exchangeText);
                    ok = false;
                } else if (dot == 0) {
                    Error(file, row.line, "code " + Quoted(code) + " has no symbol part before '." + suffix + "'");
                    ok = false;
                }
            }
        }
        // The cast loses nothing, since ok implies that ParseExchangeId has checked the range.
        if (ok) m_data.sets[set].symbols.push_back({static_cast<std::int16_t>(exchangeId), code, name});
    }
}

// A row with an empty group field defines a market; any other row defines a group in the market it
// names. The index records each one's position in m_data, which ReadMembers uses to reach the
// right group.
void BundleReader::ReadMarkets(const TsvFile& file) {
    for (const TsvRow& row : file.Rows()) {
        const int set = ReadSet(file, row);
        const std::string& marketId = row.fields[1];
        const std::string& groupId = row.fields[2];
        const std::string& name = row.fields[3];
        const bool isMarket = groupId.empty();
        const bool marketIdOk = CheckGroupId(file, row.line, "market id", marketId);
        const bool groupIdOk = isMarket || CheckGroupId(file, row.line, "group id", groupId);
        const bool nameOk = CheckText(file, row.line, "name", name, kMaxGroupNameBytes);
        // A group with a bad market id goes on, so that its own id can still be indexed. A bad
        // name does not stop a row either, as the id can still be referred to.
        if (set < 0 || !groupIdOk || (isMarket && !marketIdOk)) continue;

        SetIndex& index = m_index[set];
        const std::string& id = isMarket ? marketId : groupId;
        // Markets and groups share one set of ids, so a group may not have the id of a market in
        // the same set.
        if (auto it = index.groups.find(id); it != index.groups.end()) {
            Error(file, row.line, "id " + Quoted(id) + " is already defined on " + Line(it->second.line));
            continue;
        }
        auto& markets = m_data.sets[set].markets;
        if (isMarket) {
            // markets.size() is taken before the push_back and is therefore the position the new
            // market gets; swapping the two lines would make it one too high. Groups below follow
            // the same order.
            index.groups.emplace(id, GroupPlace{row.line, true, false, markets.size(), 0});
            markets.push_back({marketId, name, {}});
            continue;
        }
        // A group whose market is faulty is still defined (its row has been
        // reported), so that its members are not reported once more.
        const GroupPlace orphan{row.line, false, true, 0, 0};
        if (!marketIdOk) {
            index.groups.emplace(id, orphan);
            continue;
        }
        // Only rows already read are in the index, so a market must stand above its groups.
        auto market = index.groups.find(marketId);
        if (market == index.groups.end()) {
            Error(file, row.line, "market " + Quoted(marketId) + " is not defined above this line");
            index.groups.emplace(id, orphan);
            continue;
        }
        if (!market->second.isMarket) {
            Error(file, row.line, Quoted(marketId) + " is a group, not a market (" + Line(market->second.line) + ")");
            index.groups.emplace(id, orphan);
            continue;
        }
        auto& groups = markets[market->second.market].groups;
        index.groups.emplace(id, GroupPlace{row.line, false, false, market->second.market, groups.size()});
        groups.push_back({groupId, nameOk ? name : std::string(), {}});
    }
}

// Checks the length of the texts only; the lookups below turn down ids and codes with other
// faults, as those never entered the index.
void BundleReader::ReadMembers(const TsvFile& file) {
    for (const TsvRow& row : file.Rows()) {
        const int set = ReadSet(file, row);
        const std::string& groupId = row.fields[1];
        const std::string& code = row.fields[2];
        bool ok = set >= 0;
        ok = CheckText(file, row.line, "group", groupId, kMaxGroupIdBytes) && ok;
        ok = CheckText(file, row.line, "code", code, kMaxCodeBytes) && ok;
        // With either table missing, the lookups would report member after member as unknown.
        if (!ok || !m_haveMarkets || !m_haveSymbols) continue;

        SetIndex& index = m_index[set];
        const std::string setName(MarketSetName(set));
        auto group = index.groups.find(groupId);
        if (group == index.groups.end()) {
            Error(file, row.line, "group " + Quoted(groupId) + " is not a group of set " + setName + " in markets.tsv");
            continue;
        }
        if (group->second.isMarket) {
            Error(file, row.line, Quoted(groupId) + " is a market; members belong to its groups");
            continue;
        }
        if (!index.codeLines.contains(code)) {
            Error(file, row.line, "code " + Quoted(code) + " is not a code of set " + setName + " in symbols.tsv");
            continue;
        }
        // The tab keeps the two parts of the key apart: group "A" with code "BC" and group "AB"
        // with code "C" would otherwise share a key. An id found in the index cannot hold a tab.
        if (auto [it, added] = index.memberLines.emplace(groupId + "\t" + code, row.line); !added) {
            Error(file, row.line,
                  "code " + Quoted(code) + " is already a member of group " + Quoted(groupId) + " on " + Line(it->second));
            continue;
        }
        // Comes after the duplicate check, so repeated members of such a group are still reported.
        // Its positions are placeholders of 0 and must not be used to reach a group.
        if (group->second.isOrphan) continue;  // its group's row was faulty
        m_data.sets[set].markets[group->second.market].groups[group->second.group].memberCodes.push_back(code);
    }
}

// set must be a valid index. Entries are only checked here, not split for storage, and a code that
// occurs twice in a list is accepted.
bool BundleReader::CheckEntries(const TsvFile& file, int line, int set, std::string_view entries) {
    if (entries.empty()) return true;  // a list without entries
    const std::string setName(MarketSetName(set));
    bool ok = true;
    int number = 0;
    // The <= gives a trailing comma its empty last entry: for "A," the second round starts at pos
    // 2, the size, and reports entry 2 as empty. After the last entry pos becomes size + 1, which
    // ends the loop.
    for (std::size_t pos = 0; pos <= entries.size();) {
        std::size_t comma = entries.find(',', pos);
        if (comma == std::string_view::npos) comma = entries.size();
        const std::string_view entry = entries.substr(pos, comma - pos);
        pos = comma + 1;
        ++number;
        const std::string which = "entry " + std::to_string(number);
        if (entry.empty()) {
            Error(file, line, which + " is empty (entries are joined by single commas)");
            ok = false;
            continue;
        }
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos) {
            if (m_haveSymbols && !m_index[set].codeLines.contains(std::string(entry))) {
                Error(file, line,
                      which + " " + Quoted(entry) + " is not a code of set " + setName +
                          " in symbols.tsv (a subtitle ends in ':')");
                ok = false;
            }
            continue;
        }
        const std::string_view caption = entry.substr(0, colon);
        // colon is the first one in the entry, so demanding that it be the last character also
        // rules out a second. "Tech:" passes; "Tech:x", "Tech::" and ":" do not.
        if (colon != entry.size() - 1 || caption.empty()) {
            Error(file, line, which + " " + Quoted(entry) + " is not a subtitle: a caption without ':' followed by one ':'");
            ok = false;
        } else if (caption.size() > kMaxCaptionBytes) {
            Error(file, line,
                  which + " " + Quoted(entry) + ": the caption is longer than " + std::to_string(kMaxCaptionBytes) + " bytes");
            ok = false;
        }
    }
    return ok;
}

// Runs after ReadSymbols, as the entries are looked up among the codes of the list's set.
void BundleReader::ReadUserLists(const TsvFile& file) {
    for (const TsvRow& row : file.Rows()) {
        const int set = ReadSet(file, row);
        const std::string& id = row.fields[1];
        const std::string& name = row.fields[2];
        const std::string& entries = row.fields[3];
        bool ok = set >= 0;
        if (!CheckText(file, row.line, "list id", id, kMaxListIdBytes)) {
            ok = false;
        } else if (HasBlank(id)) {
            Error(file, row.line, "list id " + Quoted(id) + " contains a blank");
            ok = false;
        }
        ok = CheckText(file, row.line, "name", name, kMaxListNameBytes) && ok;
        // CheckEntries indexes m_index by set, so it must not be called for an unknown one.
        if (set >= 0) ok = CheckEntries(file, row.line, set, entries) && ok;
        if (!ok) continue;

        SetIndex& index = m_index[set];
        // Only a row without faults gets this far and claims its id. Of two such rows with the
        // same id, the first is kept.
        if (auto [it, added] = index.listLines.emplace(id, row.line); !added) {
            Error(file, row.line, "list id " + Quoted(id) + " is already defined on " + Line(it->second));
            continue;
        }
        // The entries are stored as the one comma-joined text that was read.
        m_data.sets[set].userLists.push_back({id, name, entries});
    }
}

}  // namespace terminal
