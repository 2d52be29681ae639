#include "store/ServerConnection.h"

#include "store/Schema.h"
#include "store/ServerSql.h"
#include "store/SqlText.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <libpq-fe.h>

#include <vector>

namespace qhyf::store {

namespace {

// The server-wide lock of this system's transactions (any number will do,
// as long as every desk uses the same).
constexpr char kWriterLock[] = "SELECT pg_advisory_xact_lock(7168707966)";

// Type numbers of the server's built-in types.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kXid = 28,
    kFloat4 = 700, kFloat8 = 701, kNumeric = 1700
};

// A Chinese description of a server failure, by its class (SQLSTATE), with
// the server's own text.
DbError serverError(PGconn *conn, const PGresult *result)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char *message = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (!message || !*message)
        message = PQerrorMessage(conn);
    const QByteArray code = state ? QByteArray(state) : QByteArray();
    int number = 3146;
    QString text = QStringLiteral("数据库服务器操作失败");
    if (PQstatus(conn) == CONNECTION_BAD || code.startsWith("08") || code == "57P01" || code == "57P02"
        || code == "57P03") {
        number = kErrServerGone;
        text = QStringLiteral("与数据库服务器的连接已断开，请稍后再试");
    } else if (code.startsWith("28")) {
        number = 3029;
        text = QStringLiteral("数据库服务器拒绝了用户名或密码");
    } else if (code == "3D000") {
        number = 3024;
        text = QStringLiteral("数据库服务器上没有这个数据库");
    } else if (code == "40001" || code == "40P01" || code == "55P03") {
        number = 3260;
        text = QStringLiteral("数据正被其他用户占用，请稍后再试");
    } else if (code.startsWith("23")) {
        number = 3022;
        text = QStringLiteral("数据不符合数据表的要求");
    } else if (code == "42P01") {
        number = 3078;
        text = QStringLiteral("找不到数据表或查询");
    } else if (code.startsWith("42")) {
        number = 3075;
        text = QStringLiteral("查询语句有误");
    } else if (code.startsWith("22")) {
        number = 3464;
        text = QStringLiteral("数据类型不符");
    } else if (code.startsWith("53")) {
        number = 3035;
        text = QStringLiteral("数据库服务器资源不足");
    }
    // One line: the windows show it inside their own message.
    QString detail = QString::fromUtf8(message).simplified();
    if (!code.isEmpty())
        detail = QString::fromLatin1(code) + QStringLiteral("：") + detail;
    if (!detail.isEmpty())
        text += QStringLiteral("（") + detail + QStringLiteral("）");
    return DbError(number, text);
}

struct Result {
    PGresult *r = nullptr;
    Result() = default;
    explicit Result(PGresult *result) : r(result) {}
    Result(Result &&o) noexcept : r(o.r) { o.r = nullptr; }
    Result &operator=(Result &&o) noexcept
    {
        std::swap(r, o.r);
        return *this;
    }
    ~Result() { PQclear(r); }
    int rows() const { return PQntuples(r); }
};

// Values bound as the server reads them: long binary as bytes, the rest as
// text whose type the server takes from where the value stands.
struct Params {
    explicit Params(const QVariantList &values)
    {
        const qsizetype n = values.size();
        storage.reserve(n);
        for (const QVariant &v : values) {
            QByteArray bytes;
            Oid type = 0;
            int format = 0;
            bool null = isNull(v);
            if (!null) {
                switch (v.typeId()) {
                case QMetaType::QByteArray:
                    bytes = v.toByteArray();
                    type = kBytea;
                    format = 1;
                    break;
                case QMetaType::Bool: bytes = v.toBool() ? "1" : "0"; break;
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::UInt:
                case QMetaType::Short:
                case QMetaType::Long: bytes = QByteArray::number(v.toLongLong()); break;
                case QMetaType::Double:
                case QMetaType::Float: bytes = QByteArray::number(v.toDouble(), 'g', 17); break;
                default: {
                    const QString s = v.toString();
                    if (s.contains(QChar(u'\0')))
                        throw DbError(kErrTypeMismatch, QStringLiteral("数据库服务器上的文字不能含有空字符"));
                    bytes = s.toUtf8();
                }
                }
            }
            storage << bytes;
            types.push_back(type);
            formats.push_back(format);
            lengths.push_back(int(bytes.size()));
            nulls.push_back(null);
        }
        for (qsizetype i = 0; i < n; ++i)
            pointers.push_back(nulls[size_t(i)] ? nullptr : storage[i].constData());
    }
    int count() const { return int(pointers.size()); }
    QList<QByteArray> storage;
    std::vector<const char *> pointers;
    std::vector<Oid> types;
    std::vector<int> formats;
    std::vector<int> lengths;
    std::vector<bool> nulls;
};

