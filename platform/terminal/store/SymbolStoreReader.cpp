// Reading the symbol database: one read-only connection, one read
// transaction, each query prepared once and run per set. Every value read
// goes into the set's digest, which must equal the one the import stored.
#include <algorithm>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "ContentDigest.h"
#include "Utf8.h"
#include "sqlite/Statement.h"
#include "store/DatabaseFolder.h"
#include "store/MemberPositions.h"
#include "store/StorePolicy.h"
#include "store/SymbolSchema.h"
#include "store/SymbolStoreDigest.h"
#include "terminal/SymbolStore.h"

namespace terminal {

namespace {

// Holds the prepared queries for one connection and reads one set per call of Read, so the same
// reader can serve several sets in turn. Each value read for a set is added to m_digest, even when
// its row is then left out of the result. The digest depends on order, so the paths with and
// without a catalog must add the same values in the same sequence; a change to one needs the same
// change in the other.
class StoreReader {
public:
    StoreReader(sqlite::Database& db, long long version)
        : m_memberRows(version == kMemberRowsSchemaVersion),
          m_stored(db, "SELECT digest, symbol_count FROM set_digests WHERE market_set = ?1"),
          m_exchanges(db, "SELECT id, suffix, name, is_default FROM exchanges WHERE market_set = ?1 ORDER BY position"),
          m_symbols(db, "SELECT exchange_id, code, name FROM symbols WHERE market_set = ?1 ORDER BY position"),
          m_markets(db, "SELECT id, name FROM market_groups WHERE market_set = ?1 AND market_id IS NULL ORDER BY position"),
          m_groups(db,
                   "SELECT market_id, id, name FROM market_groups WHERE market_set = ?1 AND market_id IS NOT NULL "
                   "ORDER BY market_id, position"),
          m_members(db, m_memberRows
                            ? "SELECT group_id, code FROM group_members WHERE market_set = ?1 ORDER BY group_id, position"
                            : "SELECT group_id, symbols FROM group_members WHERE market_set = ?1 ORDER BY group_id"),
          m_lists(db, "SELECT id, name, entries FROM user_lists WHERE market_set = ?1 ORDER BY position") {}

    // Reads the rows of a set into out, its symbols into catalog when one is
    // given (else into out.symbols), and returns the digest of what was read.
    StoredSetDigest Read(int set, MarketSetData& out, SymbolCatalog* catalog) {
        // Rows and digest start afresh, so nothing of a set read earlier by the same reader leaks
        // into this one.
        out = MarketSetData();
        m_digest = ContentDigest();
        const std::string_view name = MarketSetName(set);
        for (sqlite::Statement* statement : {&m_exchanges, &m_symbols, &m_markets, &m_groups, &m_members, &m_lists}) {
            // SQLite refuses to bind to a statement that is still in the middle of a run, so Reset
            // comes before Bind.
            statement->Reset();
            statement->Bind(1, name);
        }
        ReadExchanges(out);
        // Symbols come before groups: both ways of reading groups turn members into symbols that
        // must already be loaded.
        const long long symbols = catalog ? ReadSymbols(*catalog) : ReadSymbols(out);
        if (catalog) {
            ReadGroups(*catalog);
        } else {
            ReadGroups(out);
        }
        while (m_lists.Step()) {
            // Braced initializers are evaluated from left to right, so the digest takes id, name
            // and entries in column order. The same calls as ordinary function arguments would
            // have no fixed order.
            out.userLists.push_back({Text(m_lists, 0), Text(m_lists, 1), Text(m_lists, 2)});
        }
        return {m_digest.Value(), symbols};
    }

