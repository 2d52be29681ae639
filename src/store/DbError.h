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

// Error numbers of our own, for failures that do not come from the engine.
enum : int {
    kErrFileMissing = 53,     // file not found
    kErrNotThisSystem = 3343, // the file opens, but lacks this system's tables
};

} // namespace qhyf
