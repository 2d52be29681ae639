#include "exchange/Frmcopy.h"

#include "exchange/DataFileCopy.h"
#include "store/DbError.h"
#include "store/Paths.h"
#include "ui/Desktop.h"
#include "ui/ErrorText.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"
#include "ui/Units.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace qhyf {

using namespace Modukangxt;

Frmcopy::Frmcopy(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmcopy"));
    setWindowTitle(QStringLiteral("数据备份及数据恢复"));

    Optsave = new QRadioButton(QStringLiteral("备份数据"), this);
    Optsave->setObjectName(QStringLiteral("Optsave"));
    Optsave->setChecked(true);
    Optcove = new QRadioButton(QStringLiteral("恢复数据"), this);
    Optcove->setObjectName(QStringLiteral("Optcove"));
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    CmdPath = button("CmdPath", QStringLiteral("选择名称及路径"));
    Txtpath = new QLineEdit(this);
    Txtpath->setObjectName(QStringLiteral("Txtpath"));
    Txtpath->setReadOnly(true);
    Txtpath->setToolTip(QStringLiteral("回车选择要保存或要恢复的路径及名称"));
    Txtpath->setAccessibleName(QStringLiteral("选择名称及路径"));
    Txtpath->setMinimumWidth(twipsToPixelsX(4800, this));
    Cmdcopy = button("Cmdcopy", QStringLiteral("保存数据&B"));
    Cmdexit = button("Cmdexit", QStringLiteral("退出&T"));
    Aniplay = new QLabel(this);
    Aniplay->setObjectName(QStringLiteral("Aniplay"));
    Aniplay->setAlignment(Qt::AlignCenter);
    Aniplay->setAccessibleName(QStringLiteral("正在复制数据"));
    Aniplay->hide();

    auto *grid = new QGridLayout(this);
    grid->addWidget(Optsave, 0, 0);
    grid->addWidget(Optcove, 0, 1);
    grid->addWidget(CmdPath, 1, 0);
    grid->addWidget(Txtpath, 1, 1, 1, 2);
    grid->addWidget(Aniplay, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cmdcopy);
    buttons->addWidget(Cmdexit);
    grid->addLayout(buttons, 3, 0, 1, 3);
    // The animation's room is kept while it is hidden, so that the window
    // does not jump when it starts.
    QSizePolicy keep = Aniplay->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Aniplay->setSizePolicy(keep);
    Aniplay->setMinimumHeight(72);

    // The caption and the path follow the checked option however it changed
    // (mouse, keys, assistive tools); a click also sends the focus to the path.
    connect(Optsave, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optionChosen(QStringLiteral("数据备份"));
    });
    connect(Optcove, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optionChosen(QStringLiteral("数据恢复"));
    });
    connect(Optsave, &QRadioButton::clicked, this, [this] { optionClicked(QStringLiteral("数据备份")); });
    connect(Optcove, &QRadioButton::clicked, this, [this] { optionClicked(QStringLiteral("数据恢复")); });
    connect(CmdPath, &QPushButton::clicked, this, [this] { choosePath(); });
    connect(Cmdcopy, &QPushButton::clicked, this, [this] { copyData(); });
    connect(Cmdexit, &QPushButton::clicked, this, [this] {
        yield();
        close();
        yield();
        MenuOn();
    });

    setNormalPointer();
    Txtpath->clear();
}

QString Frmcopy::animationPath() { return paths::programDir() + QStringLiteral("/working.gif"); }

void Frmcopy::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        place();
    }
}

void Frmcopy::place()
{
    QWidget *main = mainWindow();
    if (!main)
        return;
    const int height = taskFrame(this)->height();
    const int screenHeight = main->screen() ? main->screen()->geometry().height() : main->height();
    placeCentred(this, qMin((screenHeight - height) / 3, mainArea()->height() - height));
}

