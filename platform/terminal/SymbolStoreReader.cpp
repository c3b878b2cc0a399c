// Reading the symbol database: one read-only connection, one read
// transaction, each query prepared once and run per set.
#include <system_error>
#include <unordered_map>
#include <utility>

#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "SymbolSchema.h"
#include "terminal/SymbolStore.h"

namespace terminal {

namespace {

// Holds the six prepared queries of one connection, so that reading several sets reuses them. Each
// takes the set's name as its single parameter, and the ORDER BY clauses carry the stored
// positions into the order of the output vectors. The connection must outlive it.
class StoreReader {
public:
    explicit StoreReader(SqliteDatabase& db)
        : m_exchanges(db, "SELECT id, suffix, name, is_default FROM exchanges WHERE market_set = ?1 ORDER BY position"),
          m_symbols(db, "SELECT exchange_id, code, name FROM symbols WHERE market_set = ?1 ORDER BY position"),
          m_markets(db,
                    "SELECT id, name FROM market_groups WHERE market_set = ?1 AND market_id IS NULL ORDER BY position"),
          m_groups(db,
                   "SELECT market_id, id, name FROM market_groups WHERE market_set = ?1 AND market_id IS NOT NULL "
                   "ORDER BY market_id, position"),
          m_members(db, "SELECT group_id, code FROM group_members WHERE market_set = ?1 ORDER BY group_id, position"),
          m_lists(db, "SELECT id, name, entries FROM user_lists WHERE market_set = ?1 ORDER BY position") {}

    void Read(int set, MarketSetData& out) {
        out = MarketSetData();
        const std::string_view name = MarketSetName(set);
        // Every query is rewound and bound before any is stepped, so a reader that has served one
        // set can serve the next.
        for (SqliteStatement* statement : {&m_exchanges, &m_symbols, &m_markets, &m_groups, &m_members, &m_lists}) {
            statement->Reset();
            statement->Bind(1, name);
        }
        ReadExchanges(out);
        while (m_symbols.Step()) {
            out.symbols.push_back({ExchangeId(m_symbols.Int(0)), std::string(m_symbols.Text(1)),
                                   std::string(m_symbols.Text(2))});
        }
        // Exchanges, symbols, groups and lists fill separate vectors; only within ReadGroups does
        // the order of the queries matter.
        ReadGroups(out);
        while (m_lists.Step()) {
            out.userLists.push_back(
                {std::string(m_lists.Text(0)), std::string(m_lists.Text(1)), std::string(m_lists.Text(2))});
        }
    }

private:
    static std::int16_t ExchangeId(long long id) {
        // The range is that of int16_t; without the check 32768 would turn into -32768 and name
        // another exchange.
        if (id < -32768 || id > 32767) throw SqliteError("exchange id " + std::to_string(id) + " is out of range");
        return static_cast<std::int16_t>(id);
    }

    void ReadExchanges(MarketSetData& out) {
        while (m_exchanges.Step()) {
            out.exchanges.push_back({ExchangeId(m_exchanges.Int(0)), std::string(m_exchanges.Text(1)),
                                     std::string(m_exchanges.Text(2)), m_exchanges.Int(3) != 0});
        }
    }

    // Builds the tree from the top down: markets, then their groups, then the groups' members. The
    // two maps hold positions rather than pointers, since the vectors they lead into may
    // reallocate while they grow.
    void ReadGroups(MarketSetData& out) {
        std::unordered_map<std::string, std::size_t> markets;  // market id -> index
        while (m_markets.Step()) {
            markets.emplace(m_markets.Text(0), out.markets.size());
            out.markets.push_back({std::string(m_markets.Text(0)), std::string(m_markets.Text(1)), {}});
        }
        std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> groups;  // id -> market, group
        while (m_groups.Step()) {
            const std::string marketId(m_groups.Text(0));
            auto market = markets.find(marketId);
            // Only rows without a market_id are in the map, so a group placed under another group
            // is refused too, and the whole read fails.
            if (market == markets.end()) {
                throw SqliteError("group '" + std::string(m_groups.Text(1)) + "' belongs to '" + marketId +
                                  "', which is not a market");
            }
            auto& list = out.markets[market->second].groups;
            // The list's size before the push is the index the new group will have. The third
            // group of the first market is recorded as (0, 2).
            groups.emplace(m_groups.Text(1), std::make_pair(market->second, list.size()));
            list.push_back({std::string(m_groups.Text(1)), std::string(m_groups.Text(2)), {}});
        }
        // Members of anything but a group cannot be shown and are left out.
        while (m_members.Step()) {
            auto group = groups.find(std::string(m_members.Text(0)));
            if (group == groups.end()) continue;
            out.markets[group->second.first].groups[group->second.second].memberCodes.emplace_back(
                m_members.Text(1));
        }
    }

