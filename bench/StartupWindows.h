#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class FakeHomeAssistant;

// The windows that the start-up benchmarks start, each in a fresh process of the benchmark's own
// program, and the saved app that they open: 10,000 cached entities, one dashboard of 60 tiles, a
// saved login and a loopback server that answers the first refresh.
class StartupWindows
{
public:
    static constexpr int kTiles = 60;
    static constexpr int kEntities = 10000;

    // In a child process: runs the window that the arguments name and returns its exit code, or
    // -1 when the arguments name none. The child quits settleMs after its first paint and writes
    // the monotonic time of that paint and its peak resident set to standard output.
    static int RunChild(int argc, char** argv);

    // In the parent: a saved app in a temporary folder, served by a server of the parent.
    StartupWindows();
    ~StartupWindows();

    // A run of the window of that kind ("--bare", "--floor", "--app") in a fresh process: the wall
    // time from its start to its first paint in milliseconds, and its peak resident set in kilobytes.
    struct Run
    {
        double Ms = 0;
        double PeakKb = 0;
    };
    Run Start(const QString& kind, int settleMs = 0) const;
    // The medians of several runs of each kind, the kinds taken in turn so that a change in the
    // machine's load falls on all of them alike.
    QList<Run> Medians(const QStringList& kinds, int runs, int settleMs = 0) const;

private:
    QTemporaryDir m_root;
    std::unique_ptr<FakeHomeAssistant> m_server;
};
