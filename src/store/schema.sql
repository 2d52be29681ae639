-- The data file as shipped: every table of the system, fields in position
-- order (records are read and written by position), and the indexes the
-- windows seek on. The program itself creates tables only in an empty
-- database on a server, from this same script.

CREATE TABLE "中医药材" (
  "名称" TEXT, "归经" TEXT, "性味" TEXT, "功效" TEXT,
  "主治" TEXT, "用法" TEXT, "宜忌" TEXT, "心得" TEXT
);
-- Not unique: an imported table may repeat a name.
CREATE INDEX "ycmci" ON "中医药材" ("名称");

CREATE TABLE "中医方剂" (
  "名称" TEXT, "构成" TEXT, "功效" TEXT, "主治" TEXT,
  "用法" TEXT, "来源" TEXT, "应用" TEXT, "临床" TEXT
);
CREATE INDEX "fjmci" ON "中医方剂" ("名称");

CREATE TABLE "密码表" ("姓名" TEXT, "密码" TEXT, "级别" TEXT);

CREATE TABLE "用户资料" ("单位" TEXT, "地址" TEXT, "电话" TEXT, "姓名" TEXT);

-- One row; "03" holds the main window's background picture.
CREATE TABLE "系统资料" ("00" TEXT, "01" TEXT, "02" TEXT, "03" BLOB);

-- Grid column widths in twips, one row per query window ("00": 103 or 104).
CREATE TABLE "系统附表" (
  "00" INTEGER,
  "01" INTEGER, "02" INTEGER, "03" INTEGER, "04" INTEGER, "05" INTEGER,
  "06" INTEGER, "07" INTEGER, "08" INTEGER, "09" INTEGER, "10" INTEGER,
  "11" INTEGER, "12" INTEGER, "13" INTEGER, "14" INTEGER, "15" INTEGER,
  "16" INTEGER, "17" INTEGER
);
CREATE INDEX "lllk" ON "系统附表" ("00");

-- Keyword dictionaries, rebuilt before each query window opens.
CREATE TABLE "药材功效" ("药材功效" TEXT);
CREATE TABLE "药材主治" ("药材主治" TEXT);
CREATE TABLE "方剂功效" ("方剂功效" TEXT);
CREATE TABLE "方剂主治" ("方剂主治" TEXT);
CREATE TABLE "临床主治" ("临床主治" TEXT);

-- Filled by import only.
CREATE TABLE "中医成药" ("名称" TEXT, "组成" TEXT, "功用" TEXT, "主治" TEXT, "用法" TEXT, "心得" TEXT);
CREATE TABLE "常用西药" ("名称" TEXT, "用途" TEXT, "剂量" TEXT, "注意" TEXT, "心得" TEXT, "类别" TEXT);