    SqliteStatement m_exchanges;
    SqliteStatement m_symbols;
    SqliteStatement m_markets;
    SqliteStatement m_groups;
    SqliteStatement m_members;
    SqliteStatement m_lists;
};

// Checks the application id before the version, since a version number says nothing about a file
// of another kind.
void CheckIdentity(SqliteDatabase& db) {
    if (db.PragmaInteger("application_id") != kSymbolDatabaseApplicationId) {
        throw SqliteError("not a symbol database (build one with 'sheetport data import')");
    }
    const long long version = db.PragmaInteger("user_version");
    if (version != kSymbolDatabaseSchemaVersion) {
        throw SqliteError("schema version " + std::to_string(version) + " is not supported (expected " +
                          std::to_string(kSymbolDatabaseSchemaVersion) + ")");
    }
}

// Runs read inside one transaction on a fresh read-only connection and turns the exceptions caught
// below into an error text prefixed with the path. A false result always comes with error set.
template <class ReadFn>
bool ReadDatabase(const std::filesystem::path& database, std::string& error, ReadFn read) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(database, ec)) {
        error = database.string() + ": no symbol database here";
        return false;
    }
    try {
        SqliteDatabase db(database, SqliteDatabase::Mode::ReadOnly);
        // From the first read on, the transaction keeps one state of the database, so the identity
        // check and all queries agree even if another program writes meanwhile.
        db.Exec("BEGIN");
        CheckIdentity(db);
        {
            // The inner block finalizes the reader's statements before COMMIT. If read throws,
            // unwinding also destroys the reader before the connection it uses, and closing that
            // ends the transaction.
            StoreReader reader(db);
            read(reader);
        }
        db.Exec("COMMIT");
        return true;
    } catch (const SqliteError& e) {
        error = database.string() + ": " + e.what();
    } catch (const std::bad_alloc&) {
        error = database.string() + ": out of memory";
    }
    return false;
}

}  // namespace

std::filesystem::path SymbolDatabasePath(const std::filesystem::path& folder) { return folder / "symbols.db"; }

// Rows are gathered in a local and moved to out only on success, so a failed read leaves the
// caller's data untouched.
bool ReadMarketSet(const std::filesystem::path& database, int set, MarketSetData& out, std::string& error) {
    MarketSetData data;
    // Valid sets run from 0 to kMarketSetCount - 1; others are refused before the file is opened.
    if (set < 0 || set >= kMarketSetCount) {
        error = "market set " + std::to_string(set) + " does not exist";
        return false;
    }
    if (!ReadDatabase(database, error, [&](StoreReader& reader) { reader.Read(set, data); })) return false;
    out = std::move(data);
    return true;
}

bool ReadSymbolData(const std::filesystem::path& database, SymbolData& out, std::string& error) {
    SymbolData data;
    const bool ok = ReadDatabase(database, error, [&](StoreReader& reader) {
        // All sets are read by one reader in one transaction, so they belong to the same state of
        // the database. A failure in any set fails the whole call.
        for (int set = 0; set < kMarketSetCount; ++set) reader.Read(set, data.sets[set]);
    });
    if (ok) out = std::move(data);
    return ok;
}

}  // namespace terminal
