#include "ui/InputRules.h"

#include "store/Gbk.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <type_traits>

namespace qhyf {

namespace {

// Remembers a box's text so that each change can be compared with the one
// before. The text is taken again when the box gets the focus, as the program
// may have loaded a record with the box's signals blocked.
template <typename Edit>
class GbkLimiter : public QObject {
public:
    GbkLimiter(Edit *edit, int bytes) : QObject(edit), m_edit(edit), m_bytes(bytes), m_before(read())
    {
        edit->installEventFilter(this);
        QObject::connect(edit, &Edit::textChanged, this, [this] { apply(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_before = read();
        return QObject::eventFilter(watched, event);
    }

private:
    QString read() const
    {
        if constexpr (std::is_same_v<Edit, QLineEdit>)
            return m_edit->text();
        else
            return m_edit->toPlainText();
    }

    void apply()
    {
        const QString now = read();
        int cursor = -1;
        const QString kept = gbkLimitEdit(m_before, now, m_bytes, &cursor);
        m_before = kept;
        if (cursor < 0)
            return;
        if constexpr (std::is_same_v<Edit, QLineEdit>) {
            m_edit->setText(kept); // re-enters apply() with a text that fits
            m_edit->setCursorPosition(cursor);
        } else {
            m_edit->setPlainText(kept);
            QTextCursor c = m_edit->textCursor();
            c.setPosition(cursor);
            m_edit->setTextCursor(c);
        }
    }

    Edit *m_edit;
    int m_bytes;
    QString m_before;
};

} // namespace

void limitGbk(QLineEdit *edit, int bytes) { new GbkLimiter<QLineEdit>(edit, bytes); }

void limitGbk(QComboBox *combo, int bytes)
{
    if (combo->lineEdit())
        limitGbk(combo->lineEdit(), bytes);
}

void limitGbk(QPlainTextEdit *edit, int bytes) { new GbkLimiter<QPlainTextEdit>(edit, bytes); }
void limitGbk(QTextEdit *edit, int bytes) { new GbkLimiter<QTextEdit>(edit, bytes); }

void limitGbk(std::initializer_list<std::pair<QWidget *, int>> limits)
{
    for (const auto &[box, bytes] : limits) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            limitGbk(line, bytes);
        else if (auto *combo = qobject_cast<QComboBox *>(box))
            limitGbk(combo, bytes);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
            limitGbk(plain, bytes);
        else if (auto *rich = qobject_cast<QTextEdit *>(box))
            limitGbk(rich, bytes);
    }
}

} // namespace qhyf
