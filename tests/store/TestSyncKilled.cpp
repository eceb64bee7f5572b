#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <sqlite3.h>
#include <thread>

// A full sync's store write killed at random moments: the database always opens, is intact, and
// holds either the batch before the write or the new one whole, never a mix.
class TestSyncKilled : public QObject
{
    Q_OBJECT

    static constexpr int Entities = 20000;
    static constexpr int Kills = 50;

    QTemporaryDir m_root;

    struct Batch
    {
        bool Intact = false;
        QString Name;  // the one batch the table holds, empty when it holds more or fewer rows
    };

    // Starts a write and waits for it to begin.
    void StartWrite(QProcess& writer, const QString& batch)
    {
        writer.start(QStringLiteral(SYNC_WRITER), {m_root.path(), batch, QString::number(Entities)});
        QVERIFY(writer.waitForStarted());
        while (!writer.canReadLine())
            QVERIFY(writer.waitForReadyRead(10000));
        QCOMPARE(writer.readLine().trimmed(), QByteArray("writing"));
    }

    Batch ReadBack() const
    {
        Batch result;
        sqlite3* db = nullptr;
        const QByteArray path = (m_root.path() + QStringLiteral("/data/brindlecast.sqlite")).toUtf8();
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            result.Intact = Single(db, "PRAGMA integrity_check") == "ok";
            if (Single(db, "SELECT COUNT(DISTINCT state || '|' || synced_at) FROM entities") == "1"
                && Single(db, "SELECT COUNT(*) FROM entities WHERE state = synced_at") == QString::number(Entities))
                result.Name = Single(db, "SELECT state FROM entities LIMIT 1");
        }
        sqlite3_close(db);
        return result;
    }

    static QString Single(sqlite3* db, const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        QString value;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return value;
    }

private slots:
    void KilledWritesLeaveOneWholeBatch()
    {
        // Two writes that run to their end give the old batch and how long a write over a
        // filled table takes: the kills fall within that time.
        qint64 writeMicros = 0;
        for (const QString& batch : {QStringLiteral("batch-new"), QStringLiteral("batch-0")}) {
            QProcess writer;
            StartWrite(writer, batch);
            QElapsedTimer writing;
            writing.start();
            QVERIFY(writer.waitForFinished(60000));
            writeMicros = writing.nsecsElapsed() / 1000;
            QCOMPARE(writer.exitCode(), 0);
            QCOMPARE(ReadBack().Name, batch);
        }

        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        QString stored = QStringLiteral("batch-0");
        int keptOld = 0;
        // The machine's load changes while the test runs, and with it how long a write takes: the
        // window the kills fall in narrows after each kill that came too late and widens again
        // after one that came in time, so that both outcomes keep being tried.
        qint64 windowMicros = writeMicros;
        for (int kill = 1; kill <= Kills; ++kill) {
            const QString batch = QStringLiteral("batch-%1").arg(kill);
            QProcess killed;
            StartWrite(killed, batch);
            std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(qMax<qint64>(windowMicros, 1))));
            killed.kill();
            QVERIFY(killed.waitForFinished(10000));

            const Batch after = ReadBack();
            QVERIFY2(after.Intact, qPrintable(QStringLiteral("kill %1 (seed %2)").arg(kill).arg(seed)));
            QVERIFY2(after.Name == stored || after.Name == batch,
                     qPrintable(QStringLiteral("kill %1 (seed %2) left \"%3\"").arg(kill).arg(seed).arg(after.Name)));
            const bool keptTheOld = after.Name == stored;
            keptOld += keptTheOld;
            windowMicros = keptTheOld ? qMin(writeMicros, windowMicros * 5 / 4) : windowMicros * 3 / 4;
            stored = after.Name;
        }
        qInfo("%d kills survived in a write of %lld ms: %d kept the old batch, %d had committed the new one",
              Kills, writeMicros / 1000, keptOld, Kills - keptOld);
        // Enough kills must land before the commit, or the test proves little.
        QVERIFY(keptOld >= Kills / 4);
    }
};

QTEST_GUILESS_MAIN(TestSyncKilled)
#include "TestSyncKilled.moc"
