#pragma once

#include <QDate>
#include <QString>

namespace qhyf {

// The values of the herb report, as shown in the entry window.
struct HerbReportValues {
    QString name, nature, meridian, efficacy, indications, usage, cautions, notes;
};

// Name, efficacy, indications, usage and cautions must hold more than blanks.
bool herbReportComplete(const HerbReportValues &values);

// The labelled report, one line per field, "\r\n" between lines, an empty
// line and the date it was made last. Values are trimmed of blanks.
QString herbReport(const HerbReportValues &values, const QDate &today);

} // namespace qhyf
