#pragma once

#include "dictionaries/BuildStamp.h"

#include <QStringList>

namespace qhyf {

class Database;

// The pick list of one keyword dictionary (`table` of `set`). The same
// dictionaries give the same list, so a list is read from the engine
// (query::pickList) only when the dictionaries are not those it was read
// from: built anew since (their stamp changed) or changed by other means (the
// table's highest row number moved). Otherwise the list read before serves,
// on a clearing as on the next opening.
QStringList dictionaryList(Database &db, const DictionarySet &set, const QString &table);

} // namespace qhyf