void check(PGconn *conn, const Result &result)
{
    const ExecStatusType status = result.r ? PQresultStatus(result.r) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        throw serverError(conn, result.r);
}

Result runParams(PGconn *conn, const QString &sqlText, const QVariantList &values)
{
    int wanted = 0;
    const QByteArray text = server::statement(sqlText, &wanted);
    if (wanted != values.size())
        throw DbError(kErrParameterCount, QStringLiteral("参数个数不符：需要 %1 个，给了 %2 个").arg(wanted).arg(values.size()));
    const Params p(values);
    Result r(PQexecParams(conn, text.constData(), p.count(), p.types.data(), p.pointers.data(), p.lengths.data(),
                          p.formats.data(), 0));
    check(conn, r);
    return r;
}

QVariant cell(const PGresult *r, int row, int column)
{
    if (PQgetisnull(r, row, column))
        return QVariant();
    const char *v = PQgetvalue(r, row, column);
    const int n = PQgetlength(r, row, column);
    switch (PQftype(r, column)) {
    case kBool: return QVariant(qlonglong(*v == 't' ? 1 : 0));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
    case kXid: return QVariant(QByteArray::fromRawData(v, n).toLongLong());
    case kFloat4:
    case kFloat8:
    case kNumeric: return QVariant(QByteArray::fromRawData(v, n).toDouble());
    case kBytea: {
        size_t size = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &size);
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return QVariant(out);
    }
    default: {
        QString text = QString::fromUtf8(v, n);
        text.squeeze();
        return QVariant(text);
    }
    }
}

class ServerCursor final : public Cursor {
public:
    ServerCursor(PGconn *conn, QString sqlText, QVariantList values)
        : m_conn(conn), m_sql(std::move(sqlText)), m_values(std::move(values))
    {
        rewind();
    }
    bool atEnd() const override { return m_row >= m_result.rows(); }
    void next() override
    {
        if (!atEnd())
            ++m_row;
    }
    void rewind() override
    {
        // The whole result comes at once; moving to the first row again
        // asks again, as the data file does.
        m_result = runParams(m_conn, m_sql, m_values);
        m_row = 0;
    }
    int fieldCount() const override { return PQnfields(m_result.r); }
    QString fieldName(int position) const override { return QString::fromUtf8(PQfname(m_result.r, position)); }
    QVariant value(int position) const override { return cell(m_result.r, m_row, position); }
    QString text(int position) const override
    {
        if (PQgetisnull(m_result.r, m_row, position))
            return {};
        if (PQftype(m_result.r, position) == kBytea)
            return textOf(value(position));
        QString s = QString::fromUtf8(PQgetvalue(m_result.r, m_row, position), PQgetlength(m_result.r, m_row, position));
        s.squeeze();
        return s;
    }
    bool isNull(int position) const override { return PQgetisnull(m_result.r, m_row, position); }
    qint64 recordCount() const override { return m_result.rows(); }

private:
    PGconn *m_conn;
    QString m_sql;
    QVariantList m_values;
    Result m_result;
    int m_row = 0;
};

