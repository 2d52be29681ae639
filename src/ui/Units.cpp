#include "ui/Units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace qhyf {

namespace {
constexpr double kTwipsPerInch = 1440.0;

double dpiX(const QWidget *w)
{
    if (w)
        return w->logicalDpiX();
    if (auto *s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchX();
    return 96.0;
}
double dpiY(const QWidget *w)
{
    if (w)
        return w->logicalDpiY();
    if (auto *s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchY();
    return 96.0;
}
} // namespace

int twipsToPixelsX(int twips, const QWidget *w) { return int(std::lround(twips * dpiX(w) / kTwipsPerInch)); }
int twipsToPixelsY(int twips, const QWidget *w) { return int(std::lround(twips * dpiY(w) / kTwipsPerInch)); }
int pixelsToTwipsX(int px, const QWidget *w) { return int(std::lround(px * kTwipsPerInch / dpiX(w))); }
int pixelsToTwipsY(int px, const QWidget *w) { return int(std::lround(px * kTwipsPerInch / dpiY(w))); }

} // namespace qhyf
