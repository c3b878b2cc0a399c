// The digest of a set as stored by the import (table set_digests): computed
// over every value the reader reads, in the order it reads them, so that the
// reader can tell the import's content from anything else.
#pragma once

#include <cstdint>

namespace sqlite {
class Database;
}

namespace terminal {

struct StoredSetDigest {
    std::uint64_t digest = 0;
    long long symbols = 0;  // the set's number of symbols (also sizes the catalog before reading)
};

// Reads the set from db as the library does and returns its digest.
StoredSetDigest DigestStoredSet(sqlite::Database& db, int set);

}  // namespace terminal