class ServerPrepared final : public PreparedAction {
public:
    ServerPrepared(PGconn *conn, const QString &sqlText) : m_conn(conn)
    {
        static int counter = 0;
        m_name = "qhyf_" + QByteArray::number(++counter);
        const QByteArray text = server::statement(sqlText, &m_parameters);
        Result r(PQprepare(m_conn, m_name.constData(), text.constData(), 0, nullptr));
        check(m_conn, r);
    }
    ~ServerPrepared() override
    {
        if (PQstatus(m_conn) == CONNECTION_OK)
            PQclear(PQexec(m_conn, ("DEALLOCATE " + m_name).constData()));
    }
    void run(const QVariantList &values) override
    {
        if (values.size() != m_parameters)
            throw DbError(kErrParameterCount, QStringLiteral("参数个数不符"));
        const Params p(values);
        Result r(PQexecPrepared(m_conn, m_name.constData(), p.count(), p.pointers.data(), p.lengths.data(),
                                p.formats.data(), 0));
        check(m_conn, r);
    }
    void run(const QString &text) override { run(QVariantList{text}); }

private:
    PGconn *m_conn;
    QByteArray m_name;
    int m_parameters = 0;
};

// The desk's session kept between actions (one per thread, as connections
// are not shared between threads).
struct IdleSession {
    QString url;
    PGconn *conn = nullptr;
    ~IdleSession() { PQfinish(conn); }
    PGconn *take(const QString &wanted)
    {
        PGconn *c = nullptr;
        if (conn && url == wanted)
            std::swap(c, conn);
        return c;
    }
    void keep(const QString &from, PGconn *c)
    {
        PQfinish(conn);
        url = from;
        conn = c;
    }
};
thread_local IdleSession idle;

// A session that still answers: the server may have been restarted, or may
// have ended the session, since the last action.
bool alive(PGconn *conn)
{
    if (PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) != PQTRANS_IDLE)
        return false;
    Result r(PQexec(conn, ""));
    return r.r && PQresultStatus(r.r) == PGRES_EMPTY_QUERY;
}

PGconn *connect(const QString &url)
{
    const QByteArray target = url.toUtf8();
    const char *keys[] = {"dbname", "client_encoding", "connect_timeout", "application_name", nullptr};
    const char *values[] = {target.constData(), "UTF8", "5", "qhyf", nullptr};
    PGconn *conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).simplified();
        PQfinish(conn);
        // Whether the server is not there or refuses: the message tells.
        int number = kErrServerGone;
        QString text = QStringLiteral("无法连接数据库服务器");
        if (message.contains(QLatin1String("does not exist"))) {
            number = 3024;
            text = QStringLiteral("数据库服务器上没有这个数据库");
        } else if (message.contains(QLatin1String("authentication")) || message.contains(QLatin1String("password"))) {
            number = 3029;
            text = QStringLiteral("数据库服务器拒绝了用户名或密码");
        }
        throw DbError(number, text + QStringLiteral("（") + message + QStringLiteral("）"));
    }
    // The server's notices (what a DROP ... CASCADE took along) are not for
    // the user.
    PQsetNoticeProcessor(conn, [](void *, const char *) {}, nullptr);
    // A desk waits for another's transaction at most this long, then says so.
    Result r(PQexec(conn, "SET lock_timeout = '60s'"));
    check(conn, r);
    return conn;
}

QString quoted(const QString &name) { return sql::identifier(name); }

} // namespace

std::unique_ptr<ServerConnection> ServerConnection::open(const QString &url)
{
    PGconn *conn = idle.take(url);
    if (conn && !alive(conn)) {
        PQfinish(conn);
        conn = nullptr;
    }
    if (!conn)
        conn = connect(url);
    std::unique_ptr<ServerConnection> c(new ServerConnection(conn, url));
    // Once per program and database: the tables are there, or made.
    static QMutex lock;
    static QSet<QString> ready;
    QMutexLocker locker(&lock);
    if (!ready.contains(url)) {
        c->createTablesIfEmpty();
        const QString difference = schema::mismatch(c->objects());
        if (!difference.isEmpty())
            throw DbError(kErrNotThisSystem,
                          QStringLiteral("数据库服务器上的数据库不是本系统的数据库：") + difference);
        ready.insert(url);
    }
    return c;
}

ServerConnection::ServerConnection(pg_conn *conn, QString url) : m_conn(conn), m_url(std::move(url)) {}

ServerConnection::~ServerConnection()
{
    if (PQtransactionStatus(m_conn) != PQTRANS_IDLE && PQstatus(m_conn) == CONNECTION_OK)
        PQclear(PQexec(m_conn, "ROLLBACK"));
    if (PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) == PQTRANS_IDLE)
        idle.keep(m_url, m_conn);
    else
        PQfinish(m_conn);
}

