#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace qhyf {

class Database;

// An action statement prepared once and run many times with new values:
// for writing many rows in a row, where preparing the text for each would
// cost more than the writing. Failures raise DbError. Not copyable.
class PreparedStatement {
public:
    PreparedStatement(Database &db, const QString &sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // Runs with `text` as its one value (the text is not copied).
    void run(const QString &text);
    // Runs with `values` bound as Database::execute binds them.
    void run(const QVariantList &values);

private:
    void finish();
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace qhyf
