#include "query/QueryPane.h"

#include "query/ColumnMenu.h"
#include "query/FrozenColumn.h"
#include "query/QueryText.h"
#include "query/ResultGrid.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "ui/BusyPointer.h"
#include "ui/ErrorText.h"
#include "ui/InputRules.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

namespace qhyf {

using namespace Modukangxt;

namespace {
const QString kQueryName = QStringLiteral("000");
}

QueryPane::QueryPane(QWidget *window, QuerySteps *steps, Design design)
    : QObject(window), m_window(window), m_steps(steps), m_design(std::move(design)),
      m_model(new ResultModel(m_design.gridFormat, this)), m_lists(new PickLists(this, m_design.pickLists)),
      m_herb(new HerbPanel(m_design.herbBoxes, window))
{
    limitGbk(m_design.controls.name, 20);
    placeAtTopWhenShown(window, m_design.controls.name);

    // Grid set-up: the columns under their headings, then the stored widths.
    QTableView *grid = m_design.controls.grid;
    setUpResultGrid(grid, m_model, m_design.rowTwips, m_design.rowsResizable);
    attachColumnMenu(grid, m_design.widths);
    if (m_design.nameFrozen)
        freezeFirstColumn(grid);
    ReadColW();
    yield();

    connect(m_design.controls.seek, &QPushButton::clicked, this, &QueryPane::runQuery);
    connect(m_design.controls.sortBox, &QComboBox::currentIndexChanged, this, &QueryPane::runQuery);
    connect(m_design.controls.clear, &QPushButton::clicked, this, [this] {
        m_steps->Qpcls();
        yield();
    });
    connect(grid, &QTableView::clicked, this, &QueryPane::clicked);
    connect(m_design.controls.help, &QPushButton::clicked, this, [this] { showHelp(m_window, m_design.helpTopic); });
    connect(m_design.controls.exit, &QPushButton::clicked, this, &QueryPane::leave);
}

void QueryPane::ReadColW() { qhyf::ReadColW(m_design.controls.grid, m_design.widths); }

void QueryPane::WriteColW() { qhyf::WriteColW(m_design.controls.grid, m_design.widths); }

void QueryPane::clearCriteria()
{
    m_design.controls.name->clear();
    m_lists->clearCriteria();
}

void QueryPane::chooseFirstSort()
{
    QComboBox *sortBox = m_design.controls.sortBox;
    {
        const QSignalBlocker quiet(sortBox);
        sortBox->clear();
        sortBox->addItems(m_design.sortChoices);
        sortBox->setCurrentIndex(-1);
    }
    sortBox->setCurrentIndex(0);
    yield();
}

bool QueryPane::sortChosen() const { return m_design.sortChoices.contains(m_design.controls.sortBox->currentText()); }

void QueryPane::fill(Recordset &rs)
{
    yield();
    const qsizetype choice = m_design.sortChoices.indexOf(m_design.controls.sortBox->currentText());
    m_model->fill(rs, m_design.gridFields, query::pinyinOrder(m_design.sortFields.at(choice < 0 ? 0 : choice)));
    yield();
}

void QueryPane::browse(Database &db)
{
    const QString table = sql::identifier(m_design.table);
    const QString statement = sortChosen() ? QStringLiteral("SELECT * FROM ") + table
                                           : QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 名称=''");
    Recordset rs = db.storedQuery(kQueryName, statement);
    yield();
    m_model->clear();
    // Only an empty result leaves the grid empty: a record without a name
    // sorts first and must not hide all the others.
    if (rs.isEmpty())
        return;
    const BusyPointer busy;
    fill(rs);
}

void QueryPane::runQuery()
{
    const QString statement = m_steps->criteriaStatement();
    if (statement.isEmpty())
        return;
    if (!query(statement))
        m_steps->Qpcls();
}

bool QueryPane::query(const QString &statement)
{
    const BusyPointer busy;
    try {
        Database db = Database::open();
        yield();
        Recordset rs = db.storedQuery(kQueryName, statement);
        yield();
        if (rs.isEmpty()) {
            // The window starts over once the file is let go.
            rs.close();
            db.close();
            MessageBox::information(m_window, m_design.noMatch);
            return false;
        }
        fill(rs);
    } catch (const DbError &e) {
        MessageBox::information(m_window, errorText(ErrorForm::NoBreak, e));
    }
    return true;
}

void QueryPane::clicked(const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= m_model->rowCount())
        return;
    m_design.controls.grid->setCurrentIndex(m_model->index(index.row(), 0));
    const QString name = m_model->cellText(index.row(), 0).trimmed();
    if (name.isEmpty()) {
        MessageBox::information(m_window, m_design.noName);
        return;
    }
    m_steps->showRecord(name);
}

void QueryPane::leave()
{
    WriteColW();
    yield();
    if (m_window)
        m_window->close();
    yield();
    MenuOn();
}

} // namespace qhyf
