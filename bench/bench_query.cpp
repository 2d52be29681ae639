// Query windows with 10,000 herbs and 10,000 prescriptions: opening each
// window, a full-criteria query in each, and the same SELECT text run by the
// sqlcipher command-line tool on the same file (binary order there, as the
// tool has no pinyin collation). The dictionaries are built as the menu
// builds them before each window opens (timed apart from the opening).
//
// Run by hand: build/bench/bench_query   (needs `sqlcipher` on PATH for the
// comparison; QT_QPA_PLATFORM defaults to offscreen).

#include "app/MessageBox.h"
#include "dictionaries/DictionaryBuild.h"
#include "query/FrmFjfd.h"
#include "query/Frmzyll.h"
#include "query/QueryText.h"
#include "query/ResultGrid.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "support/SampleData.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <cstdio>

using namespace qhyf;

namespace {

constexpr int kRows = 10000;

void print(const char *what, double ms, qint64 rows = -1)
{
    if (rows >= 0)
        std::printf("%-58s %9.1f ms  (%lld rows)\n", what, ms, static_cast<long long>(rows));
    else
        std::printf("%-58s %9.1f ms\n", what, ms);
    std::fflush(stdout);
}

double timeCli(const QString &file, const QString &statement, qint64 *rows)
{
    const QString tool = QStandardPaths::findExecutable(u"sqlcipher"_qs);
    if (tool.isEmpty())
        return -1;
    QProcess p;
    p.start(tool, {file});
    if (!p.waitForStarted())
        return -1;
    const QString script = u"PRAGMA key='"_qs + QLatin1String(kDatabasePassword)
                           + u"';\nPRAGMA cipher_page_size=4096;\nSELECT count(*) FROM sqlite_master;\n"
                             ".output /dev/null\n.timer on\n"_qs
                           + statement + u";\n.output stdout\nSELECT count(*) FROM ("_qs + statement
                           + u");\n"_qs;
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    const QRegularExpressionMatch m = QRegularExpression(u"Run Time: real ([0-9.]+)"_qs).match(out);
    *rows = -1;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        bool number = false;
        const qint64 n = line.trimmed().toLongLong(&number);
        if (number)
            *rows = n; // the last count printed: the rows of the statement
    }
    if (!m.hasMatch()) {
        std::printf("sqlcipher said: %s\n", qPrintable(out.left(400)));
        return -1;
    }
    return m.captured(1).toDouble() * 1000.0;
}

