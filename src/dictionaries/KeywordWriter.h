#pragma once

#include "dictionaries/KeywordPieces.h"
#include "store/PreparedStatement.h"

#include <QString>

namespace qhyf {

class Database;

// Appends the keywords of texts to one dictionary table, one row per keyword
// through one insert prepared once for the whole build (measured faster than
// batches of rows, whose longer statement had to be prepared for every
// batch). Rows reach the table in the order the texts and their keywords
// came. Values are bound, so apostrophes and any other character are stored
// intact.
class KeywordWriter {
public:
    KeywordWriter(Database &db, Worker kind);

    // Cuts `text` by the worker's rule and writes its keywords. Raises
    // DbError.
    void append(const QString &text);
private:
    Worker m_kind;
    PreparedStatement m_insert;
};

} // namespace qhyf
