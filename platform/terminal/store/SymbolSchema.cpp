#include "store/SymbolSchema.h"

namespace terminal {

// Byte lengths are measured on the text cast to a blob (length() of a text
// counts characters). Positions are 0-based: among the rows of a set, among
// the markets of a set, among the groups of a market. group_members holds
// one row per group that has members: the positions of its members among the
// set's symbols, in the group's order (store/MemberPositions.h), so that a
// start-up reads one row per group, not one per member, and looks up no
// code. set_digests holds, per set, the digest of every value the library
// reads, in its reading order, and the number of symbols.
const char* const kSymbolSchemaSql = R"sql(
CREATE TABLE exchanges (
    market_set  TEXT    NOT NULL CHECK (market_set IN ('TW', 'CN')),
    position    INTEGER NOT NULL,
    id          INTEGER NOT NULL CHECK (id BETWEEN -32768 AND 32767),
    suffix      TEXT    NOT NULL CHECK (length(CAST(suffix AS BLOB)) BETWEEN 1 AND 8),
    name        TEXT    NOT NULL CHECK (name <> ''),
    is_default  INTEGER NOT NULL CHECK (is_default IN (0, 1)),
    PRIMARY KEY (market_set, position),
    UNIQUE (market_set, id),
    UNIQUE (market_set, suffix COLLATE NOCASE)
) WITHOUT ROWID;
CREATE UNIQUE INDEX exchanges_one_default ON exchanges (market_set) WHERE is_default = 1;

CREATE TABLE symbols (
    market_set  TEXT    NOT NULL CHECK (market_set IN ('TW', 'CN')),
    position    INTEGER NOT NULL,
    exchange_id INTEGER NOT NULL,
    code        TEXT    NOT NULL CHECK (length(CAST(code AS BLOB)) BETWEEN 1 AND 39),
    name        TEXT    NOT NULL CHECK (length(CAST(name AS BLOB)) BETWEEN 1 AND 50),
    PRIMARY KEY (market_set, position),
    UNIQUE (market_set, code),
    FOREIGN KEY (market_set, exchange_id) REFERENCES exchanges (market_set, id)
) WITHOUT ROWID;

CREATE TABLE market_groups (
    market_set  TEXT    NOT NULL CHECK (market_set IN ('TW', 'CN')),
    id          TEXT    NOT NULL CHECK (length(CAST(id AS BLOB)) BETWEEN 1 AND 16),
    market_id   TEXT,
    position    INTEGER NOT NULL,
    name        TEXT    NOT NULL CHECK (length(CAST(name AS BLOB)) BETWEEN 1 AND 52),
    PRIMARY KEY (market_set, id),
    UNIQUE (market_set, market_id, position),
    FOREIGN KEY (market_set, market_id) REFERENCES market_groups (market_set, id)
) WITHOUT ROWID;

CREATE TABLE group_members (
    market_set  TEXT    NOT NULL CHECK (market_set IN ('TW', 'CN')),
    group_id    TEXT    NOT NULL,
    symbols     BLOB    NOT NULL CHECK (typeof(symbols) = 'blob' AND length(symbols) % 4 = 0),
    PRIMARY KEY (market_set, group_id),
    FOREIGN KEY (market_set, group_id) REFERENCES market_groups (market_set, id)
) WITHOUT ROWID;

CREATE TABLE user_lists (
    market_set  TEXT    NOT NULL CHECK (market_set IN ('TW', 'CN')),
    position    INTEGER NOT NULL,
    id          TEXT    NOT NULL CHECK (length(CAST(id AS BLOB)) BETWEEN 1 AND 36),
    name        TEXT    NOT NULL CHECK (length(CAST(name AS BLOB)) BETWEEN 1 AND 64),
    entries     TEXT    NOT NULL,
    PRIMARY KEY (market_set, position),
    UNIQUE (market_set, id)
) WITHOUT ROWID;

CREATE TABLE set_digests (
    market_set   TEXT    NOT NULL PRIMARY KEY CHECK (market_set IN ('TW', 'CN')),
    digest       INTEGER NOT NULL,
    symbol_count INTEGER NOT NULL
) WITHOUT ROWID;
)sql";

}  // namespace terminal
