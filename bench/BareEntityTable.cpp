/*
 * Writes rows into an SQLite table with one reused prepared statement inside one transaction. The
 * constructor opens the file, creates the schema and ends its script with BEGIN, so rows last only
 * if Commit runs before the object is destroyed. Check ends the process with exit code 1 on an
 * error result, so callers get no status back.
 */
#include "BareEntityTable.h"

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

BareEntityTable::BareEntityTable(const QString& path)
{
    Check(sqlite3_open(path.toUtf8().constData(), &m_db));
    Check(sqlite3_exec(m_db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                       "CREATE TABLE IF NOT EXISTS entities (entity_id TEXT PRIMARY KEY, domain TEXT, friendly_name TEXT, "
                       "state TEXT, attributes_json TEXT, last_changed TEXT, last_updated TEXT, synced_at TEXT);"
                       "CREATE INDEX IF NOT EXISTS idx_entities_domain ON entities(domain); BEGIN",
                       nullptr, nullptr, nullptr));
    Check(sqlite3_prepare_v2(m_db,
                             "INSERT OR REPLACE INTO entities (entity_id, domain, friendly_name, state, attributes_json, "
                             "last_changed, last_updated, synced_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                             -1, &m_insert, nullptr));
}

BareEntityTable::~BareEntityTable()
{
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(m_insert);
    sqlite3_close(m_db);
}

void BareEntityTable::Insert(const std::optional<QString> (&columns)[8])
{
    for (int index = 0; index < 8; ++index) {
        if (!columns[index]) {
            // sqlite3_reset keeps old bindings, so without this a null column would repeat the
            // previous row's text. Parameters count from 1.
            sqlite3_bind_null(m_insert, index + 1);
            continue;
        }
        const QByteArray utf8 = columns[index]->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is gone before the step below
        // runs.
        sqlite3_bind_text(m_insert, index + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    Check(sqlite3_step(m_insert));
    sqlite3_reset(m_insert);
}

void BareEntityTable::Commit()
{
    Check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
}

void BareEntityTable::Check(int result) const
{
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(m_db));
        std::exit(1);
    }
}
