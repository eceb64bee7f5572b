/*
 * Turns the input into rows of the dashboards and dashboard_tiles tables, with values of mixed
 * SQLite types, and loads them through DashboardStore to check that no dashboard is lost and the
 * ranges hold. ByteReader decides the row kind, value type and value in the order the bytes are
 * read. Connection() gives one raw handle shared by all runs, so a run first empties both tables,
 * then inserts within one transaction and commits before it loads.
 */
#include "AppPaths.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "FuzzSupport.h"

#include <QList>
#include <cstring>
#include <sqlite3.h>

namespace {

// Reads the input as a stream of typed values; past its end every read gives zeros.
class ByteReader
{
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    QByteArray Bytes(size_t count)
    {
        // Clamping m_at keeps the unsigned subtraction from wrapping. With 3 bytes left, a request
        // for 8 takes 3.
        const size_t taken = std::min(count, m_size - std::min(m_at, m_size));
        const QByteArray bytes(reinterpret_cast<const char*>(m_data + m_at), qsizetype(taken));
        m_at += taken;
        return bytes;
    }
    template <typename T>
    T Number()
    {
        // Zeroed first because Bytes() may return fewer than sizeof(T) bytes near the end; the
        // rest of the value then stays zero.
        T value{};
        const QByteArray bytes = Bytes(sizeof(T));
        std::memcpy(&value, bytes.constData(), size_t(bytes.size()));
        return value;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Binds a value of any storage class: what an old version, another tool or a damaged file may
// have left in a column.
void BindAny(sqlite3_stmt* statement, int index, ByteReader& input)
{
    switch (input.Byte() % 6) {
    case 0: sqlite3_bind_null(statement, index); break;
    // Gives -2 to 5, small integers inside and just outside the ranges checked after loading.
    case 1: sqlite3_bind_int64(statement, index, input.Byte() % 8 - 2); break;
    case 2: sqlite3_bind_int64(statement, index, input.Number<qint64>()); break;
    case 3: sqlite3_bind_double(statement, index, input.Number<double>()); break;
    case 4: {
        const QByteArray text = input.Bytes(input.Byte() % 32);
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because text is destroyed before
        // the statement is stepped.
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray blob = input.Bytes(input.Byte() % 32);
        sqlite3_bind_blob(statement, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    }
    }
}

sqlite3* Connection()
{
    // The static initialiser does the setup once per process; SetRoot comes first so that the
    // store is created under the scratch folder.
    static sqlite3* const db = [] {
        AppPaths::SetRoot(ScratchFolder());
        DashboardStore().Open();  // creates the tables
        sqlite3* opened = nullptr;
        Expect(sqlite3_open(EntityStore::DatabasePath().toUtf8().constData(), &opened) == SQLITE_OK,
               "the database opens");
        return opened;
    }();
    return db;
}

void Run(sqlite3* db, const char* sql)
{
    Expect(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, "a fixed statement runs");
}

}

// The dashboards and tiles read from rows holding any value in any column.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sqlite3* db = Connection();
    Run(db, "BEGIN; DELETE FROM dashboard_tiles; DELETE FROM dashboards;");
    sqlite3_stmt* dashboard = nullptr;
    sqlite3_stmt* tile = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO dashboards(icon_glyph, name, position, columns) VALUES(?, ?, ?, ?)", -1,
                       &dashboard, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO dashboard_tiles(dashboard_id, position, entity_id, custom_name, custom_icon, size, "
                       "animate, icon_colors) VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &tile, nullptr);
    QList<sqlite3_int64> ids;
    ByteReader input(data, size);
    while (!input.AtEnd()) {
        // A tile needs a dashboard to belong to, so an odd byte before the first dashboard still
        // inserts a dashboard.
        const bool isTile = input.Byte() % 2 == 1 && !ids.isEmpty();
        sqlite3_stmt* statement = isTile ? tile : dashboard;
        for (int column = 1; column <= sqlite3_bind_parameter_count(statement); ++column) {
            // The owner is picked among the rows inserted so far: byte 7 with 3 ids takes ids[1].
            if (isTile && column == 1)
                sqlite3_bind_int64(statement, 1, ids[input.Byte() % ids.size()]);
            else
                BindAny(statement, column, input);
        }
        Expect(sqlite3_step(statement) == SQLITE_DONE, "a row is inserted");
        if (!isTile)
            ids.append(sqlite3_last_insert_rowid(db));
        // A stepped statement must be reset before new values can be bound for the next row.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(dashboard);
    sqlite3_finalize(tile);
    // The store is not given this connection, so the rows must be committed before it can see
    // them.
    Run(db, "COMMIT");

    const QList<Dashboard> dashboards = DashboardStore().LoadDashboards();
    Expect(dashboards.size() == ids.size(), "every dashboard row loads");
    for (const Dashboard& loaded : dashboards) {
        Expect(loaded.Columns >= 1 && loaded.Columns <= 3, "columns are 1 to 3");
        for (const DashboardTile& loadedTile : loaded.Tiles)
            Expect(loadedTile.Size >= 0 && loadedTile.Size <= 2, "a size is 0 to 2");
    }
    return 0;
}
