#pragma once

#include <QString>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A prepared command that can be run again and again with new values. The text may hold several
// statements ("INSERT ...; SELECT last_insert_rowid();"): all are prepared at once, share the
// named parameters and run one after the other, and the rows read are those of the last one. Failures throw UserError with
// SQLite's own message.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3* db, const QString& text);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Values stay bound until replaced, across runs. A null text binds NULL; any other text,
    // an empty or null QString included, binds text.
    void BindText(const char* name, const std::optional<QString>& text);
    void BindInt32(const char* name, qint32 value);
    void BindInt64(const char* name, qint64 value);

    // Runs every statement to its end, ignoring rows; the command is ready to run again.
    void Run();
    // Moves to the next row of the last statement's result; false when there is none.
    bool Next();

    // Readers of the current row; a NULL column gives null.
    std::optional<QString> Text(int column) const;
    std::optional<qint64> Int64(int column) const;
    // Clamped into 32 bits: a value beyond them gives the nearest limit.
    std::optional<qint32> Int32(int column) const;

private:
    template <typename Binder>
    void BindEach(const char* name, Binder bind);
    void Rewind();
    void Step(sqlite3_stmt* statement, bool& hasRow);
    [[noreturn]] void Fail() const;

    sqlite3* m_db;
    std::vector<sqlite3_stmt*> m_parts;
    bool m_started = false;
};
