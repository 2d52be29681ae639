// Query windows over N herbs and N prescriptions (N = 10000, or the first
// argument): from the menu click to the filled grid, with nothing changed
// since the last dictionary build and right after a change; the grid fills
// and the 14-criterion query beside the same SQL run by the sqlcipher tool on
// the same file; where the time goes; and the peak memory of the process.
//
// Run by hand, at a quiet moment:
//   build/bench/bench_query [N] [rounds]
//   build/bench/bench_query N 1 memory
//   build/bench/bench_query N rounds words
//   build/bench/bench_query N 1 words,memory
// (the second form only opens both windows from the menu and reports the
// peak memory of the process; the third rewrites the texts the dictionaries
// are cut from as words each closed by a stop, as practitioners write them,
// so that each pick list holds a few dozen keywords instead of the some
// 100,000 word runs the sample texts give; needs `sqlcipher` on PATH for the comparison; QT_QPA_PLATFORM defaults to
// offscreen). Each figure is the median of the rounds (default 5).
// On the database server instead of the data file (compared with psql):
//   QHYF_TEST_BACKEND=server QHYF_TEST_DATABASE_URL=postgresql://... build/bench/bench_query [N] [rounds]

#include "app/MDIFkang.h"
#include "dictionaries/BuildStamp.h"
#include "dictionaries/DictionaryBuild.h"
#include "query/FrmFjfd.h"
#include "query/Frmzyll.h"
#include "query/QueryText.h"
#include "query/ResultGrid.h"
#include "store/Database.h"
#include "store/PinyinOrder.h"
#include "store/ServerSetting.h"
#include "store/ServerSql.h"
#include "store/SqlText.h"
#include "store/TextDigest.h"
#include "support/SampleData.h"
#include "support/TestSupport.h"
#include "ui/Modukangxt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <type_traits>

using namespace qhyf;

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : v.at(v.size() / 2);
}

void print(const char *what, double ms, qint64 rows = -1)
{
    if (rows >= 0)
        std::printf("%-62s %9.1f ms  (%lld rows)\n", what, ms, static_cast<long long>(rows));
    else
        std::printf("%-62s %9.1f ms\n", what, ms);
    std::fflush(stdout);
}

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// The median time of `rounds` runs of `run` (which may report a row count).
double timed(int rounds, const std::function<qint64()> &run, qint64 *rows = nullptr)
{
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const qint64 n = run();
        times << msSince(t);
        if (rows)
            *rows = n;
    }
    return median(times);
}

// The tool's own time for `statement` (its ".timer"), the output formatted
// into /dev/null; the median of `rounds` runs.
double toolTime(const QString &file, const QString &statement, int rounds, qint64 *rows)
{
    const QString tool = QStandardPaths::findExecutable(u"sqlcipher"_qs);
    if (tool.isEmpty())
        return -1;
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        QProcess p;
        p.start(tool, {file});
        if (!p.waitForStarted())
            return -1;
        const QString script = u"PRAGMA key='"_qs + QLatin1String(kDatabasePassword)
                               + u"';\nPRAGMA cipher_page_size=4096;\nSELECT count(*) FROM sqlite_master;\n"
                                 ".output /dev/null\n.timer on\n"_qs
                               + statement + u";\n.timer off\n.output stdout\nSELECT count(*) FROM ("_qs + statement
                               + u");\n"_qs;
        p.write(script.toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(-1);
        const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        const QRegularExpressionMatch m = QRegularExpression(u"Run Time: real ([0-9.]+)"_qs).match(out);
        if (!m.hasMatch()) {
            std::printf("sqlcipher said: %s\n", qPrintable(out.left(400)));
            return -1;
        }
        times << m.captured(1).toDouble() * 1000.0;
        for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
            bool number = false;
            const qint64 n = line.trimmed().toLongLong(&number);
            if (number)
                *rows = n; // the last count printed: the rows of the statement
        }
    }
    return median(times);
}

