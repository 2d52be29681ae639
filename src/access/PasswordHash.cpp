#include "access/PasswordHash.h"

#include <sodium.h>

namespace qhyf::access {

namespace {
bool sodiumReady()
{
    // Safe to call more than once; negative only when the library cannot run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

std::optional<QString> hashPassword(const QString &password)
{
    if (!sodiumReady())
        return std::nullopt;
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return std::nullopt;
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &stored, const QString &password)
{
    if (!sodiumReady())
        return false;
    const QByteArray hash = stored.toLatin1();
    // The library reads a NUL-terminated string of at most STRBYTES - 1 characters.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES || hash.contains('\0')
        || stored != QString::fromLatin1(hash))
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
           == 0;
}

} // namespace qhyf::access