    // What the import stored for the set; false when it stored nothing.
    bool Stored(int set, StoredSetDigest& stored) {
        // Leaves m_digest alone and uses a statement of its own, so it does not disturb a set's
        // reading.
        m_stored.Reset();
        m_stored.Bind(1, MarketSetName(set));
        if (!m_stored.Step()) return false;
        // SQLite integers are signed, so a digest with its top bit set is stored as a negative
        // number; the cast restores it. A stored -1 becomes 18446744073709551615.
        stored = {static_cast<std::uint64_t>(m_stored.Int(0)), m_stored.Int(1)};
        return true;
    }

private:
    // Returns a copy, which stays valid when the statement moves on to its next row.
    std::string Text(const sqlite::Statement& statement, int column) {
        const std::string_view text = statement.Text(column);
        m_digest.Add(text);
        return std::string(text);
    }
    // Returns a view without copying, so the caller must be done with it before the statement
    // steps again.
    std::string_view Blob(const sqlite::Statement& statement, int column) {
        const std::string_view bytes = statement.Blob(column);
        m_digest.Add(bytes);
        return bytes;
    }
    long long Int(const sqlite::Statement& statement, int column) {
        const long long value = statement.Int(column);
        m_digest.Add(value);
        return value;
    }
    static std::int16_t ExchangeId(long long id) {
        // Without this check the cast would wrap: 40000 would silently become exchange -25536.
        if (id < -32768 || id > 32767) throw sqlite::Error("exchange id " + std::to_string(id) + " is out of range");
        return static_cast<std::int16_t>(id);
    }

    void ReadExchanges(MarketSetData& out) {
        while (m_exchanges.Step()) {
            const std::int16_t id = ExchangeId(Int(m_exchanges, 0));
            std::string suffix = Text(m_exchanges, 1);
            std::string name = Text(m_exchanges, 2);
            // The digest takes the stored integer itself, while the row keeps only whether it is
            // non-zero.
            out.exchanges.push_back({id, std::move(suffix), std::move(name), Int(m_exchanges, 3) != 0});
        }
    }

    long long ReadSymbols(MarketSetData& out) {
        while (m_symbols.Step()) {
            const std::int16_t exchange = ExchangeId(Int(m_symbols, 0));
            std::string code = Text(m_symbols, 1);
            out.symbols.push_back({exchange, std::move(code), Text(m_symbols, 2)});
        }
        return static_cast<long long>(out.symbols.size());
    }

    // Straight into the catalog's records: the bulk of a start-up.
    long long ReadSymbols(SymbolCatalog& catalog) {
        long long count = 0;
        while (m_symbols.Step()) {
            const std::int16_t exchange = ExchangeId(m_symbols.Int(0));
            // Both views are used up before the next Step, which saves two strings per symbol.
            const std::string_view code = m_symbols.Text(1);
            const std::string_view name = m_symbols.Text(2);
            // Widened back to long long so that the same Add is chosen as in Int; the digest then
            // equals that of the other ReadSymbols.
            m_digest.Add(static_cast<long long>(exchange));
            m_digest.Add(code);
            m_digest.Add(name);
            catalog.AppendSymbol(exchange, code, name);
            ++count;
        }
        // Indexed once after the last symbol, before ReadMemberRows looks codes up.
        catalog.IndexSymbols();
        return count;
    }

    void ReadGroups(MarketSetData& out) {
        std::unordered_map<std::string, std::size_t> markets;  // market id -> index
        while (m_markets.Step()) {
            std::string id = Text(m_markets, 0);
            // The map copies the id here, before the next statement moves it away.
            markets.emplace(id, out.markets.size());
            out.markets.push_back({std::move(id), Text(m_markets, 1), {}});
        }
        std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> groups;  // id -> market, group
        while (m_groups.Step()) {
            const std::string marketId = Text(m_groups, 0);
            std::string id = Text(m_groups, 1);
            std::string name = Text(m_groups, 2);
            auto market = markets.find(marketId);
            // Only rows without a market_id were collected as markets, so a group placed under
            // another group ends up here too.
            if (market == markets.end()) {
                throw sqlite::Error("group '" + id + "' belongs to '" + marketId + "', which is not a market");
            }
            auto& list = out.markets[market->second].groups;
            // Indexes are kept instead of pointers, because the group lists still grow and may
            // move their elements.
            groups.emplace(id, std::make_pair(market->second, list.size()));
            list.push_back({std::move(id), std::move(name), {}});
        }
        // Members of anything but a group cannot be shown and are left out,
        // as are positions that are no symbol of the set.
        while (m_members.Step()) {
            const std::string groupId = Text(m_members, 0);
            auto group = groups.find(groupId);
            // Null marks a member row whose group is unknown. Its values are still read below,
            // since the digest covers them as well.
            std::vector<std::string>* codes =
                group == groups.end() ? nullptr : &out.markets[group->second.first].groups[group->second.second].memberCodes;
            if (m_memberRows) {
                std::string code = Text(m_members, 1);
                if (codes) codes->push_back(std::move(code));
                continue;
            }
            const std::string_view positions = Blob(m_members, 1);
            if (!codes) continue;
            for (std::size_t k = 0; k < MemberPositionCount(positions); ++k) {
                const std::uint32_t position = MemberPositionAt(positions, k);
                // With 3 symbols, positions 0 to 2 become codes and position 3 is skipped.
                if (position < out.symbols.size()) codes->push_back(out.symbols[position].code);
            }
        }
    }