// psql's own time for `statement` (its \timing) on the server the bench
// runs on, the output sent to /dev/null; the median of `rounds` runs.
double psqlTime(const QString &statement, int rounds, qint64 *rows)
{
    const QString tool = QStandardPaths::findExecutable(u"psql"_qs);
    if (tool.isEmpty())
        return -1;
    const QString text = QString::fromUtf8(server::statement(statement));
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        QProcess p;
        p.start(tool, {u"-X"_qs, u"-q"_qs, u"-At"_qs, paths::serverAddress()});
        if (!p.waitForStarted())
            return -1;
        p.write((u"\\o /dev/null\n\\timing on\n"_qs + text + u";\n\\timing off\n\\o\nSELECT count(*) FROM ("_qs
                 + text + u") AS q;\n"_qs)
                    .toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(-1);
        const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        const QRegularExpressionMatch m = QRegularExpression(u"Time: ([0-9.]+) ms"_qs).match(out);
        if (!m.hasMatch()) {
            std::printf("psql said: %s\n", qPrintable(out.left(400)));
            return -1;
        }
        times << m.captured(1).toDouble();
        for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
            bool number = false;
            const qint64 n = line.trimmed().toLongLong(&number);
            if (number)
                *rows = n;
        }
    }
    return median(times);
}

