#pragma once

#include "dictionaries/KeywordPieces.h"

#include <QString>

namespace qhyf {

class Database;

// Rebuild the keyword dictionaries before a query window opens, with the
// progress window on screen; when the texts they are cut from are unchanged
// since the last complete build (BuildStamp), the dictionaries stand as they
// are and nothing shows. Each build replaces its dictionaries in one
// transaction: they change only when the whole build succeeds. A failure
// closes the progress window, tells the user that the previous dictionaries
// stay, and returns; the caller goes on to open its window either way.
void YcCdSc(); // herbs: 药材功效, 药材主治
void FjCdSc(); // prescriptions: 方剂功效, 方剂主治, 临床主治

// The workers: append the keywords of one text to their dictionary on `db`
// (the build's connection and transaction). A null or blank text appends
// nothing. Failures raise DbError.
void appendKeywords(Database &db, Worker kind, const QString &text);
void YcgxCd(Database &db, const QString &text); // 药材功效
void YczzCd(Database &db, const QString &text); // 药材主治
void FjgxCd(Database &db, const QString &text); // 方剂功效
void FjzzCd(Database &db, const QString &text); // 方剂主治
void FjlcCd(Database &db, const QString &text); // 临床主治

} // namespace qhyf