    // Straight into the catalog, members as symbol indexes: no code is
    // copied. The member rows come ordered by group, so the group is looked
    // up once per group, not once per member.
    void ReadGroups(SymbolCatalog& catalog) {
        // Collects a market with its groups until the members are in, because AddMarket takes the
        // finished groups.
        struct Market {
            GroupRecord record;
            std::vector<GroupRecord> groups;
        };
        std::vector<Market> markets;
        std::unordered_map<std::string, std::size_t> marketIndex;
        while (m_markets.Step()) {
            std::string id = Text(m_markets, 0);
            marketIndex.emplace(id, markets.size());
            markets.push_back({{std::move(id), Text(m_markets, 1), {}, {}}, {}});
        }
        std::unordered_map<std::string, GroupRecord*> groups;
        while (m_groups.Step()) {
            const std::string marketId = Text(m_groups, 0);
            std::string id = Text(m_groups, 1);
            std::string name = Text(m_groups, 2);
            auto market = marketIndex.find(marketId);
            if (market == marketIndex.end()) {
                throw sqlite::Error("group '" + id + "' belongs to '" + marketId + "', which is not a market");
            }
            markets[market->second].groups.push_back({std::move(id), std::move(name), {}, {}});
        }
        // Pointers are taken only now that no market or group will be added; an earlier push_back
        // could have moved the records and left them dangling.
        for (Market& market : markets) {
            for (GroupRecord& group : market.groups) groups.emplace(group.id, &group);
        }
        if (m_memberRows) {
            ReadMemberRows(catalog, groups);
        } else {
            ReadMemberPositions(catalog, groups);
        }
        // Comes last, since moving the groups away ends the use of the pointers in the map. The
        // markets go in by position, as the query returned them.
        for (Market& market : markets) catalog.AddMarket(std::move(market.record), std::move(market.groups));
    }

    // Members of anything but a group cannot be shown and are left out.
    // The codes are gathered a batch at a time and looked up together,
    // which lets the catalog fetch ahead.
    void ReadMemberRows(SymbolCatalog& catalog, const std::unordered_map<std::string, GroupRecord*>& groups) {
        constexpr std::size_t kBatch = 4096;
        std::string codeText;                                       // the batch's codes, one after another
        // End offsets are stored because codeText may reallocate while it grows, which would break
        // views into it.
        std::vector<std::pair<GroupRecord*, std::size_t>> members;  // group, end of its code in codeText
        std::vector<std::string_view> codes;
        const auto resolve = [&] {
            codes.clear();
            // Each code begins where the one before it ends. Codes "AB" and "CDE" make codeText
            // "ABCDE" with ends 2 and 5, so the views are characters 0 to 1 and 2 to 4.
            for (std::size_t i = 0, begin = 0; i < members.size(); begin = members[i++].second) {
                codes.push_back(std::string_view(codeText).substr(begin, members[i].second - begin));
            }
            const std::vector<long> symbols = catalog.FindCodeIndexes(codes);
            for (std::size_t i = 0; i < members.size(); ++i) {
                // The result at i belongs to the code at i; a negative one means the set has no
                // such symbol, and the member is left out.
                if (symbols[i] >= 0) members[i].first->members.push_back(static_cast<std::uint32_t>(symbols[i]));
            }
            // The views in codes point into this text and are stale from here on; the next resolve
            // clears them before use.
            codeText.clear();
            members.clear();
        };
        std::string lastId;
        GroupRecord* group = nullptr;
        bool first = true;
        while (m_members.Step()) {
            const std::string_view groupId = m_members.Text(0);
            const std::string_view code = m_members.Text(1);
            // Added before the group is looked up, so rows that are skipped still count in the
            // digest.
            m_digest.Add(groupId);
            m_digest.Add(code);
            // lastId starts empty, so without first a leading row with an empty group id would
            // pass as already looked up.
            if (first || groupId != lastId) {
                first = false;
                lastId.assign(groupId);
                auto found = groups.find(lastId);
                group = found == groups.end() ? nullptr : found->second;
            }
            if (!group) continue;
            codeText += code;
            members.emplace_back(group, codeText.size());
            // Bounds the memory held for codes. With 5000 members in known groups, 4096 are
            // resolved here and 904 after the loop.
            if (members.size() == kBatch) resolve();
        }
        // Resolves the last, partly filled batch; with no members left it does nothing.
        resolve();
    }

