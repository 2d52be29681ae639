#pragma once

#include "records/EntryPane.h"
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
class Frmfjdl : public QWidget, public EntrySteps {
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
    PrescriptionRecord record() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void save() override;
    void edit() override;
    void remove() override;
    void search() override;
    void clearClicked() override;
    void leave() override;
    bool reportComplete() const override;
    QString reportText(const QDate &today) const override;
    QString recordName() const override;

    void lookUpName();
    void lookUpListEntry(const QModelIndex &index);

    // Keyboard path through the prescription boxes.
    void setUpEnterChain();
    void trimCompositionBox();
    // The eight boxes of the first tab in stored order.
    QList<QWidget *> boxes() const;
    void showRecord(const QStringList &fields);
    void showHerbPanel(bool shown);
    void reportError(const DbError &error);

    std::unique_ptr<Ui::Frmfjdl> ui;
    NameList *Data1;
    HerbPanel *m_herb = nullptr;
    std::array<QLabel *, 8> Labbq{};
    bool m_closed = false;
};

} // namespace qhyf
