#include "ui/BoxText.h"

#include "store/TextGz.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace qhyf {

QString boxText(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return withCrLf(plain->toPlainText());
    return {};
}

void setBoxText(QWidget *box, const QString &text)
{
    // The typing limits follow the boxes' change signals.
    const QSignalBlocker quiet(box);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(text);
}

} // namespace qhyf
