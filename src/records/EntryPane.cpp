#include "records/EntryPane.h"

#include "printing/ReportDocument.h"
#include "printing/WordPrint.h"
#include "store/Blanks.h"
#include "ui/BusyPointer.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QPushButton>

namespace qhyf {

EntryPane::EntryPane(QWidget *window, EntrySteps *steps, const Buttons &buttons, bool printPause)
    : QObject(window), m_window(window), m_steps(steps), m_buttons(buttons), m_printPause(printPause)
{
    connect(buttons.save, &QPushButton::clicked, this, [this] { m_steps->save(); });
    connect(buttons.edit, &QPushButton::clicked, this, [this] { m_steps->edit(); });
    connect(buttons.remove, &QPushButton::clicked, this, [this] { m_steps->remove(); });
    connect(buttons.search, &QPushButton::clicked, this, [this] { m_steps->search(); });
    connect(buttons.clear, &QPushButton::clicked, this, [this] { m_steps->clearClicked(); });
    connect(buttons.print, &QPushButton::clicked, this, &EntryPane::print);
    connect(buttons.preview, &QPushButton::clicked, this, &EntryPane::preview);
    connect(buttons.exit, &QPushButton::clicked, this, [this] { m_steps->leave(); });
}

bool EntryPane::reportReady()
{
    if (m_steps->reportComplete())
        return true;
    Modukangxt::setNormalPointer();
    MessageBox::show(m_window, QStringLiteral("打印内容输入不完全，不能打印"), QMessageBox::NoIcon);
    m_buttons.clear->setFocus();
    return false;
}

void EntryPane::print()
{
    const BusyPointer busy;
    if (!reportReady())
        return;
    const QString report = trimBlanks(m_steps->reportText(QDate::currentDate()));
    const QString name = trimBlanks(m_steps->recordName());
    // The pause lets events through: the window cannot be left meanwhile,
    // yet it may still go with the program; the report then goes out without it.
    const QPointer<QWidget> alive(m_window);
    if (m_printPause)
        PrintWait({m_buttons.print, m_buttons.exit});
    QString text = report;
    WordPrint(text, alive.data(), name);
}

void EntryPane::preview()
{
    if (!reportReady())
        return;
    ReportPreview::show(m_window, m_steps->reportText(QDate::currentDate()), trimBlanks(m_steps->recordName()));
}

} // namespace qhyf
