#include "store/Recordset.h"

#include "store/Connection.h"

namespace qhyf {

Recordset::Recordset(std::unique_ptr<store::Cursor> cursor) : m_cursor(std::move(cursor))
{
    m_hadRows = !m_cursor->atEnd();
}

Recordset::Recordset(Recordset &&o) noexcept = default;
Recordset &Recordset::operator=(Recordset &&o) noexcept = default;
Recordset::~Recordset() = default;

void Recordset::close() { m_cursor.reset(); }

bool Recordset::eof() const { return !m_cursor || m_cursor->atEnd(); }

bool Recordset::isEmpty() const { return !m_hadRows; }

void Recordset::moveNext()
{
    if (m_cursor && !m_cursor->atEnd())
        m_cursor->next();
}

void Recordset::moveFirst()
{
    if (m_cursor)
        m_cursor->rewind();
}

int Recordset::fieldCount() const { return m_cursor ? m_cursor->fieldCount() : 0; }

QString Recordset::fieldName(int position) const { return m_cursor ? m_cursor->fieldName(position) : QString(); }

int Recordset::fieldPosition(const QString &name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i) == name)
            return i;
    return -1;
}

void Recordset::checkCurrent(int position) const
{
    if (eof())
        throw DbError(kErrNoCurrentRecord, QStringLiteral("没有当前记录"));
    if (position < 0 || position >= fieldCount())
        throw DbError(kErrFieldNotFound, QStringLiteral("找不到字段：") + QString::number(position));
}

QVariant Recordset::value(int position) const
{
    checkCurrent(position);
    return m_cursor->value(position);
}

QString Recordset::text(int position) const
{
    checkCurrent(position);
    return m_cursor->text(position);
}

bool Recordset::isNullAt(int position) const
{
    checkCurrent(position);
    return m_cursor->isNull(position);
}

QVariant Recordset::value(const QString &name) const
{
    const int position = fieldPosition(name);
    if (position < 0)
        throw DbError(kErrFieldNotFound, QStringLiteral("找不到字段：") + name);
    return value(position);
}

qint64 Recordset::recordCount() const
{
    if (!m_cursor)
        throw DbError(kErrClosed, QStringLiteral("记录集已经关闭"));
    return m_cursor->recordCount();
}

QList<QVariantList> Recordset::fetchAll()
{
    QList<QVariantList> rows;
    const int n = fieldCount();
    while (!eof()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << m_cursor->value(i);
        rows << std::move(row);
        m_cursor->next();
    }
    return rows;
}

} // namespace qhyf
