#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace qhyf::test {

// A fresh data folder for one test: QHYF_DATA_DIR points at it while the
// object lives. With `provision`, the shipped empty data file is copied in.
class DataDir {
public:
    explicit DataDir(bool provision = true);
    ~DataDir();
    QString path() const { return m_dir.path(); }
    QString dataFile() const;
    // A copy of the shipped empty data file at `path`.
    static void copyShippedTo(const QString &path);

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

} // namespace qhyf::test
