#pragma once

#include "dictionaries/KeywordPieces.h"

#include <QString>
#include <QVariantList>

namespace qhyf {

class Database;

// Appends the keywords of texts to one dictionary table. Rows are queued and
// written a batch per statement (one statement per keyword costs several
// times more over a whole build); they reach the table in the order the
// texts and their keywords came. Values are bound, so apostrophes and any
// other character are stored intact. Call flush() before the transaction
// ends; whatever is still queued otherwise is dropped.
class KeywordWriter {
public:
    KeywordWriter(Database &db, Worker kind);

    // Cuts `text` by the worker's rule and queues its keywords.
    void append(const QString &text);
    // Writes every queued keyword. Raises DbError.
    void flush();

    static constexpr int kBatchRows = 500;

private:
    void write(qsizetype rows);

    Database &m_db;
    Worker m_kind;
    QString m_table;
    QString m_fullBatch; // the statement for kBatchRows rows, built once
    QVariantList m_pending;
};

} // namespace qhyf
