#pragma once

#include "records/PrescriptionRecord.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QModelIndex;
class QPoint;

namespace Ui {
class Frmfjdl;
}

namespace qhyf {

class DbError;
class HerbPanel;
class NameList;

// Prescription entry ("方剂登录"): enter, correct, delete, find and print the
// prescriptions of 中医方剂, and look up a herb named in a composition. The
// boxes are the only copy of the record on screen; every button re-reads them
// and opens the data file for its own work.
class Frmfjdl : public QWidget {
    Q_OBJECT
public:
    explicit Frmfjdl(QWidget *parent = nullptr);
    ~Frmfjdl() override;

    QSize sizeHint() const override;

    // The herb look-up is offered from the composition box only while a
    // non-blank part of it is selected. Shows the pop-up menu `seekyc` at
    // `globalPos` and returns true when it does.
    bool offerHerbLookup(const QPoint &globalPos);

    // 1 while the last input check found a required box empty, 0 after a
    // complete one.
    int JyBl = 0;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class EntryPane;

    // The eight boxes of the first tab in stored order.
    QList<QWidget *> boxes() const;
    // The boxes of the first tab as they stand.
    PrescriptionRecord record() const;
    void showRecord(const QStringList &fields);

    // Clears the boxes, lists every prescription again and recounts them.
    void Qpcls();
    // Checks the required boxes (trimming them) and sets JyBl.
    void SrnrJy();
    // Hide / show the herb boxes and their labels on the second tab.
    void KcxsGb();
    void KcxsJb();
    void showHerbPanel(bool shown);

    void save();
    void edit();
    void remove();
    void search();
    void lookUpName();
    void lookUpListEntry(const QModelIndex &index);

    // Keyboard path through the prescription boxes.
    void setUpEnterChain();
    void trimCompositionBox();
    void reportError(const DbError &error);

    std::unique_ptr<Ui::Frmfjdl> ui;
    NameList *Data1;
    HerbPanel *m_herb = nullptr;
    std::array<QLabel *, 8> Labbq{};
    bool m_closed = false;
};

} // namespace qhyf
