#pragma once

#include "store/Connection.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qhyf {

class Database;

// The shape every data file of this system has: each table with its fields in
// stored order, and the indexes the windows seek on. It is read from the same
// schema script the shipped data file is made from.
namespace schema {

// Empty when `db` has the shape: every table of the script is a table (not a
// stored query) with exactly the script's field names in the script's order,
// and every index of the script is on the same table and fields. Otherwise
// the first difference found, in words. Tables the script does not name are
// not looked at.
QString mismatch(Database &db);
// The same for the objects a connection lists.
QString mismatch(const QList<store::SchemaObject> &found);
// The tables and indexes the script makes.
const QList<store::SchemaObject> &expected();
// The script (schema.sql) as built into the program.
QByteArray script();

} // namespace schema
} // namespace qhyf
