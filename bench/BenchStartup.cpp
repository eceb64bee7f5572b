// Cold start to the first painted dashboard (60 tiles over a 10,000-entity database), each run in
// a fresh process, beside two yardsticks started the same way in the same run: a bare Qt Widgets
// window, and the floor, that window doing the start's unavoidable work too (one keyring lookup,
// one read of the 60 cached records, loading the icon font). Prints the medians and the ratios;
// targets: 1.3 times the floor and 1.5 times the bare window or less. Needs a keyring for the
// saved login:
//   QT_QPA_PLATFORM=offscreen tests/support/with-keyring.sh build/bench/BenchStartup
#include "StartupWindows.h"

#include <QApplication>
#include <cstdio>

namespace {
constexpr int kRuns = 15;
}

int main(int argc, char** argv)
{
    if (const int child = StartupWindows::RunChild(argc, argv); child >= 0)
        return child;

    QApplication application(argc, argv);
    const StartupWindows windows;
    const QList<StartupWindows::Run> runs = windows.Medians({"--bare", "--floor", "--app"}, kRuns);
    const double bare = runs[0].Ms;
    const double floor = runs[1].Ms;
    const double app = runs[2].Ms;
    std::printf("cold start to first paint, median of %d runs:\n", kRuns);
    std::printf("  bare Qt Widgets window               %8.1f ms\n", bare);
    std::printf("  floor: bare + keyring, 60 records, font %5.1f ms\n", floor);
    std::printf("  app, %d tiles, %d entities        %8.1f ms\n", StartupWindows::kTiles, StartupWindows::kEntities, app);
    std::printf("  ratio app / floor                    %8.2f (target 1.3 or less)\n", app / floor);
    std::printf("  ratio app / bare                     %8.2f (target 1.5 or less)\n", app / bare);
    return 0;
}
