#include "pinyin/PinyinCompleter.h"

#include "pinyin/PinyinFilterModel.h"
#include "pinyin/PinyinMatch.h"
#include "pinyin/PinyinReading.h"
#include "ui/KeyHook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>

namespace qhyf {

namespace {
bool isNavigation(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}
} // namespace

PinyinCompleter *PinyinCompleter::attach(QLineEdit *box, QAbstractItemModel *names, Offer offer)
{
    return new PinyinCompleter(box, box, names, offer);
}

PinyinCompleter *PinyinCompleter::attach(QComboBox *box, QAbstractItemModel *names, Offer offer)
{
    // Keys typed into an editable list reach the list, which hands them on to its line.
    box->setCompleter(nullptr);
    return new PinyinCompleter(box->lineEdit(), box, names, offer);
}

PinyinCompleter::PinyinCompleter(QLineEdit *edit, QWidget *keyBox, QAbstractItemModel *names, Offer offer)
    : QObject(keyBox), m_edit(edit), m_keyBox(keyBox), m_completer(new QCompleter(this)),
      m_found(new pinyin::PinyinFilterModel(names, this)), m_offer(offer)
{
    // The transliteration is slow to set up: once, while the window opens,
    // rather than at the first key typed.
    pinyin::prepareReadings();
    // The entries are found here; the completer only shows them.
    m_completer->setModel(m_found);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setWidget(edit);
    if (auto *view = qobject_cast<QListView *>(m_completer->popup()))
        view->setUniformItemSizes(true);
    m_completer->popup()->installEventFilter(this);
    m_keyBox->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, &PinyinCompleter::offer);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &index) { choose(index.data().toString()); });
}

bool PinyinCompleter::offerOpen() const { return m_completer->popup()->isVisible(); }

void PinyinCompleter::offer(const QString &typed)
{
    const bool wanted = m_offer == Offer::ForAnyText || !pinyin::typedKey(typed).isEmpty();
    m_found->setTyped(wanted ? typed : QString());
    if (m_found->rowCount() == 0) {
        m_completer->popup()->hide();
        return;
    }
    // The box's own key handlers were installed after this one: come first
    // again, so that Enter chooses the highlighted entry before they see it.
    m_keyBox->removeEventFilter(this);
    m_keyBox->installEventFilter(this);
    m_completer->complete();
    // Nothing is highlighted until the user moves into the offer.
    m_completer->popup()->setCurrentIndex(QModelIndex());
}

void PinyinCompleter::choose(const QString &entry)
{
    m_completer->popup()->hide();
    if (!m_edit || entry.isEmpty())
        return;
    {
        // In whole, as a record loaded into the box: an imported name may be
        // longer than a user may type into it.
        const QSignalBlocker quiet(m_edit);
        m_edit->setText(entry);
    }
    emit chosen(entry);
}

bool PinyinCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_completer->popup())
            return popupKey(key);
        if (watched == m_keyBox && offerOpen())
            return boxKey(key);
    }
    return QObject::eventFilter(watched, event);
}

// Escape puts the offer away; Enter takes the highlighted name, if any.
bool PinyinCompleter::closingKey(QKeyEvent *key)
{
    QAbstractItemView *popup = m_completer->popup();
    if (key->key() == Qt::Key_Escape) {
        popup->hide();
        return true;
    }
    if (isEnter(key)) {
        const QModelIndex current = popup->currentIndex();
        popup->hide();
        if (current.isValid()) {
            choose(current.data().toString());
            return true;
        }
    }
    return false;
}

bool PinyinCompleter::boxKey(QKeyEvent *key)
{
    if (isNavigation(key)) {
        QApplication::sendEvent(m_completer->popup(), key);
        return true;
    }
    return closingKey(key);
}

bool PinyinCompleter::popupKey(QKeyEvent *key)
{
    if (isNavigation(key))
        return false; // the completer moves the highlight
    if (closingKey(key))
        return true;
    // Everything else is the box's: through its own key handlers (blanks
    // dropped, the Enter chain), as when no offer is open.
    if (m_keyBox) {
        QApplication::sendEvent(m_keyBox, key);
        if (!m_keyBox->hasFocus())
            m_completer->popup()->hide();
    }
    return true;
}

} // namespace qhyf
