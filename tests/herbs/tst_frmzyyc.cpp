#include "app/MDIFkang.h"
#include "herbs/Frmzyyc.h"
#include "store/Database.h"
#include "store/Gbk.h"
#include "support/ServerDatabase.h"
#include "support/TestSupport.h"
#include "ui/ErrorText.h"
#include "ui/Modukangxt.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

using namespace qhyf;

namespace {

using Row = QVariantList;

void addHerbs(const QList<Row> &rows)
{
    Database db = Database::open();
    Transaction tx(db);
    for (const Row &r : rows)
        db.execute(u"INSERT INTO 中医药材 VALUES (?,?,?,?,?,?,?,?)"_qs, r);
    tx.commit();
}

QList<Row> storedHerbs()
{
    Database db = Database::open();
    Recordset rs = db.select(u"SELECT * FROM 中医药材 ORDER BY "_qs + test::insertionOrder());
    return rs.fetchAll();
}

Row herb(const QString &name, const QString &efficacy = u"补气。"_qs, const QString &nature = u"甘，平。"_qs,
         const QString &meridian = u"脾经。"_qs)
{
    return {name, meridian, nature, efficacy, u"气虚。"_qs, u"煎服。"_qs, u"慎用。"_qs, u"好用。"_qs};
}

// Types `text` key by key, Chinese characters as an input method delivers
// them to a key press.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c == QLatin1Char(' ') ? int(Qt::Key_Space) : 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, c == QLatin1Char(' ') ? int(Qt::Key_Space) : 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The window under test, shown and active, with its controls at hand.
struct Window {
    test::DataDir dir;
    test::Messages messages;
    test::DesktopRecorder desktop;
    std::unique_ptr<Frmzyyc> w;

    explicit Window(const QList<Row> &herbs = {})
    {
        if (!herbs.isEmpty())
            addHerbs(herbs);
        w = std::make_unique<Frmzyyc>();
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
    }
    template <typename T>
    T *get(const char *name) const
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    QLineEdit *name() const { return get<QLineEdit>("Txtycmc"); }
    QComboBox *nature() const { return get<QComboBox>("Cboycxw"); }
    QComboBox *meridian() const { return get<QComboBox>("Cboycgj"); }
    QPlainTextEdit *box(const char *n) const { return get<QPlainTextEdit>(n); }
    QPushButton *button(const char *n) const { return get<QPushButton>(n); }
    QString count() const { return get<QLabel>("Labycsl")->text(); }
    QStringList listed() const
    {
        QStringList names;
        const QAbstractItemModel *m = get<QListView>("Listycmc")->model();
        for (int i = 0; i < m->rowCount(); ++i)
            names << m->index(i, 0).data().toString();
        return names;
    }
    QStringList comboItems(QComboBox *c) const
    {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return items;
    }
    void fillRequired(const QString &herbName)
    {
        name()->setText(herbName);
        box("Txtycgy")->setPlainText(u"补中益气"_qs);
        box("Txtyczz")->setPlainText(u"脾虚,食少"_qs);
        box("Txtycyf")->setPlainText(u"煎服 10克"_qs);
    }
};

} // namespace

class TstFrmzyyc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lengthLimitsCountGbkBytes_data();
    void lengthLimitsCountGbkBytes();
    void typedBlanksAreDiscarded();
    void openingShowsNamesInPinyinOrderAndTheCount();
    void combosOfferDistinctValuesInPinyinOrder();
    void saveWithRequiredFieldsOnlyStoresBlanks();
    void saveAsksForTheFirstMissingField_data();
    void saveAsksForTheFirstMissingField();
    void secondSaveOfANameOnlyMovesToEdit();
    void editRewritesTheRecord();
    void editOfAnUnknownNameMovesToSave();
    void deleteAsksAndFindsTheTrimmedName();
    void deleteAnsweredNoKeepsTheHerb();
    void countFollowsSaveAndDelete();
    void awkwardNamesRoundTrip_data();
    void awkwardNamesRoundTrip();
    void enterChain_data();
    void enterChain();
    void enterInNotesStartsALineOnlyWithText();
    void lineBreaksInNotesAreKept();
    void enterOnANameLooksItUp();
    void enterOnAnUnknownNameKeepsWhatWasTyped();
    void listClickShowsTheHerbTrimmed();
    void tabbingIntoTheListKeepsTheTypedRecord();
    void importedLongValuesAreNotCut();
    void queryNarrowsOnTheFilledBox_data();
    void queryNarrowsOnTheFilledBox();
    void queryCriteriaAreTakenLiterally_data();
    void queryCriteriaAreTakenLiterally();
    void emptyQueryAsksForCriteria();
    void queryWithoutMatchesLeavesTheList();
    void clearShowsAllHerbsAgain();
    void engineErrorsAreReportedAndKeepTheRecord_data();
    void engineErrorsAreReportedAndKeepTheRecord();
    void openingWithoutTheDataFileReportsOnce();
    void helpAsksForTheHerbTopic();
    void exitClosesAndEnablesTheMenus();
    void enterPressesTheButtonThePathEndsOn();
};

