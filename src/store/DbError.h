#pragma once

#include <QString>
#include <exception>

namespace qhyf {

// An engine or file failure raised to the calling handler. The number and the
// description feed the message forms of the windows ("错误号码：" ... "错误内容：").
class DbError : public std::exception {
public:
    DbError(int number, QString description);

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    int m_number;
    QString m_description;
    QByteArray m_utf8;
};

// The error numbers the program raises itself, for failures that do not come
// from the engine (the engine's own results carry its result codes). The
// windows show the number in their messages, so each keeps its value.
enum : int {
    kErrOutOfMemory = 7,
    kErrFileNotFound = 53,
    kErrDiskFull = 61,
    kErrReadPastEnd = 62,        // a file ended before its bytes were read
    kErrPermission = 70,
    kErrFileAccess = 75,         // a path or file that cannot be written or read
    kErrPathNotFound = 76,
    kErrNoHandler = 429,         // no program on this computer takes the document
    kErrNotEditing = 3020,       // a write without an added or edited row
    kErrNoCurrentRecord = 3021,  // no current row
    kErrParameterCount = 3061,   // a statement given more or fewer values than it takes
    kErrBadStatement = 3075,     // a statement text the engine cannot take
    kErrServerGone = 3151,       // the database server cannot be reached
    kErrRecordDeleted = 3167,
    kErrChangedByOther = 3197,   // another desk changed or deleted the row meanwhile
    kErrFieldNotFound = 3265,
    kErrNotThisSystem = 3343,    // the file opens, but lacks this system's tables
    kErrClosed = 3420,           // a connection or result already closed
    kErrTypeMismatch = 3464,     // a value the server cannot hold as given
    kErrIndexNotFound = 3800,
};

} // namespace qhyf
