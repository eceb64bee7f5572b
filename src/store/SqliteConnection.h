#pragma once

#include "SqliteStatement.h"

#include <QString>

struct sqlite3;

// One open database connection, closed when it goes out of scope. A statement that finds the
// database locked by another connection is retried for up to 30 seconds before it fails.
class SqliteConnection
{
public:
    // Opens the file, creating it when it does not exist.
    explicit SqliteConnection(const QString& path);
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&&) = delete;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs the statements of the text one after the other, without parameters.
    void Execute(const QString& text);
    SqliteStatement Prepare(const QString& text);

private:
    sqlite3* m_db = nullptr;
};