void TstFrmzyyc::lengthLimitsCountGbkBytes_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("typed");
    QTest::newRow("name, Chinese") << u"Txtycmc"_qs << 10 << u"甘草甘草甘草"_qs;
    QTest::newRow("name, ASCII") << u"Txtycmc"_qs << 10 << u"abcdefghijkl"_qs;
    QTest::newRow("efficacy") << u"Txtycgy"_qs << 220 << QString(150, QChar(0x8865));
    QTest::newRow("indications") << u"Txtyczz"_qs << 300 << QString(160, QChar(0x8865));
    QTest::newRow("usage") << u"Txtycyf"_qs << 300 << QString(320, QLatin1Char('x'));
    QTest::newRow("cautions") << u"Txtycyj"_qs << 300 << QString(160, QChar(0x8865));
    QTest::newRow("notes") << u"Txtycgb"_qs << 2000 << QString(1100, QChar(0x8865));
}

void TstFrmzyyc::lengthLimitsCountGbkBytes()
{
    QFETCH(QString, control);
    QFETCH(int, limit);
    QFETCH(QString, typed);
    Window t;
    QWidget *c = t.w->findChild<QWidget *>(control);
    c->setFocus();
    // Pasted text is held to the limit as typed text is.
    typeText(c, typed.left(3));
    if (auto *line = qobject_cast<QLineEdit *>(c)) {
        line->insert(typed.mid(3));
        QCOMPARE(gbkLength(line->text()), limit);
        QVERIFY(typed.startsWith(line->text()));
    } else {
        auto *box = qobject_cast<QPlainTextEdit *>(c);
        box->insertPlainText(typed.mid(3));
        QCOMPARE(gbkLength(box->toPlainText()), limit);
        QVERIFY(typed.startsWith(box->toPlainText()));
    }
}

void TstFrmzyyc::typedBlanksAreDiscarded()
{
    Window t;
    for (const char *n : {"Txtycmc", "Cboycxw", "Cboycgj", "Txtycgy", "Txtyczz", "Txtycyf", "Txtycyj", "Txtycgb"}) {
        QWidget *c = t.w->findChild<QWidget *>(QLatin1String(n));
        c->setFocus();
        typeText(c, u"a b"_qs);
        QString text;
        if (auto *l = qobject_cast<QLineEdit *>(c))
            text = l->text();
        else if (auto *cb = qobject_cast<QComboBox *>(c))
            text = cb->currentText();
        else
            text = qobject_cast<QPlainTextEdit *>(c)->toPlainText();
        QCOMPARE(text, u"ab"_qs);
    }
}

void TstFrmzyyc::openingShowsNamesInPinyinOrderAndTheCount()
{
    Window t({herb(u"人参"_qs), herb(u"白术"_qs), herb(u"甘草"_qs), herb(u"当归"_qs)});
    QCOMPARE(t.listed(), (QStringList{u"白术"_qs, u"当归"_qs, u"甘草"_qs, u"人参"_qs}));
    QCOMPARE(t.count(), u"4 味"_qs);
    QVERIFY(t.messages.shown().isEmpty());
}

void TstFrmzyyc::combosOfferDistinctValuesInPinyinOrder()
{
    Window t({herb(u"甲"_qs, u"x"_qs, u"苦，寒。"_qs, u"肝经。"_qs), herb(u"乙"_qs, u"x"_qs, u"甘，平。"_qs, u"心经。"_qs),
              herb(u"丙"_qs, u"x"_qs, u"苦，寒。"_qs, u" "_qs), herb(u"丁"_qs, u"x"_qs, QString(), u"肝经。"_qs),
              Row{u"戊"_qs, QVariant(), QVariant(), u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs}});
    QCOMPARE(t.comboItems(t.nature()), (QStringList{u"甘，平。"_qs, u"苦，寒。"_qs}));
    QCOMPARE(t.comboItems(t.meridian()), (QStringList{u"肝经。"_qs, u"心经。"_qs}));
    // Filling the lists does not put a value into the boxes.
    QCOMPARE(t.nature()->currentText(), QString());
    QCOMPARE(t.meridian()->currentText(), QString());
}

