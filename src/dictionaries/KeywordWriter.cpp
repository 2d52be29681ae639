#include "dictionaries/KeywordWriter.h"

#include "store/Database.h"
#include "store/SqlText.h"

namespace qhyf {

namespace {

QString insertStatement(const QString &table, qsizetype rows)
{
    QString text = QStringLiteral("INSERT INTO ") + sql::identifier(table) + QStringLiteral(" VALUES (?)");
    text.reserve(text.size() + rows * 4);
    for (qsizetype i = 1; i < rows; ++i)
        text += QStringLiteral(",(?)");
    return text;
}

} // namespace

KeywordWriter::KeywordWriter(Database &db, Worker kind)
    : m_db(db), m_kind(kind), m_table(dictionaryTable(kind)), m_fullBatch(insertStatement(m_table, kBatchRows))
{
    m_pending.reserve(kBatchRows);
}

void KeywordWriter::append(const QString &text)
{
    const QStringList pieces = keywordPieces(text, m_kind);
    for (const QString &piece : pieces) {
        m_pending << piece;
        if (m_pending.size() == kBatchRows)
            write(kBatchRows);
    }
}

void KeywordWriter::flush()
{
    if (!m_pending.isEmpty())
        write(m_pending.size());
}

void KeywordWriter::write(qsizetype rows)
{
    const QVariantList values = std::exchange(m_pending, {});
    m_pending.reserve(kBatchRows);
    m_db.execute(rows == kBatchRows ? m_fullBatch : insertStatement(m_table, rows), values);
}

} // namespace qhyf
