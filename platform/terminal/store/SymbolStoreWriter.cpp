// Writing the symbol database as a whole new file. The new file is built
// beside the target (so the final rename stays within one file system),
// flushed to disk, renamed over the target and the folder flushed, so that
// readers see either the old database or the complete new one.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "sqlite/Statement.h"
#include "store/DatabaseFolder.h"
#include "store/MemberPositions.h"
#include "store/StorePolicy.h"
#include "store/SymbolSchema.h"
#include "store/SymbolStoreDigest.h"
#include "terminal/SymbolStore.h"

namespace terminal {

namespace {

// A temporary file that is removed again unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) { m_fd = CreateImportTemporary(target, m_path); }
    ~TemporaryFile() {
        if (!m_path.empty()) {
            std::error_code ec;
            std::filesystem::remove(m_path, ec);
        }
        if (m_fd >= 0) close(m_fd);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    void Sync() {
        if (fsync(m_fd) != 0) throw sqlite::Error(std::string("cannot flush the new file: ") + std::strerror(errno));
    }

    void Rename(const std::filesystem::path& target) {
        if (std::rename(m_path.c_str(), target.c_str()) != 0) {
            throw sqlite::Error(std::string("cannot replace the database: ") + std::strerror(errno));
        }
        m_path.clear();
        const int dir = open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
    }

private:
    std::filesystem::path m_path;  // cleared once renamed
    int m_fd = -1;                 // kept open (and locked) to flush the file SQLite wrote
};

// The database about to be replaced, held under an exclusive lock until the
// new file is in place: an unfinished write another program left behind is
// rolled back or its write-ahead log played in first, a program that holds
// the file locked is waited for (as readers wait) and the import refused
// when it keeps it, and whatever journal is left beside the file is set
// aside, so that nothing of the old file is ever played into the new one.
class ReplacedDatabase {
public:
    ReplacedDatabase(const std::filesystem::path& target, std::vector<std::string>& notes) {
        SetAsideForeignSidecars(target, notes);
        std::error_code ec;
        if (std::filesystem::symlink_status(target, ec).type() == std::filesystem::file_type::regular) {
            try {
                m_db.emplace(target, sqlite::Mode::ReadWrite, kStorePolicy);
                m_db->PragmaInteger("schema_version");  // the first read recovers a journal or log
                sqlite::Statement mode(*m_db, "PRAGMA journal_mode = DELETE");
                // A log still in use by another connection is not given up.
                if (!mode.Step() || mode.Text(0) != "delete") throw sqlite::Error("in use", SQLITE_BUSY);
                mode.Reset();
                m_db->Exec("BEGIN EXCLUSIVE");
                m_db->PragmaInteger("schema_version");
            } catch (const sqlite::Error& e) {
                if (e.Locked()) {
                    throw sqlite::Error("another program holds the database locked (waited " +
                                        std::to_string(kStorePolicy.busyTimeoutMs / 1000) +
                                        " s); nothing was replaced, try again when it has finished");
                }
                if (!e.Unreadable()) throw;
                m_db.reset();  // a damaged old file is replaced as it is
            }
        }
        for (const std::filesystem::path& sidecar : DatabaseSidecars(target)) {
            if (std::filesystem::symlink_status(sidecar, ec).type() != std::filesystem::file_type::not_found) {
                SetAsideSidecar(sidecar, notes);
            }
        }
    }
    ~ReplacedDatabase() {
        if (!m_db) return;
        try {
            m_db->Exec("ROLLBACK");
        } catch (const sqlite::Error&) {
        }
    }
    ReplacedDatabase(const ReplacedDatabase&) = delete;
    ReplacedDatabase& operator=(const ReplacedDatabase&) = delete;

private:
    std::optional<sqlite::Database> m_db;  // the old file, locked; none when there was none or it was unreadable
};

// The positions of a group's members among the set's symbols. A member
// that is no symbol of the set, or is listed twice, is refused, as the
// schema's keys refused it when members were rows.
std::vector<std::uint32_t> MemberPositionsOf(const GroupRow& group,
                                             const std::unordered_map<std::string_view, std::uint32_t>& positions) {
    std::vector<std::uint32_t> members;
    members.reserve(group.memberCodes.size());
    std::unordered_set<std::uint32_t> seen;
    for (const std::string& code : group.memberCodes) {
        const auto found = positions.find(code);
        if (found == positions.end()) {
            throw sqlite::Error("group " + group.id + ": member " + code + " is not a symbol of its set");
        }
        if (!seen.insert(found->second).second)
            throw sqlite::Error("group " + group.id + ": member " + code + " is listed twice");
        members.push_back(found->second);
    }
    return members;
}

void WriteSet(sqlite::Database& db, int set, const MarketSetData& rows) {
    const std::string_view name = MarketSetName(set);
    sqlite::Statement exchange(db,
                               "INSERT INTO exchanges (market_set, position, id, suffix, name, is_default) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    sqlite::Statement symbol(db,
                             "INSERT INTO symbols (market_set, position, exchange_id, code, name) "
                             "VALUES (?1, ?2, ?3, ?4, ?5)");
    sqlite::Statement group(db,
                            "INSERT INTO market_groups (market_set, id, market_id, position, name) "
                            "VALUES (?1, ?2, ?3, ?4, ?5)");
    sqlite::Statement member(db, "INSERT INTO group_members (market_set, group_id, symbols) VALUES (?1, ?2, ?3)");
    sqlite::Statement list(db, "INSERT INTO user_lists (market_set, position, id, name, entries) VALUES (?1, ?2, ?3, ?4, ?5)");

    for (std::size_t i = 0; i < rows.exchanges.size(); ++i) {
        const ExchangeRow& e = rows.exchanges[i];
        exchange.Bind(1, name);
        exchange.Bind(2, static_cast<long long>(i));
        exchange.Bind(3, static_cast<long long>(e.id));
        exchange.Bind(4, e.suffix);
        exchange.Bind(5, e.name);
        exchange.Bind(6, e.isDefault ? 1LL : 0LL);
        exchange.Run();
    }
    std::unordered_map<std::string_view, std::uint32_t> positions;  // code -> position among the set's symbols
    positions.reserve(rows.symbols.size());
    for (std::size_t i = 0; i < rows.symbols.size(); ++i) {
        const SymbolRow& s = rows.symbols[i];
        positions.emplace(s.code, static_cast<std::uint32_t>(i));
        symbol.Bind(1, name);
        symbol.Bind(2, static_cast<long long>(i));
        symbol.Bind(3, static_cast<long long>(s.exchangeId));
        symbol.Bind(4, s.code);
        symbol.Bind(5, s.name);
        symbol.Run();
    }
    for (std::size_t m = 0; m < rows.markets.size(); ++m) {
        const MarketRow& market = rows.markets[m];
        group.Bind(1, name);
        group.Bind(2, market.id);
        group.BindNull(3);
        group.Bind(4, static_cast<long long>(m));
        group.Bind(5, market.name);
        group.Run();
        for (std::size_t g = 0; g < market.groups.size(); ++g) {
            const GroupRow& row = market.groups[g];
            group.Bind(1, name);
            group.Bind(2, row.id);
            group.Bind(3, market.id);
            group.Bind(4, static_cast<long long>(g));
            group.Bind(5, row.name);
            group.Run();
            if (row.memberCodes.empty()) continue;
            member.Bind(1, name);
            member.Bind(2, row.id);
            member.BindBlob(3, PackMemberPositions(MemberPositionsOf(row, positions)));
            member.Run();
        }
    }
    for (std::size_t i = 0; i < rows.userLists.size(); ++i) {
        const UserListRow& l = rows.userLists[i];
        list.Bind(1, name);
        list.Bind(2, static_cast<long long>(i));
        list.Bind(3, l.id);
        list.Bind(4, l.name);
        list.Bind(5, l.entries);
        list.Run();
    }
}

// The digest of each set as the library will read it back.
void WriteDigests(sqlite::Database& db) {
    sqlite::Statement digest(db, "INSERT INTO set_digests (market_set, digest, symbol_count) VALUES (?1, ?2, ?3)");
    for (int set = 0; set < kMarketSetCount; ++set) {
        const StoredSetDigest stored = DigestStoredSet(db, set);
        digest.Bind(1, MarketSetName(set));
        digest.Bind(2, static_cast<long long>(stored.digest));
        digest.Bind(3, stored.symbols);
        digest.Run();
    }
}

}  // namespace

bool WriteSymbolData(const std::filesystem::path& database, const SymbolData& data, std::string& error,
                     std::vector<std::string>* notes) {
    std::vector<std::string> said;
    try {
        std::error_code ec;
        if (database.has_parent_path()) std::filesystem::create_directories(database.parent_path(), ec);
        if (ec) throw sqlite::Error("cannot create the folder: " + ec.message());
        const std::filesystem::path target = std::filesystem::absolute(database);
        RemoveAbandonedTemporaries(target, said);
        TemporaryFile temp(target);
        {
            sqlite::Database db(temp.Path(), sqlite::Mode::ReadWrite, kStorePolicy);
            // The whole file is thrown away on failure, so no rollback journal is needed.
            db.Exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA foreign_keys = ON;");
            // Set before the first table makes the file.
            db.Exec(("PRAGMA page_size = " + std::to_string(kSymbolDatabasePageSize)).c_str());
            db.Exec(("PRAGMA application_id = " + std::to_string(kSymbolDatabaseApplicationId) +
                     "; PRAGMA user_version = " + std::to_string(kSymbolDatabaseSchemaVersion) + ";")
                        .c_str());
            db.Exec("BEGIN");
            db.Exec(kSymbolSchemaSql);
            for (int set = 0; set < kMarketSetCount; ++set) WriteSet(db, set, data.sets[set]);
            WriteDigests(db);
            db.Exec("COMMIT");
            db.Close();
        }
        temp.Sync();
        {
            ReplacedDatabase old(target, said);
            temp.Rename(target);
        }
        if (notes) notes->insert(notes->end(), said.begin(), said.end());
        return true;
    } catch (const sqlite::Error& e) {
        error = database.string() + ": " + e.what();
    } catch (const std::filesystem::filesystem_error& e) {
        error = database.string() + ": " + e.what();
    } catch (const std::bad_alloc&) {
        error = database.string() + ": out of memory";
    }
    if (notes) notes->insert(notes->end(), said.begin(), said.end());
    return false;
}

}  // namespace terminal
