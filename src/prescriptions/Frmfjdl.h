#pragma once

#include "records/PrescriptionRecord.h"

#include <QWidget>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QMenu;
class QModelIndex;
class QPlainTextEdit;
class QPoint;

namespace Ui {
class Frmfjdl;
}

namespace qhyf {

class DbError;
class NameListSource;

// Prescription entry ("方剂登录"): enter, correct, delete, find and print the
// prescriptions of 中医方剂, and look up a herb named in a composition. The
// boxes are the only copy of the record on screen; every button re-reads them
// and opens the data file for its own work.
class Frmfjdl : public QWidget {
    Q_OBJECT
public:
    explicit Frmfjdl(QWidget *parent = nullptr);
    ~Frmfjdl() override;

    // 1 while the last input check found a required box empty, 0 after a
    // complete one.
    int JyBl = 0;

    // Clears the boxes, lists every prescription again and recounts them.
    void Qpcls();
    // Checks the required boxes (trimming them) and sets JyBl.
    void SrnrJy();
    // Hide / show the herb boxes and their labels on the second tab.
    void KcxsGb();
    void KcxsJb();

    // The herb look-up is offered from the composition box only while a
    // non-blank part of it is selected. Shows the pop-up menu `seekyc` at
    // `globalPos` and returns true when it does.
    bool offerHerbLookup(const QPoint &globalPos);

    QSize sizeHint() const override;

    // The boxes of the first tab as they stand.
    prescriptions::PrescriptionRecord record() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void save();
    void edit();
    void remove();
    void search();
    void clearClicked();
    void quit();
    // False (and the user told) when a value the report needs is missing.
    bool reportReady(const prescriptions::PrescriptionRecord &record);
    void print();
    void preview();
    void lookUpName();
    void lookUpListEntry(const QModelIndex &index);
    void lookUpHerb();

    // Keyboard path through the prescription boxes; true when the key is consumed.
    bool handleKey(QWidget *box, QKeyEvent *key);
    void trimCompositionBox();
    void showRecord(const QStringList &fields);
    void reportError(const DbError &error);

    std::unique_ptr<Ui::Frmfjdl> ui;
    NameListSource *Data1;
    QMenu *seekyc;
    QAction *FindYc;
    std::array<QLabel *, 8> Labbq{};
    bool m_placed = false;
    bool m_closed = false;
};

} // namespace qhyf
