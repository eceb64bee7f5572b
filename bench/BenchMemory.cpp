// Peak resident set of the app with 10,000 cached entities and a dashboard of 60 tiles on screen,
// two seconds after its first paint (so its first refresh has run), beside a bare Qt Widgets window
// kept as long; each in a fresh process, median of several runs. Target: the bare window plus
// 40 MB or less. Needs a keyring for the saved login:
//   QT_QPA_PLATFORM=offscreen tests/support/with-keyring.sh build/bench/BenchMemory
#include "StartupWindows.h"

#include <QApplication>
#include <cstdio>

namespace {
constexpr int kRuns = 5;
constexpr int kSettleMs = 2000;
}

int main(int argc, char** argv)
{
    if (const int child = StartupWindows::RunChild(argc, argv); child >= 0)
        return child;

    QApplication application(argc, argv);
    const StartupWindows windows;
    const QList<StartupWindows::Run> runs = windows.Medians({"--bare", "--app"}, kRuns, kSettleMs);
    const double bare = runs[0].PeakKb / 1024;
    const double app = runs[1].PeakKb / 1024;
    std::printf("peak resident set, median of %d runs:\n", kRuns);
    std::printf("  bare Qt Widgets window               %8.1f MB\n", bare);
    std::printf("  app, %d tiles, %d entities        %8.1f MB\n", StartupWindows::kTiles, StartupWindows::kEntities, app);
    std::printf("  app - bare                           %8.1f MB (target 40 or less)\n", app - bare);
    std::printf("  ratio app / bare                     %8.2f\n", app / bare);
    return 0;
}
