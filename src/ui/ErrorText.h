#pragma once

#include <QString>

namespace qhyf {

class DbError;

// The ways a handler reports a failure in its message box.
enum class ErrorForm {
    Description,     // the description alone
    OneBreak,        // "错误号码：" n "\r\n" "错误内容：" d
    TwoBreaks,       // "错误号码：" n "\r\n\r\n" "错误内容：" d
    NoBreak,         // "错误号码：" n "错误内容：" d
    StartUp,         // as OneBreak, with a blank before a non-negative number
};

QString errorText(ErrorForm form, int number, const QString &description);
QString errorText(ErrorForm form, const DbError &error);

} // namespace qhyf
