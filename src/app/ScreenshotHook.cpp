#include "app/ScreenshotHook.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace qhyf {

namespace {

class Grabber : public QObject {
public:
    explicit Grabber(QString folder) : QObject(qApp), m_folder(std::move(folder)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const QString name = watched->objectName();
            static const QSet<QString> wanted = {
                QStringLiteral("MDIFkang"), QStringLiteral("frmSplash"), QStringLiteral("frmLogin"),
                QStringLiteral("Frmmmwh"),  QStringLiteral("FrmYhzl"),
            };
            if (wanted.contains(name) && !m_taken.contains(name)) {
                m_taken.insert(name);
                QPointer<QWidget> widget = static_cast<QWidget *>(watched);
                // Give the window time to lay out and paint.
                QTimer::singleShot(1500, this, [this, widget, name] { take(widget, name); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void take(const QPointer<QWidget> &widget, const QString &name)
    {
        if (!widget)
            return;
        // The main window alone, as rendered; the others on the whole screen
        // as the user sees them.
        QPixmap picture = name == QLatin1String("MDIFkang") ? widget->window()->grab()
                                                             : QGuiApplication::primaryScreen()->grabWindow(0);
        picture.save(m_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QString m_folder;
    QSet<QString> m_taken;
};

} // namespace

void ScreenshotHook::installFromEnvironment()
{
    const QString folder = qEnvironmentVariable("QHYF_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    qApp->installEventFilter(new Grabber(folder));
}

} // namespace qhyf
