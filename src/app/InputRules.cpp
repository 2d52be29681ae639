#include "app/InputRules.h"

#include "store/Gbk.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace qhyf {

void limitGbk(QLineEdit *edit, int bytes)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, bytes](const QString &text) {
        if (gbkLength(text) <= bytes)
            return;
        const int cursor = edit->cursorPosition();
        const QString cut = gbkTruncate(text, bytes);
        edit->setText(cut);
        edit->setCursorPosition(qMin(cursor, int(cut.size())));
    });
}

void limitGbk(QComboBox *combo, int bytes)
{
    if (combo->lineEdit())
        limitGbk(combo->lineEdit(), bytes);
}

namespace {
template <typename Edit>
void limitDocument(Edit *edit, int bytes)
{
    QObject::connect(edit, &Edit::textChanged, edit, [edit, bytes] {
        const QString text = edit->toPlainText();
        if (gbkLength(text) <= bytes)
            return;
        const int cursor = edit->textCursor().position();
        const QString cut = gbkTruncate(text, bytes);
        edit->setPlainText(cut);
        QTextCursor c = edit->textCursor();
        c.setPosition(qMin(cursor, int(cut.size())));
        edit->setTextCursor(c);
    });
}
} // namespace

void limitGbk(QPlainTextEdit *edit, int bytes) { limitDocument(edit, bytes); }
void limitGbk(QTextEdit *edit, int bytes) { limitDocument(edit, bytes); }

namespace {
class BlankFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->text() == QLatin1String(" "))
            return true;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void discardTypedBlanks(QWidget *widget)
{
    widget->installEventFilter(new BlankFilter(widget));
}

} // namespace qhyf
