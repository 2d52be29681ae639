#pragma once

#include <QByteArray>
#include <QString>

namespace qhyf::server {

// The statements of the windows are written once, in the data file's dialect.
// The server reads them after these changes, made outside quoted texts and
// names:
//   ?                      -> $1, $2, ... (bound values in order)
//   COLLATE PINYIN         -> COLLATE "zh-x-icu" (the server's pinyin order);
//                             in ORDER BY also NULLS FIRST (NULLS LAST when
//                             descending), where the data file puts them
//   ifnull( instr( char(   -> coalesce( strpos( chr(
//   rowid                  -> the number of the transaction that wrote the
//                             row: like the data file's row number it grows
//                             when rows are added, which is all the windows
//                             ask of it (a change stamp)
// `parameters` receives the number of bound values the statement takes.
QByteArray statement(const QString &sql, int *parameters = nullptr);

// True for the data file's own tuning statements (PRAGMA ...), which mean
// nothing to the server and are skipped.
bool isFileTuning(const QString &sql);

// The server's pinyin collation.
inline constexpr char kPinyinCollation[] = "zh-x-icu";

} // namespace qhyf::server
