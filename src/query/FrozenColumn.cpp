#include "query/FrozenColumn.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

namespace qhyf {

namespace {

class FrozenColumn : public QTableView {
public:
    explicit FrozenColumn(QTableView *grid) : QTableView(grid), m_grid(grid)
    {
        setObjectName(grid->objectName() + QStringLiteral("Fixed"));
        setModel(grid->model());
        setSelectionModel(grid->selectionModel());
        setSelectionBehavior(grid->selectionBehavior());
        setSelectionMode(grid->selectionMode());
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setWordWrap(grid->wordWrap());
        setTextElideMode(grid->textElideMode());
        setToolTip(grid->toolTip());
        // The grid keeps the keyboard; this view only shows and takes clicks.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(grid->verticalScrollMode());
        verticalHeader()->hide();
        verticalHeader()->setMinimumSectionSize(grid->verticalHeader()->minimumSectionSize());
        verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        QHeaderView *columns = horizontalHeader();
        columns->setFixedHeight(grid->horizontalHeader()->height());
        columns->setMinimumSectionSize(0);
        columns->setSectionsClickable(false);
        columns->setHighlightSections(false);
        columns->setStretchLastSection(false);
        // The grid scrolls by pixels so that every column can be brought
        // fully out from under this view.
        grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int column, int, int size) {
                    if (column == 0 && horizontalHeader()->sectionSize(0) != size)
                        setColumnWidth(0, size);
                    place();
                });
        connect(columns, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
            if (column == 0 && m_grid->columnWidth(0) != size)
                m_grid->setColumnWidth(0, size);
        });
        connect(grid->verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int row, int, int size) { setRowHeight(row, size); });
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, grid->verticalScrollBar(), &QScrollBar::setValue);
        connect(this, &QTableView::clicked, grid, &QTableView::clicked);
        // A menu the grid offers on its header or its cells is offered over
        // the name column too.
        columns->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(columns, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
            forwardMenuRequest(m_grid->horizontalHeader(), horizontalHeader()->viewport()->mapToGlobal(pos));
        });
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
            forwardMenuRequest(m_grid, viewport()->mapToGlobal(pos));
        });
        connect(grid->model(), &QAbstractItemModel::modelReset, this, &FrozenColumn::showOnlyTheName);
        connect(grid->model(), &QAbstractItemModel::columnsInserted, this, &FrozenColumn::showOnlyTheName);
        grid->installEventFilter(this);
        grid->horizontalHeader()->installEventFilter(this);
        showOnlyTheName();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest:
            place();
            break;
        default:
            break;
        }
        return QTableView::eventFilter(watched, event);
    }

    void wheelEvent(QWheelEvent *event) override
    {
        // Turning the wheel over the names scrolls the whole grid.
        QCoreApplication::sendEvent(m_grid->viewport(), event);
    }

private:
    static void forwardMenuRequest(QAbstractScrollArea *target, const QPoint &globalPos)
    {
        if (target->contextMenuPolicy() == Qt::CustomContextMenu)
            Q_EMIT target->customContextMenuRequested(target->viewport()->mapFromGlobal(globalPos));
    }

    void showOnlyTheName()
    {
        for (int c = 1; c < model()->columnCount(); ++c)
            setColumnHidden(c, true);
        setColumnWidth(0, m_grid->columnWidth(0));
        verticalScrollBar()->setValue(m_grid->verticalScrollBar()->value());
        place();
    }

    void place()
    {
        const int width = m_grid->isColumnHidden(0) ? 0 : m_grid->columnWidth(0);
        setVisible(width > 0);
        if (width <= 0)
            return;
        const int frame = m_grid->frameWidth();
        const int left = frame + (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0);
        horizontalHeader()->setFixedHeight(m_grid->horizontalHeader()->height());
        setGeometry(left, frame, width, m_grid->horizontalHeader()->height() + m_grid->viewport()->height());
        raise();
    }

    QTableView *m_grid;
};

} // namespace

void freezeFirstColumn(QTableView *grid) { new FrozenColumn(grid); }

} // namespace qhyf
