#pragma once

#include <QString>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// The entities table written straight through sqlite3, as the yardstick of the store: the same
// pragmas and schema, one prepared statement, one transaction from open to Commit.
class BareEntityTable
{
public:
    explicit BareEntityTable(const QString& path);
    ~BareEntityTable();
    BareEntityTable(const BareEntityTable&) = delete;
    BareEntityTable& operator=(const BareEntityTable&) = delete;

    // The eight columns in table order; text or null.
    void Insert(const std::optional<QString> (&columns)[8]);
    void Commit();

private:
    void Check(int result) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};