void setText(QWidget *w, const QString &name, const QString &text)
{
    if (auto *line = w->findChild<QLineEdit *>(name); line && name == u"Txtmcyc"_qs)
        line->setText(text);
    else
        w->findChild<QComboBox *>(name)->setEditText(text);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("QHYF_PROGRAM_DIR"))
        qputenv("QHYF_PROGRAM_DIR", QFile::encodeName(QCoreApplication::applicationDirPath() + u"/../bin"_qs));

    test::DataDir dir;
    test::Messages messages;
    QElapsedTimer t;
    {
        Database db = Database::open();
        t.start();
        test::addSampleHerbs(db, kRows);
        test::addSamplePrescriptions(db, kRows);
        print("sample data (10,000 herbs + 10,000 prescriptions)", t.elapsed());
        db.close();
        // What the menu runs before it opens each window.
        t.start();
        YcCdSc();
        print("YcCdSc: herb dictionaries", t.elapsed());
        t.start();
        FjCdSc();
        print("FjCdSc: prescription dictionaries", t.elapsed());
        db = Database::open();
        const qint64 words = db.select(u"SELECT (SELECT count(*) FROM 药材功效) + (SELECT count(*) FROM 药材主治)"
                                       " + (SELECT count(*) FROM 方剂功效) + (SELECT count(*) FROM 方剂主治)"
                                       " + (SELECT count(*) FROM 临床主治)"_qs)
                                 .value(0)
                                 .toLongLong();
        print("dictionary rows", 0, words);
        for (const QString &table : {u"药材功效"_qs, u"药材主治"_qs, u"方剂功效"_qs, u"方剂主治"_qs, u"临床主治"_qs}) {
            t.start();
            Database fresh = Database::open(); // as a window does: pages read anew
            const qint64 n = query::pickList(fresh, table).size();
            print(qPrintable(u"pick list "_qs + table), t.elapsed(), n);
            Database db2 = Database::open();
        }
    }
    std::printf("\n");

    // ---- Herb query window
    {
        t.start();
        Frmzyll w;
        w.show();
        QCoreApplication::processEvents();
        print("Frmzyll: open (lists, widths, query with empty criteria)", t.elapsed(), w.resultModel()->rowCount());

        setText(&w, u"Txtmcyc"_qs, QString());
        setText(&w, u"Cboycxw"_qs, u"，"_qs);
        setText(&w, u"Cboycgj"_qs, u"经"_qs);
        setText(&w, u"Cboycgx1"_qs, u"热"_qs);
        setText(&w, u"Cboycgx2"_qs, u"血"_qs);
        setText(&w, u"Cboycgx3"_qs, u"气"_qs);
        setText(&w, u"Cboyczz1"_qs, u"痛"_qs);
        setText(&w, u"Cboyczz2"_qs, u"，"_qs);
        setText(&w, u"Cboyczz3"_qs, u"。"_qs);
        t.start();
        w.findChild<QPushButton *>(u"Cmdseek"_qs)->click();
        QCoreApplication::processEvents();
        print("Frmzyll: query, all nine criteria filled", t.elapsed(), w.resultModel()->rowCount());

        t.start();
        w.findChild<QComboBox *>(u"CboPxnr"_qs)->setCurrentIndex(3);
        QCoreApplication::processEvents();
        print("Frmzyll: same query sorted by 功效", t.elapsed(), w.resultModel()->rowCount());

        t.start();
        w.findChild<QPushButton *>(u"Cmdqcls"_qs)->click();
        QCoreApplication::processEvents();
        print("Frmzyll: clear (lists + every herb)", t.elapsed(), w.resultModel()->rowCount());
    }
    std::printf("\n");

    // ---- Prescription query window
    const QStringList criteria{u"Txtmcyc"_qs,  u"Cbocxyc1"_qs, u"Cbocxyc2"_qs, u"Cbocxyc3"_qs, u"Cboycgx1"_qs,
                               u"Cboycgx2"_qs, u"Cboycgx3"_qs, u"Cboyczz1"_qs, u"Cboyczz2"_qs, u"Cboyczz3"_qs,
                               u"Cbofjlc1"_qs, u"Cbofjlc2"_qs, u"Cbofjlc3"_qs, u"Cbofjly"_qs};
    const QStringList values{u"汤"_qs, u"克"_qs, u"草"_qs, u"　"_qs, u"热"_qs, u"，"_qs, u"。"_qs,
                             u"痛"_qs, u"，"_qs, u"。"_qs, u"血"_qs, u"，"_qs, u"。"_qs, u"《"_qs};
    {
        t.start();
        FrmFjfd w;
        w.show();
        QCoreApplication::processEvents();
        print("FrmFjfd: open (lists, browse update, query, empty criteria)", t.elapsed(),
              w.resultModel()->rowCount());

        for (int i = 0; i < criteria.size(); ++i)
            setText(&w, criteria.at(i), values.at(i));
        t.start();
        w.findChild<QPushButton *>(u"Cmdseek"_qs)->click();
        QCoreApplication::processEvents();
        print("FrmFjfd: query, all fourteen criteria filled", t.elapsed(), w.resultModel()->rowCount());

        t.start();
        w.findChild<QPushButton *>(u"Cmdqcls"_qs)->click();
        QCoreApplication::processEvents();
        print("FrmFjfd: clear (lists + browse of every prescription)", t.elapsed(), w.resultModel()->rowCount());
    }
    if (!messages.shown().isEmpty())
        std::printf("messages shown: %s\n", qPrintable(messages.texts().join(u" | "_qs)));
    std::printf("\n");

    // ---- The same statement: our layer (pinyin and binary order) and the tool
    QList<std::pair<QString, QString>> pairs;
    const QStringList columns{u"名称"_qs, u"构成"_qs, u"构成"_qs, u"构成"_qs, u"功效"_qs, u"功效"_qs, u"功效"_qs,
                              u"主治"_qs, u"主治"_qs, u"主治"_qs, u"应用"_qs, u"应用"_qs, u"应用"_qs, u"来源"_qs};
    QStringList where;
    for (int i = 0; i < columns.size(); ++i)
        where << sql::contains(columns.at(i), values.at(i));
    const QString base = u"SELECT * FROM 中医方剂 WHERE "_qs + where.join(u" AND "_qs);
    const QString pinyin = base + u" ORDER BY 名称 COLLATE PINYIN"_qs;
    const QString binary = base + u" ORDER BY 名称"_qs;
    {
        Database db = Database::open();
        for (const auto &[label, text] : {std::pair<const char *, QString>{"our layer: 14-criterion SELECT, pinyin order", pinyin},
                                          std::pair<const char *, QString>{"our layer: 14-criterion SELECT, binary order", binary}}) {
            t.start();
            const qint64 n = db.select(text).fetchAll().size();
            print(label, t.elapsed(), n);
        }
        const QString all = u"SELECT * FROM 中医方剂 ORDER BY 名称"_qs;
        t.start();
        const qint64 n = db.select(all + u" COLLATE PINYIN"_qs).fetchAll().size();
        print("our layer: every prescription, pinyin order", t.elapsed(), n);
        t.start();
        const qint64 m = db.select(all).fetchAll().size();
        print("our layer: every prescription, binary order", t.elapsed(), m);
    }
    qint64 cliRows = -1;
    const double cli = timeCli(dir.dataFile(), binary, &cliRows);
    if (cli >= 0)
        print("sqlcipher tool: 14-criterion SELECT, binary order", cli, cliRows);
    else
        std::printf("sqlcipher tool: not available\n");
    const double cliAll = timeCli(dir.dataFile(), u"SELECT * FROM 中医方剂 ORDER BY 名称"_qs, &cliRows);
    if (cliAll >= 0)
        print("sqlcipher tool: every prescription, binary order", cliAll, cliRows);
    return 0;
}
