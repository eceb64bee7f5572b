#pragma once

class SqliteConnection;

// A deferred transaction on a connection: it commits only when told to, and one that was not
// committed is rolled back when it goes out of scope, so a failure half-way leaves no trace.
class SqliteTransaction
{
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();
    SqliteConnection& Connection() const { return m_connection; }

private:
    SqliteConnection& m_connection;
    bool m_open = false;
};