void TstFrmzyyc::saveWithRequiredFieldsOnlyStoresBlanks()
{
    Window t;
    t.fillRequired(u"黄芪"_qs);
    t.button("CmdSave")->click();
    QVERIFY2(t.messages.shown().isEmpty(), qPrintable(t.messages.last()));
    const QList<Row> rows = storedHerbs();
    QCOMPARE(rows.size(), 1);
    const Row expected{u"黄芪"_qs, u" "_qs, u" "_qs, u"补中益气。"_qs, u"脾虚，食少。"_qs, u"煎服10克。"_qs, u" "_qs, u" "_qs};
    QCOMPARE(rows.first(), expected);
    // The window is cleared for the next herb and counts the new one.
    QCOMPARE(t.name()->text(), QString());
    QCOMPARE(t.box("Txtycgy")->toPlainText(), QString());
    QCOMPARE(t.count(), u"1 味"_qs);
    QCOMPARE(t.listed(), QStringList{u"黄芪"_qs});
    QCOMPARE(QApplication::focusWidget(), t.name());
    QCOMPARE(t.w->JyBl, short(0));
}

void TstFrmzyyc::saveAsksForTheFirstMissingField_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    QTest::newRow("name") << u"Txtycmc"_qs << u"输入药材名称"_qs;
    QTest::newRow("efficacy") << u"Txtycgy"_qs << u"输入药材功用"_qs;
    QTest::newRow("indications") << u"Txtyczz"_qs << u"输入药材主治"_qs;
    QTest::newRow("usage") << u"Txtycyf"_qs << u"输入药材用法"_qs;
}

void TstFrmzyyc::saveAsksForTheFirstMissingField()
{
    QFETCH(QString, missing);
    QFETCH(QString, message);
    Window t;
    t.fillRequired(u"黄芪"_qs);
    // Blanks alone count as empty.
    QWidget *c = t.w->findChild<QWidget *>(missing);
    if (auto *l = qobject_cast<QLineEdit *>(c))
        l->setText(u"  "_qs);
    else
        qobject_cast<QPlainTextEdit *>(c)->setPlainText(u" "_qs);
    t.button("CmdSave")->click();
    QCOMPARE(t.messages.texts(), QStringList{message});
    QCOMPARE(t.messages.shown().first().icon, QMessageBox::Information);
    QCOMPARE(QApplication::focusWidget(), c);
    QCOMPARE(t.w->JyBl, short(1));
    QVERIFY(storedHerbs().isEmpty());
    // Nothing else changed: the optional fields did not receive blanks.
    QCOMPARE(t.box("Txtycyj")->toPlainText(), QString());
}

void TstFrmzyyc::secondSaveOfANameOnlyMovesToEdit()
{
    Window t({herb(u"黄芪"_qs)});
    t.fillRequired(u" 黄芪 "_qs);
    t.button("CmdSave")->click();
    QVERIFY(t.messages.shown().isEmpty());
    QCOMPARE(storedHerbs().size(), 1);
    QCOMPARE(storedHerbs().first().value(3), u"补气。"_qs);
    QCOMPARE(QApplication::focusWidget(), t.button("Cmdedit"));
    // The typed record stays on screen for the edit.
    QCOMPARE(t.name()->text(), u"黄芪"_qs);
    QCOMPARE(t.box("Txtycgy")->toPlainText(), u"补中益气"_qs);
}

void TstFrmzyyc::editRewritesTheRecord()
{
    Window t({herb(u"黄芪"_qs), herb(u"人参"_qs)});
    t.fillRequired(u"黄芪"_qs);
    t.nature()->setEditText(u"甘,微温"_qs);
    t.button("Cmdedit")->click();
    QVERIFY(t.messages.shown().isEmpty());
    QList<Row> rows = storedHerbs();
    test::inOrderAdded(rows, {u"黄芪"_qs, u"人参"_qs});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), (Row{u"黄芪"_qs, u" "_qs, u"甘，微温。"_qs, u"补中益气。"_qs, u"脾虚，食少。"_qs,
                              u"煎服10克。"_qs, u" "_qs, u" "_qs}));
    QCOMPARE(rows.at(1), herb(u"人参"_qs));
    QCOMPARE(t.name()->text(), QString());
    QVERIFY(t.comboItems(t.nature()).contains(u"甘，微温。"_qs));
}

void TstFrmzyyc::editOfAnUnknownNameMovesToSave()
{
    Window t({herb(u"人参"_qs)});
    t.fillRequired(u"黄芪"_qs);
    t.button("Cmdedit")->click();
    QVERIFY(t.messages.shown().isEmpty());
    QCOMPARE(storedHerbs(), QList<Row>{herb(u"人参"_qs)});
    QCOMPARE(QApplication::focusWidget(), t.button("CmdSave"));
}

