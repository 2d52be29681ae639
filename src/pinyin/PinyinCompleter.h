#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QComboBox;
class QKeyEvent;
class QCompleter;
class QLineEdit;
class QWidget;

namespace qhyf {

namespace pinyin {
class PinyinFilterModel;
}

// Offers the entries of a name list under a box as the user types: the
// entries whose pinyin the text spells from their start ("rs", "renshen",
// "rens" for 人参), and the entries that contain the text. Choosing one with
// the arrow keys and Enter, or a click, puts it into the box and reports it.
// While the offer is open, Enter chooses the highlighted entry; with none
// highlighted (or no offer open), the box's own keys apply as always, blanks
// and the Enter chain included.
class PinyinCompleter : public QObject {
    Q_OBJECT
public:
    enum class Offer {
        ForLatin,   // only while the box holds Latin letters (a name box)
        ForAnyText, // for any text typed (a pick list)
    };

    static PinyinCompleter *attach(QLineEdit *box, QAbstractItemModel *names, Offer offer);
    static PinyinCompleter *attach(QComboBox *box, QAbstractItemModel *names, Offer offer);

    QCompleter *completer() const { return m_completer; }

Q_SIGNALS:
    // An entry was chosen and is now the box's text.
    void chosen(const QString &entry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PinyinCompleter(QLineEdit *edit, QWidget *keyBox, QAbstractItemModel *names, Offer offer);
    void offer(const QString &typed);
    void choose(const QString &entry);
    bool offerOpen() const;
    // Escape and Enter, wherever they reach the open offer.
    bool closingKey(QKeyEvent *key);
    // Keys reaching the box while the offer is open (a test's key events, or
    // a platform that does not hand keys to the pop-up).
    bool boxKey(QKeyEvent *key);
    // Keys reaching the pop-up: navigation stays there, the rest goes to the
    // box as if typed there.
    bool popupKey(QKeyEvent *key);

    QPointer<QLineEdit> m_edit;
    QPointer<QWidget> m_keyBox; // the widget that takes the box's key presses
    QCompleter *m_completer;
    pinyin::PinyinFilterModel *m_found;
    Offer m_offer;
};

} // namespace qhyf
