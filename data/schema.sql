-- The delivered local database "Ordalo.mdb": nine tables, empty, and the
-- query planner's figures at the end. The program never creates the file, a
-- table, a column or an index; the build makes the file from this script and
-- tests make their fixtures from it too.
--
-- Codes that are numbers (goods, product master, supplier, cart line) have
-- NUMERIC affinity so they read back as whole numbers; codes that are text
-- ("01", "007", time stamps) have TEXT affinity so leading zeros stay. Text is
-- compared without regard to letter case. Catalogue tables have no unique key:
-- appending a whole catalogue file must not fail on a duplicate line.

CREATE TABLE Goods_Master (
    Goods_Master_CD   NUMERIC,
    CTG_CD            TEXT COLLATE NOCASE,
    Goods_NM          TEXT COLLATE NOCASE,
    Mafc_NM           TEXT COLLATE NOCASE,
    Goods_Unit        TEXT COLLATE NOCASE,
    Goods_Stnd        TEXT COLLATE NOCASE,
    Policy_CD         TEXT COLLATE NOCASE,
    Insu_CD           TEXT COLLATE NOCASE,
    Std_CD            TEXT COLLATE NOCASE
);
CREATE INDEX Goods_Master_Master ON Goods_Master (Goods_Master_CD);
CREATE INDEX Goods_Master_Ctg ON Goods_Master (CTG_CD);

CREATE TABLE Goods_Info (
    Goods_CD          NUMERIC,
    Goods_Master_CD   NUMERIC,
    Seller_CD         NUMERIC,
    Last_Price        INTEGER,
    Goods_Status      TEXT COLLATE NOCASE,
    Goods_Cnt         NUMERIC,
    Sale_Price_Cnt    NUMERIC,
    Object_Stock_YN   TEXT COLLATE NOCASE,
    Min_Order_Cnt     NUMERIC,
    Mono_Chk          TEXT COLLATE NOCASE,
    MONO_CASE         TEXT COLLATE NOCASE
);
CREATE INDEX Goods_Info_Goods ON Goods_Info (Goods_CD);
-- Holds every column the catalogue lists read, so a list's walk over the
-- offers of each product master never visits the table; it also finds the
-- offers of one product master.
CREATE INDEX Goods_Info_Master ON Goods_Info (Goods_Master_CD, Mono_Chk, Last_Price, Goods_Cnt, Object_Stock_YN,
    Goods_CD, Sale_Price_Cnt, Seller_CD, MONO_CASE);
CREATE INDEX Goods_Info_Seller ON Goods_Info (Seller_CD);

CREATE TABLE Spc_Goods_Info (
    Goods_CD          NUMERIC,
    Goods_Sales_Type  TEXT COLLATE NOCASE,
    SPC_Last_Price    INTEGER,
    SPC_Sale_Start_dt TEXT COLLATE NOCASE,
    SPC_Sale_End_dt   TEXT COLLATE NOCASE
);
-- Every column, so a look-up of a special price never visits the table.
CREATE INDEX Spc_Goods_Info_Goods ON Spc_Goods_Info (Goods_CD, SPC_Sale_Start_dt, SPC_Sale_End_dt, Goods_Sales_Type,
    SPC_Last_Price);

CREATE TABLE Seller_Info (
    Seller_CD         NUMERIC,
    Name              TEXT COLLATE NOCASE,
    Seller_Type_CD    TEXT COLLATE NOCASE,
    Phone             TEXT COLLATE NOCASE,
    Trans_Basic_Price INTEGER,
    Delivery_Msg      TEXT COLLATE NOCASE,
    Addr              TEXT COLLATE NOCASE
);
CREATE INDEX Seller_Info_Seller ON Seller_Info (Seller_CD);

CREATE TABLE Seller_Info_Area (
    SELLER_CD           NUMERIC,
    SELLER_BASE_AREA_CD TEXT COLLATE NOCASE,
    SELLER_BASE_TYPE_CD TEXT COLLATE NOCASE
);
CREATE INDEX Seller_Info_Area_Seller ON Seller_Info_Area (SELLER_CD, SELLER_BASE_AREA_CD);

CREATE TABLE CTG_Disp (
    CTG_CD            TEXT COLLATE NOCASE,
    CTG_NM            TEXT COLLATE NOCASE,
    CTG_Level         TEXT COLLATE NOCASE
);
CREATE INDEX CTG_Disp_Ctg ON CTG_Disp (CTG_CD, CTG_NM);

CREATE TABLE Disp_Goods_Group (
    USER_GROUP_CD     TEXT COLLATE NOCASE,
    Goods_CD          NUMERIC
);
CREATE INDEX Disp_Goods_Group_Goods ON Disp_Goods_Group (Goods_CD, USER_GROUP_CD);

CREATE TABLE Cart (
    USER_CART_SEQ     INTEGER,
    USE_YN            TEXT COLLATE NOCASE,
    GOODS_CD          NUMERIC,
    Goods_NM          TEXT COLLATE NOCASE,
    GOODS_UNIT        TEXT COLLATE NOCASE,
    GOODS_STND        TEXT COLLATE NOCASE,
    LAST_PRICE        INTEGER,
    ORDER_QTY         INTEGER,
    BUY_PRICE         INTEGER,
    MAFC_NM           TEXT COLLATE NOCASE,
    SELLER_CD         NUMERIC,
    SELLER_NM         TEXT COLLATE NOCASE,
    SELLER_TOTAL      INTEGER,
    Cart_Chk          INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Cart_Goods ON Cart (GOODS_CD, SELLER_CD);
CREATE INDEX Cart_Seq ON Cart (USER_CART_SEQ);
CREATE INDEX Cart_Seller ON Cart (SELLER_CD);

CREATE TABLE Seller_Chk (
    Seller_CD         NUMERIC,
    sCheck            INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Seller_Chk_Seller ON Seller_Chk (Seller_CD);

-- What the query planner knows of a catalogue: the figures ANALYZE gives for
-- the sample catalogue of 20 000 product masters (about 83 000 offers once
-- the pharmacy's invisible goods are dropped) and a cart of 30 lines. The
-- delivered file is empty and the program never analyses, so without them
-- the planner would guess; with them it skips the offers that have no
-- current special price cheaply. Keep them in step with the indexes above.
ANALYZE;
INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES
    ('Goods_Master', 'Goods_Master_Master', '20000 1'),
    ('Goods_Master', 'Goods_Master_Ctg', '20000 572'),
    ('Goods_Info', 'Goods_Info_Goods', '83239 1'),
    ('Goods_Info', 'Goods_Info_Master', '83239 5 4 1 1 1 1 1 1 1'),
    ('Goods_Info', 'Goods_Info_Seller', '83239 2379'),
    ('Spc_Goods_Info', 'Spc_Goods_Info_Goods', '8109 1 1 1 1 1'),
    ('Seller_Info', 'Seller_Info_Seller', '40 1'),
    ('Seller_Info_Area', 'Seller_Info_Area_Seller', '80 2 1'),
    ('CTG_Disp', 'CTG_Disp_Ctg', '35 1 1'),
    ('Disp_Goods_Group', 'Disp_Goods_Group_Goods', '45218 2 1'),
    ('Cart', 'Cart_Goods', '30 1 1'),
    ('Cart', 'Cart_Seq', '30 1'),
    ('Cart', 'Cart_Seller', '30 6'),
    ('Seller_Chk', 'Seller_Chk_Seller', '40 1');
