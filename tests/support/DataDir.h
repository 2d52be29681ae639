#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace qhyf::test {

// A fresh data folder for one test: QHYF_DATA_DIR points at it while the
// object lives. With `provision`, the shipped data file (the empty one,
// unless a ProgramDir says otherwise) is copied in.
class DataDir {
public:
    explicit DataDir(bool provision = true);
    ~DataDir();
    QString path() const { return m_dir.path(); }
    QString dataFile() const;
    // The records go out of reach (the data file is moved away; on the
    // server, the desk's server address leads nowhere) until bringBack().
    void takeAway();
    void bringBack();
    // A copy of the shipped data file at `path`.
    static void copyShippedTo(const QString &path);

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

// The folders the build stages the shipped files in. Tests start from an
// empty data file (QHYF_PROGRAM_DIR points at emptyProgramDir() while they
// run); the tests of the shipped content ask for the real one.
QString emptyProgramDir();
QString shippedProgramDir();
// A file of the repository's data folder, where the shipped content is kept
// (herbs.tsv, prescriptions.tsv).
QString sourceDataFile(const QString &name);

// QHYF_PROGRAM_DIR points at `dir` while the object lives.
class ProgramDir {
public:
    explicit ProgramDir(const QString &dir);
    ~ProgramDir();

private:
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

} // namespace qhyf::test
