#pragma once

#include <QString>

namespace qhyf::paths {

// The folder that holds the clinic's data file. QHYF_DATA_DIR overrides it;
// otherwise C:\qhdata on Windows and $XDG_DATA_HOME/qhdata elsewhere.
QString dataDir();
// dataDir() + "/qhyf.mdb"
QString dataFile();
// The folder the program ships its files in: the executable's folder when it
// holds qhyf.mdb (build tree), else <prefix>/share/qhyf (installed).
// QHYF_PROGRAM_DIR overrides it.
QString programDir();
// programDir() + "/qhyf.mdb": the data file (schema and reference content)
// copied into place on first run.
QString shippedDataFile();

inline constexpr char kDataFileName[] = "qhyf.mdb";

} // namespace qhyf::paths
