-- TestBundle::Small() as the import of schema version 2 wrote it: one row
-- per group member, by code ('sqlite3 symbols.db .dump', and its identity).
PRAGMA application_id = 1397773145;
PRAGMA user_version = 2;
PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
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
INSERT INTO exchanges VALUES('CN',0,1,'SH','上海证券交易所',1);
INSERT INTO exchanges VALUES('CN',1,2,'SZ','深圳证券交易所',0);
INSERT INTO exchanges VALUES('TW',0,1,'TW','臺灣證券交易所',1);
INSERT INTO exchanges VALUES('TW',1,2,'TWO','證券櫃檯買賣中心',0);
INSERT INTO exchanges VALUES('TW',2,3,'TF','臺灣期貨交易所',0);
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
INSERT INTO symbols VALUES('CN',0,1,'600519.SH','贵州茅台');
INSERT INTO symbols VALUES('CN',1,1,'601398.SH','工商银行');
INSERT INTO symbols VALUES('CN',2,1,'000001.SH','上证指数');
INSERT INTO symbols VALUES('CN',3,2,'000001.SZ','平安银行');
INSERT INTO symbols VALUES('TW',0,1,'2330.TW','台積電');
INSERT INTO symbols VALUES('TW',1,1,'2303.TW','聯電');
INSERT INTO symbols VALUES('TW',2,1,'2454.TW','聯發科');
INSERT INTO symbols VALUES('TW',3,1,'2317.TW','鴻海');
INSERT INTO symbols VALUES('TW',4,1,'23301.TW','台積電甲購01');
INSERT INTO symbols VALUES('TW',5,1,'1101.TW','台泥');
INSERT INTO symbols VALUES('TW',6,2,'6488.TWO','環球晶');
INSERT INTO symbols VALUES('TW',7,3,'TXF.TF','台指期');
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
INSERT INTO market_groups VALUES('CN','SSE',NULL,0,'上证');
INSERT INTO market_groups VALUES('CN','SSE01','SSE',0,'白酒');
INSERT INTO market_groups VALUES('CN','SSE02','SSE',1,'银行');
INSERT INTO market_groups VALUES('CN','SZSE',NULL,1,'深证');
INSERT INTO market_groups VALUES('CN','SZSE01','SZSE',0,'银行');
INSERT INTO market_groups VALUES('TW','FUT',NULL,2,'期貨');
INSERT INTO market_groups VALUES('TW','OTC',NULL,1,'上櫃');
INSERT INTO market_groups VALUES('TW','OTC24','OTC',0,'半導體業');
INSERT INTO market_groups VALUES('TW','TSE',NULL,0,'上市');
INSERT INTO market_groups VALUES('TW','TSE01','TSE',1,'水泥');
INSERT INTO market_groups VALUES('TW','TSE24','TSE',0,'半導體業');
INSERT INTO market_groups VALUES('TW','TSE99','TSE',2,'權值股');
CREATE TABLE group_members (
    market_set  TEXT    NOT NULL CHECK (market_set IN ('TW', 'CN')),
    group_id    TEXT    NOT NULL,
    position    INTEGER NOT NULL,
    code        TEXT    NOT NULL,
    PRIMARY KEY (market_set, group_id, position),
    UNIQUE (market_set, group_id, code),
    FOREIGN KEY (market_set, group_id) REFERENCES market_groups (market_set, id),
    FOREIGN KEY (market_set, code) REFERENCES symbols (market_set, code)
) WITHOUT ROWID;
INSERT INTO group_members VALUES('CN','SSE01',0,'600519.SH');
INSERT INTO group_members VALUES('CN','SSE02',0,'601398.SH');
INSERT INTO group_members VALUES('CN','SZSE01',0,'000001.SZ');
INSERT INTO group_members VALUES('TW','OTC24',0,'6488.TWO');
INSERT INTO group_members VALUES('TW','TSE01',0,'1101.TW');
INSERT INTO group_members VALUES('TW','TSE24',0,'2330.TW');
INSERT INTO group_members VALUES('TW','TSE24',1,'2303.TW');
INSERT INTO group_members VALUES('TW','TSE24',2,'2454.TW');
INSERT INTO group_members VALUES('TW','TSE99',0,'2317.TW');
INSERT INTO group_members VALUES('TW','TSE99',1,'2330.TW');
CREATE TABLE user_lists (
    market_set  TEXT    NOT NULL CHECK (market_set IN ('TW', 'CN')),
    position    INTEGER NOT NULL,
    id          TEXT    NOT NULL CHECK (length(CAST(id AS BLOB)) BETWEEN 1 AND 36),
    name        TEXT    NOT NULL CHECK (length(CAST(name AS BLOB)) BETWEEN 1 AND 64),
    entries     TEXT    NOT NULL,
    PRIMARY KEY (market_set, position),
    UNIQUE (market_set, id)
) WITHOUT ROWID;
INSERT INTO user_lists VALUES('CN',0,'C1','自选股','600519.SH,000001.SZ');
INSERT INTO user_lists VALUES('TW',0,'L1','科技股','半導體:,2330.TW,2303.TW,IC設計:,2454.TW');
INSERT INTO user_lists VALUES('TW',1,'L2','空清單','');
INSERT INTO user_lists VALUES('TW',2,'L3','期貨','TXF.TF');
CREATE TABLE set_digests (
    market_set   TEXT    NOT NULL PRIMARY KEY CHECK (market_set IN ('TW', 'CN')),
    digest       INTEGER NOT NULL,
    symbol_count INTEGER NOT NULL
) WITHOUT ROWID;
INSERT INTO set_digests VALUES('CN',2211053646968972533,4);
INSERT INTO set_digests VALUES('TW',1149872361430061587,8);
CREATE UNIQUE INDEX exchanges_one_default ON exchanges (market_set) WHERE is_default = 1;
COMMIT;
