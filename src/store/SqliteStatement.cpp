/*
 * Wraps one or more prepared SQLite statements as a single command. The constructor compiles the
 * parts, the Bind methods pass values to each part that names the parameter, and Run or Next steps
 * through the parts in order. m_started records that stepping has begun, so binding or running
 * again first rewinds. Column readers look at the last part and need a preceding Next() that
 * returned true.
 */
#include "SqliteStatement.h"

#include "UserError.h"

#include <algorithm>
#include <limits>
#include <sqlite3.h>

// All parts are compiled before any runs, so a later one cannot use a table that an earlier one
// creates. SqliteConnection::Execute handles such text.
SqliteStatement::SqliteStatement(sqlite3* db, const QString& text)
    : m_db(db)
{
    const QByteArray utf8 = text.toUtf8();
    const char* rest = utf8.constData();
    const char* end = rest + utf8.size();
    while (rest < end) {
        sqlite3_stmt* part = nullptr;
        if (sqlite3_prepare_v2(m_db, rest, int(end - rest), &part, &rest) != SQLITE_OK) {
            // The message is copied before the cleanup calls. The parts are finalized by hand
            // because a constructor that throws does not get its destructor run.
            const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
            for (sqlite3_stmt* prepared : m_parts)
                sqlite3_finalize(prepared);
            throw UserError(message);
        }
        if (part)  // null for the blank after the last ";"
            m_parts.push_back(part);
    }
}

SqliteStatement::~SqliteStatement()
{
    for (sqlite3_stmt* part : m_parts)
        sqlite3_finalize(part);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(other.m_db)
    , m_parts(std::move(other.m_parts))
    , m_started(other.m_started)
{
    // Leaves the source without parts, so its destructor does not finalize the statements a second
    // time.
    other.m_parts.clear();
}

void SqliteStatement::BindText(const char* name, const std::optional<QString>& text)
{
    const QByteArray utf8 = text ? text->toUtf8() : QByteArray();
    // constData() of an empty array is "", never null, so an empty text stays text.
    BindEach(name, [&](sqlite3_stmt* part, int index) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as the binding outlives utf8.
        return text ? sqlite3_bind_text(part, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT)
                    : sqlite3_bind_null(part, index);
    });
}

void SqliteStatement::BindInt32(const char* name, qint32 value)
{
    BindEach(name, [&](sqlite3_stmt* part, int index) { return sqlite3_bind_int(part, index, value); });
}

void SqliteStatement::BindInt64(const char* name, qint64 value)
{
    BindEach(name, [&](sqlite3_stmt* part, int index) { return sqlite3_bind_int64(part, index, value); });
}

template <typename Binder>
void SqliteStatement::BindEach(const char* name, Binder bind)
{
    // SQLite rejects a bind on a statement that has been stepped and not reset.
    Rewind();
    bool found = false;
    for (sqlite3_stmt* part : m_parts) {
        const int index = sqlite3_bind_parameter_index(part, name);
        // A part may lack the name: in "INSERT ... @g ...; SELECT last_insert_rowid();" only the
        // INSERT has @g. A name found in no part throws below.
        if (index == 0)
            continue;
        found = true;
        if (bind(part, index) != SQLITE_OK)
            Fail();
    }
    if (!found)
        throw UserError(QStringLiteral("The command has no parameter %1.").arg(QString::fromUtf8(name)));
}

void SqliteStatement::Run()
{
    Rewind();
    // Set before stepping, so that after a failure the next Rewind() still resets the parts.
    m_started = true;
    for (sqlite3_stmt* part : m_parts) {
        bool hasRow = true;
        while (hasRow)
            Step(part, hasRow);
    }
    // Resetting at once ends the statements' hold on the database instead of waiting for the next
    // use.
    Rewind();
}

bool SqliteStatement::Next()
{
    // Blank text compiles to no parts, and back() below needs at least one.
    if (m_parts.empty())
        return false;
    if (!m_started) {
        m_started = true;
        // On the first call the parts before the last run to their end, so their effects are in
        // place when the last one starts.
        for (size_t i = 0; i + 1 < m_parts.size(); ++i) {
            bool hasRow = true;
            while (hasRow)
                Step(m_parts[i], hasRow);
        }
    }
    bool hasRow = false;
    // Callers must stop at the first false: stepping a finished statement again makes SQLite
    // restart it.
    Step(m_parts.back(), hasRow);
    return hasRow;
}

std::optional<QString> SqliteStatement::Text(int column) const
{
    sqlite3_stmt* row = m_parts.back();
    // The type is checked before the text is fetched, because fetching may convert the value. The
    // byte count is asked for afterwards, so it is that of the UTF-8 text.
    if (sqlite3_column_type(row, column) == SQLITE_NULL)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(row, column));
}

std::optional<qint64> SqliteStatement::Int64(int column) const
{
    sqlite3_stmt* row = m_parts.back();
    if (sqlite3_column_type(row, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(row, column);
}

std::optional<qint32> SqliteStatement::Int32(int column) const
{
    const std::optional<qint64> value = Int64(column);
    if (!value)
        return std::nullopt;
    // For example, 3000000000 gives 2147483647 instead of wrapping to a negative number.
    return qint32(std::clamp<qint64>(*value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// Reset keeps the bound values, which lets callers rebind only what changes.
void SqliteStatement::Rewind()
{
    if (!m_started)
        return;
    // The result codes of reset repeat those of the last step, already reported.
    for (sqlite3_stmt* part : m_parts)
        sqlite3_reset(part);
    m_started = false;
}

void SqliteStatement::Step(sqlite3_stmt* statement, bool& hasRow)
{
    const int result = sqlite3_step(statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        Fail();
    hasRow = result == SQLITE_ROW;
}

void SqliteStatement::Fail() const
{
    // The message describes the connection's latest call, so this must come directly after the one
    // that failed.
    throw UserError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}
