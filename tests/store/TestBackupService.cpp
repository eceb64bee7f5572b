/*
 * Checks reading a backup from JSON, exporting the stores to JSON, and replacing the stores'
 * content with an import. The parsing tests need only text, which small helpers wrap around the
 * members of interest. The export and import tests fill the stores, pass through BuildExportJson,
 * TryParse and ApplyImport, and read the stores and settings back. Stores and service are members
 * that outlive a single test, so separation between tests rests on init moving the AppPaths root
 * to a new folder.
 */
#include "AppPaths.h"
#include "AppSettings.h"
#include "BackupService.h"
#include "CredentialStore.h"
#include "TestClock.h"
#include "UserError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Turns a refusal into an empty result and logs the reason, so that a caller's QVERIFY(data) fails
// with the message in the test output. The error is read only after TryParse returned false, when
// it holds a message.
std::optional<BackupData> Parse(const QString& text)
{
    std::optional<BackupData> data;
    std::optional<QString> error;
    if (!BackupService::TryParse(text, data, error))
        qWarning() << "unexpected:" << *error;
    return data;
}

// A valid file whose single dashboard holds the given member text.
QString WithDashboard(const QString& members)
{
    // Empty text gives {}, a dashboard with all members absent.
    return QString(R"({"version":1,"dashboards":[{%1}]})").arg(members);
}

// The entity id is fixed because a tile without one is skipped. A comma follows it, so the members
// must not be empty: that would leave a trailing comma, which is not valid JSON.
QString WithTile(const QString& members)
{
    return WithDashboard(QString(R"("tiles":[{"entityId":"light.a",%1}])").arg(members));
}

}

