#include "records/EntryPane.h"

#include "printing/ReportDocument.h"
#include "printing/WordPrint.h"
#include "store/Blanks.h"
#include "ui/BusyPointer.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QPushButton>

namespace qhyf {

using namespace Modukangxt;

EntryPane::EntryPane(QWidget *window, Design design) : QObject(window), m_window(window), m_design(std::move(design))
{
    const Buttons &b = m_design.buttons;
    const Commands &c = m_design.commands;
    connect(b.save, &QPushButton::clicked, this, c.save);
    connect(b.edit, &QPushButton::clicked, this, c.edit);
    connect(b.remove, &QPushButton::clicked, this, c.remove);
    connect(b.search, &QPushButton::clicked, this, c.search);
    connect(b.clear, &QPushButton::clicked, this, [this] {
        m_design.clear();
        m_design.nameBox->setFocus();
        yield();
    });
    connect(b.print, &QPushButton::clicked, this, &EntryPane::print);
    connect(b.preview, &QPushButton::clicked, this, &EntryPane::preview);
    connect(b.exit, &QPushButton::clicked, this, &EntryPane::leave);
}

bool EntryPane::reportReady(const Report &report)
{
    if (report.complete)
        return true;
    setNormalPointer();
    MessageBox::show(m_window, QStringLiteral("打印内容输入不完全，不能打印"), QMessageBox::NoIcon);
    m_design.buttons.clear->setFocus();
    return false;
}

void EntryPane::print()
{
    const BusyPointer busy;
    const Report report = m_design.report(QDate::currentDate());
    if (!reportReady(report))
        return;
    // The pause lets events through: the window cannot be left meanwhile,
    // yet it may still go with the program; the report then goes out without it.
    const QPointer<QWidget> alive(m_window);
    if (m_design.printPause)
        PrintWait({m_design.buttons.print, m_design.buttons.exit});
    QString text = trimBlanks(report.text);
    WordPrint(text, alive.data(), trimBlanks(report.name));
}

void EntryPane::preview()
{
    const Report report = m_design.report(QDate::currentDate());
    if (!reportReady(report))
        return;
    ReportPreview::show(m_window, report.text, trimBlanks(report.name));
}

void EntryPane::leave()
{
    m_window->close();
    MenuOn();
    yield();
}

} // namespace qhyf
