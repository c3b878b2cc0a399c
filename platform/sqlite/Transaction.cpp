#include "sqlite/Transaction.h"

#include <sqlite3.h>

namespace sqlite {

namespace {

const char* BeginSql(Transaction::Kind kind) {
    switch (kind) {
    case Transaction::Kind::Immediate: return "BEGIN IMMEDIATE";
    case Transaction::Kind::Exclusive: return "BEGIN EXCLUSIVE";
    case Transaction::Kind::Deferred: break;
    }
    return "BEGIN";
}

}  // namespace

Transaction::Transaction(Database& db, Kind kind) : m_db(db) { m_db.Exec(BeginSql(kind)); }

Transaction::~Transaction() {
    // Rolling back is what is left to do; its own failure has nothing to add.
    if (m_open) sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    m_db.Exec("COMMIT");
    m_open = false;
}

}  // namespace sqlite
