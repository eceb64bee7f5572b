// The full sync (MainPage::SyncEntitiesAsync: download, parse, the upsert on a worker thread, the
// last-sync time and the count) of 10,000 and 100,000 realistic entity states from a loopback
// server into a fresh database, beside its floor in the same run: the same download with a bare
// QNetworkAccessManager, a QJsonDocument parse and a bare sqlite3 insert loop. Prints the medians,
// the ratio (target 1.25 or less) and the cost per record, which should not grow with the count:
//   QT_QPA_PLATFORM=offscreen build/bench/BenchSync
#include "AppPaths.h"
#include "BareEntityTable.h"
#include "BenchData.h"
#include "CoroRunner.h"
#include "EntityStore.h"
#include "FakeHomeAssistant.h"
#include "MainPage.h"
#include "UtcClock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRuns = 5;

std::optional<QString> Text(const QJsonValue& value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Download, parse and insert with nothing of ours in between.
void BareSync(QNetworkAccessManager& manager, const QString& url, const QString& token, const QString& path)
{
    QNetworkRequest request{QUrl(url + QStringLiteral("/api/states"))};
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    const QJsonArray states = QJsonDocument::fromJson(BenchData::Get(manager, request)).array();

    const QString syncedAt = UtcClock::NowText();
    BareEntityTable table(path);
    for (const QJsonValue& element : states) {
        const QJsonObject state = element.toObject();
        const QString id = state.value("entity_id").toString();
        const QJsonObject attributes = state.value("attributes").toObject();
        table.Insert({id, id.left(id.indexOf(u'.')), Text(attributes.value("friendly_name")),
                      Text(state.value("state")),
                      QString::fromUtf8(QJsonDocument(attributes).toJson(QJsonDocument::Compact)),
                      Text(state.value("last_changed")), Text(state.value("last_updated")), syncedAt});
    }
    table.Commit();
}

double Ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir root;
    AppPaths::SetRoot(root.path());
    FakeHomeAssistant server;
    const QString token = server.IssueAccessToken();
    MainPage page;
    QNetworkAccessManager bareManager;
    const QString barePath = root.filePath(QStringLiteral("bare.sqlite"));

    std::printf("full sync from a loopback server into a fresh database, median of %d runs:\n", kRuns);
    std::printf("%10s %8s %10s %10s %8s %12s\n", "records", "MB", "app ms", "floor ms", "ratio", "app us/rec");
    for (const int count : {10'000, 100'000}) {
        const QByteArray body = BenchData::StatesJson(count);
        server.Script("GET", "/api/states", {ScriptedReply::Json(200, body)});
        QList<double> app, floor;
        for (int run = 0; run < kRuns; ++run) {
            BenchData::RemoveDatabase(EntityStore::DatabasePath());
            QElapsedTimer timer;
            timer.start();
            RunTask(page.SyncEntitiesAsync(server.BaseUrl(), false, token), std::chrono::minutes(5));
            app.append(Ms(timer));

            BenchData::RemoveDatabase(barePath);
            timer.restart();
            BareSync(bareManager, server.BaseUrl(), token, barePath);
            floor.append(Ms(timer));
        }
        const double appMs = BenchData::Median(app);
        const double floorMs = BenchData::Median(floor);
        std::printf("%10d %8.1f %10.1f %10.1f %8.2f %12.1f\n", count, body.size() / 1e6, appMs, floorMs,
                    appMs / floorMs, appMs * 1000 / count);
    }
    std::printf("target: ratio 1.25 or less\n");
    return 0;
}
