// Every input of every window carries an accessible name (its label's
// caption), and every button a caption, so that screen readers and
// accessibility-driven tools find each control.
#include "about/frmAbout.h"
#include "access/FrmYhzl.h"
#include "access/Frmmmwh.h"
#include "access/frmLogin.h"
#include "app/FrmJczl.h"
#include "exchange/FrmLinkDb.h"
#include "exchange/Frmcopy.h"
#include "herbs/Frmzyyc.h"
#include "prescriptions/Frmfjdl.h"
#include "query/FrmFjfd.h"
#include "query/Frmzyll.h"
#include "store/Database.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

using namespace qhyf;

namespace {
QString accessibleName(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

bool partOfNamedWhole(QWidget *w, QWidget *window)
{
    for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractItemView *>(p))
            return true;
    return false;
}

bool isInput(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w)
           || qobject_cast<QTextEdit *>(w) || qobject_cast<QAbstractItemView *>(w);
}
} // namespace

class TstAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyControlIsNamed_data();
    void everyControlIsNamed();
};

using Factory = std::function<QWidget *()>;
Q_DECLARE_METATYPE(Factory)

void TstAccessibility::everyControlIsNamed_data()
{
    QTest::addColumn<Factory>("make");
    QTest::newRow("Frmzyyc") << Factory([] { return new Frmzyyc; });
    QTest::newRow("Frmfjdl") << Factory([] { return new Frmfjdl; });
    QTest::newRow("Frmzyll") << Factory([] { return new Frmzyll; });
    QTest::newRow("FrmFjfd") << Factory([] { return new FrmFjfd; });
    QTest::newRow("frmLogin") << Factory([] { return new frmLogin; });
    QTest::newRow("Frmmmwh") << Factory([] { return new Frmmmwh; });
    QTest::newRow("FrmYhzl") << Factory([] { return new FrmYhzl; });
    QTest::newRow("FrmLinkDb") << Factory([] { return new FrmLinkDb; });
    QTest::newRow("Frmcopy") << Factory([] { return new Frmcopy; });
    QTest::newRow("FrmJczl") << Factory([] { return new FrmJczl; });
    QTest::newRow("frmAbout") << Factory([] { return new frmAbout; });
}

void TstAccessibility::everyControlIsNamed()
{
    QFETCH(Factory, make);
    test::DataDir dir;
    {
        Database db = Database::open();
        db.execute(u"INSERT INTO 密码表 VALUES('张医生', 'x', '1')"_qs);
        db.execute(u"INSERT INTO 用户资料 VALUES('青禾中医门诊部', '青禾路一号', '010-1', '张医生')"_qs);
    }
    test::Messages messages;
    test::DesktopRecorder desktop;
    std::unique_ptr<QWidget> window(make());
    window->show();
    QCoreApplication::processEvents();

    QStringList unnamed;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Controls on every tab count, hidden or not; the parts of a combo box
        // or grid (its editor, pop-up list, headers) belong to the named whole.
        if (partOfNamedWhole(w, window.get()))
            continue;
        if (isInput(w) && accessibleName(w).trimmed().isEmpty())
            unnamed << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->text().trimmed().isEmpty()
                                                          && accessibleName(b).trimmed().isEmpty())
            unnamed << QStringLiteral("button ") + b->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_qs)));
}

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