void ServerConnection::createTablesIfEmpty()
{
    // The only place where the program makes tables: an empty database
    // becomes this system's, as the shipped data file is. Two desks
    // starting at once on an empty database: the second waits and finds
    // the tables made.
    run("BEGIN");
    try {
        run(kWriterLock);
        bool any = false;
        for (const SchemaObject &o : schema::expected())
            if (o.type == QLatin1String("table"))
                any = any || !fieldsOf(o.name).isEmpty();
        if (!any) {
            QString script = QString::fromUtf8(schema::script());
            // The server's name for long binary.
            script.replace(QRegularExpression(QStringLiteral("\\bBLOB\\b")), QStringLiteral("bytea"));
            Result r(PQexec(m_conn, script.toUtf8().constData()));
            check(m_conn, r);
        }
        run("COMMIT");
    } catch (...) {
        PQclear(PQexec(m_conn, "ROLLBACK"));
        throw;
    }
}

void ServerConnection::run(const char *sqlText)
{
    Result r(PQexec(m_conn, sqlText));
    check(m_conn, r);
}

QString ServerConnection::location() const
{
    return QStringLiteral("postgresql://%1@%2/%3")
        .arg(QString::fromUtf8(PQuser(m_conn)), QString::fromUtf8(PQhost(m_conn)), QString::fromUtf8(PQdb(m_conn)));
}

std::unique_ptr<Cursor> ServerConnection::select(const QString &sqlText, const QVariantList &values)
{
    return std::make_unique<ServerCursor>(m_conn, sqlText, values);
}

int ServerConnection::execute(const QString &sqlText, const QVariantList &values)
{
    if (server::isFileTuning(sqlText))
        return 0;
    Result r = runParams(m_conn, sqlText, values);
    return QByteArray(PQcmdTuples(r.r)).toInt();
}

std::unique_ptr<PreparedAction> ServerConnection::prepare(const QString &sqlText)
{
    return std::make_unique<ServerPrepared>(m_conn, sqlText);
}

QStringList ServerConnection::storedQueryNames()
{
    Result r = runParams(m_conn,
                         QStringLiteral("SELECT relname FROM pg_class WHERE relnamespace = pg_my_temp_schema() "
                                        "AND relkind = 'v' ORDER BY relname COLLATE \"C\""),
                         {});
    QStringList names;
    for (int i = 0; i < r.rows(); ++i)
        names << QString::fromUtf8(PQgetvalue(r.r, i, 0));
    return names;
}

void ServerConnection::dropStoredQuery(const QString &name)
{
    runParams(m_conn, QStringLiteral("DROP VIEW IF EXISTS pg_temp.") + quoted(name) + QStringLiteral(" CASCADE"), {});
}

void ServerConnection::createStoredQuery(const QString &name, const QString &sqlText)
{
    runParams(m_conn, QStringLiteral("CREATE TEMPORARY VIEW ") + quoted(name) + QStringLiteral(" AS ") + sqlText, {});
}

void ServerConnection::begin()
{
    run("BEGIN");
    try {
        run(kWriterLock);
    } catch (...) {
        PQclear(PQexec(m_conn, "ROLLBACK"));
        throw;
    }
}

void ServerConnection::commit() { run("COMMIT"); }

void ServerConnection::rollback()
{
    if (inTransaction())
        run("ROLLBACK");
}

