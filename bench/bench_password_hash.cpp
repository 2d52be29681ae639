// Cost of the stored password hash: what saving a password and checking a
// login add to the user's wait. Run by hand: ./bench/bench_password_hash
#include "access/PasswordHash.h"

#include <QElapsedTimer>
#include <cstdio>

int main()
{
    using namespace qhyf::access;
    constexpr int kRounds = 10;
    QElapsedTimer clock;

    QString stored;
    clock.start();
    for (int i = 0; i < kRounds; ++i)
        stored = hashPassword(QStringLiteral("青禾2024-%1").arg(i)).value_or(QString());
    const double hashMs = double(clock.nsecsElapsed()) / 1e6 / kRounds;

    int matches = 0;
    clock.restart();
    for (int i = 0; i < kRounds; ++i)
        matches += verifyPassword(stored, QStringLiteral("青禾2024-%1").arg(kRounds - 1)) ? 1 : 0;
    const double verifyMs = double(clock.nsecsElapsed()) / 1e6 / kRounds;

    std::printf("hash (save a password):  %.1f ms each over %d rounds\n", hashMs, kRounds);
    std::printf("verify (one login check): %.1f ms each over %d rounds, %d/%d matched\n", verifyMs, kRounds,
                matches, kRounds);
    return matches == kRounds ? 0 : 1;
}
