#include "dictionaries/Frmjdys.h"

#include "dictionaries/BuildProgress.h"
#include "ui/Modukangxt.h"
#include "ui/Units.h"
#include "ui_Frmjdys.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace qhyf {

namespace {

// Sizes and places in twips.
constexpr int kClientWidth = 6630;
constexpr int kClientHeight = 1245;
constexpr int kPhaseLeft = 720, kPhaseTop = 120, kPhaseWidth = 5415, kPhaseHeight = 375;
constexpr int kBarLeft = 0, kBarTop = 600, kBarWidth = 6615, kBarHeight = 255;
constexpr int kPercentLeft = 2760, kPercentTop = 900, kPercentWidth = 1215, kPercentHeight = 255;

Frmjdys::CreatedHook &createdHook()
{
    static Frmjdys::CreatedHook hook;
    return hook;
}

} // namespace

Frmjdys::Frmjdys(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ui(new Ui::Frmjdys)
{
    ui->setupUi(this);
    Labprg = ui->Labprg;
    ProgBar = ui->ProgBar;
    Labpre = ui->Labpre;
    setWindowTitle(QString());
    // It only reports: the keyboard stays with the main window, so the query
    // window that opens after the build has it at once.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A frameless window still needs an edge against the picture behind it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#Frmjdys { border: 1px solid palette(dark); background: palette(window); }"));

    auto px = [this](int x, int y, int w, int h) {
        return QRect(twipsToPixelsX(x, this), twipsToPixelsY(y, this), twipsToPixelsX(w, this),
                     twipsToPixelsY(h, this));
    };
    Labprg->setGeometry(px(kPhaseLeft, kPhaseTop, kPhaseWidth, kPhaseHeight));
    ProgBar->setGeometry(px(kBarLeft, kBarTop, kBarWidth, kBarHeight));
    Labpre->setGeometry(px(kPercentLeft, kPercentTop, kPercentWidth, kPercentHeight));
    ProgBar->setRange(0, 110);
    ProgBar->setValue(0);
    setFixedSize(twipsToPixelsX(kClientWidth, this), twipsToPixelsY(kClientHeight, this));
    placeOverMainWindow();

    if (createdHook())
        createdHook()(this);
}

Frmjdys::~Frmjdys() = default;

void Frmjdys::setCreatedHook(CreatedHook hook) { createdHook() = std::move(hook); }

void Frmjdys::placeOverMainWindow()
{
    QRect over;
    if (QWidget *main = Modukangxt::mainWindow())
        over = main->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    move(over.x() + (over.width() - width()) / 2, over.y() + over.height() / 3);
}

void Frmjdys::setPhase(const QString &text) { Labprg->setText(text); }

void Frmjdys::clearTexts()
{
    Labpre->clear();
    Labprg->clear();
}

void Frmjdys::resetBar()
{
    m_progress = 0.0;
    ProgBar->setValue(0);
    Q_EMIT progressChanged(0.0, Labpre->text());
}

void Frmjdys::setProgress(double value)
{
    m_progress = value;
    const QString percent = percentText(value);
    // The bar shows whole points; repainting only when they change keeps a
    // build of many records from spending its time on drawing.
    ProgBar->setValue(int(roundHalfEven(value, 0)));
    Labpre->setText(percent);
    Q_EMIT progressChanged(value, percent);
}

void Frmjdys::closeEvent(QCloseEvent *event)
{
    // Only the build that opened the window ends it.
    event->ignore();
}

} // namespace qhyf
