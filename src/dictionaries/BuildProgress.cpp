#include "dictionaries/BuildProgress.h"

#include <cmath>

namespace qhyf {

double roundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // A product such as 0.00025 * 10000 lands a hair off the half; treat
    // anything that close as the half itself.
    constexpr double kTolerance = 1e-9;
    if (std::fabs(fraction - 0.5) < kTolerance) {
        if (std::fmod(whole, 2.0) != 0.0)
            whole += 1.0;
    } else if (fraction > 0.5) {
        whole += 1.0;
    }
    return whole / scale;
}

double progressStep(double share, qint64 rows)
{
    return rows > 0 ? roundHalfEven(share / double(rows), 4) : 0.0;
}

double progressValue(double offset, double step, qint64 i)
{
    return double(i) * step + offset;
}

QString percentText(double value)
{
    return QString::number(qint64(roundHalfEven(value, 0))) + QLatin1Char('%');
}

} // namespace qhyf
