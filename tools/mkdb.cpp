// Writes an empty, encrypted data file from a schema script:
//   qhyf_mkdb <schema.sql> <output file> [password]
// The file is replaced atomically; an existing output is overwritten.
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr char kDefaultPassword[] = "QrTbVnLpXwKeJsa8152M";

bool run(sqlite3 *db, const QByteArray &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "qhyf_mkdb: %s\n", message ? message : "error");
        sqlite3_free(message);
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: qhyf_mkdb <schema.sql> <output> [password]\n");
        return 2;
    }
    QFile schema(QString::fromLocal8Bit(argv[1]));
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qhyf_mkdb: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray script = schema.readAll();
    const QByteArray password = argc > 3 ? QByteArray(argv[3]) : QByteArray(kDefaultPassword);

    QTemporaryDir work;
    const QByteArray tmp = QFile::encodeName(work.filePath(QStringLiteral("new.mdb")));
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(tmp.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK
              && sqlite3_key(db, password.constData(), int(password.size())) == SQLITE_OK
              && run(db, "PRAGMA cipher_page_size = 4096;") && run(db, "BEGIN;" + script + "\nCOMMIT;");
    sqlite3_close(db);
    if (!ok)
        return 1;

    QFile built(QString::fromLocal8Bit(tmp));
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!built.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "qhyf_mkdb: cannot write %s\n", argv[2]);
        return 1;
    }
    out.write(built.readAll());
    return out.commit() ? 0 : 1;
}
