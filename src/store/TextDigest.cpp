#include "store/TextDigest.h"

#include "store/Connection.h"
#include "store/Database.h"

namespace qhyf {

QByteArray textDigest(Database &db, const QString &table, const QStringList &columns)
{
    return db.connection().digest(table, columns);
}

} // namespace qhyf
