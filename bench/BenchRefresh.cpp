// One refresh tick of 60 tiles (MainPage::RefreshCurrentDashboardAsync: one GET per tile in turn,
// each applied to its tile and stored) over HTTP and over HTTPS, beside its floor in the same run:
// 60 sequential GETs of the same states on one kept-alive connection of a bare
// QNetworkAccessManager. Prints the medians and the ratio (target 1.2 or less). Needs a keyring
// for the saved login:
//   QT_QPA_PLATFORM=offscreen tests/support/with-keyring.sh build/bench/BenchRefresh
#include "AppPaths.h"
#include "AppSettings.h"
#include "BenchData.h"
#include "CoroRunner.h"
#include "CredentialStore.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "FakeHomeAssistant.h"
#include "HaApiClient.h"
#include "MainPage.h"
#include "TestCertificates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

constexpr int kTiles = 60;
constexpr int kRuns = 9;

// The tiles' GETs one after another over one connection, nothing done with the replies.
double BareTick(QNetworkAccessManager& manager, const QString& baseUrl, const QByteArray& authorization)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kTiles; ++i) {
        QNetworkRequest request{QUrl(baseUrl + QStringLiteral("/api/states/") + BenchData::EntityId(i))};
        request.setRawHeader("Authorization", authorization);
        BenchData::Get(manager, request);
    }
    return timer.nsecsElapsed() / 1e6;
}

void Measure(const char* protocol, FakeHomeAssistant& server)
{
    for (int i = 0; i < kTiles; ++i)
        server.SetState(BenchData::State(i));
    CredentialStore::SaveRefreshToken(server.IssueRefreshToken());
    AppSettings::SetBaseUrl(server.BaseUrl());

    MainPage page;
    page.resize(420, 800);
    page.show();
    // The page's first refresh also fetches the token and opens the connection: not counted.
    while (server.CountRequests("GET", QStringLiteral("/api/states/")) < kTiles)
        QTest::qWait(10);
    QTest::qWait(100);
    QNetworkAccessManager bare;
    const QByteArray authorization = "Bearer " + server.IssueAccessToken().toUtf8();
    BareTick(bare, server.BaseUrl(), authorization);

    QList<double> app, floor;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        RunTask(page.RefreshCurrentDashboardAsync());
        app.append(timer.nsecsElapsed() / 1e6);
        floor.append(BareTick(bare, server.BaseUrl(), authorization));
    }
    const double appMs = BenchData::Median(app);
    const double floorMs = BenchData::Median(floor);
    std::printf("%8s %10.1f %10.1f %8.2f %8d\n", protocol, appMs, floorMs, appMs / floorMs, server.AcceptedConnections());
}

}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir root;
    AppPaths::SetRoot(root.path());
    QList<EntityRecord> cached;
    QStringList tileIds;
    for (int i = 0; i < kTiles; ++i) {
        cached.append(*HaApiClient::ParseEntity(BenchData::State(i), QStringLiteral("2026-12-27T18:00:00.0000000Z")));
        tileIds.append(BenchData::EntityId(i));
    }
    EntityStore().UpsertEntities(cached);
    DashboardStore().CreateDashboard(QString(QChar(0xE80F)), QStringLiteral("Home"), tileIds);
    AppSettings::SetIgnoreCertificateErrors(false);

    TestCertificates certificates;
    certificates.TrustAuthority();
    std::printf("one refresh tick of %d tiles on loopback, median of %d ticks:\n", kTiles, kRuns);
    std::printf("%8s %10s %10s %8s %8s\n", "", "app ms", "floor ms", "ratio", "conns");
    {
        FakeHomeAssistant server;
        Measure("HTTP", server);
    }
    {
        FakeHomeAssistant server(certificates.Valid());
        Measure("HTTPS", server);
    }
    std::printf("floor: the same GETs on one kept-alive connection; conns: connections the server accepted\n"
                "from the app and the floor together over all ticks (one each when both reuse theirs)\n");
    std::printf("target: ratio 1.2 or less\n");
    CredentialStore::Clear();
    return 0;
}