class TestBackupService : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    EntityStore m_entities;
    DashboardStore m_dashboards;
    // Members are built in the order of declaration, so the two stores must stay above the service
    // that is made from them.
    BackupService m_service{m_entities, m_dashboards};

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        AppPaths::SetRoot(m_root->path());
    }
    // QtTest runs this after a failed test too, so no later test inherits the root.
    void cleanup() { AppPaths::SetRoot({}); }

    void TryParse_rejectsWithOneOfFiveMessages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("null") << QString() << "the file is empty.";
        QTest::newRow("empty") << "" << "the file is empty.";
        QTest::newRow("white space") << " \n\t " << "the file is empty.";
        QTest::newRow("not json") << "<html>hello</html>" << "the file is not valid JSON.";
        QTest::newRow("truncated") << R"({"version":1,"dashboards":[)" << "the file is not valid JSON.";
        // An array or a bare number may be well-formed JSON, but a backup must be an object, so
        // these get the same message as broken text.
        QTest::newRow("array") << "[1,2]" << "the file is not valid JSON.";
        QTest::newRow("number") << "1" << "the file is not valid JSON.";
        QTest::newRow("no version") << R"({"dashboards":[]})" << "missing or invalid version.";
        // A version below 1 is refused in the same way as a missing one, and so is a version of
        // another type: "1" in quotes is not read as a number.
        QTest::newRow("version 0.5") << R"({"version":0.5,"dashboards":[]})" << "missing or invalid version.";
        QTest::newRow("version -1") << R"({"version":-1,"dashboards":[]})" << "missing or invalid version.";
        QTest::newRow("version string") << R"({"version":"1","dashboards":[]})" << "missing or invalid version.";
        QTest::newRow("version null") << R"({"version":null,"dashboards":[]})" << "missing or invalid version.";
        // 1e400 is too large for a double, so parsing itself fails and the version check is not
        // reached.
        QTest::newRow("number beyond a double") << R"({"version":1e400,"dashboards":[]})" << "the file is not valid JSON.";
        QTest::newRow("version 2") << R"({"version":2,"dashboards":[]})" << "it was made by a newer app version (2).";
        QTest::newRow("version 3") << R"({"version":3,"dashboards":[]})" << "it was made by a newer app version (3).";
        // The version is limited to the 32-bit range before it is shown, so 1e12 appears as
        // 2147483647 and does not wrap round to some other number.
        QTest::newRow("version beyond 32 bits") << R"({"version":1e12,"dashboards":[]})"
                                                << "it was made by a newer app version (2147483647).";
        QTest::newRow("no dashboards") << R"({"version":1})" << "no dashboards section.";
        QTest::newRow("dashboards object") << R"({"version":1,"dashboards":{}})" << "no dashboards section.";
        QTest::newRow("dashboards null") << R"({"version":1,"dashboards":null})" << "no dashboards section.";
    }
    void TryParse_rejectsWithOneOfFiveMessages()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Starts out holding a value, so the last check shows that a refusal clears the result and
        // does not just leave it alone.
        std::optional<BackupData> data = BackupData{};
        std::optional<QString> error;
        QVERIFY(!BackupService::TryParse(text, data, error));
        QCOMPARE(error, message);
        QCOMPARE(data.has_value(), false);
    }

    void TryParse_acceptsTheSmallestFile()
    {
        std::optional<BackupData> data;
        std::optional<QString> error = QString("stale");
        // 1.9 is not taken for a newer version than 1, since the fraction does not count. The old
        // error text must also be cleared on success.
        QVERIFY(BackupService::TryParse(R"({"version":1.9,"dashboards":[]})", data, error));
        QCOMPARE(error, std::nullopt);
        QVERIFY(data);
        QCOMPARE(data->BaseUrl, std::nullopt);
        QCOMPARE(data->IgnoreCertificateErrors, false);
        QVERIFY(data->Dashboards.isEmpty());
    }

    void TryParse_readsTheServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<std::optional<QString>>("baseUrl");
        QTest::addColumn<bool>("ignore");
        QTest::newRow("both") << R"({"baseUrl":"https://h","ignoreCertificateErrors":true})" << std::optional<QString>("https://h") << true;
        QTest::newRow("empty url") << R"({"baseUrl":""})" << std::optional<QString>("") << false;
        // A value of the wrong type reads as if it were absent, and the rest of the file is still
        // accepted: 5 gives no URL and "true" gives false.
        QTest::newRow("wrong types") << R"({"baseUrl":5,"ignoreCertificateErrors":"true"})" << std::optional<QString>() << false;
        QTest::newRow("flag as 1") << R"({"ignoreCertificateErrors":1})" << std::optional<QString>() << false;
        QTest::newRow("null url") << R"({"baseUrl":null})" << std::optional<QString>() << false;
        QTest::newRow("server not an object") << R"("https://h")" << std::optional<QString>() << false;
    }
    void TryParse_readsTheServer()
    {
        QFETCH(QString, server);
        // The server text goes in as raw JSON, so a row can put something other than an object in
        // its place.
        const std::optional<BackupData> data = Parse(QString(R"({"version":1,"server":%1,"dashboards":[]})").arg(server));
        QVERIFY(data);
        // QTEST looks up the expected value by column name, so these columns need no QFETCH.
        QTEST(data->BaseUrl, "baseUrl");
        QTEST(data->IgnoreCertificateErrors, "ignore");
    }

    void TryParse_readsDashboardMembers_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<std::optional<QString>>("glyph");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("columns");
        // The defaults are position 0 and two columns; the rows with wrong types and nulls expect
        // the same values.
        QTest::newRow("all absent") << "" << std::optional<QString>() << std::optional<QString>() << 0 << 2;
        QTest::newRow("all given") << R"("iconGlyph":"G","name":"Living","position":4,"columns":3)"
                                   << std::optional<QString>("G") << std::optional<QString>("Living") << 4 << 3;
        QTest::newRow("empty texts") << R"("iconGlyph":"","name":"")" << std::optional<QString>("") << std::optional<QString>("") << 0 << 2;
        QTest::newRow("wrong types") << R"("iconGlyph":1,"name":true,"position":"4","columns":"3")"
                                     << std::optional<QString>() << std::optional<QString>() << 0 << 2;
        QTest::newRow("nulls") << R"("iconGlyph":null,"name":null,"position":null,"columns":null)"
                               << std::optional<QString>() << std::optional<QString>() << 0 << 2;
        // Columns are held between 1 and 3, so 0 is raised to 1 and 7 is lowered to 3.
        QTest::newRow("columns 0") << R"("columns":0)" << std::optional<QString>() << std::optional<QString>() << 0 << 1;
        QTest::newRow("columns 7") << R"("columns":7)" << std::optional<QString>() << std::optional<QString>() << 0 << 3;
        // Fractions are cut towards zero, not rounded: -2.7 gives -2 and 2.9 gives 2.
        QTest::newRow("fractions truncate") << R"("position":-2.7,"columns":2.9)" << std::optional<QString>() << std::optional<QString>() << -2 << 2;
        // Numbers outside 32 bits go to the nearest limit. The position becomes the largest
        // qint32, and the hugely negative column count ends at the lower limit of 1.
        QTest::newRow("beyond 32 bits") << R"("position":1e15,"columns":-1e15)" << std::optional<QString>() << std::optional<QString>()
                                        << std::numeric_limits<qint32>::max() << 1;
    }
    void TryParse_readsDashboardMembers()
    {
        QFETCH(QString, members);
        const std::optional<BackupData> data = Parse(WithDashboard(members));
        QVERIFY(data);
        QCOMPARE(data->Dashboards.size(), 1);
        const Dashboard& dashboard = data->Dashboards[0];
        QTEST(dashboard.IconGlyph, "glyph");
        QTEST(dashboard.Name, "name");
        QTEST(dashboard.Position, "position");
        QTEST(dashboard.Columns, "columns");
        QVERIFY(dashboard.Tiles.isEmpty());
    }

    void TryParse_readsTileMembers_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("animate");
        QTest::addColumn<std::optional<QString>>("customName");
        // An unknown member is ignored, which leaves the defaults: size 1, no animation and no
        // custom name.
        QTest::newRow("absent") << R"("x":0)" << 1 << false << std::optional<QString>();
        QTest::newRow("given") << R"("size":2,"animate":true,"customName":"Lamp")" << 2 << true << std::optional<QString>("Lamp");
        // Size is held between 0 and 2, so -1 becomes 0 and 5 becomes 2. A size given as text is
        // not a number out of range but a wrong type, so "2" falls back to the default 1.
        QTest::newRow("size -1") << R"("size":-1)" << 0 << false << std::optional<QString>();
        QTest::newRow("size 5") << R"("size":5)" << 2 << false << std::optional<QString>();
        QTest::newRow("size string") << R"("size":"2")" << 1 << false << std::optional<QString>();
        QTest::newRow("animate 1") << R"("animate":1)" << 1 << false << std::optional<QString>();
        QTest::newRow("animate string") << R"("animate":"true")" << 1 << false << std::optional<QString>();
        QTest::newRow("name null") << R"("customName":null)" << 1 << false << std::optional<QString>();
        QTest::newRow("name empty") << R"("customName":"")" << 1 << false << std::optional<QString>("");
        QTest::newRow("name number") << R"("customName":3)" << 1 << false << std::optional<QString>();
    }
    void TryParse_readsTileMembers()
    {
        QFETCH(QString, members);
        const std::optional<BackupData> data = Parse(WithTile(members));
        QVERIFY(data);
        // value(0) gives an empty Dashboard if the list is empty, so that case fails this
        // comparison instead of indexing past the end. The plain indexes below rely on it.
        QCOMPARE(data->Dashboards.value(0).Tiles.size(), 1);
        const DashboardTile& tile = data->Dashboards[0].Tiles[0];
        QCOMPARE(tile.EntityId, QString("light.a"));
        QTEST(tile.Size, "size");
        QTEST(tile.Animate, "animate");
        QTEST(tile.CustomName, "customName");
    }

    void TryParse_readsIconTextsOfTiles()
    {
        const std::optional<BackupData> data =
            Parse(WithTile("\"customIcon\":\"lightbulb\",\"iconColors\":\"heat=#FFFF0000\""));
        QCOMPARE(data->Dashboards[0].Tiles[0].CustomIcon, QString("lightbulb"));
        QCOMPARE(data->Dashboards[0].Tiles[0].IconColors, QString("heat=#FFFF0000"));
        // An array and an object in place of the texts read as absent, and the tile itself is
        // kept.
        const std::optional<BackupData> wrong = Parse(WithTile("\"customIcon\":[],\"iconColors\":{}"));
        QCOMPARE(wrong->Dashboards[0].Tiles[0].CustomIcon, std::nullopt);
        QCOMPARE(wrong->Dashboards[0].Tiles[0].IconColors, std::nullopt);
    }

    void TryParse_skipsWhatIsNotADashboardOrTile()
    {
        // Of the nine tile entries in the first dashboard only light.a and light.c are objects
        // with a non-empty text id, and they keep their order. The four entries between the
        // dashboards are not objects and are dropped. The second dashboard has an object where the
        // tile list should be, so it stays but has no tiles.
        const std::optional<BackupData> data = Parse(R"({"version":1,"dashboards":[
            {"name":"first","tiles":[{"entityId":"light.a"},{"entityId":""},{"customName":"no id"},{"entityId":7},
                                     {"entityId":null},"light.b",3,null,{"entityId":"light.c"}]},
            5, "text", null, [],
            {"name":"second","tiles":{"entityId":"light.d"}}]})");
        QVERIFY(data);
        QCOMPARE(data->Dashboards.size(), 2);
        QCOMPARE(data->Dashboards[0].Name, QString("first"));
        QCOMPARE(data->Dashboards[0].Tiles.size(), 2);
        QCOMPARE(data->Dashboards[0].Tiles[0].EntityId, QString("light.a"));
        QCOMPARE(data->Dashboards[0].Tiles[1].EntityId, QString("light.c"));
        QCOMPARE(data->Dashboards[1].Name, QString("second"));
        QVERIFY(data->Dashboards[1].Tiles.isEmpty());
    }

    void BuildExportJson_writesEveryMemberWithNullsAsNull()
    {
        // The exportedAt member is compared with a fixed text below, so the clock object has to
        // live until the export is done.
        TestClock clock;
        DashboardTile tile;
        tile.EntityId = "climate.hall";
        tile.CustomIcon = QString("");
        tile.Size = 2;
        tile.Animate = true;
        const Dashboard created = m_dashboards.CreateDashboard(std::nullopt, QString("Hall"), {});
        m_dashboards.SaveTiles(created.Id, {tile});
        const QString text = m_service.BuildExportJson();
        // The export must be compact JSON. No value in this test contains a line break or a colon
        // followed by a space, so finding either would mean indented output.
        QVERIFY(!text.contains(u'\n'));
        QVERIFY(!text.contains(": "));
        const QJsonObject root = QJsonDocument::fromJson(text.toUtf8()).object();
        QCOMPARE(root.value("version"), QJsonValue(1));
        QCOMPARE(root.value("app"), QJsonValue("Brindlecast"));
        QCOMPARE(root.value("exportedAt"), QJsonValue("2026-03-01T08:15:30.1230000Z"));
        // No base URL was set, yet the export writes empty text and not null;
        // ApplyImport_ofAnEmptyBaseUrlStoresIt builds on this.
        QCOMPARE(root.value("server").toObject(), (QJsonObject{{"baseUrl", ""}, {"ignoreCertificateErrors", false}}));
        const QJsonObject dashboard = root.value("dashboards").toArray().at(0).toObject();
        // The dashboard was created without a glyph, so U+E80F is the default that creation or
        // export fills in.
        QCOMPARE(dashboard.value("iconGlyph"), QJsonValue(QString(QChar(0xE80F))));
        QCOMPARE(dashboard.value("name"), QJsonValue("Hall"));
        QCOMPARE(dashboard.value("position"), QJsonValue(0));
        QCOMPARE(dashboard.value("columns"), QJsonValue(2));
        // Comparing whole objects also catches extra or missing members: QJsonObject treats a null
        // member as different from an absent one. The empty custom icon must stay empty text,
        // while the unset name and colours become null.
        QCOMPARE(dashboard.value("tiles").toArray().at(0).toObject(),
                 (QJsonObject{{"entityId", "climate.hall"}, {"customName", QJsonValue::Null}, {"customIcon", ""},
                              {"size", 2}, {"animate", true}, {"iconColors", QJsonValue::Null}}));
        QVERIFY(text.contains(R"("customName":null)"));
    }

    void ToJsonString_keepsNullAndEmptyApart()
    {
        QCOMPARE(BackupService::ToJsonString(std::nullopt), QJsonValue(QJsonValue::Null));
        // A null QString converts to an optional that holds a value, so it is written as empty
        // text; only std::nullopt becomes null.
        QCOMPARE(BackupService::ToJsonString(QString()), QJsonValue(""));
        QCOMPARE(BackupService::ToJsonString(QString("")), QJsonValue(""));
    }

    void exportThenImportGivesBackTheDashboards()
    {
        AppSettings::SetBaseUrl(QString("https://ha.local:8123"));
        AppSettings::SetIgnoreCertificateErrors(true);
        // Between them the two tiles cover set, empty and unset texts, the smallest size and both
        // animation states, so a member lost on the way shows up in the comparison of tiles.
        DashboardTile a;
        a.EntityId = "light.a";
        a.CustomName = QString("");
        a.CustomIcon = QString("lamp");
        a.Size = 0;
        DashboardTile b;
        b.EntityId = "climate.b";
        b.IconColors = QString("heat=#FFFF0000");
        b.Animate = true;
        const Dashboard first = m_dashboards.CreateDashboard(QString("G"), QString(""), {});
        const Dashboard second = m_dashboards.CreateDashboard(QString("H"), QString("Second"), {});
        m_dashboards.SaveTiles(first.Id, {a, b});
        m_dashboards.SetColumns(second.Id, 3);
        {
            // Positions 3 and 8 leave gaps that an import has to close. They are written by SQL
            // directly, and the block ends the connection's life before the stores are used again.
            SqliteConnection connection = m_dashboards.Open();
            connection.Execute(QString("UPDATE dashboards SET position = 3 WHERE id = %1;"
                                       "UPDATE dashboards SET position = 8 WHERE id = %2").arg(first.Id).arg(second.Id));
        }
        const QList<Dashboard> before = m_dashboards.LoadDashboards();
        const std::optional<BackupData> data = Parse(m_service.BuildExportJson());
        QVERIFY(data);
        m_service.ApplyImport(data);
        const QList<Dashboard> after = m_dashboards.LoadDashboards();
        QCOMPARE(after.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // Positions are numbered anew from 0 in file order, so 3 and 8 become 0 and 1; this is
            // why they are not compared with the earlier list.
            QCOMPARE(after[i].Position, i);
            // Imported dashboards are new rows with ids above all earlier ones, so an id
            // remembered from before the import no longer finds a dashboard.
            QVERIFY(after[i].Id > second.Id);
            QCOMPARE(after[i].IconGlyph, before[i].IconGlyph);
            QCOMPARE(after[i].Name, before[i].Name);
            QCOMPARE(after[i].Columns, before[i].Columns);
            QCOMPARE(after[i].Tiles, before[i].Tiles);
        }
        QCOMPARE(AppSettings::BaseUrl(), QString("https://ha.local:8123"));
        QCOMPARE(AppSettings::IgnoreCertificateErrors(), true);
    }

    void ApplyImport_clearsLoginCacheAndLastSync()
    {
        CredentialStore::SaveRefreshToken("refresh");
        EntityRecord record;
        record.EntityId = QString("light.a");
        m_entities.UpsertEntity(record);
        AppSettings::SetLastSync(QString("2026-03-01T08:15:30.1230000Z"));
        AppSettings::SetBaseUrl(QString("https://old"));
        AppSettings::SetIgnoreCertificateErrors(true);
        m_dashboards.CreateDashboard(QString("g"), QString("old"), {"light.a"});

        // The file has no server section. The old URL and certificate flag must not survive that:
        // the URL is removed and the flag goes back to false.
        m_service.ApplyImport(Parse(R"({"version":1,"dashboards":[{"name":"new"}]})"));

        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        QCOMPARE(m_entities.CountAll(), 0);
        QCOMPARE(m_dashboards.LoadDashboards().size(), 1);
        QCOMPARE(m_dashboards.LoadDashboards()[0].Name, QString("new"));
        QCOMPARE(AppSettings::BaseUrl(), std::nullopt);
        QCOMPARE(AppSettings::IgnoreCertificateErrors(), false);
        QCOMPARE(AppSettings::LastSync(), std::nullopt);
        QCOMPARE(AppSettings::FormatLastSync(AppSettings::LastSync()), QString("never"));
    }

    void ApplyImport_ofAnEmptyBaseUrlStoresIt()
    {
        // With nothing set, the export holds an empty base URL. Importing it stores that empty
        // text, so the setting changes from absent to present but empty.
        m_service.ApplyImport(Parse(m_service.BuildExportJson()));
        QCOMPARE(AppSettings::BaseUrl(), QString(""));
    }

    void ApplyImport_ofNullDoesNothing()
    {
        CredentialStore::SaveRefreshToken("refresh");
        m_dashboards.CreateDashboard(QString("g"), QString("kept"), {});
        // Without data the call must stop before its first clearing step, or the user would lose
        // the login with nothing imported.
        m_service.ApplyImport(std::nullopt);
        QCOMPARE(CredentialStore::ReadRefreshToken(), QString("refresh"));
        QCOMPARE(m_dashboards.LoadDashboards().size(), 1);
    }

    void ApplyImport_failingInReplaceAllKeepsDashboardsAndSettings()
    {
        CredentialStore::SaveRefreshToken("refresh");
        EntityRecord record;
        record.EntityId = QString("light.a");
        m_entities.UpsertEntity(record);
        AppSettings::SetBaseUrl(QString("https://old"));
        m_dashboards.CreateDashboard(QString("g"), QString("old"), {"light.a"});
        {
            // The trigger makes every later insert of a tile fail, so the import breaks part-way
            // through replacing the dashboards. It is added after the setup so that only the
            // import meets it.
            SqliteConnection connection = m_dashboards.Open();
            connection.Execute("CREATE TRIGGER refuse BEFORE INSERT ON dashboard_tiles "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        // The dashboard needs a tile here: without an insert into dashboard_tiles the trigger
        // would not fire and the import would go through.
        const std::optional<BackupData> data =
            Parse("{\"version\":1,\"server\":{\"baseUrl\":\"https://new\"},"
                  "\"dashboards\":[{\"tiles\":[{\"entityId\":\"light.b\"}]}]}");
        QVERIFY_THROWS_EXCEPTION(UserError, m_service.ApplyImport(data));
        // Shows the order of the steps. Login and entity cache are cleared before the dashboards
        // are replaced and are not restored on failure. The replacement takes effect completely or
        // not at all, so the old dashboard is still there, and the settings are written only after
        // it succeeds, so the old URL remains.
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        QCOMPARE(m_entities.CountAll(), 0);
        QCOMPARE(m_dashboards.LoadDashboards().value(0).Name, QString("old"));
        QCOMPARE(AppSettings::BaseUrl(), QString("https://old"));
    }
};

QTEST_GUILESS_MAIN(TestBackupService)
#include "TestBackupService.moc"
