#include "support/DataDir.h"

#include "store/Paths.h"
#include "support/ServerDatabase.h"

#include <QFile>

namespace qhyf::test {

DataDir::DataDir(bool provision)
{
    m_hadPrevious = qEnvironmentVariableIsSet("QHYF_DATA_DIR");
    m_previous = qgetenv("QHYF_DATA_DIR");
    qputenv("QHYF_DATA_DIR", QFile::encodeName(m_dir.path()));
    if (provision)
        copyShippedTo(dataFile());
    // On the server the records are there instead, as empty as the shipped
    // file (the data folder keeps only the program's own files).
    if (provision && onServer() && !clusterUrl().isEmpty()) {
        qputenv("QHYF_DATABASE_URL", serverDatabaseUrl().toUtf8());
        emptyServerDatabase();
    }
}

DataDir::~DataDir()
{
    if (m_hadPrevious)
        qputenv("QHYF_DATA_DIR", m_previous);
    else
        qunsetenv("QHYF_DATA_DIR");
    qunsetenv("QHYF_DATABASE_URL");
}

void DataDir::takeAway()
{
    if (!QFile::rename(dataFile(), dataFile() + QStringLiteral(".away")))
        qFatal("cannot move the data file away");
    if (qEnvironmentVariableIsSet("QHYF_DATABASE_URL"))
        qputenv("QHYF_DATABASE_URL", "host=" + QFile::encodeName(m_dir.path()) + "/no-server dbname=qhyf");
}

void DataDir::bringBack()
{
    if (!QFile::rename(dataFile() + QStringLiteral(".away"), dataFile()))
        qFatal("cannot bring the data file back");
    if (qEnvironmentVariableIsSet("QHYF_DATABASE_URL"))
        qputenv("QHYF_DATABASE_URL", serverDatabaseUrl().toUtf8());
}

QString DataDir::dataFile() const { return m_dir.filePath(QStringLiteral("qhyf.mdb")); }

void DataDir::copyShippedTo(const QString &path)
{
    const QString shipped = paths::shippedDataFile();
    QFile::remove(path);
    if (!QFile::copy(shipped, path))
        qFatal("cannot copy the shipped data file %s (is QHYF_PROGRAM_DIR set?)", qPrintable(shipped));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

QString emptyProgramDir() { return QStringLiteral(QHYF_EMPTY_STAGE_DIR); }

QString shippedProgramDir() { return QStringLiteral(QHYF_STAGE_DIR); }

QString sourceDataFile(const QString &name) { return QStringLiteral(QHYF_SOURCE_DATA_DIR "/") + name; }

ProgramDir::ProgramDir(const QString &dir)
{
    m_hadPrevious = qEnvironmentVariableIsSet("QHYF_PROGRAM_DIR");
    m_previous = qgetenv("QHYF_PROGRAM_DIR");
    qputenv("QHYF_PROGRAM_DIR", QFile::encodeName(dir));
}

ProgramDir::~ProgramDir()
{
    if (m_hadPrevious)
        qputenv("QHYF_PROGRAM_DIR", m_previous);
    else
        qunsetenv("QHYF_PROGRAM_DIR");
}

} // namespace qhyf::test
