#pragma once

#include "store/DbError.h"
#include "store/Value.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

namespace qhyf {

namespace store {
class Cursor;
}

// A forward-reading result of a row-returning statement. Right after opening
// it stands on the first row (or at eof() for an empty result).
class Recordset {
public:
    Recordset(Recordset &&other) noexcept;
    Recordset &operator=(Recordset &&other) noexcept;
    ~Recordset();

    bool eof() const;
    bool isEmpty() const; // no rows at all (true at open for an empty result)
    void moveNext();
    void moveFirst(); // runs the statement again from its first row

    int fieldCount() const;
    QString fieldName(int position) const;
    int fieldPosition(const QString &name) const; // -1 when unknown
    // Value of the current row: invalid QVariant for NULL.
    QVariant value(int position) const;
    QVariant value(const QString &name) const;
    // NULL read as empty text.
    QString text(int position) const;
    bool isNullAt(int position) const;

    // Number of rows of the whole result (independent of the position).
    qint64 recordCount() const;
    // The rows from the current one to the end, then eof().
    QList<QVariantList> fetchAll();

    void close();

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<store::Cursor> cursor);
    void checkCurrent(int position) const;

    std::unique_ptr<store::Cursor> m_cursor;
    bool m_hadRows = false;
};

} // namespace qhyf
