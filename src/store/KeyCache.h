#pragma once

#include <QByteArray>

namespace qhyf {

// The raw key for a data file: PBKDF2-HMAC-SHA1 of the password over the
// file's 16-byte salt (64,000 rounds, 32 bytes), as "x'<hex>'". Derived once
// per password and salt in this process, so that opening stays cheap.
QByteArray rawKeyFor(const QByteArray &password, const QByteArray &salt);

} // namespace qhyf
