// Cold start to the first painted dashboard (60 tiles over a 10,000-entity database) beside a bare
// Qt Widgets window started and painted in the same run, each in a fresh process; then one refresh
// tick of the 60 tiles against a loopback server. Prints the times and the ratio; the app's start
// should stay within 1.5 times the bare window's. Needs a keyring for the saved login: run it as
//   tests/support/with-keyring.sh build/bench/BenchStartup
#include "App.h"
#include "AppPaths.h"
#include "AppSettings.h"
#include "CoroRunner.h"
#include "CredentialStore.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "FakeHomeAssistant.h"
#include "MainPage.h"
#include "TileGridView.h"
#include "TileView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTiles = 60;
constexpr int kEntities = 10000;
constexpr int kRuns = 7;

// Quits the application at the first paint of the watched widget.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

int RunBareWindow(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    auto* label = new QLabel(QStringLiteral("Hello"));
    window.setCentralWidget(label);
    window.resize(420, 800);
    FirstPaint watcher;
    label->installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

int RunApp(int argc, char** argv, const QString& root)
{
    QApplication application(argc, argv);
    AppPaths::SetRoot(root);
    App app([](const QString&) { return new MainPage; });
    app.OnLaunched(LaunchArgs{});
    // The dashboard counts as painted when its first tile is.
    FirstPaint watcher;
    TileGridView* grid = static_cast<MainPage*>(app.Page())->GetCurrentTilesView();
    grid->ContainerAt(0)->installEventFilter(&watcher);
    return QApplication::exec();
}

QList<EntityRecord> MakeEntities()
{
    QList<EntityRecord> records;
    for (int i = 0; i < kEntities; ++i) {
        EntityRecord record;
        const QString domain = i % 2 ? QStringLiteral("light") : QStringLiteral("sensor");
        record.EntityId = QStringLiteral("%1.device_%2").arg(domain).arg(i);
        record.Domain = domain;
        record.FriendlyName = QStringLiteral("Device %1").arg(i);
        record.State = i % 2 ? QStringLiteral("on") : QStringLiteral("21.5");
        record.AttributesJson = QStringLiteral("{\"friendly_name\":\"Device %1\",\"unit_of_measurement\":\"°C\"}").arg(i);
        records.append(record);
    }
    return records;
}

double MedianMs(const QString& program, const QStringList& arguments)
{
    QList<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        process.waitForFinished(60000);
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return RunBareWindow(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--app")
        return RunApp(argc, argv, QString::fromLocal8Bit(argv[2]));

    QApplication application(argc, argv);
    QTemporaryDir root;
    AppPaths::SetRoot(root.path());
    FakeHomeAssistant server;
    const QList<EntityRecord> entities = MakeEntities();
    EntityStore().UpsertEntities(entities);
    QStringList tileIds;
    for (int i = 0; i < kTiles; ++i) {
        tileIds.append(*entities[i].EntityId);
        server.SetState(FakeHomeAssistant::MakeState(*entities[i].EntityId, *entities[i].State));
    }
    DashboardStore().CreateDashboard(QString(QChar(0xE80F)), QStringLiteral("Home"), tileIds);
    CredentialStore::SaveRefreshToken(server.IssueRefreshToken());
    AppSettings::SetBaseUrl(server.BaseUrl());

    const QString self = QCoreApplication::applicationFilePath();
    const double bare = MedianMs(self, {"--bare"});
    const double app = MedianMs(self, {"--app", root.path()});
    std::printf("cold start to first paint, median of %d runs:\n", kRuns);
    std::printf("  bare Qt Widgets window      %8.1f ms\n", bare);
    std::printf("  app, %d tiles, %d entities %8.1f ms\n", kTiles, kEntities, app);
    std::printf("  ratio app / bare            %8.2f (target 1.5 or less)\n", app / bare);

    MainPage page;
    page.resize(420, 800);
    page.show();
    QList<double> ticks;
    for (int run = 0; run < kRuns; ++run) {
        server.ClearRequests();
        QElapsedTimer timer;
        timer.start();
        RunTask(page.RefreshCurrentDashboardAsync());
        ticks.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ticks.begin(), ticks.end());
    std::printf("one refresh tick of %d tiles on loopback, median: %.1f ms\n", kTiles, ticks[ticks.size() / 2]);
    CredentialStore::Clear();
    return 0;
}
