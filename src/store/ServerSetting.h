#pragma once

#include <QString>

namespace qhyf::paths {

// Where the clinic's records are kept when they are on a database server:
// QHYF_DATABASE_URL, else the line "server = ..." of qhyf.conf in the data
// folder (blank lines and lines starting with # are skipped). Empty when
// neither is set: the records are in the data file.
QString serverAddress();

inline constexpr char kSettingsFileName[] = "qhyf.conf";

} // namespace qhyf::paths
