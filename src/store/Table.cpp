#include "store/Table.h"

#include "store/Database.h"
#include "store/Engine.h"
#include "store/SqlText.h"

#include <algorithm>

namespace qhyf {

using engine::columnValue;
using engine::Statement;


Table::Table(Database *db, QString name, QStringList fields)
    : m_db(db), m_name(std::move(name)), m_fields(std::move(fields))
{
}

Table::Table(Table &&o) noexcept = default;
Table &Table::operator=(Table &&o) noexcept = default;
Table::~Table() = default;

qint64 Table::recordCount() const
{
    Statement s(m_db->handle(), QStringLiteral("SELECT count(*) FROM ") + sql::identifier(m_name));
    s.step();
    return sqlite3_column_int64(s.stmt, 0);
}

bool Table::isEmpty() const { return recordCount() == 0; }

void Table::load(qint64 rowid)
{
    // Positions on the row; its values are read when first asked for, so a
    // seek that is followed by a write never decrypts large values.
    m_row.clear();
    m_rowid = rowid;
    m_hasRow = rowid != 0;
    m_loaded = false;
}

void Table::fetchRow() const
{
    if (m_loaded || !m_hasRow)
        return;
    Statement s(m_db->handle(), QStringLiteral("SELECT * FROM ") + sql::identifier(m_name)
                                    + QStringLiteral(" WHERE rowid = ?"),
                {QVariant(m_rowid)});
    if (!s.step())
        throw DbError(kErrRecordDeleted, QStringLiteral("记录已被删除"));
    m_row.clear();
    for (int i = 0; i < m_fields.size(); ++i)
        m_row << columnValue(s.stmt, i);
    m_loaded = true;
}

bool Table::seek(const QString &indexName, const QVariant &key)
{
    Statement idx(m_db->handle(),
                  QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?"),
                  {indexName});
    if (!idx.step() || columnValue(idx.stmt, 0).toString() != m_name)
        throw DbError(kErrIndexNotFound, QStringLiteral("找不到索引：") + indexName);
    Statement info(m_db->handle(), QStringLiteral("PRAGMA index_info(") + sql::identifier(indexName) + QLatin1Char(')'));
    if (!info.step())
        throw DbError(kErrIndexNotFound, QStringLiteral("找不到索引：") + indexName);
    const QString column = sql::identifier(columnValue(info.stmt, 2).toString());

    const QString from = QStringLiteral("SELECT rowid FROM ") + sql::identifier(m_name) + QStringLiteral(" INDEXED BY ")
                         + sql::identifier(indexName) + QStringLiteral(" WHERE ");
    auto first = [&](const QString &condition, const QVariantList &values) -> qint64 {
        Statement s(m_db->handle(), from + condition + QStringLiteral(" LIMIT 1"), values);
        return s.step() ? sqlite3_column_int64(s.stmt, 0) : 0;
    };
    // The name indexes of the data files this system replaces ignored the case
    // of Latin letters, and the files in use have plain (case-sensitive)
    // indexes: the key as typed is sought first, then any spelling that
    // differs from it in the case of Latin letters only. Every such spelling
    // sorts between the key in capitals and the key in small letters, so the
    // index still narrows the search.
    qint64 rowid = first(column + QStringLiteral(" = ?"), {key});
    if (!rowid && key.typeId() == QMetaType::QString) {
        const QString text = key.toString();
        QString upper = text, lower = text;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c >= u'a' && c <= u'z')
                upper[i] = QChar(c - u'a' + u'A');
            else if (c >= u'A' && c <= u'Z')
                lower[i] = QChar(c - u'A' + u'a');
        }
        if (upper != lower)
            rowid = first(column + QStringLiteral(" BETWEEN ? AND ? AND ") + column + QStringLiteral(" = ? COLLATE NOCASE"),
                          {upper, lower, key});
    }
    m_mode = Mode::None;
    m_pending.clear();
    if (!rowid) {
        m_hasRow = false;
        m_rowid = 0;
        m_row.clear();
        return false;
    }
    load(rowid);
    return m_hasRow;
}

bool Table::moveFirst()
{
    Statement s(m_db->handle(), QStringLiteral("SELECT rowid FROM ") + sql::identifier(m_name)
                                    + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    if (!s.step()) {
        m_hasRow = false;
        m_row.clear();
        return false;
    }
    load(sqlite3_column_int64(s.stmt, 0));
    return m_hasRow;
}

bool Table::moveNext()
{
    Statement s(m_db->handle(), QStringLiteral("SELECT rowid FROM ") + sql::identifier(m_name)
                                    + QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT 1"),
                {QVariant(m_rowid)});
    if (!s.step()) {
        m_hasRow = false;
        m_row.clear();
        return false;
    }
    load(sqlite3_column_int64(s.stmt, 0));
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
        names << sql::identifier(m_fields.at(p));
        values << m_pending.value(p);
    }
    sqlite3 *db = m_db->handle();
    if (m_mode == Mode::Adding) {
        QString text = QStringLiteral("INSERT INTO ") + sql::identifier(m_name);
        if (names.isEmpty()) {
            text += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            text += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                    + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        Statement s(db, text, values);
        s.step();
        QVariantList row;
        for (int i = 0; i < m_fields.size(); ++i)
            row << m_pending.value(i);
        m_mode = Mode::None;
        m_pending.clear();
        load(sqlite3_last_insert_rowid(db));
        m_row = std::move(row);
        m_loaded = true;
        return;
    }
    if (!names.isEmpty()) {
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        values << QVariant(m_rowid);
        Statement s(db, QStringLiteral("UPDATE ") + sql::identifier(m_name) + QStringLiteral(" SET ")
                            + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE rowid = ?"),
                    values);
        s.step();
    }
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
    Statement s(m_db->handle(), QStringLiteral("DELETE FROM ") + sql::identifier(m_name)
                                    + QStringLiteral(" WHERE rowid = ?"),
                {QVariant(m_rowid)});
    s.step();
    m_mode = Mode::None;
    m_pending.clear();
    m_hasRow = false;
    m_row.clear();
}

} // namespace qhyf
