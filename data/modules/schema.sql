-- The tables of a module's rule database, shared by every module. Each module's rules.sql
-- then fills them. Column names are spelled as the engine reads them (FVarFormual,
-- FVarFormualDesplay and FTypStr included). Multi-line columns hold one entry per line
-- (join the lines with char(10) in SQL).

-- One row per variable. FType: 0 workbook query, 1 arithmetic formula, 2 constant,
-- 3 rule output, 4 rank. FValueType: aggregate of a query (0 value, 1 sum, 2 average,
-- 3 count) or the place a rank returns. FFormat: number of decimals. FHsl: multiplier (must
-- not be empty). Fpm: 1 when FValueField names a parameter whose value is the column.
CREATE TABLE TVariable (
    ID INTEGER PRIMARY KEY,
    FVarID TEXT NOT NULL UNIQUE,
    FConID TEXT,
    FTbName TEXT,
    FType INTEGER,
    FVarFormual TEXT,
    FVarFormualDesplay TEXT,
    FTypeStr TEXT,
    FpmStr TEXT,
    FValueType INTEGER,
    FFormat TEXT,
    FHsl REAL,
    Fpm INTEGER,
    FValueField TEXT
);

-- Condition rows a variable names in FConID; none of their columns is read.
CREATE TABLE TCon (
    ID TEXT PRIMARY KEY
);

-- One row per parameter: FCsName is one of 第1期, 第2期, 第3期, 公司名称.
CREATE TABLE TCs (
    ID INTEGER PRIMARY KEY,
    FCsID TEXT NOT NULL UNIQUE,
    FCsName TEXT
);

-- Rule-tree rows: all rows of one rule share FIfId; FFullId and FIfParentId link the tree,
-- FSx orders siblings. FIfResultTyp holds per output line "1" (a reference to evaluate) or
-- anything else (literal text).
CREATE TABLE FIfEx (
    ID INTEGER PRIMARY KEY,
    FIfId TEXT NOT NULL,
    FFullId TEXT,
    FIfParentId TEXT,
    FSx INTEGER,
    FIfName TEXT,
    FIfFormula TEXT,
    FIfFormulaDisplay TEXT,
    FTypStr TEXT,
    FpmStr TEXT,
    FIfResult TEXT,
    FIfResultTyp TEXT,
    FIfResultDisplay TEXT,
    FIfColor TEXT
);
-- A rule's rows are read by FIfId in tree order, at every use of the rule.
CREATE INDEX FIfExRule ON FIfEx (FIfId, FIfParentId, FSx);

-- The four parameters every demo module uses.
INSERT INTO TCs (FCsID, FCsName) VALUES
    ('Cs1', '第1期'),
    ('Cs2', '第2期'),
    ('Cs3', '第3期'),
    ('Cs4', '公司名称');
