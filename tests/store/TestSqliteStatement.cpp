/*
 * Tests SqliteConnection and SqliteStatement directly, without a store on top: binding, reading,
 * running again and error messages. The tests share one file in m_folder and reach it through
 * their own connections from Connect(). init() rebuilds table t before each of them, so rows, ids
 * and triggers do not carry over.
 */
#include "SqliteConnection.h"
#include "UserError.h"

#include <QTemporaryDir>
#include <QTest>

class TestSqliteStatement : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    SqliteConnection Connect() { return SqliteConnection(m_folder.filePath("test.sqlite")); }

private slots:
    void init()
    {
        SqliteConnection connection = Connect();
        // Dropping the table also removes its triggers and its AUTOINCREMENT counter, so ids start
        // at 1 again. Execute() accepts several statements in one text.
        connection.Execute("DROP TABLE IF EXISTS t; CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, a TEXT, n INTEGER)");
    }

    void textsKeepNullAndEmptyApart_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<QString>("storedType");
        QTest::newRow("null") << std::optional<QString>() << "null";
        QTest::newRow("empty") << std::optional<QString>("") << "text";
        // An optional that holds a null QString has a value, so it must be stored as an empty
        // text. typeof() tells the two apart in the database itself.
        QTest::newRow("null QString held") << std::optional<QString>(QString()) << "text";
        QTest::newRow("unicode") << std::optional<QString>("Küche \U0001F4A1") << "text";
    }
    void textsKeepNullAndEmptyApart()
    {
        QFETCH(std::optional<QString>, value);
        QFETCH(QString, storedType);
        SqliteConnection connection = Connect();
        SqliteStatement insert = connection.Prepare("INSERT INTO t(a) VALUES(@a)");
        insert.BindText("@a", value);
        insert.Run();
        SqliteStatement query = connection.Prepare("SELECT a, typeof(a) FROM t");
        QVERIFY(query.Next());
        QCOMPARE(query.Text(1), storedType);
        QCOMPARE(query.Text(0).has_value(), value.has_value());
        if (value)
            QCOMPARE(*query.Text(0), *value);
    }

    void integersKeepTheirWidth()
    {
        SqliteConnection connection = Connect();
        SqliteStatement insert = connection.Prepare("INSERT INTO t(id, n) VALUES(@id, @n)");
        // Too large for 32 bits, whose maximum is 2147483647. Cutting off the upper bits would
        // give 705032704, a believable but wrong number, so Int32() gives the maximum instead.
        insert.BindInt64("@id", 5'000'000'000);
        insert.BindInt32("@n", -7);
        insert.Run();
        SqliteStatement query = connection.Prepare("SELECT id, n, a FROM t");
        QVERIFY(query.Next());
        QCOMPARE(query.Int64(0), 5'000'000'000);
        QCOMPARE(query.Int32(0), std::numeric_limits<qint32>::max());  // clamped, never wrapped
        QCOMPARE(query.Int32(1), -7);
        // Column a was not bound in the insert, so it is NULL and reads as nullopt, not 0.
        QCOMPARE(query.Int64(2), std::nullopt);
        QVERIFY(!query.Next());
    }

    void severalStatementsShareParametersAndGiveTheLastResult()
    {
        SqliteConnection connection = Connect();
        connection.Execute("INSERT INTO t(a) VALUES('first')");
        // Both statements run on Next(), and the rows come from the last one. The id is 2 because
        // 'first' already took 1.
        SqliteStatement insert = connection.Prepare("INSERT INTO t(a, n) VALUES(@a, @n); SELECT last_insert_rowid();");
        insert.BindText("@a", QString("second"));
        insert.BindInt32("@n", 2);
        QVERIFY(insert.Next());
        QCOMPARE(insert.Int64(0), 2);
        QVERIFY(!insert.Next());
        // After Next() has returned false, the pair can run again from the start. @n is not bound
        // again and keeps its 2.
        insert.BindText("@a", QString("third"));  // reused with new values
        QVERIFY(insert.Next());
        QCOMPARE(insert.Int64(0), 3);
    }

    void commandRunsAgainWithTheValuesLeftBound()
    {
        SqliteConnection connection = Connect();
        SqliteStatement insert = connection.Prepare("INSERT INTO t(a, n) VALUES(@a, @n)");
        insert.BindText("@a", QString("x"));
        insert.BindInt32("@n", 1);
        insert.Run();
        // Binds @n alone. The "x" in @a stays from the first run, which gives x1 and x2.
        insert.BindInt32("@n", 2);
        insert.Run();
        SqliteStatement query = connection.Prepare("SELECT group_concat(a || n, ',') FROM t");
        QVERIFY(query.Next());
        QCOMPARE(query.Text(0), QString("x1,x2"));
    }

    void failuresCarrySqliteMessages()
    {
        SqliteConnection connection = Connect();
        try {
            connection.Execute("SELECT nope FROM t");
            QFAIL("no failure");
        } catch (const UserError& failure) {
            // The message is SQLite's own text with nothing added. The trigger's text arrives
            // unchanged in the same way, so callers can compare it exactly.
            QCOMPARE(MessageOf(failure), QString("no such column: nope"));
        }
        connection.Execute("CREATE TRIGGER refuse BEFORE INSERT ON t BEGIN SELECT RAISE(ABORT, 'refused'); END");
        try {
            connection.Execute("INSERT INTO t(a) VALUES('x')");
            QFAIL("no failure");
        } catch (const UserError& failure) {
            QCOMPARE(MessageOf(failure), QString("refused"));
        }
    }

    void unknownParameterIsAnError()
    {
        SqliteConnection connection = Connect();
        SqliteStatement insert = connection.Prepare("INSERT INTO t(a) VALUES(@a)");
        // The wrong name is reported by the bind itself, before the statement runs.
        QVERIFY_THROWS_EXCEPTION(UserError, insert.BindText("@b", QString("x")));
    }

    void openFailureCarriesTheMessage()
    {
        // SQLite creates a missing file but not missing folders, so the constructor has to throw.
        QVERIFY_THROWS_EXCEPTION(UserError, SqliteConnection(m_folder.filePath("missing/folder/x.sqlite")));
    }
};

QTEST_GUILESS_MAIN(TestSqliteStatement)
#include "TestSqliteStatement.moc"
