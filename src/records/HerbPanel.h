#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QWidget;

namespace qhyf {

class Database;

// The eight boxes that show one herb (in the prescription entry window and
// both query windows), given in the stored order of 中医药材: 名称 归经 性味
// 功效 主治 用法 宜忌 心得. It fills them from the file, and it offers the
// herb look-up over a prescription's composition: a name selected there,
// typed as it stands or as its pinyin spells it, is shown in the boxes.
class HerbPanel : public QObject {
    Q_OBJECT
public:
    using Boxes = std::array<QWidget *, 8>;
    HerbPanel(const Boxes &boxes, QWidget *window);

    const Boxes &boxes() const { return m_boxes; }
    void clear();
    // Puts the texts of a herb, in stored order, into the boxes as stored.
    void show(const QStringList &fields);
    // Shows the herb stored under `name`; false, with the boxes as they were,
    // when there is none. Raises DbError.
    bool lookUp(Database &db, const QString &name);

    // Offers the look-up of a name selected in `composition` in a pop-up
    // menu (objectName "seekyc", its one item "FindYc" captioned `caption`):
    // on the right button and on the context-menu keys (Menu, Shift+F10),
    // only while a part that is not blank is selected. The herb found is
    // shown and herbShown() sent; a name not stored is reported.
    void offerLookUpIn(QPlainTextEdit *composition, const QString &caption);
    // Shows the pop-up at `globalPos` when a name is selected; true when it does.
    bool offerLookUp(const QPoint &globalPos);
    QMenu *menu() const { return m_menu; }

Q_SIGNALS:
    void herbShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString selectedName() const;
    void lookUpSelected();

    Boxes m_boxes;
    QPointer<QWidget> m_window;
    QPointer<QPlainTextEdit> m_composition;
    QMenu *m_menu = nullptr;
};

} // namespace qhyf
