#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace qhyf {

// What the two entry windows share: the command buttons, the clearing and
// the way out, and the printed report of the record shown, handed to the
// word processor or previewed.
class EntryPane : public QObject {
    Q_OBJECT
public:
    struct Buttons {
        QPushButton *save, *edit, *remove, *search, *clear, *print, *preview, *exit;
    };
    // What the window does for the save, edit, delete and query buttons.
    struct Commands {
        std::function<void()> save, edit, remove, search;
    };
    // The report of the record shown: whether it holds what the report
    // needs, the report's text and the record's name.
    struct Report {
        bool complete;
        QString text;
        QString name;
    };
    struct Design {
        Buttons buttons;
        QWidget *nameBox;                                   // the keys go there after a clearing
        Commands commands;
        std::function<void()> clear;                        // the window as it opened
        std::function<Report(const QDate &today)> report;
        // The print button and the exit wait a moment before the report
        // goes out, so that a second click neither prints twice nor leaves
        // half-way.
        bool printPause;
    };

    EntryPane(QWidget *window, Design design);

    // The pane of an entry window whose save(), edit(), remove(), search(),
    // Qpcls() and record() (a record with a printed report) do the window's
    // own part; the window makes the pane its friend.
    template <typename Window>
    static EntryPane *attach(Window *window, const Buttons &buttons, QWidget *nameBox, bool printPause)
    {
        Design design{buttons,
                      nameBox,
                      {[window] { window->save(); }, [window] { window->edit(); }, [window] { window->remove(); },
                       [window] { window->search(); }},
                      [window] { window->Qpcls(); },
                      [window](const QDate &today) {
                          const auto record = window->record();
                          return Report{reportComplete(record), reportText(record, today), record.name};
                      },
                      printPause};
        return new EntryPane(window, std::move(design));
    }

    void print();
    void preview();

private:
    // The report, or nothing (and the user told) when a value it needs is missing.
    bool reportReady(const Report &report);
    void leave();

    QPointer<QWidget> m_window;
    Design m_design;
};

} // namespace qhyf
