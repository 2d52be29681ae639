#pragma once

#include <QModelIndex>
#include <QWidget>
#include <initializer_list>
#include <memory>

namespace Ui {
class Frmzyyc;
}

namespace qhyf {

class HerbPanel;
class NameList;
class Table;
struct HerbRecord;

// "中医药材登录": entering, correcting, deleting, finding and printing herbs
// of the table 中医药材. The controls are the only copy of the record shown.
class Frmzyyc : public QWidget {
    Q_OBJECT
public:
    explicit Frmzyyc(QWidget *parent = nullptr);
    ~Frmzyyc() override;

    // 1 while SrnrJy has found a required field empty, 0 after a clean check.
    short JyBl = 0;

    // Refill the 归经 / 性味 lists with the distinct stored values. Raise DbError.
    void CboYcgjAd();
    void CboYcxwAd();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class EntryPane;

    // Clears the fields, refills the two combo lists, shows every herb name
    // and the herb count.
    void Qpcls();
    // Trims the fields, asks for the first missing required one (JyBl = 1),
    // puts a blank into empty optional ones (JyBl = 0).
    void SrnrJy();
    // Shows the number of herbs on file in Labycsl.
    void ZyycSl();
    void refillCombos(bool nature, bool meridian);

    void save();
    void edit();
    void remove();
    void search();
    // The boxes as they stand.
    HerbRecord record() const;
    // Writes fields 0 to 7 of the row being added or edited.
    void storeRecord(Table &table);
    void lookUpTypedName();
    void lookUpListedName(const QModelIndex &index);
    // Takes the blanks off both ends of the boxes' texts.
    void trimBoxes(std::initializer_list<QWidget *> boxes);
    void setUpEnterChain();

    std::unique_ptr<Ui::Frmzyyc> ui;
    HerbPanel *m_boxes = nullptr;
    NameList *Data1 = nullptr;
    bool m_listKeyed = false; // the name list moved by a key, not by gaining the focus
};

} // namespace qhyf