// "VmHWM" (the peak) or "VmRSS" (now) of this process, in KiB.
qint64 memoryKiB(const QByteArray &what)
{
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(what + ':'))
            return line.mid(what.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Forgets the peak so far (the making of the sample data is not the
// program's own use).
void resetPeak()
{
    QFile refs(u"/proc/self/clear_refs"_qs);
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Opens a query window through the main window's menu and returns it with
// its grid filled; closes it again through its exit button when asked.
template <typename Window>
Window *openFromMenu(MDIFkang &main, const char *item)
{
    main.findChild<QAction *>(QLatin1String(item))->trigger();
    QCoreApplication::processEvents();
    for (Window *w : main.findChildren<Window *>())
        if (w->isVisible())
            return w;
    return nullptr;
}

template <typename Window>
void leave(Window *w)
{
    w->template findChild<QPushButton *>(u"Cmdexit"_qs)->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Texts of 8 to 40 keywords out of a few dozen, each closed by a stop.
void rewriteAsKeywords(Database &db)
{
    static const QStringList words = QStringLiteral(
        "清热 解毒 凉血 止血 补气 养血 活血 化瘀 祛风 除湿 温中 散寒 健脾 和胃 疏肝 理气 润肺 止咳 化痰 平喘 "
        "安神 定志 利水 渗湿 消肿 止痛 补肾 壮阳 滋阴 降火 生津 止渴 咽喉肿痛 头痛 眩晕 心悸 失眠 胸闷")
                                         .split(u' ');
    QRandomGenerator rng(7);
    auto text = [&] {
        QString s;
        const int count = 8 + int(rng.bounded(33));
        for (int i = 0; i < count; ++i)
            s += words.at(int(rng.bounded(words.size()))) + (i + 1 < count ? u"，"_qs : u"。"_qs);
        return s;
    };
    Transaction tx(db);
    QList<qint64> rowids;
    for (Recordset rs = db.select(u"SELECT rowid FROM 中医药材"_qs); !rs.eof(); rs.moveNext())
        rowids << rs.value(0).toLongLong();
    for (qint64 id : rowids)
        db.execute(u"UPDATE 中医药材 SET 功效 = ?, 主治 = ? WHERE rowid = ?"_qs, {text(), text(), id});
    rowids.clear();
    for (Recordset rs = db.select(u"SELECT rowid FROM 中医方剂"_qs); !rs.eof(); rs.moveNext())
        rowids << rs.value(0).toLongLong();
    for (qint64 id : rowids)
        db.execute(u"UPDATE 中医方剂 SET 功效 = ?, 主治 = ?, 应用 = ? WHERE rowid = ?"_qs,
                   {text(), text(), text(), id});
    tx.commit();
}

void changeOneText(int serial)
{
    Database db = Database::open();
    db.execute(u"UPDATE 中医方剂 SET 应用 = 应用 || ? WHERE rowid = 1"_qs, {QString::number(serial) + u"。"_qs});
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("QHYF_PROGRAM_DIR"))
        qputenv("QHYF_PROGRAM_DIR", QFile::encodeName(test::emptyProgramDir()));
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    const QByteArray mode = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    const bool memoryOnly = mode.contains("memory");
    const bool fewKeywords = mode.contains("words");

    test::DataDir dir;
    test::Messages messages;
    {
        Database db = Database::open();
        QElapsedTimer t;
        t.start();
        test::addSampleHerbs(db, n);
        test::addSamplePrescriptions(db, n);
        if (fewKeywords)
            rewriteAsKeywords(db);
        std::printf("sample data: %d herbs + %d prescriptions in %.0f ms, median of %d rounds%s\n\n", n, n,
                    msSince(t), rounds, fewKeywords ? ", texts rewritten as separate keywords" : "");
    }

    MDIFkang main;
    Modukangxt::setMainWindow(&main);
    main.resize(1400, 900);
    main.show();
    Modukangxt::RunMode() = u" "_qs;
    Modukangxt::MenuOn();
    QCoreApplication::processEvents();

    if (memoryOnly) {
        std::printf("memory before the first opening: %.1f MB\n", double(memoryKiB("VmRSS")) / 1024.0);
        resetPeak();
        auto step = [](const char *what) {
            std::printf("  %-44s now %6.1f MB, peak %6.1f MB\n", what, double(memoryKiB("VmRSS")) / 1024.0,
                        double(memoryKiB("VmHWM")) / 1024.0);
        };
        YcCdSc();
        step("herb dictionaries built");
        auto *h = openFromMenu<Frmzyll>(main, "zycxll0");
        step("herb window open");
        leave(h);
        step("herb window left");
        FjCdSc();
        step("prescription dictionaries built");
        auto *w = openFromMenu<FrmFjfd>(main, "zycxll1");
        step("prescription window open");
        QCoreApplication::processEvents();
        std::printf("peak memory, both windows opened from the menu (dictionaries built), the %lld-row prescription "
                    "grid shown: %.1f MB (now %.1f MB)\n",
                    static_cast<long long>(w->resultModel()->rowCount()), double(memoryKiB("VmHWM")) / 1024.0,
                    double(memoryKiB("VmRSS")) / 1024.0);
        leave(w);
        Modukangxt::setMainWindow(nullptr);
        return 0;
    }

    // ---- Menu click to filled grid
    qint64 rows = 0;
    double first = 0;
    {
        QElapsedTimer t;
        t.start();
        auto *w = openFromMenu<FrmFjfd>(main, "zycxll1");
        first = msSince(t);
        rows = w->resultModel()->rowCount();
        leave(w);
        print("中医方剂查询, first opening (dictionaries built)", first, rows);
        t.start();
        auto *h = openFromMenu<Frmzyll>(main, "zycxll0");
        first = msSince(t);
        rows = h->resultModel()->rowCount();
        leave(h);
        print("中医药材查询, first opening (dictionaries built)", first, rows);
    }
    // The clock runs from the click to the filled grid; leaving the window
    // (which stores its column widths) is not counted.
    auto openings = [&](const char *item, auto *kind) {
        using Window = std::remove_pointer_t<decltype(kind)>;
        QList<double> times;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer t;
            t.start();
            auto *w = openFromMenu<Window>(main, item);
            times << msSince(t);
            rows = w->resultModel()->rowCount();
            leave(w);
        }
        return median(times);
    };
    print("中医药材查询, nothing changed", openings("zycxll0", static_cast<Frmzyll *>(nullptr)), rows);
    print("中医方剂查询, nothing changed", openings("zycxll1", static_cast<FrmFjfd *>(nullptr)), rows);
    int serial = 0;
    QList<double> afterChange;
    for (int i = 0; i < rounds; ++i) {
        changeOneText(++serial);
        QElapsedTimer t;
        t.start();
        auto *w = openFromMenu<FrmFjfd>(main, "zycxll1");
        afterChange << msSince(t);
        rows = w->resultModel()->rowCount();
        leave(w);
    }
    print("中医方剂查询, right after one text changed", median(afterChange), rows);
    std::printf("\n");

    // ---- Where an opening goes
    {
        print("  FjCdSc when nothing changed (digest and stamp compared)", timed(rounds, [] {
                  FjCdSc();
                  return qint64(0);
              }));
        print("  YcCdSc when nothing changed", timed(rounds, [] {
                  YcCdSc();
                  return qint64(0);
              }));
        print("  FrmFjfd built and shown (lists, widths, browse, query)", timed(rounds, [] {
                  FrmFjfd w;
                  w.show();
                  QCoreApplication::processEvents();
                  return qint64(w.resultModel()->rowCount());
              }));
        print("  Frmzyll built and shown", timed(rounds, [] {
                  Frmzyll w;
                  w.show();
                  QCoreApplication::processEvents();
                  return qint64(w.resultModel()->rowCount());
              }));
        Database db = Database::open();
        print("  digest of the prescription texts (功效, 主治, 应用)", timed(rounds, [&] {
                  return textDigest(db, kPrescriptionDictionaries.sourceTable,
                                    kPrescriptionDictionaries.sourceFields)
                      .size();
              }));
        print("  digest of the herb texts (功效, 主治)", timed(rounds, [&] {
                  return textDigest(db, kHerbDictionaries.sourceTable, kHerbDictionaries.sourceFields).size();
              }));
        for (const QString &table : kPrescriptionDictionaries.tables + kHerbDictionaries.tables) {
            qint64 entries = 0;
            const double ms = timed(rounds, [&] { return qint64(query::pickList(db, table).size()); }, &entries);
            print(qPrintable(u"  pick list "_qs + table + u" (SELECT DISTINCT, pinyin order)"_qs), ms, entries);
        }
        {
            QStringList read;
            print("  of which SELECT DISTINCT 方剂功效 and reading the texts", timed(rounds, [&] {
                      read.clear();
                      for (Recordset rs = db.select(u"SELECT DISTINCT 方剂功效 FROM 方剂功效"_qs); !rs.eof(); rs.moveNext())
                          read << rs.text(0);
                      return qint64(read.size());
                  }));
            print("  of which the pinyin sort of those texts", timed(rounds, [&] {
                      QStringList copy = read;
                      sortByPinyin(copy);
                      return qint64(copy.size());
                  }));
        }
        qint64 entries = 0;
        const double names = timed(rounds, [&] {
            return qint64(query::pickList(db, u"中医药材"_qs, u"名称"_qs).size());
        }, &entries);
        print("  pick list of herb names", names, entries);
    }
    std::printf("\n");

    // ---- Grid fills and the 14-criterion query beside the tool
    const QStringList columns{u"名称"_qs, u"构成"_qs, u"构成"_qs, u"构成"_qs, u"功效"_qs, u"功效"_qs, u"功效"_qs,
                              u"主治"_qs, u"主治"_qs, u"主治"_qs, u"应用"_qs, u"应用"_qs, u"应用"_qs, u"来源"_qs};
    const QStringList values{u"汤"_qs, u"克"_qs, u"草"_qs, u"　"_qs, u"热"_qs, u"，"_qs, u"。"_qs,
                             u"痛"_qs, u"，"_qs, u"。"_qs, u"血"_qs, u"，"_qs, u"。"_qs, u"《"_qs};
    QList<std::pair<QString, QString>> criteria;
    QList<std::pair<QString, QString>> empty;
    for (int i = 0; i < columns.size(); ++i) {
        criteria << std::pair(columns.at(i), values.at(i));
        empty << std::pair(columns.at(i), QString());
    }
    struct Fill {
        const char *label;
        QString statement;
        QList<int> fields;
        QList<int> order;
        QString format;
    };
    const QString recipeFormat = u"<名 称|<组 成|<功 效|<主 治|方剂临床应用"_qs;
    const QString herbFormat = u"<  药 材 名 称|<归 经|<性  味|<功  用|<主    治|<用   法|<宜     忌"_qs;
    const QList<Fill> fills{
        {"every herb (browse)", u"SELECT * FROM 中医药材"_qs, {0, 1, 2, 3, 4, 5, 6}, {0}, herbFormat},
        {"every prescription (browse)", u"SELECT * FROM 中医方剂"_qs, {0, 1, 2, 3, 6}, {0}, recipeFormat},
        {"opening query, 14 empty criteria",
         u"SELECT * FROM 中医方剂 WHERE "_qs + sql::allContain(empty), {0, 1, 2, 3, 6}, {0}, recipeFormat},
        {"14-criterion query", u"SELECT * FROM 中医方剂 WHERE "_qs + sql::allContain(criteria),
         {0, 1, 2, 3, 6}, {0}, recipeFormat},
    };
    for (const Fill &f : fills) {
        ResultModel model(f.format);
        Database db = Database::open();
        qint64 ours = 0;
        const double fill = timed(rounds, [&] {
            Database fresh = Database::open(); // as a window does: pages read anew
            Recordset rs = fresh.select(f.statement);
            model.fill(rs, f.fields, f.order);
            return qint64(model.rowCount());
        }, &ours);
        const double unsorted = timed(rounds, [&] {
            Database fresh = Database::open();
            Recordset rs = fresh.select(f.statement);
            model.fill(rs, f.fields);
            return qint64(model.rowCount());
        });
        const double stepOnly = timed(rounds, [&] {
            Database fresh = Database::open();
            qint64 r = 0;
            for (Recordset rs = fresh.select(f.statement); !rs.eof(); rs.moveNext())
                ++r;
            return r;
        });
        // On the server the tool is psql, and the sorted run sorts in pinyin
        // order as the grid does.
        const bool server = !paths::serverAddress().isEmpty();
        const QString toolName = server ? u"psql"_qs : u"sqlcipher tool"_qs;
        qint64 toolRows = -1;
        const double tool = server ? psqlTime(f.statement, rounds, &toolRows)
                                   : toolTime(dir.dataFile(), f.statement, rounds, &toolRows);
        qint64 toolSortedRows = -1;
        const double toolSorted =
            server ? psqlTime(f.statement + u" ORDER BY 名称 COLLATE PINYIN"_qs, rounds, &toolSortedRows)
                   : toolTime(dir.dataFile(), f.statement + u" ORDER BY 名称"_qs, rounds, &toolSortedRows);
        std::printf("%s:\n", f.label);
        print("  grid fill, pinyin order (read, convert, sort keys, model)", fill, ours);
        print("  the same without sorting", unsorted);
        print("  the engine stepping through the rows alone", stepOnly);
        print(qPrintable(u"  "_qs + toolName + u", the same SQL"_qs), tool, toolRows);
        print(qPrintable(u"  "_qs + toolName + (server ? u", the same SQL + ORDER BY 名称 (pinyin)"_qs
                                                       : u", the same SQL + ORDER BY 名称 (binary)"_qs)),
              toolSorted, toolSortedRows);
        std::printf("  ratio to the tool: %.2f (to the tool sorting: %.2f)\n", fill / tool, fill / toolSorted);
    }
    std::printf("\n");

    if (!messages.shown().isEmpty())
        std::printf("messages shown: %s\n", qPrintable(messages.texts().join(u" | "_qs)));
    Modukangxt::setMainWindow(nullptr);
    return 0;
}
