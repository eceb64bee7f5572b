/*
 * Checks that settings are stored in a JSON file and read back, including what the readers give
 * for missing, mistyped or broken content. The settings calls take no object and find their file
 * through the root held by AppPaths, so init gives each test a new temporary root and cleanup
 * resets it. Time zone and locale are fixed once, before the first test, because the expected sync
 * times are spelled out in local form.
 */
#include "AppPaths.h"
#include "AppSettings.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

class TestAppSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;

    // Puts content into the settings file without going through the setters, so a test can plant
    // values that they would not write. QFile::open creates no folders, so the config folder must
    // exist by the time the file is opened.
    static void WriteRawFile(const QByteArray& content)
    {
        QFile file(AppSettings::FilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void initTestCase()
    {
        // A fixed zone one hour east of UTC in March, and an English culture.
        qputenv("TZ", "Europe/Berlin");
        // The expected texts in FormatLastSync_data, such as "3/1/2026 9:15:30 AM", have the month
        // first and a 12-hour clock, which depends on this locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        // Assigning the new folder destroys the previous QTemporaryDir, which deletes its files;
        // QtTest calls init before each data row as well, so rows do not see each other's
        // settings.
        m_root = std::make_unique<QTemporaryDir>();
        AppPaths::SetRoot(m_root->path());
    }

    void cleanup() { AppPaths::SetRoot({}); }

    void freshInstallationGivesTheDefaults()
    {
        QCOMPARE(AppSettings::BaseUrl(), std::nullopt);
        QCOMPARE(AppSettings::IgnoreCertificateErrors(), false);
        QCOMPARE(AppSettings::LastSync(), std::nullopt);
        QCOMPARE(AppSettings::UseAccentTiles(), false);
        QCOMPARE(AppSettings::UseSystemAccent(), true);
        QVERIFY(!QFile::exists(AppSettings::FilePath()));  // reading writes nothing
    }

    void settingsLiveInTheConfigFolder()
    {
        AppSettings::SetUseAccentTiles(true);
        QCOMPARE(AppSettings::FilePath(), m_root->path() + "/config/settings.json");
        QVERIFY(QFile::exists(AppSettings::FilePath()));
        // The whole listing is compared, so a working file left beside settings.json would fail
        // the test.
        QCOMPARE(QDir(m_root->path() + "/config").entryList(QDir::Files), QStringList{"settings.json"});
    }

    void textsRoundTripKeepingNullAndEmptyApart_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::newRow("url") << std::optional<QString>("https://ha.local:8123");
        QTest::newRow("empty") << std::optional<QString>("");
        // An optional holding a null QString still holds a value: it is stored and comes back as
        // empty text. Only std::nullopt stands for no setting.
        QTest::newRow("null QString held") << std::optional<QString>(QString());
        QTest::newRow("unicode") << std::optional<QString>("http://küche ✓");
    }
    void textsRoundTripKeepingNullAndEmptyApart()
    {
        QFETCH(std::optional<QString>, value);
        AppSettings::SetBaseUrl(value);
        AppSettings::SetLastSync(value);
        QVERIFY(AppSettings::BaseUrl().has_value());
        QCOMPARE(*AppSettings::BaseUrl(), value->isNull() ? QString("") : *value);
        QCOMPARE(*AppSettings::LastSync(), *AppSettings::BaseUrl());
    }

    void nullRemovesTheKey()
    {
        AppSettings::SetBaseUrl(QString("https://a"));
        AppSettings::SetLastSync(QString("2026-03-01T08:15:30.1230000Z"));
        AppSettings::SetBaseUrl(std::nullopt);
        AppSettings::SetLastSync(std::nullopt);
        QCOMPARE(AppSettings::BaseUrl(), std::nullopt);
        QCOMPARE(AppSettings::LastSync(), std::nullopt);
        QFile file(AppSettings::FilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Both text keys start with "ha_", so searching the raw bytes shows that the keys are gone
        // and not merely stored as null.
        QVERIFY(!file.readAll().contains("ha_"));
    }

    void flagsRoundTripAndLeaveOtherKeysAlone()
    {
        AppSettings::SetBaseUrl(QString("https://a"));
        AppSettings::SetIgnoreCertificateErrors(true);
        AppSettings::SetUseAccentTiles(true);
        AppSettings::SetUseSystemAccent(false);
        QCOMPARE(AppSettings::IgnoreCertificateErrors(), true);
        QCOMPARE(AppSettings::UseAccentTiles(), true);
        QCOMPARE(AppSettings::UseSystemAccent(), false);
        // Writing one flag must carry the other keys over: the accent flag and the base URL set
        // earlier are read again after this.
        AppSettings::SetIgnoreCertificateErrors(false);
        QCOMPARE(AppSettings::IgnoreCertificateErrors(), false);
        QCOMPARE(AppSettings::UseAccentTiles(), true);
        QCOMPARE(AppSettings::BaseUrl(), QString("https://a"));
    }

    void mistypedValuesReadAsTheDefaults()
    {
        // Each key holds a value of the wrong JSON type. Nothing is converted: "off" does not turn
        // the system accent off, so it reads as its default, true, and neither 1 nor "true" counts
        // as a set flag.
        WriteRawFile(R"({"ha_base_url": 5, "ha_ignore_cert": "true", "ha_last_sync": true,
                         "use_accent_tiles": 1, "use_system_accent": "off"})");
        QCOMPARE(AppSettings::BaseUrl(), std::nullopt);
        QCOMPARE(AppSettings::IgnoreCertificateErrors(), false);
        QCOMPARE(AppSettings::LastSync(), std::nullopt);
        QCOMPARE(AppSettings::UseAccentTiles(), false);
        QCOMPARE(AppSettings::UseSystemAccent(), true);
    }

    void fileThatIsNotJsonReadsAsDefaultsAndIsReplacedOnWrite()
    {
        // The text breaks off inside a literal, so no part of it is used. The setter then has to
        // start a new file instead of failing on the old one.
        WriteRawFile("{\"use_system_accent\": fal");
        QCOMPARE(AppSettings::UseSystemAccent(), true);
        AppSettings::SetUseSystemAccent(false);
        QCOMPARE(AppSettings::UseSystemAccent(), false);
    }

    void unreadableFileReachesTheCaller()
    {
        QVERIFY(QDir().mkpath(AppSettings::FilePath()));  // a folder where the file should be
        // A missing or malformed file gives defaults, but one that cannot be opened throws, so
        // callers can tell the two cases apart. The setter throws as well and does not lose the
        // change silently.
        QVERIFY_THROWS_EXCEPTION(std::exception, AppSettings::UseSystemAccent());
        QVERIFY_THROWS_EXCEPTION(std::exception, AppSettings::SetUseSystemAccent(false));
    }

    void FormatLastSync_data()
    {
        QTest::addColumn<std::optional<QString>>("lastSync");
        QTest::addColumn<QString>("shown");
        QTest::newRow("null") << std::optional<QString>() << "never";
        QTest::newRow("empty") << std::optional<QString>("") << "never";
        // 08:15:30 UTC becomes 9:15:30 at +01:00, and the fraction of a second is not shown.
        QTest::newRow("sync time") << std::optional<QString>("2026-03-01T08:15:30.1234567Z")
                                   << "3/1/2026 9:15:30 AM +01:00";
        // In July the zone is two hours ahead, so 20:05 UTC becomes 10:05 PM; the offset comes
        // from the date in question, not from today.
        QTest::newRow("summer time") << std::optional<QString>("2026-07-01T20:05:00.0000000Z")
                                     << "7/1/2026 10:05:00 PM +02:00";
        // Text that cannot be read as a date is shown unchanged.
        QTest::newRow("not a date") << std::optional<QString>("yesterday") << "yesterday";
    }
    void FormatLastSync()
    {
        QFETCH(std::optional<QString>, lastSync);
        QFETCH(QString, shown);
        QCOMPARE(AppSettings::FormatLastSync(lastSync), shown);
    }

    void clearedLastSyncShowsNever()
    {
        AppSettings::SetLastSync(QString("2026-03-01T08:15:30.1234567Z"));
        AppSettings::SetLastSync(std::nullopt);
        QCOMPARE(AppSettings::FormatLastSync(AppSettings::LastSync()), QString("never"));
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "TestAppSettings.moc"
