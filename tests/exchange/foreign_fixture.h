#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

namespace qhyf::test {

// A new encrypted file at `path` (replacing any file there) built from a
// script of statements, keyed with `password` as the data file is.
void createEncryptedFile(const QString &path, const QByteArray &password, const QString &script);

// A foreign medicine file: table zycy (patent medicines) with the columns
// cymc, cygc, cygy, cyzz, cyyf, cyxd and table xynr (western medicines) with
// xymc, xyyt, xyjl, xyzy, xyxd, xylb, each with more columns around them, as
// such files have. Rows are given as the six named values in that order.
// The file also holds a stored query of its own ("常用查询").
void writeForeignFile(const QString &path, const QList<QVariantList> &patent,
                      const QList<QVariantList> &western, const QByteArray &password);

// Six-value rows of generated text; the long field (index 4 for patent
// medicines, 3 for western ones) holds 100-400 characters. Every seventh row
// has an apostrophe in its name and every eleventh a NULL in its last value.
QList<QVariantList> sampleMedicineRows(int count, int longField, quint32 seed);

// Another data file of this system at `path` (a copy of `shippedFile`, the
// empty data file the tests start from) with the given herb and prescription
// rows (eight values each).
void writeDataFile(const QString &path, const QString &shippedFile, const QList<QVariantList> &herbs,
                   const QList<QVariantList> &prescriptions);

} // namespace qhyf::test
