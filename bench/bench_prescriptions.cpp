// Prescription entry window on a file of realistic size: 10,000 herbs and
// 10,000 prescriptions. Run by hand from the build folder:
//   QT_QPA_PLATFORM=offscreen ./bench/bench_prescriptions
// Prints the median of several runs of each step in milliseconds.

#include "prescriptions/Frmfjdl.h"
#include "store/Database.h"
#include "support/SampleData.h"
#include "support/TestSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace qhyf;

namespace {

double medianMs(int runs, const std::function<void()> &prepare, const std::function<void()> &step)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer clock;
        clock.start();
        step();
        times << clock.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

void report(const char *what, double ms, const QString &detail = QString())
{
    std::printf("%-52s %9.1f ms  %s\n", what, ms, qPrintable(detail));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QHYF_PROGRAM_DIR"))
        qputenv("QHYF_PROGRAM_DIR", QFile::encodeName(test::emptyProgramDir()));

    test::DataDir dir;
    test::Messages messages;
    test::DesktopRecorder desktop;
    {
        Database db = Database::open();
        QElapsedTimer clock;
        clock.start();
        test::addSampleHerbs(db, 10000);
        test::addSamplePrescriptions(db, 10000);
        report("fill 10,000 herbs and 10,000 prescriptions", clock.nsecsElapsed() / 1e6);
    }
    // A herb name that is on file, and a composition naming it.
    QString herb;
    QString prescription;
    {
        Database db = Database::open();
        Recordset rs = db.select(u"SELECT 名称 FROM 中医药材 WHERE rowid = 5000"_qs);
        herb = rs.text(0);
        Recordset p = db.select(u"SELECT 名称 FROM 中医方剂 WHERE rowid = 7000"_qs);
        prescription = p.text(0);
    }

    std::unique_ptr<Frmfjdl> window;
    const double open = medianMs(
        5, [&] { window.reset(); },
        [&] {
            window = std::make_unique<Frmfjdl>();
            window->show();
            QCoreApplication::processEvents();
        });
    report("open the window (list and count of 10,000)", open,
           window->findChild<QLabel *>(u"Labfjsl"_qs)->text());

    auto *list = window->findChild<QListView *>(u"ListFjmc"_qs);
    auto *name = window->findChild<QLineEdit *>(u"TxtFjmc"_qs);
    auto *composition = window->findChild<QPlainTextEdit *>(u"TxtFjnr"_qs);
    auto *efficacy = window->findChild<QPlainTextEdit *>(u"TxtFjgy"_qs);
    auto *source = window->findChild<QLineEdit *>(u"TxtFjly"_qs);
    auto *seek = window->findChild<QPushButton *>(u"Cmdseek"_qs);
    auto *clear = window->findChild<QPushButton *>(u"Cmdqcls"_qs);

    const double clearing = medianMs(9, [] {}, [&] { clear->click(); });
    report("clear (Qpcls)", clearing, QString::number(list->model()->rowCount()) + u" names"_qs);

    const auto search = [&](const char *what, const QString &nr, const QString &gy, const QString &ly) {
        QString found;
        const double ms = medianMs(
            9,
            [&] {
                clear->click();
                composition->setPlainText(nr);
                efficacy->setPlainText(gy);
                source->setText(ly);
            },
            [&] { seek->click(); });
        found = QString::number(list->model()->rowCount()) + u" listed, "_qs
                + QString::number(messages.shown().size()) + u" messages"_qs;
        report(what, ms, found);
        messages.clear();
    };
    search("query: composition + efficacy (narrow)", u"当归"_qs, u"清热"_qs, QString());
    search("query: source only (wide, pinyin-sorted)", QString(), QString(), u"《"_qs);
    search("query: no match (message, then clear)", u"没有这种药"_qs, QString(), QString());

    const double lookUp = medianMs(
        9,
        [&] {
            name->setText(prescription);
            name->setFocus();
        },
        [&] { QTest::keyClick(name, Qt::Key_Return); });
    report("name look-up on Enter", lookUp, composition->toPlainText().left(12));

    clear->click();
    const QModelIndex entry = list->model()->index(8000, 0);
    const double click = medianMs(9, [] {}, [&] { emit list->clicked(entry); });
    report("list look-up (click an entry)", click, name->text());

    composition->setPlainText(u"当归 "_qs + herb + u" 川芎"_qs);
    const double herbLookUp = medianMs(
        9,
        [&] {
            QTextCursor c = composition->textCursor();
            c.setPosition(3);
            c.setPosition(3 + int(herb.size()), QTextCursor::KeepAnchor);
            composition->setTextCursor(c);
        },
        [&] { window->findChild<QAction *>(u"FindYc"_qs)->trigger(); });
    report("herb look-up from the composition", herbLookUp, window->findChild<QLineEdit *>(u"Txtycmc"_qs)->text());
    for (const QString &m : messages.texts())
        std::printf("message: %s\n", qPrintable(m));
    return 0;
}
