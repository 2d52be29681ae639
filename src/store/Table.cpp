#include "store/Table.h"

#include "store/Connection.h"
#include "store/Database.h"

#include <algorithm>

namespace qhyf {


Table::Table(Database *db, QString name, QStringList fields)
    : m_db(db), m_name(std::move(name)), m_fields(std::move(fields))
{
}

Table::Table(Table &&o) noexcept = default;
Table &Table::operator=(Table &&o) noexcept = default;
Table::~Table() = default;

qint64 Table::recordCount() const { return m_db->connection().rowCount(m_name); }

bool Table::isEmpty() const { return recordCount() == 0; }

void Table::load(const QVariant &row)
{
    // Positions on the row; its values are read when first asked for, so a
    // seek that is followed by a write never decrypts large values.
    m_row.clear();
    m_rowKey = row;
    m_hasRow = row.isValid();
    m_loaded = false;
}

void Table::fetchRow() const
{
    if (m_loaded || !m_hasRow)
        return;
    m_row = m_db->connection().readRow(m_name, m_rowKey);
    m_loaded = true;
}

bool Table::seek(const QString &indexName, const QVariant &key)
{
    const QVariant row = m_db->connection().seekRow(m_name, indexName, key);
    m_mode = Mode::None;
    m_pending.clear();
    load(row);
    return m_hasRow;
}

bool Table::moveFirst()
{
    load(m_db->connection().firstRow(m_name));
    return m_hasRow;
}

bool Table::moveNext()
{
    load(m_hasRow ? m_db->connection().nextRow(m_name, m_rowKey) : QVariant());
    return m_hasRow;
}
QVariant Table::field(int position) const
{
    if (!m_hasRow)
        throw DbError(kErrNoCurrentRecord, QStringLiteral("没有当前记录"));
    if (position < 0 || position >= m_fields.size())
        throw DbError(kErrFieldNotFound, QStringLiteral("找不到字段：") + QString::number(position));
    fetchRow();
    return m_row.at(position);
}

QVariant Table::field(const QString &name) const
{
    const int position = int(m_fields.indexOf(name));
    if (position < 0)
        throw DbError(kErrFieldNotFound, QStringLiteral("找不到字段：") + name);
    return field(position);
}

void Table::addNew()
{
    m_mode = Mode::Adding;
    m_pending.clear();
}

void Table::edit()
{
    if (!m_hasRow)
        throw DbError(kErrNoCurrentRecord, QStringLiteral("没有当前记录"));
    m_mode = Mode::Editing;
    m_pending.clear();
}

void Table::setField(int position, const QVariant &value)
{
    if (m_mode == Mode::None)
        throw DbError(kErrNotEditing, QStringLiteral("未先执行添加或编辑操作"));
    if (position < 0 || position >= m_fields.size())
        throw DbError(kErrFieldNotFound, QStringLiteral("找不到字段：") + QString::number(position));
    m_pending.insert(position, value);
}

void Table::appendChunk(int position, const QByteArray &bytes)
{
    if (!m_pending.contains(position)) {
        QVariant start;
        if (m_mode == Mode::Editing && position >= 0 && position < m_fields.size()) {
            fetchRow();
            start = m_row.at(position);
        }
        setField(position, isNull(start) ? QVariant(QByteArray()) : QVariant(start.toByteArray()));
    }
    QVariant &v = m_pending[position];
    QByteArray b = isNull(v) ? QByteArray() : v.toByteArray();
    v = QVariant(); // the only reference left is `b`: append in place, not a copy per chunk
    b.append(bytes);
    v = QVariant(std::move(b));
}

void Table::update()
{
    if (m_mode == Mode::None)
        throw DbError(kErrNotEditing, QStringLiteral("未先执行添加或编辑操作"));
    QList<int> positions = m_pending.keys();
    std::sort(positions.begin(), positions.end());
    QVariantList values;
    QStringList names;
    for (int p : positions) {
        names << m_fields.at(p);
        values << m_pending.value(p);
    }
    store::Connection &c = m_db->connection();
    if (m_mode == Mode::Adding) {
        const QVariant row = c.insertRow(m_name, names, values);
        QVariantList written;
        for (int i = 0; i < m_fields.size(); ++i)
            written << m_pending.value(i);
        m_mode = Mode::None;
        m_pending.clear();
        load(row);
        m_row = std::move(written);
        m_loaded = true;
        return;
    }
    m_rowKey = c.updateRow(m_name, m_rowKey, names, values);
    if (m_loaded)
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
            m_row[it.key()] = it.value();
    m_mode = Mode::None;
    m_pending.clear();
}

void Table::cancelUpdate()
{
    m_mode = Mode::None;
    m_pending.clear();
}

void Table::remove()
{
    if (!m_hasRow)
        throw DbError(kErrNoCurrentRecord, QStringLiteral("没有当前记录"));
    m_db->connection().deleteRow(m_name, m_rowKey);
    m_mode = Mode::None;
    m_pending.clear();
    m_hasRow = false;
    m_row.clear();
}

} // namespace qhyf
