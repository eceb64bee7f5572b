#include "SqliteTransaction.h"

#include "SqliteConnection.h"

SqliteTransaction::SqliteTransaction(SqliteConnection& connection)
    : m_connection(connection)
{
    m_connection.Execute(QStringLiteral("BEGIN"));
    m_open = true;
}

SqliteTransaction::~SqliteTransaction()
{
    if (!m_open)
        return;
    try {
        m_connection.Execute(QStringLiteral("ROLLBACK"));
    } catch (const std::exception&) {
        // SQLite may have rolled back already (a full disk, say); nothing is left to undo.
    }
}

void SqliteTransaction::Commit()
{
    m_connection.Execute(QStringLiteral("COMMIT"));
    m_open = false;
}
