#include "dictionaries/DictionaryBuild.h"

#include "dictionaries/BuildProgress.h"
#include "dictionaries/BuildStamp.h"
#include "dictionaries/Frmjdys.h"
#include "dictionaries/KeywordWriter.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "store/TextDigest.h"
#include "ui/ErrorText.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QApplication>
#include <QPointer>

namespace qhyf {

namespace {

// One dictionary of a build: where its texts come from and how much of the
// bar it moves.
struct Phase {
    const char *queryName;
    QString source; // row-returning statement over one text field
    Worker worker;
    double offset;
    double share;
    QString text; // shown above the bar
};

void runPhase(Database &db, Frmjdys &window, const Phase &phase)
{
    // Read through the transient stored query; the open result is closed
    // before the next phase makes its own.
    Recordset rows = db.storedQuery(QLatin1String(phase.queryName), phase.source);
    if (rows.eof())
        return; // no source records: the dictionary stays empty
    const qint64 count = rows.recordCount();
    const double step = progressStep(phase.share, count);
    window.setPhase(phase.text);
    KeywordWriter dictionary(db, phase.worker);
    for (qint64 i = 1; !rows.eof(); ++i) {
        window.setProgress(progressValue(phase.offset, step, i));
        Modukangxt::yield();
        const QVariant value = rows.value(0);
        if (!isNull(value))
            dictionary.append(value.toString());
        rows.moveNext();
    }
    rows.close();
}

void runBuild(const DictionarySet &set, const QList<Phase> &phases)
{
    QPointer<Frmjdys> window;
    QString failure;
    try {
        Database db = Database::open();
        // A build rewrites tens of megabytes of pages in one transaction: a
        // larger page cache (16 MB) spills, and so encrypts, far less often.
        db.execute(QStringLiteral("PRAGMA cache_size = -16384"));
        // Everything below is one transaction: the old dictionaries are only
        // replaced by complete new ones, never by a half-built set.
        Transaction tx(db);
        // Texts unchanged since the last complete build (by whatever means:
        // an entry window, an import, a restore, another program) would give
        // the same dictionaries again.
        const QByteArray digest = textDigest(db, set.sourceTable, set.sourceFields);
        const QVariantList stamp = storedStamp(db, set);
        if (!stamp.isEmpty() && stamp == currentStamp(db, set, digest))
            return;
        for (const QString &table : set.tables)
            db.execute(QStringLiteral("DELETE FROM ") + sql::identifier(table));
        Modukangxt::yield();

        window = new Frmjdys(Modukangxt::mainWindow());
        window->show();
        window->clearTexts();
        Modukangxt::yield();
        window->resetBar();
        Modukangxt::yield();

        for (const Phase &phase : phases) {
            runPhase(db, *window, phase);
            Modukangxt::yield();
        }
        storeStamp(db, set, currentStamp(db, set, digest));
        tx.commit();
        db.close();
    } catch (const DbError &e) {
        failure = errorText(ErrorForm::OneBreak, e);
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    delete window.data();
    Modukangxt::yield();
    // Where the window system gave the keyboard to the progress window, it
    // goes back to the main window, under which the query window opens.
    if (!QApplication::activeWindow() && Modukangxt::mainWindow() && Modukangxt::mainWindow()->isVisible())
        Modukangxt::mainWindow()->activateWindow();
    if (!failure.isEmpty()) {
        // The user has to answer the box: no hourglass over it. The query
        // window that opens next restores the normal pointer itself.
        Modukangxt::setNormalPointer();
        MessageBox::information(Modukangxt::mainWindow(),
                                QStringLiteral("词典生成未能完成，原有词典保持不变。\r\n") + failure);
        Modukangxt::setBusyPointer();
    }
}

} // namespace

void appendKeywords(Database &db, Worker kind, const QString &text)
{
    KeywordWriter dictionary(db, kind);
    dictionary.append(text);
}

void YcgxCd(Database &db, const QString &text) { appendKeywords(db, Worker::YcgxCd, text); }
void YczzCd(Database &db, const QString &text) { appendKeywords(db, Worker::YczzCd, text); }
void FjgxCd(Database &db, const QString &text) { appendKeywords(db, Worker::FjgxCd, text); }
void FjzzCd(Database &db, const QString &text) { appendKeywords(db, Worker::FjzzCd, text); }
void FjlcCd(Database &db, const QString &text) { appendKeywords(db, Worker::FjlcCd, text); }

void YcCdSc()
{
    runBuild(kHerbDictionaries,
             {
                 {"000", QStringLiteral("select 功效 FROM 中医药材 "), Worker::YcgxCd, 0, 50,
                  QStringLiteral("正在生成药材功效词典......")},
                 {"001", QStringLiteral("select 主治 FROM 中医药材 "), Worker::YczzCd, 50, 49,
                  QStringLiteral("正在生成药材主治词典......")},
             });
}

void FjCdSc()
{
    runBuild(kPrescriptionDictionaries,
             {
                 {"000", QStringLiteral("select 功效 FROM 中医方剂 "), Worker::FjgxCd, 0, 33,
                  QStringLiteral("正在生成方剂功用词典......")},
                 {"001", QStringLiteral("select 主治 FROM 中医方剂 "), Worker::FjzzCd, 33, 33,
                  QStringLiteral("正在生成方剂主治词典......")},
                 {"002", QStringLiteral("select 应用 FROM 中医方剂 "), Worker::FjlcCd, 66, 33,
                  QStringLiteral("正在生成中医方剂临床使用词典......")},
             });
}

} // namespace qhyf
