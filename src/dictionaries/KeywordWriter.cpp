#include "dictionaries/KeywordWriter.h"

#include "store/Database.h"
#include "store/SqlText.h"

namespace qhyf {

KeywordWriter::KeywordWriter(Database &db, Worker kind)
    : m_kind(kind),
      m_insert(db, QStringLiteral("INSERT INTO ") + sql::identifier(dictionaryTable(kind)) + QStringLiteral(" VALUES (?)"))
{
}

void KeywordWriter::append(const QString &text)
{
    for (const QString &piece : keywordPieces(text, m_kind))
        m_insert.run(piece);
}

} // namespace qhyf
