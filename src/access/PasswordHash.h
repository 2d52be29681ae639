#pragma once

#include <QString>
#include <optional>

namespace qhyf::access {

// Passwords are kept in 密码表 only as a salted, deliberately slow hash
// (Argon2id in the libsodium string format), so that a copy of the data file
// does not give the password away. The cost is chosen for an interactive
// login: well under a second on an ordinary machine.

// The storable hash of `password` (UTF-8), or nothing when the hash could not
// be made (the machine lacks the memory it needs).
std::optional<QString> hashPassword(const QString &password);

// True when `password` is the one `stored` was made from. Anything that is not
// a hash of this form (an empty or damaged field) never matches.
bool verifyPassword(const QString &stored, const QString &password);

} // namespace qhyf::access
