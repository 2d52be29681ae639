#pragma once

#include <QStringListModel>

namespace qhyf {

// The data source behind a name list: the names of a record source (a table
// or a stored query) in pinyin order (as ORDER BY ... COLLATE PINYIN sorts), read in one statement and handed to the
// list view as a whole, so that a list of thousands of names fills at once.
class NameSource : public QStringListModel {
    Q_OBJECT
public:
    explicit NameSource(QString listField, QObject *parent = nullptr);

    // A table name or the name of a stored query.
    void setRecordSource(const QString &source) { m_source = source; }
    const QString &recordSource() const { return m_source; }

    // Reads the names again. Raises DbError; the list keeps its names then.
    void refresh();
    // Shows names already read from the record source (in any order).
    void setNames(QStringList names);

private:
    QString m_field;
    QString m_source;
};

} // namespace qhyf