void TstFrmzyyc::deleteAsksAndFindsTheTrimmedName()
{
    Window t({herb(u"甘草"_qs), herb(u"人参"_qs)});
    t.name()->setText(u"  甘草 "_qs); // pasted with blanks
    t.button("Cmddele")->click();
    QCOMPARE(t.messages.texts(), QStringList{u"确实要删除 甘草 药材吗？"_qs});
    QCOMPARE(t.messages.shown().first().icon, QMessageBox::Question);
    QCOMPARE(t.messages.shown().first().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(storedHerbs(), QList<Row>{herb(u"人参"_qs)});
    QCOMPARE(t.listed(), QStringList{u"人参"_qs});
    QCOMPARE(t.name()->text(), QString());
}

void TstFrmzyyc::deleteAnsweredNoKeepsTheHerb()
{
    Window t({herb(u"甘草"_qs)});
    t.name()->setText(u"甘草"_qs);
    t.messages.answer(QMessageBox::No);
    t.button("Cmddele")->click();
    QCOMPARE(storedHerbs().size(), 1);
    QCOMPARE(t.name()->text(), u"甘草"_qs);
    // An unknown name: asked, then nothing happens.
    t.name()->setText(u"人参"_qs);
    t.button("Cmddele")->click();
    QCOMPARE(t.messages.shown().size(), 2);
    QCOMPARE(storedHerbs().size(), 1);
    QCOMPARE(t.name()->text(), u"人参"_qs);
}

void TstFrmzyyc::countFollowsSaveAndDelete()
{
    Window t({herb(u"甘草"_qs), herb(u"人参"_qs)});
    QCOMPARE(t.count(), u"2 味"_qs);
    t.fillRequired(u"黄芪"_qs);
    t.button("CmdSave")->click();
    QCOMPARE(t.count(), u"3 味"_qs);
    t.name()->setText(u"人参"_qs);
    t.button("Cmddele")->click();
    QCOMPARE(t.count(), u"2 味"_qs);
    QCOMPARE(t.listed(), (QStringList{u"甘草"_qs, u"黄芪"_qs}));
}

void TstFrmzyyc::awkwardNamesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("neighbour"); // would match a wildcard reading
    QTest::newRow("apostrophe") << u"O'草"_qs << u"O草"_qs;
    QTest::newRow("percent") << u"50%草"_qs << u"500草"_qs;
    QTest::newRow("underscore") << u"a_b"_qs << u"axb"_qs;
    QTest::newRow("asterisk") << u"*草*"_qs << u"草"_qs;
    QTest::newRow("quotes") << u"\"x';--"_qs << u"x"_qs;
}

void TstFrmzyyc::awkwardNamesRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, neighbour);
    Window t({herb(neighbour)});
    t.fillRequired(name);
    t.button("CmdSave")->click();
    QVERIFY2(t.messages.shown().isEmpty(), qPrintable(t.messages.last()));
    QCOMPARE(storedHerbs().size(), 2);
    QCOMPARE(storedHerbs().last().value(0), QVariant(name));

    // Found again by Enter ...
    t.name()->setText(name);
    QTest::keyClick(t.name(), Qt::Key_Return);
    QCOMPARE(t.box("Txtycgy")->toPlainText(), u"补中益气。"_qs);

    // ... and by a query on the name, which does not take it as a pattern.
    t.button("Cmdqcls")->click();
    t.name()->setText(name);
    t.button("Cmdseek")->click();
    QVERIFY2(t.messages.shown().isEmpty(), qPrintable(t.messages.last()));
    QCOMPARE(t.listed(), QStringList{name});
    QCOMPARE(t.count(), u" 1种"_qs);

    t.button("Cmddele")->click();
    QCOMPARE(storedHerbs(), QList<Row>{herb(neighbour)});
}

void TstFrmzyyc::enterChain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("name empty") << u"Txtycmc"_qs << QString() << u"Txtycmc"_qs << QString();
    QTest::newRow("name") << u"Txtycmc"_qs << u"新药"_qs << u"Cboycxw"_qs << QString();
    QTest::newRow("nature") << u"Cboycxw"_qs << QString() << u"Cboycgj"_qs << QString();
    QTest::newRow("meridian") << u"Cboycgj"_qs << QString() << u"Txtycgy"_qs << QString();
    QTest::newRow("efficacy empty") << u"Txtycgy"_qs << QString() << u"Txtycgy"_qs << u"请输入药材功效内容"_qs;
    QTest::newRow("efficacy") << u"Txtycgy"_qs << u"补气"_qs << u"Txtyczz"_qs << QString();
    QTest::newRow("indications empty") << u"Txtyczz"_qs << QString() << u"Txtyczz"_qs << u"请输入药材主治内容"_qs;
    QTest::newRow("indications") << u"Txtyczz"_qs << u"气虚"_qs << u"Txtycyf"_qs << QString();
    QTest::newRow("usage empty") << u"Txtycyf"_qs << QString() << u"Txtycyf"_qs << u"请输入药材使用方法"_qs;
    QTest::newRow("usage") << u"Txtycyf"_qs << u"煎服"_qs << u"Txtycyj"_qs << QString();
    QTest::newRow("cautions") << u"Txtycyj"_qs << QString() << u"Txtycgb"_qs << QString();
}

