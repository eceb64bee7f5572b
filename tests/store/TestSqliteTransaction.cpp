/*
 * Checks that inserts made under a transaction stay once Commit has run and vanish when the
 * transaction is destroyed without it. The tests write through one connection, while Rows counts
 * through a second one to the same file and so sees only committed rows. init recreates the table
 * before each test, so counts start from zero.
 */
#include "SqliteConnection.h"
#include "SqliteTransaction.h"
#include "UserError.h"

#include <QTemporaryDir>
#include <QTest>

class TestSqliteTransaction : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    SqliteConnection Connect() { return SqliteConnection(m_folder.filePath("test.sqlite")); }

    qint64 Rows()
    {
        SqliteConnection connection = Connect();
        SqliteStatement query = connection.Prepare("SELECT COUNT(*) FROM t");
        query.Next();
        return *query.Int64(0);
    }

private slots:
    void init() { Connect().Execute("DROP TABLE IF EXISTS t; CREATE TABLE t(a TEXT)"); }

    void committedWorkStays()
    {
        SqliteConnection connection = Connect();
        SqliteTransaction transaction(connection);
        connection.Execute("INSERT INTO t VALUES('a')");
        transaction.Commit();
        QCOMPARE(Rows(), 1);
    }

    void failureHalfWayRollsBackOnUnwind()
    {
        try {
            SqliteConnection connection = Connect();
            // Declared after the connection, so unwinding destroys the transaction first, while
            // its connection still exists.
            SqliteTransaction transaction(connection);
            connection.Execute("INSERT INTO t VALUES('a')");
            // No such table exists, so this throws after the first insert succeeded and Commit is
            // never reached.
            connection.Execute("INSERT INTO missing VALUES('b')");
            transaction.Commit();
            QFAIL("no failure");
        } catch (const UserError&) {
        }
        QCOMPARE(Rows(), 0);
    }

    void uncommittedWorkIsInvisibleToOthersAndThenGone()
    {
        SqliteConnection connection = Connect();
        {
            SqliteTransaction transaction(connection);
            connection.Execute("INSERT INTO t VALUES('a')");
            QCOMPARE(Rows(), 0);
        }
        QCOMPARE(Rows(), 0);
        connection.Execute("INSERT INTO t VALUES('b')");  // the connection is usable again
        QCOMPARE(Rows(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSqliteTransaction)
#include "TestSqliteTransaction.moc"
