/*
 * Checks, with real child processes and an in-process SingleInstance, that a later start of the
 * app hands over to the running one and ends. The test redirects the user folders through
 * environment variables, which the child processes inherit. SomeoneListens tells when an instance
 * is ready, so each test can order its starts. cleanup kills the started processes, so no test
 * begins with a listener from the previous one.
 */
#include "SingleInstance.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Starts of the real app, each its own process, sharing one user's runtime and data folders.
class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir folders;
    std::vector<std::unique_ptr<QProcess>> apps;

    QProcess* StartApp(const QStringList& arguments = {})
    {
        // The returned pointer stays valid when the vector grows, because the vector moves the
        // owning pointers and not the processes. It dangles after cleanup.
        auto app = std::make_unique<QProcess>();
        app->setProgram(QStringLiteral(BRINDLECAST_EXECUTABLE));
        app->setArguments(arguments);
        app->setProcessChannelMode(QProcess::ForwardedChannels);
        app->start();
        apps.push_back(std::move(app));
        return apps.back().get();
    }

    // Whether an instance listens on the socket (a file left by a crash does not).
    static bool SomeoneListens()
    {
        QLocalSocket probe;
        probe.connectToServer(SingleInstance::DefaultSocketPath());
        // The probe disconnects on return without having sent anything.
        return probe.waitForConnected(200);
    }

    static bool EndedWithZero(QProcess* app)
    {
        // The exit code has a meaning only after a normal exit, so the exit status is tested
        // before it.
        return app->state() == QProcess::NotRunning && app->exitStatus() == QProcess::NormalExit && app->exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folders.isValid());
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString folder = folders.filePath(QString::fromLatin1(name));
            QVERIFY(QDir().mkpath(folder));
            // The XDG specification requires the runtime folder to be accessible by its owner
            // alone.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv(name, folder.toUtf8());
        }
    }

    void cleanup()
    {
        for (const auto& app : apps) {
            app->kill();
            app->waitForFinished();
        }
        apps.clear();
    }

    void ASecondStartHandsOverAndEndsWithStatusZero()
    {
        QProcess* first = StartApp();
        // Without this wait the two starts would race, and either could become the running
        // instance.
        QTRY_VERIFY_WITH_TIMEOUT(SomeoneListens(), 30000);
        QProcess* second = StartApp({QStringLiteral("again")});
        QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 30000);
        QVERIFY(EndedWithZero(second));
        QCOMPARE(first->state(), QProcess::Running);
    }

    void TheRunningInstanceIsAskedToShowItsWindow()
    {
        SingleInstance running;
        // False means that nobody was there to take the launch, so this object is now the instance
        // that listens.
        QVERIFY(!running.HandOverToRunningInstance(QString()));
        QSignalSpy launches(&running, &SingleInstance::LaunchRequested);
        QProcess* second = StartApp({QStringLiteral("from"), QStringLiteral("tile")});
        QTRY_COMPARE_WITH_TIMEOUT(launches.size(), 1, 30000);
        // The arguments "from" and "tile" arrive joined by one space.
        QCOMPARE(launches[0][0].toString(), QStringLiteral("from tile"));
        QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 30000);
        QVERIFY(EndedWithZero(second));
    }

    void AConnectionThatSendsNothingAsksForNothing()
    {
        SingleInstance running;
        QVERIFY(!running.HandOverToRunningInstance(QString()));
        QSignalSpy launches(&running, &SingleInstance::LaunchRequested);
        QVERIFY(SomeoneListens());
        // The wait runs the event loop, so the instance can handle the probe's connection before
        // the launches are counted.
        QTest::qWait(200);
        QCOMPARE(launches.size(), 0);
    }

    void ASocketLeftByACrashIsTakenOver()
    {
        QProcess* crashed = StartApp();
        QTRY_VERIFY_WITH_TIMEOUT(SomeoneListens(), 30000);
        // A killed process runs no cleanup of its own, so its socket file stays. The two checks
        // below confirm that state before the next start.
        crashed->kill();
        crashed->waitForFinished();
        QVERIFY(QFileInfo::exists(SingleInstance::DefaultSocketPath()));
        QVERIFY(!SomeoneListens());

        QProcess* next = StartApp();
        QTRY_VERIFY_WITH_TIMEOUT(SomeoneListens(), 30000);
        // A third start proves that the new instance really takes handovers on the reclaimed
        // socket.
        QProcess* third = StartApp();
        QTRY_VERIFY_WITH_TIMEOUT(third->state() == QProcess::NotRunning, 30000);
        QVERIFY(EndedWithZero(third));
        QCOMPARE(next->state(), QProcess::Running);
    }
};

QTEST_MAIN(TestSingleInstance)
#include "TestSingleInstance.moc"
