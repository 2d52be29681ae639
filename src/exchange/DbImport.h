#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace qhyf {

// The password of the foreign medicine files (tables zycy and xynr).
inline constexpr char kImportPassword[] = "8264Wtn306PB8264rbm";

enum class ImportKind {
    Herbs,            // 中医药材 from another data file of this system, added
    Prescriptions,    // 中医方剂 from another data file of this system, replacing
    PatentMedicines,  // zycy of a foreign file into 中医成药, added
    WesternMedicines, // xynr of a foreign file into 常用西药, added
};

struct ImportOutcome {
    int rowsRead = 0;
    int rowsImported = 0;
    int rowsSkipped = 0; // western medicines only: rows the data file refused
    int rowsWithoutName = 0; // rows whose name is NULL or blank: never imported
    // Prescriptions only: the source held none (with a name), so the table
    // was left as it was.
    bool keptPrescriptions = false;
};

// Copies the rows of one table of another file into the data file.
//
// The source is opened with its own password, its stored queries are swept
// and the rows are read through the stored query "000" (so the source is left
// holding that one query). Every row is read before anything is written; the
// writes then go in one transaction with bound values, so that no text can
// break a statement and NULL stays NULL.
//
// A source row whose name (its first value) is NULL or blank is skipped.
//
// Failures raise DbError:
// - a source that cannot be opened or read: nothing is written (for
//   prescriptions the table keeps every row it had);
// - a row the data file refuses: herbs and patent medicines keep the rows
//   written before it; prescriptions keep the old table; western medicines
//   skip that row and go on.
class DbImport {
public:
    static ImportOutcome run(ImportKind kind, const QString &sourcePath,
                             const std::function<void()> &yield = {});

    // The statement run in the source as stored query "000".
    static QString sourceStatement(ImportKind kind);
    static QByteArray sourcePassword(ImportKind kind);
    static QString targetTable(ImportKind kind);

    // A text value of the long field (cyyf, xyzy) that is longer than this
    // without its leading and trailing blanks is cut to this many characters.
    static constexpr int kLongValueLimit = 248;
    static QVariant shortenLongValue(const QVariant &value);
};

} // namespace qhyf