void TstFrmzyyc::enterChain()
{
    QFETCH(QString, from);
    QFETCH(QString, text);
    QFETCH(QString, to);
    QFETCH(QString, message);
    Window t;
    // The target's caret lands at the end of its text.
    t.box("Txtycgy")->setPlainText(u"甲"_qs);
    t.box("Txtyczz")->setPlainText(u"乙乙"_qs);
    t.box("Txtycyf")->setPlainText(u"丙丙丙"_qs);
    t.box("Txtycyj")->setPlainText(u"丁"_qs);
    t.box("Txtycgb")->setPlainText(u"戊戊"_qs);
    QWidget *source = t.w->findChild<QWidget *>(from);
    if (auto *l = qobject_cast<QLineEdit *>(source))
        l->setText(text);
    else if (auto *b = qobject_cast<QPlainTextEdit *>(source))
        b->setPlainText(text);
    const QString before = text;
    source->setFocus();
    QTest::keyClick(source, Qt::Key_Return);

    QCOMPARE(t.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QWidget *focus = QApplication::focusWidget();
    if (focus && qobject_cast<QComboBox *>(focus->parentWidget()))
        focus = focus->parentWidget();
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), to);
    // The Enter itself went nowhere.
    if (auto *b = qobject_cast<QPlainTextEdit *>(source))
        QVERIFY(!b->toPlainText().contains(QLatin1Char('\n')));
    if (auto *b = qobject_cast<QPlainTextEdit *>(focus); b && focus != source)
        QCOMPARE(b->textCursor().position(), b->toPlainText().size());
}

void TstFrmzyyc::enterInNotesStartsALineOnlyWithText()
{
    Window t;
    QPlainTextEdit *notes = t.box("Txtycgb");
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Return);
    QCOMPARE(notes->toPlainText(), QString());
    QTest::keyClicks(notes, u"x"_qs);
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, u"y"_qs);
    QCOMPARE(notes->toPlainText(), u"x\ny"_qs);
    QCOMPARE(QApplication::focusWidget(), notes);
}

void TstFrmzyyc::lineBreaksInNotesAreKept()
{
    Window t;
    t.fillRequired(u"黄芪"_qs);
    QPlainTextEdit *notes = t.box("Txtycgb");
    notes->setFocus();
    typeText(notes, u"生用"_qs);
    QTest::keyClick(notes, Qt::Key_Return);
    typeText(notes, u"炙用"_qs);
    t.box("Txtyczz")->setPlainText(u"脾虚\n食少"_qs);
    t.button("CmdSave")->click();
    QVERIFY2(t.messages.shown().isEmpty(), qPrintable(t.messages.last()));
    QCOMPARE(storedHerbs().first().value(7), QVariant(u"生用\r\n炙用。"_qs));
    QCOMPARE(storedHerbs().first().value(4), QVariant(u"脾虚\r\n食少。"_qs));
    // Back on screen as two lines.
    t.name()->setText(u"黄芪"_qs);
    QTest::keyClick(t.name(), Qt::Key_Return);
    QCOMPARE(notes->toPlainText(), u"生用\n炙用。"_qs);
    QCOMPARE(notes->document()->blockCount(), 2);
    // A criterion across the break finds it.
    t.button("Cmdqcls")->click();
    notes->setPlainText(u"生用\n炙"_qs);
    t.button("Cmdseek")->click();
    QVERIFY2(t.messages.shown().isEmpty(), qPrintable(t.messages.last()));
    QCOMPARE(t.listed(), QStringList{u"黄芪"_qs});
}

void TstFrmzyyc::enterOnANameLooksItUp()
{
    Window t({Row{u"甘草"_qs, u"心经。"_qs, u"甘，平。"_qs, u"补脾。"_qs, u"脾虚。"_qs, u"煎服。"_qs, u" "_qs, u"调和。"_qs}});
    t.name()->setFocus();
    typeText(t.name(), u"甘草"_qs);
    QTest::keyClick(t.name(), Qt::Key_Return);
    QCOMPARE(t.meridian()->currentText(), u"心经。"_qs);
    QCOMPARE(t.nature()->currentText(), u"甘，平。"_qs);
    QCOMPARE(t.box("Txtycgy")->toPlainText(), u"补脾。"_qs);
    QCOMPARE(t.box("Txtyczz")->toPlainText(), u"脾虚。"_qs);
    QCOMPARE(t.box("Txtycyf")->toPlainText(), u"煎服。"_qs);
    QCOMPARE(t.box("Txtycyj")->toPlainText(), u" "_qs); // copied untrimmed
    QCOMPARE(t.box("Txtycgb")->toPlainText(), u"调和。"_qs);
    QVERIFY(t.nature()->lineEdit()->hasSelectedText());
    QCOMPARE(t.nature()->lineEdit()->selectedText(), u"甘，平。"_qs);
    // Typing replaces the selected 性味.
    typeText(QApplication::focusWidget(), u"苦"_qs);
    QCOMPARE(t.nature()->currentText(), u"苦"_qs);
}

