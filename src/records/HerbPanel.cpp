#include "records/HerbPanel.h"

#include "pinyin/SpelledName.h"
#include "records/StoredRecord.h"
#include "store/Database.h"
#include "ui/BoxText.h"
#include "ui/ErrorText.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace qhyf {

namespace {
const QString kHerbs = QStringLiteral("中医药材");

bool isContextMenuKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}
} // namespace

HerbPanel::HerbPanel(const Boxes &boxes, QWidget *window) : QObject(window), m_boxes(boxes), m_window(window) {}

void HerbPanel::clear()
{
    for (QWidget *box : m_boxes)
        setBoxText(box, QString());
}

void HerbPanel::show(const QStringList &fields)
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        setBoxText(m_boxes[i], fields.value(qsizetype(i)));
}

bool HerbPanel::lookUp(Database &db, const QString &name)
{
    const QStringList fields = storedRecord(db, kHerbs, name);
    if (fields.isEmpty())
        return false;
    show(fields);
    return true;
}

void HerbPanel::offerLookUpIn(QPlainTextEdit *composition, const QString &caption)
{
    m_composition = composition;
    m_menu = new QMenu(m_window);
    m_menu->setObjectName(QStringLiteral("seekyc"));
    QAction *find = m_menu->addAction(caption);
    find->setObjectName(QStringLiteral("FindYc"));
    m_menu->setDefaultAction(find);
    connect(find, &QAction::triggered, this, &HerbPanel::lookUpSelected);
    // The right button over the composition belongs to the look-up; the box
    // offers no menu of its own.
    composition->setContextMenuPolicy(Qt::NoContextMenu);
    composition->viewport()->installEventFilter(this);
    composition->installEventFilter(this);
}

QString HerbPanel::selectedName() const
{
    return m_composition ? m_composition->textCursor().selectedText().trimmed() : QString();
}

bool HerbPanel::offerLookUp(const QPoint &globalPos)
{
    if (!m_menu || selectedName().isEmpty())
        return false;
    if (!m_menu->isVisible())
        m_menu->popup(globalPos);
    return true;
}

bool HerbPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_composition)
        return QObject::eventFilter(watched, event);
    if (watched == m_composition && event->type() == QEvent::KeyPress
        && isContextMenuKey(static_cast<QKeyEvent *>(event))) {
        // The keyboard's way to the look-up, where the right button is the mouse's.
        const QRect caret = m_composition->cursorRect();
        offerLookUp(m_composition->viewport()->mapToGlobal(caret.bottomLeft()));
        return true;
    }
    if (watched == m_composition->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                offerLookUp(mouse->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu) {
            offerLookUp(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void HerbPanel::lookUpSelected()
{
    const QString selected = selectedName();
    if (selected.isEmpty())
        return;
    try {
        Database db = Database::open();
        Modukangxt::yield();
        const QString name = pinyin::storedNameSpelled(db, kHerbs, selected);
        if (!lookUp(db, name)) {
            MessageBox::information(m_window, QStringLiteral("查询药材的名称不对或系统中没有登记要查询的药材"));
            return;
        }
        db.close();
        Modukangxt::yield();
    } catch (const DbError &e) {
        Modukangxt::setNormalPointer();
        MessageBox::information(m_window, errorText(ErrorForm::NoBreak, e));
        return;
    }
    emit herbShown();
}

} // namespace qhyf
