// Writes the encrypted data file that ships beside the program, from the
// schema script and, when given, the reference tables of herbs and
// prescriptions (store/ReferenceTable.h):
//   qhyf_mkdb <schema.sql> <output file> [<herbs.tsv> <prescriptions.tsv>]
// Without the tables the file is empty (the tests start from such a file).
// The rows go into 中医药材 and 中医方剂 in file order, their texts exactly as
// written, all in the one transaction that makes the file. A malformed line
// fails with "file:line: what" and writes nothing. The file is replaced
// atomically; an existing output is overwritten.
#include "store/ReferenceTable.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr char kPassword[] = "QrTbVnLpXwKeJsa8152M";

struct Source {
    const char *table;
    QString path;
    qhyf::ReferenceTable rows;
};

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

// The field names of `table` in stored order: the header its file must have.
QStringList fieldsOf(sqlite3 *db, const char *table)
{
    QStringList names;
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QByteArray("PRAGMA table_info(\"") + table + "\")";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return names;
}

bool insertRows(sqlite3 *db, const Source &source)
{
    const int count = int(source.rows.records.isEmpty() ? 0 : source.rows.records.first().fields.size());
    QByteArray sql = QByteArray("INSERT INTO \"") + source.table + "\" VALUES (";
    for (int i = 0; i < count; ++i)
        sql += i ? ",?" : "?";
    sql += ")";
    sqlite3_stmt *st = nullptr;
    if (count > 0 && sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "qhyf_mkdb: %s\n", sqlite3_errmsg(db));
        return false;
    }
    bool ok = true;
    for (const qhyf::ReferenceRecord &record : source.rows.records) {
        sqlite3_reset(st);
        for (int i = 0; i < count; ++i) {
            const QByteArray text = record.fields.at(i).toUtf8();
            sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(source.rows.where(record)), sqlite3_errmsg(db));
            ok = false;
            break;
        }
    }
    sqlite3_finalize(st);
    return ok;
}

// Makes the file at `path`: the schema, then the rows of every source, in one
// transaction. Each source is read against its table's own field names.
bool build(const QByteArray &path, const QByteArray &script, QList<Source> &sources)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK
              && sqlite3_key(db, kPassword, int(sizeof kPassword - 1)) == SQLITE_OK
              && run(db, "PRAGMA cipher_page_size = 4096;") && run(db, "BEGIN;") && run(db, script);
    for (Source &source : sources) {
        if (!ok)
            break;
        source.rows = qhyf::readReferenceTable(source.path, fieldsOf(db, source.table));
        if (!source.rows.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(source.rows.error));
            ok = false;
        } else {
            ok = insertRows(db, source);
        }
    }
    ok = ok && run(db, "COMMIT;");
    sqlite3_close(db);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: qhyf_mkdb <schema.sql> <output> [<herbs.tsv> <prescriptions.tsv>]\n");
        return 2;
    }
    QFile schema(QString::fromLocal8Bit(argv[1]));
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qhyf_mkdb: cannot read %s\n", argv[1]);
        return 1;
    }
    QList<Source> sources;
    if (argc == 5) {
        sources << Source{"中医药材", QString::fromLocal8Bit(argv[3]), {}};
        sources << Source{"中医方剂", QString::fromLocal8Bit(argv[4]), {}};
    }

    QTemporaryDir work;
    const QByteArray tmp = QFile::encodeName(work.filePath(QStringLiteral("new.mdb")));
    if (!build(tmp, schema.readAll(), sources)) {
        std::fprintf(stderr, "qhyf_mkdb: %s was not written\n", argv[2]);
        return 1;
    }

    QFile built(QString::fromLocal8Bit(tmp));
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!built.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "qhyf_mkdb: cannot write %s\n", argv[2]);
        return 1;
    }
    out.write(built.readAll());
    if (!out.commit()) {
        std::fprintf(stderr, "qhyf_mkdb: cannot write %s\n", argv[2]);
        return 1;
    }
    for (const Source &source : sources)
        std::printf("%s: %lld rows from %s\n", source.table, static_cast<long long>(source.rows.records.size()),
                    qPrintable(source.path));
    return 0;
}