void TstFrmzyyc::enterOnAnUnknownNameKeepsWhatWasTyped()
{
    Window t({herb(u"甘草"_qs)});
    t.name()->setText(u"新药"_qs);
    t.box("Txtycgy")->setPlainText(u"已写"_qs);
    t.name()->setFocus();
    QTest::keyClick(t.name(), Qt::Key_Return);
    QVERIFY(t.messages.shown().isEmpty());
    QCOMPARE(t.name()->text(), u"新药"_qs);
    QCOMPARE(t.box("Txtycgy")->toPlainText(), u"已写"_qs);
}

void TstFrmzyyc::listClickShowsTheHerbTrimmed()
{
    Window t({Row{u"甘草"_qs, u" "_qs, u"甘，平。"_qs, u"补脾。"_qs, u"脾虚。"_qs, u"煎服。"_qs, u" "_qs, QVariant()},
              herb(u"人参"_qs)});
    auto *list = t.get<QListView>("Listycmc");
    const QModelIndex first = list->model()->index(0, 0);
    QCOMPARE(first.data().toString(), u"甘草"_qs);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    QCOMPARE(t.name()->text(), u"甘草"_qs);
    QCOMPARE(t.meridian()->currentText(), QString());
    QCOMPARE(t.box("Txtycgy")->toPlainText(), u"补脾。"_qs);
    QCOMPARE(t.box("Txtycyj")->toPlainText(), QString());
    QCOMPARE(t.box("Txtycgb")->toPlainText(), QString()); // NULL shows as empty
    // Arrow keys in the list show each herb in turn.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(t.name()->text(), u"人参"_qs);
    QVERIFY(t.messages.shown().isEmpty());
}

void TstFrmzyyc::tabbingIntoTheListKeepsTheTypedRecord()
{
    Window t({herb(u"甘草"_qs), herb(u"人参"_qs)});
    t.fillRequired(u"黄芪"_qs);
    t.box("Txtycgb")->setFocus();
    QTest::keyClick(t.box("Txtycgb"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), t.get<QListView>("Listycmc"));
    QCOMPARE(t.name()->text(), u"黄芪"_qs);
    QCOMPARE(t.box("Txtycgy")->toPlainText(), u"补中益气"_qs);
}

void TstFrmzyyc::importedLongValuesAreNotCut()
{
    const QString longName = u"很长很长的药材名称"_qs; // 18 bytes
    const QString longText = QString(400, QChar(0x6CBB));
    Window t({Row{longName, u"x"_qs, u"x"_qs, longText, longText, longText, longText, longText}});
    // Such a name cannot be typed; it is picked from the list.
    auto *list = t.get<QListView>("Listycmc");
    const QModelIndex first = list->model()->index(0, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    QCOMPARE(t.name()->text(), longName);
    QCOMPARE(t.box("Txtyczz")->toPlainText(), longText);
    t.button("Cmdedit")->click();
    QVERIFY(t.messages.shown().isEmpty());
    QCOMPARE(storedHerbs().size(), 1);
    QCOMPARE(storedHerbs().first().value(4), QVariant(longText + u"。"_qs));
}

void TstFrmzyyc::queryNarrowsOnTheFilledBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("name") << u"Txtycmc"_qs << u"参"_qs << QStringList{u"党参"_qs, u"人参"_qs};
    QTest::newRow("efficacy") << u"Txtycgy"_qs << u"止咳"_qs << QStringList{u"杏仁"_qs};
    QTest::newRow("nature") << u"Cboycxw"_qs << u"寒"_qs << QStringList{u"黄连"_qs, u"杏仁"_qs};
    QTest::newRow("meridian") << u"Cboycgj"_qs << u"肺"_qs << QStringList{u"党参"_qs, u"杏仁"_qs};
    QTest::newRow("usage") << u"Txtycyf"_qs << u"冲服"_qs << QStringList{u"人参"_qs};
    QTest::newRow("notes") << u"Txtycgb"_qs << u"ABC"_qs << QStringList{u"黄连"_qs};
    QTest::newRow("indications") << u"Txtyczz"_qs << u"泄泻"_qs << QStringList{u"黄连"_qs};
}

