#pragma once

#include <QVariant>
#include <QString>

namespace qhyf {

// Field values travel as QVariant: an invalid QVariant is NULL, a QString is
// text (possibly empty), a QByteArray is long binary, qlonglong/double numbers.
inline bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Text of a value with NULL read as empty text (for showing in a control).
inline QString textOf(const QVariant &v) { return isNull(v) ? QString() : v.toString(); }

} // namespace qhyf
