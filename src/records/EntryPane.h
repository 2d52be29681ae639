#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

class QPushButton;
class QWidget;

namespace qhyf {

// What is an entry window's own, asked for by its pane.
class EntrySteps {
public:
    virtual ~EntrySteps() = default;
    virtual void save() = 0;
    virtual void edit() = 0;
    virtual void remove() = 0;
    virtual void search() = 0;
    // The clearing button: the window as it opened, the keys in the name box.
    virtual void clearClicked() = 0;
    virtual void leave() = 0;
    // The record shown: whether it holds what its printed report needs, the
    // report as of `today`, and the record's name.
    virtual bool reportComplete() const = 0;
    virtual QString reportText(const QDate &today) const = 0;
    virtual QString recordName() const = 0;
};

// What the two entry windows share: the command buttons, and the printed
// report of the record shown, handed to the word processor or previewed.
class EntryPane : public QObject {
    Q_OBJECT
public:
    struct Buttons {
        QPushButton *save, *edit, *remove, *search, *clear, *print, *preview, *exit;
    };
    // `printPause`: the print button and the exit wait a moment before the
    // report goes out, so that a second click neither prints twice nor
    // leaves half-way.
    EntryPane(QWidget *window, EntrySteps *steps, const Buttons &buttons, bool printPause);

    void print();
    void preview();

private:
    // False (and the user told) when a value the report needs is missing.
    bool reportReady();

    QPointer<QWidget> m_window;
    EntrySteps *m_steps;
    Buttons m_buttons;
    bool m_printPause;
};

} // namespace qhyf
