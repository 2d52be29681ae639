#include "app/FrmJczl.h"

#include "app/FrmPict.h"
#include "app/MDIFkang.h"
#include "store/Database.h"
#include "ui/ErrorText.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/Modukangxt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QVBoxLayout>

namespace qhyf {

using namespace Modukangxt;

namespace {
constexpr int kPictureField = 3; // 系统资料.03
const QSize kPreviewSize(480, 360);

// The dialog starts where pictures are usually kept: the drive root on
// Windows, the home folder elsewhere.
QString startFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/");
#else
    return QDir::homePath();
#endif
}
} // namespace

FrmJczl::FrmJczl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmJczl"));
    setWindowTitle(QStringLiteral("更换系统背景画面"));

    ImageXt = new QLabel(this);
    ImageXt->setObjectName(QStringLiteral("ImageXt"));
    ImageXt->setFixedSize(kPreviewSize);
    ImageXt->setAlignment(Qt::AlignCenter);
    ImageXt->setFrameShape(QFrame::StyledPanel);
    ImageXt->setAccessibleName(QStringLiteral("背景画面"));

    CmdLoad = new QPushButton(QStringLiteral("选择图片(&L)"), this);
    CmdLoad->setObjectName(QStringLiteral("CmdLoad"));
    CmdOext = new QPushButton(QStringLiteral("确定退出(&O)"), this);
    CmdOext->setObjectName(QStringLiteral("CmdOext"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdLoad);
    buttons->addSpacing(24);
    buttons->addWidget(CmdOext);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ImageXt);
    layout->addLayout(buttons);

    connect(CmdLoad, &QPushButton::clicked, this, [this] { CmdLoad_Click(); });
    connect(CmdOext, &QPushButton::clicked, this, [this] { CmdOext_Click(); });

    // Load: the picture stored now.
    try {
        showPreview(FrmPict::decode(FrmPict::storedBytes()));
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::OneBreak, e));
    }
    setNormalPointer();
}

void FrmJczl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // Centred across the main window, at its top edge.
    placeCentred(this, 0);
}

void FrmJczl::showPreview(const QPixmap &picture)
{
    m_preview = picture;
    if (picture.isNull()) {
        ImageXt->clear();
        return;
    }
    ImageXt->setPixmap(picture.size().boundedTo(kPreviewSize) == picture.size()
                           ? picture
                           : picture.scaled(kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void FrmJczl::CmdLoad_Click()
{
    const QString chosen = FileDialog::getOpenFileName(
        this, QString(), startFolder(), QStringLiteral("图片文件 (*.bmp *.jpg)"));
    // A cancelled dialog keeps the file chosen before (if any); cancelling
    // before any choice leaves the stored picture in view, because confirming
    // then keeps it.
    if (chosen.isEmpty())
        return;
    m_fileName = chosen;
    showPreview(QPixmap(m_fileName));
}

void FrmJczl::CmdOext_Click()
{
    bool stored = false;
    try {
        Database db = Database::open();
        Table table = db.openTable(QStringLiteral("系统资料"));
        if (table.moveFirst())
            table.edit();
        else
            table.addNew();
        if (!m_fileName.isEmpty())
            stored = FileToField(table, kPictureField, m_fileName);
        table.update();
        db.close();
    } catch (const DbError &e) {
        MessageBox::information(this, errorText(ErrorForm::OneBreak, e));
        return;
    }
    // The main window shows what is stored now: the new picture, or the one it
    // already had when nothing new was stored.
    if (stored) {
        if (MDIFkang *main = MDIFkang::current())
            main->setPicture(m_preview);
    }
    yield();
    yield();
    close();
    yield();
    MenuOn();
}

bool FrmJczl::FileToField(Table &table, int position, const QString &fileName)
{
    QFile file(fileName);
    const bool exists = QFileInfo(fileName).isFile();
    if (exists && !file.open(QIODevice::ReadOnly))
        throw DbError(kErrFileAccess, QStringLiteral("路径/文件访问错误：%1（%2）")
                              .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    const qint64 length = exists ? file.size() : 0;
    if (length == 0) {
        file.close();
        MessageBox::show(this, QDir::toNativeSeparators(fileName) + QStringLiteral("无 内 容 或 不 存 在 !"),
                         QMessageBox::NoIcon, QMessageBox::Ok, QApplication::applicationName());
        return false;
    }
    auto readBlock = [&](qint64 size) {
        const QByteArray block = file.read(size);
        if (block.size() != size)
            throw DbError(kErrReadPastEnd, QStringLiteral("读取文件 %1 时出错：%2")
                                  .arg(QDir::toNativeSeparators(fileName), file.errorString()));
        table.appendChunk(position, block);
    };
    table.setField(position, QVariant());
    for (qint64 i = 0; i < length / kBlockSize; ++i)
        readBlock(kBlockSize);
    if (length % kBlockSize != 0)
        readBlock(length % kBlockSize);
    file.close();
    return true;
}

} // namespace qhyf