    // The members of each group as positions: nothing to look up. Members of
    // anything but a group, and positions that are no symbol of the set,
    // are left out.
    void ReadMemberPositions(SymbolCatalog& catalog, const std::unordered_map<std::string, GroupRecord*>& groups) {
        // Relies on the symbols having been read in position order, so that a stored position is
        // also the index in the catalog.
        const std::size_t symbols = catalog.Symbols().size();
        while (m_members.Step()) {
            const std::string_view groupId = m_members.Text(0);
            const std::string_view positions = m_members.Blob(1);
            // Group id, then the whole blob, as in the other ReadGroups; positions dropped below
            // are therefore part of the digest.
            m_digest.Add(groupId);
            m_digest.Add(positions);
            const auto found = groups.find(std::string(groupId));
            if (found == groups.end()) continue;
            std::vector<std::uint32_t>& members = found->second->members;
            // An upper bound, as positions outside the set are not added.
            members.reserve(members.size() + MemberPositionCount(positions));
            for (std::size_t k = 0; k < MemberPositionCount(positions); ++k) {
                const std::uint32_t position = MemberPositionAt(positions, k);
                if (position < symbols) members.push_back(position);
            }
        }
    }

    // Must stay declared before m_members: members are initialized in declaration order, and the
    // choice of that query reads this flag.
    bool m_memberRows;  // the members are rows of codes (version 2), not positions
    sqlite::Statement m_stored;
    sqlite::Statement m_exchanges;
    sqlite::Statement m_symbols;
    sqlite::Statement m_markets;
    sqlite::Statement m_groups;
    sqlite::Statement m_members;
    sqlite::Statement m_lists;
    ContentDigest m_digest;  // of the set being read
};

// The schema version of a symbol database the reader can read.
long long CheckIdentity(sqlite::Database& db) {
    // The application id is checked first, because user_version says nothing about the layout of
    // another program's file.
    if (db.PragmaInteger("application_id") != kSymbolDatabaseApplicationId) {
        throw sqlite::Error("not a symbol database (build one with 'sheetport data import')");
    }
    const long long version = db.PragmaInteger("user_version");
    if (version < kOldestReadSchemaVersion || version > kSymbolDatabaseSchemaVersion) {
        throw sqlite::Error("schema version " + std::to_string(version) + " is not supported (expected " +
                            std::to_string(kOldestReadSchemaVersion) + " to " + std::to_string(kSymbolDatabaseSchemaVersion) +
                            "; import the bundle again)");
    }
    return version;
}

// Reads a set and refuses it unless it is exactly what the import wrote.
void ReadVerified(StoreReader& reader, int set, MarketSetData& out, SymbolCatalog* catalog) {
    // The comparison comes after reading, so out and catalog are already filled when a mismatch
    // throws; callers must not use them then.
    const std::string name(MarketSetName(set));
    StoredSetDigest stored;
    if (!reader.Stored(set, stored)) {
        throw sqlite::Error("the digest of set " + name + " is missing: the file was changed outside 'sheetport data import'");
    }
    // The stored count sizes the catalog, within reason: a damaged count is
    // found by the comparison below, not by a huge allocation.
    constexpr long long kMostReserved = 1 << 22;
    if (catalog && stored.symbols > 0) {
        // A stored count of 10000000 reserves 4194304 places. The test for more than 0 keeps a
        // negative count from turning into a huge size.
        catalog->ReserveSymbols(static_cast<std::size_t>(std::min(stored.symbols, kMostReserved)));
    }
    const StoredSetDigest read = reader.Read(set, out, catalog);
    if (read.digest != stored.digest || read.symbols != stored.symbols) {
        throw sqlite::Error("set " + name +
                            " does not match its digest: the file was changed or damaged outside 'sheetport data "
                            "import' (run 'sheetport data check', or import the bundle again)");
    }
}

// Runs read with a reader inside one transaction, so all its queries see the same state of the
// file even if another program writes meanwhile. A sqlite::Error from opening, checking or reading
// becomes false with the path and reason in error; other exceptions, such as std::bad_alloc, pass
// through to the caller.
template <class ReadFn>
bool ReadDatabase(const std::filesystem::path& database, std::string& error, ReadFn read) {
    if (!SymbolDatabaseFileIsThere(database, error)) return false;
    try {
        sqlite::Database db(database, sqlite::Mode::ReadOnly, kStorePolicy);
        db.Exec("BEGIN");
        const long long version = CheckIdentity(db);
        {
            // The inner block destroys the reader and its statements before COMMIT.
            StoreReader reader(db, version);
            read(reader);
        }
        db.Exec("COMMIT");
        return true;
    } catch (const sqlite::Error& e) {
        // The message can quote ids taken from the file, so it goes through Printable first.
        error = database.string() + ": " + Printable(e.what());
    }
    return false;
}

}  // namespace

// Always reads members as positions, so db must have the current layout; with version 2 tables the
// members query cannot be prepared. Passing no catalog gives the same digest as a start-up that
// fills one, which is what lets ReadVerified compare the two. The rows themselves are dropped.
StoredSetDigest DigestStoredSet(sqlite::Database& db, int set) {
    StoreReader reader(db, kSymbolDatabaseSchemaVersion);
    MarketSetData rows;
    return reader.Read(set, rows, nullptr);
}

std::filesystem::path SymbolDatabasePath(const std::filesystem::path& folder) { return folder / "symbols.db"; }

bool ReadMarketSet(const std::filesystem::path& database, int set, MarketSetData& out, std::string& error) {
    // Reads into a local and moves it out at the end, so out keeps its old content on any failure.
    MarketSetData data;
    if (set < 0 || set >= kMarketSetCount) {
        error = "market set " + std::to_string(set) + " does not exist";
        return false;
    }
    if (!ReadDatabase(database, error, [&](StoreReader& reader) { ReadVerified(reader, set, data, nullptr); })) {
        return false;
    }
    out = std::move(data);
    return true;
}

// Fills rest and symbols directly, without a local copy to protect them. After false they may hold
// part of a set or unverified rows, so the caller has to discard both, as LoadSymbolCatalog does.
// Markets and groups go into symbols, leaving rest with exchanges and user lists.
bool ReadMarketSet(const std::filesystem::path& database, int set, MarketSetData& rest, SymbolCatalog& symbols,
                   std::string& error) {
    if (set < 0 || set >= kMarketSetCount) {
        error = "market set " + std::to_string(set) + " does not exist";
        return false;
    }
    return ReadDatabase(database, error, [&](StoreReader& reader) { ReadVerified(reader, set, rest, &symbols); });
}

bool ReadSymbolData(const std::filesystem::path& database, SymbolData& out, std::string& error) {
    SymbolData data;
    const bool ok = ReadDatabase(database, error, [&](StoreReader& reader) {
        // All sets are read in the same transaction and so belong together. The first set that
        // fails ends the loop by its exception, and out is then left untouched.
        for (int set = 0; set < kMarketSetCount; ++set) ReadVerified(reader, set, data.sets[set], nullptr);
    });
    if (ok) out = std::move(data);
    return ok;
}

}  // namespace terminal
