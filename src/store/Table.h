#pragma once

#include "store/DbError.h"
#include "store/Value.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

namespace qhyf {

class Database;

// A table opened for seeking and positional writes (whole-row semantics:
// addNew()/edit(), setField(), update(); remove() deletes the current row).
class Table {
public:
    Table(Table &&other) noexcept;
    Table &operator=(Table &&other) noexcept;
    ~Table();

    const QString &name() const { return m_name; }
    int fieldCount() const { return int(m_fields.size()); }
    const QStringList &fieldNames() const { return m_fields; }
    qint64 recordCount() const;

    // Positions on the first row whose index key equals `key`, the case of
    // Latin letters (A-Z) aside: a row that matches `key` exactly comes
    // first. Returns false (no current row) when there is none.
    bool seek(const QString &indexName, const QVariant &key);
    bool moveFirst();
    bool moveNext();
    bool hasCurrent() const { return m_hasRow; }
    bool isEmpty() const;

    QVariant field(int position) const;
    QVariant field(const QString &name) const;

    void addNew();
    void edit();
    void setField(int position, const QVariant &value);
    // Appends bytes to a long-binary field of the row being added or edited.
    void appendChunk(int position, const QByteArray &bytes);
    void update();
    void cancelUpdate();
    void remove();

private:
    friend class Database;
    Table(Database *db, QString name, QStringList fields);
    void load(const QVariant &row);
    void fetchRow() const;

    Database *m_db = nullptr;
    QString m_name;
    QStringList m_fields;
    QVariant m_rowKey; // the place's own identification of the current row
    bool m_hasRow = false;
    mutable QVariantList m_row;
    mutable bool m_loaded = false;
    enum class Mode { None, Adding, Editing } m_mode = Mode::None;
    QHash<int, QVariant> m_pending;
};

} // namespace qhyf
