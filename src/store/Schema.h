#pragma once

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

} // namespace schema
} // namespace qhyf
