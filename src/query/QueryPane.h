#pragma once

#include "query/ColumnWidths.h"
#include "query/PickList.h"
#include "records/HerbPanel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class QWidget;

namespace qhyf {

class Database;
class Recordset;
class ResultModel;

// What is a query window's own, asked for by its pane.
class QuerySteps {
public:
    virtual ~QuerySteps() = default;
    // The statement of the criteria as they stand (its rows are listed);
    // empty while no sort is chosen (nothing is listed).
    virtual QString criteriaStatement() = 0;
    // Starts over: every record listed, the criteria and the details emptied.
    virtual void Qpcls() = 0;
    // Shows the record named in the row clicked.
    virtual void showRecord(const QString &name) = 0;
};

// What the two query windows share: the name criterion and the pick lists,
// the result grid under its headings with its stored column widths, the sort
// box, the fills through the stored query "000", the row clicked, the help
// and the way out. The window does what is its own when the pane asks.
class QueryPane : public QObject {
    Q_OBJECT
public:
    // The window's controls the pane works.
    struct Controls {
        QLineEdit *name; // the name criterion, where the keys begin
        QTableView *grid;
        QComboBox *sortBox;
        QPushButton *seek, *clear, *help, *exit;
    };
    struct Design {
        Controls controls;
        HerbPanel::Boxes herbBoxes; // the boxes that show a herb
        QString table;             // 中医药材, 中医方剂
        QString gridFormat;        // the headings (ResultModel)
        QList<int> gridFields;     // the field shown in each column
        QStringList sortChoices;   // the sort box's items
        QList<int> sortFields;     // the field each choice sorts by
        int rowTwips;
        bool rowsResizable;
        bool nameFrozen;           // column 0 stays in view while scrolling sideways
        GridWidths widths;
        QList<PickLists::Source> pickLists;
        QString noMatch;           // said when the criteria find nothing
        QString noName;            // said for a click on a row without a name
        QString helpTopic;
    };
    QueryPane(QWidget *window, QuerySteps *steps, Design design);

    ResultModel *model() const { return m_model; }
    PickLists *pickLists() const { return m_lists; }
    HerbPanel *herbPanel() const { return m_herb; }
    // The name criterion and every criterion list emptied.
    void clearCriteria();

    // The stored column widths onto the grid, and the grid's back.
    void ReadColW();
    void WriteColW();

    // Gives the sort box its choices, none chosen, then chooses the first:
    // that asks for the window's query with the criteria as they stand.
    void chooseFirstSort();
    bool sortChosen() const;

    // Every record, in the order of the sort choice (none at all while
    // nothing is chosen). Raises DbError.
    void browse(Database &db);
    // The records the window's criteria find, in the order of the sort
    // choice. Nothing found: the user is told so and the window starts over.
    // A failure is reported.
    void runQuery();

    // Leaves the window: widths stored, window closed, menus back.
    void leave();

private:
    // False when the statement finds nothing.
    bool query(const QString &statement);
    void fill(Recordset &rs);
    void clicked(const QModelIndex &index);

    QPointer<QWidget> m_window;
    QuerySteps *m_steps;
    Design m_design;
    ResultModel *m_model;
    PickLists *m_lists;
    HerbPanel *m_herb;
};

} // namespace qhyf