void TstFrmzyyc::queryNarrowsOnTheFilledBox()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    // Optional fields hold a single blank, as saved by the window: they still
    // match a query that leaves their boxes empty.
    Window t({Row{u"人参"_qs, u"脾经。"_qs, u"甘，温。"_qs, u"大补元气。"_qs, u"气虚。"_qs, u"冲服。"_qs, u" "_qs, u" "_qs},
              Row{u"党参"_qs, u"脾、肺经。"_qs, u"甘，平。"_qs, u"补中。"_qs, u"气虚。"_qs, u"煎服。"_qs, u" "_qs, u" "_qs},
              Row{u"黄连"_qs, u" "_qs, u"苦，寒。"_qs, u"清热。"_qs, u"泄泻。"_qs, u"煎服。"_qs, u" "_qs, u"治abc。"_qs},
              Row{u"杏仁"_qs, u"肺经。"_qs, u"苦，微寒。"_qs, u"止咳平喘。"_qs, u"咳嗽。"_qs, u"煎服。"_qs, u" "_qs, u" "_qs},
              Row{u"无名"_qs, QVariant(), QVariant(), u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs, u"x"_qs}});
    QWidget *c = t.w->findChild<QWidget *>(box);
    if (auto *l = qobject_cast<QLineEdit *>(c))
        l->setText(u" "_qs + text);
    else if (auto *cb = qobject_cast<QComboBox *>(c))
        cb->setEditText(text + u" "_qs);
    else
        qobject_cast<QPlainTextEdit *>(c)->setPlainText(text);
    t.button("Cmdseek")->click();
    QVERIFY2(t.messages.shown().isEmpty(), qPrintable(t.messages.last()));
    QCOMPARE(t.listed(), found);
    QCOMPARE(t.count(), u" "_qs + QString::number(found.size()) + u"种"_qs);
}

void TstFrmzyyc::queryCriteriaAreTakenLiterally_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("percent") << u"%"_qs << QStringList{u"50%"_qs};
    QTest::newRow("underscore") << u"_"_qs << QStringList{u"a_b"_qs};
    QTest::newRow("asterisk") << u"*"_qs << QStringList{u"*号"_qs};
    QTest::newRow("apostrophe") << u"'"_qs << QStringList{u"O'x"_qs};
    QTest::newRow("statement") << u"') or 1=1 --"_qs << QStringList{};
}

void TstFrmzyyc::queryCriteriaAreTakenLiterally()
{
    QFETCH(QString, criterion);
    QFETCH(QStringList, found);
    Window t({herb(u"50%"_qs), herb(u"a_b"_qs), herb(u"*号"_qs), herb(u"O'x"_qs), herb(u"ab"_qs)});
    t.name()->setText(criterion);
    t.button("Cmdseek")->click();
    if (found.isEmpty()) {
        QCOMPARE(t.messages.texts(), QStringList{u"未找到相关药材。"_qs});
        QCOMPARE(t.listed().size(), 5);
    } else {
        QVERIFY2(t.messages.shown().isEmpty(), qPrintable(t.messages.last()));
        QCOMPARE(t.listed(), found);
    }
    QCOMPARE(storedHerbs().size(), 5);
}

void TstFrmzyyc::emptyQueryAsksForCriteria()
{
    Window t({herb(u"甘草"_qs)});
    t.name()->setText(u"  "_qs);
    t.box("Txtycyj")->setPlainText(u"忌"_qs); // takes no part in the query
    t.button("Cmdseek")->click();
    QCOMPARE(t.messages.texts(), QStringList{u"输入查询条件。"_qs});
    QCOMPARE(QApplication::focusWidget(), t.name());
    QCOMPARE(t.count(), u"1 味"_qs);
}

void TstFrmzyyc::queryWithoutMatchesLeavesTheList()
{
    Window t({herb(u"甘草"_qs), herb(u"人参"_qs)});
    t.box("Txtycgy")->setPlainText(u"无此功效"_qs);
    t.button("Cmdseek")->click();
    QCOMPARE(t.messages.texts(), QStringList{u"未找到相关药材。"_qs});
    QCOMPARE(t.listed().size(), 2);
    QCOMPARE(t.count(), u"2 味"_qs);
    QVERIFY(!QApplication::overrideCursor());
}

void TstFrmzyyc::clearShowsAllHerbsAgain()
{
    Window t({herb(u"甘草"_qs), herb(u"人参"_qs)});
    t.name()->setText(u"甘"_qs);
    t.button("Cmdseek")->click();
    QCOMPARE(t.listed(), QStringList{u"甘草"_qs});
    QCOMPARE(t.count(), u" 1种"_qs);
    t.button("Cmdqcls")->click();
    QCOMPARE(t.listed(), (QStringList{u"甘草"_qs, u"人参"_qs}));
    QCOMPARE(t.count(), u"2 味"_qs);
    QCOMPARE(t.name()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), t.name());
}

void TstFrmzyyc::engineErrorsAreReportedAndKeepTheRecord_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("form");
    QTest::newRow("save") << u"CmdSave"_qs << int(ErrorForm::Description);
    QTest::newRow("edit") << u"Cmdedit"_qs << int(ErrorForm::Description);
    QTest::newRow("delete") << u"Cmddele"_qs << int(ErrorForm::Description);
    QTest::newRow("query") << u"Cmdseek"_qs << int(ErrorForm::NoBreak);
}

