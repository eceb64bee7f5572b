/*
 * Measures how long a fresh process takes to its first paint and how much memory it peaks at. The
 * parent fills a temporary data directory, runs a fake server and starts its own executable again
 * with three arguments: the kind of window, that directory and the settle time. RunChild
 * recognises them in the child, shows the window and prints two named figures, which Start reads
 * from the pipe. A program using this must call RunChild before it creates a QApplication, since
 * the child creates its own there.
 */
#include "StartupWindows.h"

#include "App.h"
#include "AppPaths.h"
#include "AppSettings.h"
#include "BenchData.h"
#include "CredentialStore.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "FakeHomeAssistant.h"
#include "HaApiClient.h"
#include "IconFont.h"
#include "MainPage.h"
#include "TileGridView.h"
#include "TileView.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

// The monotonic clock has one zero for all processes of the machine, so the parent can subtract
// its own reading from one the child took.
qint64 MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Notes the time of the first paint of the watched widget and quits settleMs later.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(int settleMs) : m_settleMs(settleMs) {}

    qint64 PaintedNs() const { return m_paintedNs; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Zero means not painted yet, so later paints neither move the time nor start a second
        // timer.
        if (event->type() == QEvent::Paint && m_paintedNs == 0) {
            // A filter sees the event before the widget does, so this is the moment the first
            // paint begins. The event is then passed on and the widget paints as usual.
            m_paintedNs = MonotonicNs();
            QTimer::singleShot(m_settleMs, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_settleMs;
    qint64 m_paintedNs = 0;
};

// The time of the first paint, so that the parent leaves the exit out; and the peak resident
// set from VmHWM, not getrusage, which keeps the peak of the forked parent from before the exec.
int ExecAndReport(const FirstPaint& watcher)
{
    const int code = QApplication::exec();
    std::printf("painted_ns %lld\n", static_cast<long long>(watcher.PaintedNs()));
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    // Read in one go because files under /proc report a size of zero. A line "VmHWM:   52340 kB"
    // loses its first 6 characters, is trimmed and split, and leaves 52340.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            std::printf("peak_kb %s\n", line.mid(6).trimmed().split(' ').value(0).constData());
    }
    return code;
}

// A plain window with one label; with the unavoidable work of a start, the floor of the app's.
int RunWindow(int settleMs, bool withStartWork)
{
    QMainWindow window;
    auto* label = new QLabel(QStringLiteral("Hello"));
    if (withStartWork) {
        // This result and that of GetEntities are dropped; only the time they take matters.
        CredentialStore::ReadRefreshToken();
        QStringList ids;
        for (int i = 0; i < StartupWindows::kTiles; ++i)
            ids.append(BenchData::EntityId(i));
        EntityStore().GetEntities(ids);
        label->setFont(QFont(IconFont::Family()));
    }
    window.setCentralWidget(label);
    window.resize(420, 800);
    FirstPaint watcher(settleMs);
    // Installed before show, so that the first paint cannot be missed.
    label->installEventFilter(&watcher);
    window.show();
    return ExecAndReport(watcher);
}

int RunApp(int settleMs)
{
    App app([](const QString&) { return new MainPage; });
    // Must come before the page is asked for its tiles below. Tile 0 comes from the dashboard the
    // parent saved in the shared directory.
    app.OnLaunched(LaunchArgs{});
    // The dashboard counts as painted when its first tile is.
    FirstPaint watcher(settleMs);
    TileGridView* grid = static_cast<MainPage*>(app.Page())->GetCurrentTilesView();
    grid->ContainerAt(0)->installEventFilter(&watcher);
    return ExecAndReport(watcher);
}

}

// Returns -1 when the arguments are not a child's, which tells main to carry on as the parent;
// otherwise it returns the exit code of the finished child.
int StartupWindows::RunChild(int argc, char** argv)
{
    if (argc < 4)
        return -1;
    const QByteArray kind = argv[1];
    if (kind != "--bare" && kind != "--floor" && kind != "--app")
        return -1;
    QApplication application(argc, argv);
    // The root is set before a window is built, so the stores open the parent's database.
    AppPaths::SetRoot(QString::fromLocal8Bit(argv[2]));
    const int settleMs = QByteArray(argv[3]).toInt();
    if (kind == "--app")
        return RunApp(settleMs);
    return RunWindow(settleMs, kind == "--floor");
}

StartupWindows::StartupWindows()
    : m_server(std::make_unique<FakeHomeAssistant>())
{
    AppPaths::SetRoot(m_root.path());
    QList<EntityRecord> records;
    records.reserve(kEntities);
    QStringList tileIds;
    for (int i = 0; i < kEntities; ++i) {
        const QJsonObject state = BenchData::State(i);
        records.append(*HaApiClient::ParseEntity(state, QStringLiteral("2026-12-27T18:00:00.0000000Z")));
        // Only the first kTiles entities go on the dashboard and the server; the rest just fill
        // the database.
        if (i < kTiles) {
            tileIds.append(BenchData::EntityId(i));
            m_server->SetState(state);
        }
    }
    EntityStore().UpsertEntities(records);
    DashboardStore().CreateDashboard(QString(QChar(0xE80F)), QStringLiteral("Home"), tileIds);
    // The token comes from this server, so the login the child reads is one the server issued.
    CredentialStore::SaveRefreshToken(m_server->IssueRefreshToken());
    AppSettings::SetBaseUrl(m_server->BaseUrl());
}

StartupWindows::~StartupWindows()
{
    // The saved login lies outside the temporary directory and would outlive it.
    CredentialStore::Clear();
}

StartupWindows::Run StartupWindows::Start(const QString& kind, int settleMs) const
{
    QProcess process;
    // Errors of the child go straight to the parent's stderr, while stdout stays on the pipe for
    // the figures.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // The parent keeps its event loop running, so that its server answers the app's refresh.
    const qint64 startedNs = MonotonicNs();
    process.start(QCoreApplication::applicationFilePath(), {kind, m_root.path(), QString::number(settleMs)});
    loop.exec();
    // Finds the line that starts with the name and a space, and reads the number after it. A
    // figure that was not printed reads as 0.
    auto figure = [output = process.readAllStandardOutput()](const QByteArray& name) {
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith(name + ' '))
                return line.mid(name.size() + 1).toDouble();
        }
        return 0.0;
    };
    Run run;
    // A start at 5,000,000,000 ns and a paint at 5,320,000,000 ns give 320 ms. Process creation is
    // included.
    run.Ms = (figure("painted_ns") - double(startedNs)) / 1e6;
    run.PeakKb = figure("peak_kb");
    return run;
}

QList<StartupWindows::Run> StartupWindows::Medians(const QStringList& kinds, int runs, int settleMs) const
{
    QList<QList<double>> times(kinds.size()), peaks(kinds.size());
    for (int run = 0; run < runs; ++run) {
        // The kinds take turns within each run, so a slow spell of the machine falls on all of
        // them rather than on one.
        for (int kind = 0; kind < kinds.size(); ++kind) {
            const Run one = Start(kinds[kind], settleMs);
            times[kind].append(one.Ms);
            peaks[kind].append(one.PeakKb);
        }
    }
    QList<Run> medians;
    // The results keep the order of kinds, which callers index by position. Time and peak are
    // reduced separately, so the two in one Run may stem from different runs.
    for (int kind = 0; kind < kinds.size(); ++kind)
        medians.append(Run{BenchData::Median(times[kind]), BenchData::Median(peaks[kind])});
    return medians;
}