bool ServerConnection::inTransaction() const
{
    const PGTransactionStatusType s = PQtransactionStatus(m_conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void ServerConnection::beginNested()
{
    if (m_nested == 0 && !inTransaction()) {
        run("BEGIN");
        m_ownTransaction = true;
    } else {
        run(("SAVEPOINT nested_" + QByteArray::number(m_nested)).constData());
    }
    ++m_nested;
}

void ServerConnection::endNested(bool keep)
{
    --m_nested;
    if (m_nested == 0 && m_ownTransaction) {
        m_ownTransaction = false;
        if (keep)
            run("COMMIT");
        else
            PQclear(PQexec(m_conn, "ROLLBACK"));
        return;
    }
    const QByteArray name = "nested_" + QByteArray::number(m_nested);
    if (keep)
        run(("RELEASE " + name).constData());
    else
        PQclear(PQexec(m_conn, ("ROLLBACK TO " + name + "; RELEASE " + name).constData()));
}

QList<SchemaObject> ServerConnection::objects()
{
    Result all = runParams(m_conn,
                           QStringLiteral("SELECT c.oid, c.relkind, c.relname, t.relname FROM pg_class c "
                                          "LEFT JOIN pg_index i ON i.indexrelid = c.oid "
                                          "LEFT JOIN pg_class t ON t.oid = i.indrelid "
                                          "WHERE c.relnamespace IN (current_schema()::regnamespace, pg_my_temp_schema()) "
                                          "AND c.relkind IN ('r', 'i', 'v') ORDER BY c.oid"),
                           {});
    QList<SchemaObject> objects;
    for (int i = 0; i < all.rows(); ++i) {
        const char kind = *PQgetvalue(all.r, i, 1);
        SchemaObject o;
        o.type = kind == 'r' ? QStringLiteral("table") : kind == 'i' ? QStringLiteral("index") : QStringLiteral("view");
        o.name = QString::fromUtf8(PQgetvalue(all.r, i, 2));
        o.table = kind == 'i' ? QString::fromUtf8(PQgetvalue(all.r, i, 3)) : o.name;
        if (kind != 'v') {
            Result cols = runParams(m_conn,
                                    QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = ?::oid "
                                                   "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                                    {QString::fromLatin1(PQgetvalue(all.r, i, 0))});
            for (int j = 0; j < cols.rows(); ++j)
                o.columns << QString::fromUtf8(PQgetvalue(cols.r, j, 0));
        }
        objects << o;
    }
    return objects;
}

QStringList ServerConnection::fieldsOf(const QString &table)
{
    Result r = runParams(m_conn,
                         QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) "
                                        "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                         {quoted(table)});
    QStringList fields;
    for (int i = 0; i < r.rows(); ++i)
        fields << QString::fromUtf8(PQgetvalue(r.r, i, 0));
    return fields;
}

QByteArray ServerConnection::digest(const QString &table, const QStringList &columns)
{
    QStringList names;
    for (const QString &c : columns)
        names << quoted(c);
    Result r = runParams(m_conn, QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                     + quoted(table),
                         {});
    QCryptographicHash hash(QCryptographicHash::Md5);
    const int n = PQnfields(r.r);
    for (int row = 0; row < r.rows(); ++row) {
        for (int i = 0; i < n; ++i) {
            // NULL and text told apart, and the length before the bytes, so
            // that no two different rows hash as the same stream.
            const bool null = PQgetisnull(r.r, row, i);
            const int size = PQgetlength(r.r, row, i);
            char head[5];
            head[0] = char(null ? 5 : 3);
            qToLittleEndian<qint32>(size, head + 1);
            hash.addData(QByteArrayView(head, sizeof head));
            if (!null && size > 0)
                hash.addData(QByteArrayView(PQgetvalue(r.r, row, i), size));
        }
    }
    return hash.result();
}

qint64 ServerConnection::rowCount(const QString &table)
{
    Result r = runParams(m_conn, QStringLiteral("SELECT count(*) FROM ") + quoted(table), {});
    return QByteArray(PQgetvalue(r.r, 0, 0)).toLongLong();
}

RowKey ServerConnection::seekRow(const QString &table, const QString &indexName, const QVariant &key)
{
    Result idx = runParams(m_conn,
                           QStringLiteral("SELECT t.relname, a.attname FROM pg_index i "
                                          "JOIN pg_class c ON c.oid = i.indexrelid "
                                          "JOIN pg_class t ON t.oid = i.indrelid "
                                          "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = i.indkey[0] "
                                          "WHERE c.relname = ? AND c.relnamespace = current_schema()::regnamespace"),
                           {indexName});
    if (idx.rows() == 0 || QString::fromUtf8(PQgetvalue(idx.r, 0, 0)) != table)
        throw DbError(kErrIndexNotFound, QStringLiteral("找不到索引：") + indexName);
    const QString column = quoted(QString::fromUtf8(PQgetvalue(idx.r, 0, 1)));
    const QString from = QStringLiteral("SELECT ctid FROM ") + quoted(table) + QStringLiteral(" WHERE ");
    auto first = [&](const QString &condition) -> RowKey {
        Result r = runParams(m_conn, from + condition + QStringLiteral(" ORDER BY ctid LIMIT 1"), {key});
        return r.rows() ? RowKey(QString::fromLatin1(PQgetvalue(r.r, 0, 0))) : RowKey();
    };
    // The key as typed first, then a spelling that differs from it in the
    // case of Latin letters only (as the data file's seek does).
    RowKey row = first(column + QStringLiteral(" = ?"));
    if (!row.isValid() && key.typeId() == QMetaType::QString) {
        const QString fold = QStringLiteral("translate(%1, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')");
        row = first(fold.arg(column) + QStringLiteral(" = ") + fold.arg(QStringLiteral("?::text")));
    }
    return row;
}

RowKey ServerConnection::firstRow(const QString &table)
{
    Result r = runParams(m_conn, QStringLiteral("SELECT ctid FROM ") + quoted(table) + QStringLiteral(" ORDER BY ctid LIMIT 1"),
                         {});
    return r.rows() ? RowKey(QString::fromLatin1(PQgetvalue(r.r, 0, 0))) : RowKey();
}

RowKey ServerConnection::nextRow(const QString &table, const RowKey &after)
{
    Result r = runParams(m_conn,
                         QStringLiteral("SELECT ctid FROM ") + quoted(table)
                             + QStringLiteral(" WHERE ctid > ?::tid ORDER BY ctid LIMIT 1"),
                         {after});
    return r.rows() ? RowKey(QString::fromLatin1(PQgetvalue(r.r, 0, 0))) : RowKey();
}

QVariantList ServerConnection::readRow(const QString &table, const RowKey &row)
{
    Result r = runParams(m_conn, QStringLiteral("SELECT * FROM ") + quoted(table) + QStringLiteral(" WHERE ctid = ?::tid"),
                         {row});
    if (r.rows() == 0)
        throw DbError(kErrRecordDeleted, QStringLiteral("记录已被删除"));
    QVariantList values;
    for (int i = 0; i < PQnfields(r.r); ++i)
        values << cell(r.r, 0, i);
    return values;
}

RowKey ServerConnection::insertRow(const QString &table, const QStringList &fields, const QVariantList &values)
{
    QString text = QStringLiteral("INSERT INTO ") + quoted(table);
    if (fields.isEmpty()) {
        text += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList names, marks;
        for (const QString &f : fields) {
            names << quoted(f);
            marks << QStringLiteral("?");
        }
        text += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    Result r = runParams(m_conn, text + QStringLiteral(" RETURNING ctid"), values);
    return RowKey(QString::fromLatin1(PQgetvalue(r.r, 0, 0)));
}

RowKey ServerConnection::updateRow(const QString &table, const RowKey &row, const QStringList &fields,
                                   const QVariantList &values)
{
    if (fields.isEmpty())
        return row;
    QStringList sets;
    for (const QString &f : fields)
        sets << quoted(f) + QStringLiteral(" = ?");
    QVariantList bound = values;
    bound << row;
    Result r = runParams(m_conn,
                         QStringLiteral("UPDATE ") + quoted(table) + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
                             + QStringLiteral(" WHERE ctid = ?::tid RETURNING ctid"),
                         bound);
    // The row moved or went since it was read: another desk changed or
    // deleted it, and writing over that unseen would lose its work.
    if (r.rows() == 0)
        throw DbError(kErrChangedByOther, QStringLiteral("记录已被其他用户修改或删除，请重新查找后再修改"));
    return RowKey(QString::fromLatin1(PQgetvalue(r.r, 0, 0)));
}

void ServerConnection::deleteRow(const QString &table, const RowKey &row)
{
    runParams(m_conn, QStringLiteral("DELETE FROM ") + quoted(table) + QStringLiteral(" WHERE ctid = ?::tid"), {row});
}

} // namespace qhyf::store
