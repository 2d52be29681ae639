#include "store/PreparedStatement.h"

#include "store/Connection.h"
#include "store/Database.h"

namespace qhyf {

PreparedStatement::PreparedStatement(Database &db, const QString &sql) : m_action(db.connection().prepare(sql)) {}

PreparedStatement::~PreparedStatement() = default;

void PreparedStatement::run(const QString &text) { m_action->run(text); }

void PreparedStatement::run(const QVariantList &values) { m_action->run(values); }

} // namespace qhyf
