#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qhyf {

class Database;

// What a dictionary build was made from, so that the next opening of a query
// window can tell whether building again would give the same dictionaries.
// A stamp is kept in a reserved row of 系统附表, the table of the grid column
// widths (whose rows are found by their window code in "00", so no other
// reader meets these codes): "00" the stamp's code, "01".."04" the digest of
// the source texts as four 32-bit numbers, "05" the version of the keyword
// rules, "06".."08" the highest row number of each dictionary after the
// build, the rest 0. Old data files simply have no such row yet.
struct DictionarySet {
    int stampCode;           // 201 herbs, 202 prescriptions
    QString sourceTable;     // 中医药材 or 中医方剂
    QStringList sourceFields; // the texts the dictionaries are cut from
    QStringList tables;      // the dictionaries, in build order
};
extern const DictionarySet kHerbDictionaries;
extern const DictionarySet kPrescriptionDictionaries;

// The stamp of the data as it is now: the digest of the source texts and the
// dictionaries' highest row numbers. Raises DbError.
QVariantList currentStamp(Database &db, const DictionarySet &set, const QByteArray &digest);
// The stamp stored by the last complete build (empty when there is none).
QVariantList storedStamp(Database &db, const DictionarySet &set);
// Stores `stamp` (replacing the previous one). Raises DbError.
void storeStamp(Database &db, const DictionarySet &set, const QVariantList &stamp);

} // namespace qhyf
