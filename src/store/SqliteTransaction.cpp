#include "SqliteTransaction.h"

#include "SqliteConnection.h"

SqliteTransaction::SqliteTransaction(SqliteConnection& connection)
    : connection_(connection)
{
    connection_.Execute(QStringLiteral("BEGIN"));
    open_ = true;
}

SqliteTransaction::~SqliteTransaction()
{
    if (!open_)
        return;
    try {
        connection_.Execute(QStringLiteral("ROLLBACK"));
    } catch (const std::exception&) {
        // SQLite may have rolled back already (a full disk, say); nothing is left to undo.
    }
}

void SqliteTransaction::Commit()
{
    connection_.Execute(QStringLiteral("COMMIT"));
    open_ = false;
}
