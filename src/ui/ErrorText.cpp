#include "ui/ErrorText.h"

#include "store/DbError.h"

namespace qhyf {

QString errorText(ErrorForm form, int number, const QString &description)
{
    const QString n = QString::number(number);
    switch (form) {
    case ErrorForm::Description:
        return description;
    case ErrorForm::OneBreak:
        return QStringLiteral("错误号码：") + n + QStringLiteral("\r\n错误内容：") + description;
    case ErrorForm::TwoBreaks:
        return QStringLiteral("错误号码：") + n + QStringLiteral("\r\n\r\n错误内容：") + description;
    case ErrorForm::NoBreak:
        return QStringLiteral("错误号码：") + n + QStringLiteral("错误内容：") + description;
    case ErrorForm::StartUp:
        return QStringLiteral("错误号码：") + (number >= 0 ? QStringLiteral(" ") : QString()) + n
               + QStringLiteral("\r\n错误内容：") + description;
    }
    return description;
}

QString errorText(ErrorForm form, const DbError &e)
{
    return errorText(form, e.number(), e.description());
}

} // namespace qhyf
