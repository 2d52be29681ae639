#include "store/TextDigest.h"

#include "store/Database.h"
#include "store/Engine.h"
#include "store/SqlText.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace qhyf {

QByteArray textDigest(Database &db, const QString &table, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << sql::identifier(c);
    engine::Statement s(db.handle(),
                        QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                            + sql::identifier(table));
    QCryptographicHash hash(QCryptographicHash::Md5);
    const int n = int(columns.size());
    while (s.step()) {
        for (int i = 0; i < n; ++i) {
            // Type and length before the bytes, so that no two different
            // rows hash as the same stream.
            const int type = sqlite3_column_type(s.stmt, i);
            const char *bytes = type == SQLITE_BLOB ? static_cast<const char *>(sqlite3_column_blob(s.stmt, i))
                                                    : reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, i));
            const int size = sqlite3_column_bytes(s.stmt, i);
            char head[5];
            head[0] = char(type);
            qToLittleEndian<qint32>(size, head + 1);
            hash.addData(QByteArrayView(head, sizeof head));
            if (bytes && size > 0)
                hash.addData(QByteArrayView(bytes, size));
        }
    }
    return hash.result();
}

} // namespace qhyf