void Frmcopy::optionChosen(const QString &copyCaption)
{
    Txtpath->clear();
    CmdPath->setText(QStringLiteral("选择名称及路径"));
    Cmdcopy->setText(copyCaption);
}

void Frmcopy::optionClicked(const QString &copyCaption)
{
    optionChosen(copyCaption);
    Txtpath->selectAll();
    Txtpath->setFocus();
}

void Frmcopy::choosePath()
{
#ifdef Q_OS_WIN
    const QString folder = QStringLiteral("D:/");
#else
    const QString folder = QDir::homePath() + QLatin1Char('/');
#endif
    const QString filter = QStringLiteral("数据库文件(*.mdb) (*.mdb)");
    yield();
    QString chosen;
    if (Optsave->isChecked()) {
        chosen = FileDialog::getSaveFileName(this, QString(), folder, filter);
        yield();
    } else {
        chosen = FileDialog::getOpenFileName(this, QString(), folder, filter);
    }
    // A cancelled dialog leaves the path as it was.
    if (!chosen.trimmed().isEmpty())
        Txtpath->setText(QDir::toNativeSeparators(chosen.trimmed()));
    if (!Optsave->isChecked())
        yield();
    Cmdcopy->setFocus();
}

void Frmcopy::startAnimation()
{
    Cmdcopy->hide();
    Cmdexit->hide();
    yield();
    // Without its animation the copy still runs; only the picture is missing.
    auto *movie = new QMovie(animationPath(), QByteArray(), this);
    if (movie->isValid()) {
        m_movie = movie;
        Aniplay->setMovie(m_movie);
        Aniplay->show();
        m_movie->start();
    } else {
        delete movie;
    }
    yield();
}

void Frmcopy::stopAnimation()
{
    if (!m_movie)
        return;
    m_movie->stop();
    Aniplay->setMovie(nullptr);
    delete m_movie;
    m_movie = nullptr;
}

void Frmcopy::waitment(QWidget *copyButton, QWidget *exitButton, QLabel *player)
{
    copyButton->hide();
    exitButton->hide();
    Pause::wait(kWaitMilliseconds);
    if (player == Aniplay)
        stopAnimation();
    yield();
    copyButton->show();
    exitButton->show();
}

void Frmcopy::copyData()
{
    const QString path = QDir::fromNativeSeparators(Txtpath->text().trimmed());
    if (path.isEmpty()) {
        MessageBox::show(this, QStringLiteral("选择要备份或恢复的文件"), QMessageBox::NoIcon);
        CmdPath->setFocus();
        return;
    }
    yield();
    Cmdcopy->hide();
    yield();
    Cmdexit->hide();

    try {
        if (Optsave->isChecked()) {
            if (!QFileInfo(paths::dataFile()).isFile()) {
                MessageBox::show(this, QStringLiteral("系统数据丢失，不能备份。"), QMessageBox::Information);
                yield();
                Cmdcopy->show();
                Cmdexit->show();
                return;
            }
            startAnimation();
            DataFileCopy::backup(path, [] { yield(); });
        } else {
            startAnimation();
            DataFileCopy::restore(path, [] { yield(); });
        }
        yield();
        waitment(Cmdcopy, Cmdexit, Aniplay);
        yield();
        Txtpath->clear();
    } catch (const DbError &e) {
        if (e.number() == kErrNotThisSystem)
            MessageBox::show(this, QStringLiteral("所选文件不是本系统的数据文件，不能恢复。"),
                             QMessageBox::Information);
        else
            MessageBox::show(this, errorText(ErrorForm::OneBreak, e), QMessageBox::NoIcon);
        yield();
        stopAnimation();
        Aniplay->hide();
        yield();
        Cmdcopy->show();
        Cmdexit->show();
        return;
    }
    yield();
    Aniplay->hide();
    yield();
    Cmdcopy->show();
    yield();
    Cmdexit->show();
    yield();
}

} // namespace qhyf
