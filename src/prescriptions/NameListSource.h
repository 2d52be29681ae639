#pragma once

#include <QObject>
#include <QString>

class QStringListModel;

namespace qhyf {

class Database;
class Recordset;

// The data source of a name list: a record source (a row-returning statement
// with a 名称 column) feeding a list model, in the order the statement returns
// the rows. Refreshing reads the source again; the list shows the model.
// A statement that selects only the names lets the engine answer from the name
// index instead of reading every record of the file.
class NameListSource : public QObject {
    Q_OBJECT
public:
    explicit NameListSource(QObject *parent = nullptr);

    void setRecordSource(const QString &statement) { m_source = statement; }
    const QString &recordSource() const { return m_source; }

    // Reads the names of the record source (opening the data file, or on `db`).
    // Raises DbError and leaves the list as it was on failure.
    void refresh();
    void refresh(Database &db);
    // Shows the names of `rs`, from its current row on.
    void read(Recordset &rs);

    QStringListModel *model() const { return m_model; }
    // Rows of the record source at the last refresh.
    int recordCount() const;

private:
    QString m_source;
    QStringListModel *m_model;
};

} // namespace qhyf