void TstFrmzyyc::engineErrorsAreReportedAndKeepTheRecord()
{
    QFETCH(QString, button);
    QFETCH(int, form);
    Window t({herb(u"黄芪"_qs)});
    t.fillRequired(u"黄芪"_qs);
    // The data file goes away under the open window.
    t.dir.takeAway();
    QString expected;
    try {
        Database::open();
    } catch (const DbError &e) {
        expected = errorText(ErrorForm(form), e);
    }
    QVERIFY(!expected.isEmpty());
    t.button(button.toLatin1().constData())->click();
    QCOMPARE(t.messages.last(), expected);
    QCOMPARE(t.messages.shown().last().icon, QMessageBox::Information);
    QCOMPARE(t.name()->text(), u"黄芪"_qs);
    QCOMPARE(t.box("Txtycgy")->toPlainText(), u"补中益气"_qs);
    QCOMPARE(t.listed(), QStringList{u"黄芪"_qs});
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!QFile::exists(t.dir.dataFile())); // nothing was created in its place
}

void TstFrmzyyc::openingWithoutTheDataFileReportsOnce()
{
    test::DataDir dir(false);
    test::Messages messages;
    Frmzyyc w;
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().icon, QMessageBox::Information);
    QVERIFY(!messages.last().isEmpty());
    QCOMPARE(w.findChild<QLabel *>(u"Labycsl"_qs)->text(), u"种"_qs);
    QVERIFY(!QApplication::overrideCursor());
}

void TstFrmzyyc::helpAsksForTheHerbTopic()
{
    // The instructions show over the main window.
    MDIFkang main;
    Modukangxt::setMainWindow(&main);
    Window t;
    Modukangxt::RunMode() = u" "_qs;
    t.button("CmdHelp")->click();
    QCOMPARE(Modukangxt::RunMode(), u"YC"_qs);
    Modukangxt::RunMode() = u" "_qs;
}

void TstFrmzyyc::exitClosesAndEnablesTheMenus()
{
    test::DataDir dir;
    test::Messages messages;
    MDIFkang main;
    Modukangxt::setMainWindow(&main);
    Modukangxt::RunMode() = u" "_qs;
    Modukangxt::MenuOff();
    QVERIFY(!main.isTopMenuEnabled(MDIFkang::ZysjDl));
    QPointer<Frmzyyc> w = new Frmzyyc;
    Modukangxt::showTaskWindow(w);
    w->findChild<QPushButton *>(u"Cmdexit"_qs)->click();
    QTRY_VERIFY(w.isNull());
    QVERIFY(main.isTopMenuEnabled(MDIFkang::ZysjDl));
    QVERIFY(main.isTopMenuEnabled(MDIFkang::zycxll));
    Modukangxt::setMainWindow(nullptr);
}

// Opened from the menu and worked from the keyboard alone: Enter runs from
// box to box, and on the button a refused edit hands the keys to, it saves.
void TstFrmzyyc::enterPressesTheButtonThePathEndsOn()
{
    test::DataDir dir;
    test::Messages messages;
    MDIFkang main;
    main.show();
    Modukangxt::setMainWindow(&main);
    Modukangxt::RunMode() = u" "_qs;
    Modukangxt::MenuOn();
    main.findChild<QAction *>(u"ZysjDl0"_qs)->trigger();
    QPointer<Frmzyyc> w = main.findChild<Frmzyyc *>();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    const auto focus = [&] { return QApplication::focusWidget(); };
    const auto named = [&](const char *name) { return w->findChild<QWidget *>(QLatin1String(name)); };
    QCOMPARE(focus(), named("Txtycmc"));
    typeText(focus(), u"黄芪"_qs);
    const QList<QPair<QString, const char *>> path = {
        {QString(), "Cboycxw"},          {u"甘，微温。"_qs, "Cboycgj"}, {u"脾、肺经。"_qs, "Txtycgy"},
        {u"补气升阳"_qs, "Txtyczz"},      {u"气虚乏力"_qs, "Txtycyf"},   {u"煎服"_qs, "Txtycyj"},
        {QString(), "Txtycgb"},
    };
    for (const auto &[value, next] : path) {
        typeText(focus(), value);
        QTest::keyClick(focus(), Qt::Key_Return);
        QCOMPARE(focus(), named(next));
    }
    // On to 修改 (past the list and 保存): the herb is not on file, so its
    // Enter hands the keys to 保存.
    for (const char *next : {"Listycmc", "CmdSave", "Cmdedit"}) {
        QTest::keyClick(focus(), Qt::Key_Tab);
        QCOMPARE(focus(), named(next));
    }
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(focus(), named("CmdSave"));
    QVERIFY(storedHerbs().isEmpty());
    QTest::keyClick(focus(), Qt::Key_Return);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(storedHerbs().size(), 1);
    QCOMPARE(storedHerbs().at(0).at(0).toString(), u"黄芪"_qs);
    QCOMPARE(w->findChild<QLabel *>(u"Labycsl"_qs)->text(), u"1 味"_qs);
    QCOMPARE(focus(), named("Txtycmc"));
    Modukangxt::setMainWindow(nullptr);
}

QTEST_MAIN(TstFrmzyyc)
#include "tst_frmzyyc.moc"
