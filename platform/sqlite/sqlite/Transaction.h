// A transaction that is rolled back unless it was committed: a failure half
// way leaves the database as it was.
#pragma once

#include "sqlite/Database.h"

namespace sqlite {

class Transaction {
public:
    enum class Kind {
        Deferred,   // locks when it first reads or writes
        Immediate,  // takes the write lock at once
        Exclusive,  // keeps readers out too
    };
    Transaction(Database& db, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& m_db;
    bool m_open = true;  // begun and neither committed nor rolled back
};

}  // namespace sqlite
