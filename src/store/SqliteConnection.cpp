#include "SqliteConnection.h"

#include "UserError.h"

#include <sqlite3.h>

SqliteConnection::SqliteConnection(const QString& path)
{
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(result));
        sqlite3_close(m_db);
        throw UserError(message);
    }
    sqlite3_busy_timeout(m_db, 30'000);
}

SqliteConnection::~SqliteConnection()
{
    // Every statement is finalized by then: each lives in a scope inside the connection's.
    sqlite3_close(m_db);
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
{
}

void SqliteConnection::Execute(const QString& text)
{
    // Each statement is prepared only after the one before it ran: "DROP TABLE t; CREATE TABLE t"
    // cannot be prepared at once.
    const QByteArray utf8 = text.toUtf8();
    const char* rest = utf8.constData();
    const char* end = rest + utf8.size();
    while (rest < end) {
        sqlite3_stmt* statement = nullptr;
        int result = sqlite3_prepare_v2(m_db, rest, int(end - rest), &statement, &rest);
        if (result == SQLITE_OK && statement) {
            do
                result = sqlite3_step(statement);
            while (result == SQLITE_ROW);
        }
        sqlite3_finalize(statement);
        if (result != SQLITE_OK && result != SQLITE_DONE)
            throw UserError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
}

SqliteStatement SqliteConnection::Prepare(const QString& text)
{
    return SqliteStatement(m_db, text);
}
