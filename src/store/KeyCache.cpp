#include "store/KeyCache.h"

#include <QHash>
#include <QMutex>
#include <openssl/evp.h>

namespace qhyf {

namespace {
constexpr int kRounds = 64000; // the engine's default for this file format
constexpr int kKeyBytes = 32;
} // namespace

QByteArray rawKeyFor(const QByteArray &password, const QByteArray &salt)
{
    static QMutex mutex;
    static QHash<QByteArray, QByteArray> cache;
    const QByteArray id = password + '\0' + salt;
    QMutexLocker lock(&mutex);
    if (auto it = cache.constFind(id); it != cache.constEnd())
        return *it;

    unsigned char key[kKeyBytes];
    PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                           reinterpret_cast<const unsigned char *>(salt.constData()),
                           int(salt.size()), kRounds, kKeyBytes, key);
    const QByteArray raw = "x'" + QByteArray(reinterpret_cast<const char *>(key), kKeyBytes).toHex() + "'";
    cache.insert(id, raw);
    return raw;
}

} // namespace qhyf
