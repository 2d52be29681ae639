#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

namespace qhyf {

class Database;
namespace store {
class PreparedAction;
}

// An action statement prepared once and run many times with new values:
// for writing many rows in a row, where preparing the text for each would
// cost more than the writing. Failures raise DbError. Not copyable.
class PreparedStatement {
public:
    PreparedStatement(Database &db, const QString &sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // Runs with `text` as its one value.
    void run(const QString &text);
    // Runs with `values` bound as Database::execute binds them.
    void run(const QVariantList &values);

private:
    std::unique_ptr<store::PreparedAction> m_action;
};

} // namespace qhyf
