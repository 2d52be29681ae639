#pragma once

#include <QString>

class QWidget;

namespace qhyf {

// Twips (1/1440 inch) and pixels at the screen's logical DPI.
int twipsToPixelsX(int twips, const QWidget *widget = nullptr);
int twipsToPixelsY(int twips, const QWidget *widget = nullptr);
int pixelsToTwipsX(int pixels, const QWidget *widget = nullptr);
int pixelsToTwipsY(int pixels, const QWidget *widget = nullptr);

} // namespace qhyf
