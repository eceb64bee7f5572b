/*
 * Drives backup export and import through the real page: tests press its buttons, a shared script
 * answers the file dialogs, and the results are read back from status labels, the written file,
 * the stores, the settings and the keyring. Before each test, init makes a fresh data folder and
 * fake server with two stored dashboards and two cached entities. Tests that need no saved login
 * run the set-up a second time and replace the script before they start a page. Failures are
 * provoked by locking a folder for the length of a block, and snapshots taken before and after
 * show that a stopped import changed nothing.
 */
#include "AppSettings.h"
#include "CredentialStore.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "MainPage.h"
#include "PageFixture.h"
#include "ScriptedFileDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// A folder nobody may write into, not even a process that may ignore permissions (it is then
// made immutable). Writable again when it goes.
class UnwritableFolder
{
public:
    // Takes the write permission away first and turns to the immutable flag only if a probe still
    // gets through. Neither step reports failure, so a caller must ask IsWritable() and skip its
    // test when the folder could not be locked.
    explicit UnwritableFolder(const QString& path)
        : m_path(path)
    {
        // Read and execute stay set, so files inside can still be listed and opened. The lock
        // covers the folder's entries: creating, renaming and removing are refused, while the
        // contents of an existing file can still be written.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        // A process running as root passes the permission check, so the probe file is created in
        // spite of the mode set above.
        if (IsWritable())
            SetImmutable(true);
    }
    // Runs also when QSKIP or a failed check leaves the block early, so the temporary folder can
    // be deleted afterwards.
    ~UnwritableFolder()
    {
        // The flag has to go first, because Linux refuses to change the permissions of an
        // immutable folder. If the flag was never set, the same flags are written back.
        SetImmutable(false);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Tries the real thing by creating a file, since permission bits say nothing about a process
    // that ignores them or a folder that is immutable.
    bool IsWritable() const
    {
        QFile probe(m_path + "/probe");
        const bool writable = probe.open(QIODevice::WriteOnly);
        // The probe must not stay behind: one test compares the complete list of files in its
        // folder.
        if (writable)
            probe.remove();
        return writable;
    }

private:
    void SetImmutable(bool on)
    {
        // Opening for reading is enough for the flag calls, and it works while the folder is
        // locked because the read permission was kept.
        const int folder = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (folder < 0)
            return;
        // The flags are read, changed in one bit and written back, so that others the file system
        // set on the folder survive. Where the file system has no such flags the first call fails
        // and nothing is changed.
        int flags = 0;
        if (::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(folder, FS_IOC_SETFLAGS, &flags);
        }
        ::close(folder);
    }

    QString m_path;
};

// A missing or unreadable file gives the same empty result as an empty one, so a comparison with
// expected text fails instead of crashing.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here leaves only this function: the test is marked as failed, but its caller goes
// on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes are flushed when the file object goes out of scope, so the page finds the whole
    // file once this returns.
    file.write(bytes);
}

// The dashboards as a backup keeps them: everything but ids and positions.
QList<Dashboard> Portable(QList<Dashboard> dashboards)
{
    for (Dashboard& dashboard : dashboards) {
        dashboard.Id = 0;
        dashboard.Position = 0;
        // The title is cleared as well: it is display text that the page gives a dashboard, such
        // as "Dash 2" for one without a name, and would get in the way when lists from the page
        // and the store are compared.
        dashboard.Title.clear();
    }
    return dashboards;
}

}

// Export and import driven from the page's buttons, with file dialogs that answer at once.
class TestBackupCommands : public QObject
{
    Q_OBJECT

    PageFixture fixture;
    // The test's own access to the stored dashboards, beside the page's. It outlives the single
    // test, while every set-up moves the data to another folder.
    DashboardStore dashboards;
    // Shared with the dialogs handed to the page, so a test can change the answer after the page
    // has started. Putting a new script here has an effect only before StartPage().
    std::shared_ptr<FileDialogScript> dialogs;
    // Lies inside the temporary folder that init made. A test that runs the set-up again loses
    // that folder and has to build its paths from fixture.Folders.
    QString folder;

    template <typename T>
    T* Find(const QString& name) const { return fixture.Find<T>(name); }
    QString Text(const QString& name) const { return Find<QLabel>(name)->text(); }
    void Click(const QString& name) const { fixture.Click(Find<QPushButton>(name)); }

    // The scripted dialogs must be in place before any button is clicked, or the page would open
    // its own file dialogs.
    void StartPage()
    {
        fixture.Start();
        fixture.Page->SetFileDialogs(std::make_unique<ScriptedFileDialogs>(dialogs));
    }

    void StartInSettings()
    {
        StartPage();
        // Settings is the first button in the navigation bar; the check after it catches a change
        // in that order.
        QTest::mouseClick(Find<QWidget>("NavBar")->findChildren<QPushButton*>().first(), Qt::LeftButton);
        QCOMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Settings);
    }

    // Returns once the button is enabled again, so the status text and the file can be checked
    // directly afterwards.
    void Export(const QString& path)
    {
        dialogs->Path = path;
        Click("ExportButton");
        QTRY_VERIFY(Find<QPushButton>("ExportButton")->isEnabled());
    }

    // Does not wait, because what follows differs: a confirmation dialog for a usable file, a
    // status message for any other.
    void Import(const QString& path, const QString& button = QStringLiteral("ImportButton"))
    {
        dialogs->Path = path;
        Click(button);
    }

    // Answers the confirmation with the button of that name; its text must name the count.
    void Confirm(const QString& button, int dashboardCount)
    {
        // Gives the dialog up to five seconds to open. A failed check here returns to the test,
        // which then continues.
        QWidget* dialog = PageFixture::WaitForDialog("ImportConfirmDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Import backup?"));
        QCOMPARE(dialog->findChild<QLabel*>("ImportConfirmText")->text(),
                 QStringLiteral("This replaces ALL current settings and dashboards with %1 dashboard(s) from the "
                                "file, and signs you out. You'll need to sign in again afterwards. This cannot be "
                                "undone.")
                     .arg(dashboardCount));
        auto* choice = dialog->findChild<QPushButton*>(button);
        QCOMPARE(choice->text(), button == "PrimaryButton" ? QStringLiteral("Import") : QStringLiteral("Cancel"));
        QTest::mouseClick(choice, Qt::LeftButton);
        // The page carries on with the answer after this, so callers still wait for the outcome
        // they expect.
        QTRY_VERIFY(!dialog->isVisible());
    }

    // What an import must leave alone when it stops: the store, the settings and the keyring.
    struct Saved
    {
        QList<Dashboard> Dashboards;
        // Only the number of cached entities is compared, not their contents.
        qint32 Entities = 0;
        // The raw bytes of the settings file, so that a change to any setting shows without naming
        // each one.
        QByteArray Settings;
        std::optional<QString> Login;

        // Reads through new store objects and the files themselves, so it sees what is stored and
        // not what the page holds in memory.
        static Saved Now()
        {
            return {DashboardStore().LoadDashboards(), EntityStore().CountAll(), ReadFile(AppSettings::FilePath()),
                    CredentialStore::ReadRefreshToken()};
        }
        // Dashboards are compared with their ids and positions here, unlike after Portable():
        // replacing them by equal copies would count as a change.
        bool operator==(const Saved&) const = default;
    };

private slots:
    // Runs before every test and every data row. The fixture comes first because it sets the
    // folder that both stores write to.
    void init()
    {
        fixture.SetUp();
        dialogs = std::make_shared<FileDialogScript>();
        folder = fixture.Folders->filePath("backups");
        QDir().mkpath(folder);
        EntityStore entities;
        for (const auto& [id, name] : {std::pair{"light.kitchen", "Kitchen"}, std::pair{"sensor.door", "Door"}}) {
            // The server gets the same states and names as the cache, so a refresh of these two
            // entities brings no new values.
            fixture.Server->SetState(FakeHomeAssistant::MakeState(id, "on", {{"friendly_name", name}}));
            entities.UpsertEntity(PageFixture::CachedRecord(id, "on", name));
        }
        const Dashboard home = dashboards.CreateDashboard(QString(QChar(0xE80F)), QStringLiteral("Home"), {});
        dashboards.SetColumns(home.Id, 3);
        // Between them the two tiles fill each optional field once and leave it empty once, so a
        // backup that drops or invents a value shows up in the comparison.
        dashboards.SaveTiles(home.Id, {DashboardTile{"light.kitchen", QStringLiteral("Lamp"), QStringLiteral("lamp"), 2,
                                                     true, std::nullopt},
                                       DashboardTile{"sensor.door", std::nullopt, std::nullopt, 0, false,
                                                     QStringLiteral("heat=#FFFF0000")}});
        // Has no name, which covers the missing value in the file and the title the page makes up:
        // position 1 is shown as "Dash 2".
        dashboards.CreateDashboard(QString(QChar(0xE713)), std::nullopt, {"sensor.door"});
    }

    void cleanup() { fixture.TearDown(); }

    // Signs in with a password instead of a saved login, so that the password, the access token
    // and the refresh token all exist and can be searched for in the file.
    void ExportWritesTheStoredDashboardsAndNoSecret()
    {
        // The second set-up replaces the folder and the server from init, so the dashboard created
        // below is the only one stored.
        fixture.SetUp(PageFixture::Login::None);
        dialogs = std::make_shared<FileDialogScript>();
        dashboards.CreateDashboard(QString(), QStringLiteral("Only"), {});
        StartPage();
        Find<QLineEdit>("ServerUrlBox")->setText(fixture.Server->BaseUrl());
        Find<QLineEdit>("UsernameBox")->setText(fixture.Server->UserName);
        Find<QLineEdit>("PasswordInput")->setText(fixture.Server->Password);
        Click("ConnectButton");
        QTRY_COMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Dashboard);
        // The access token is needed for the search at the end, so the test waits until the
        // session has one.
        QTRY_VERIFY(fixture.Page->Session()->AccessToken.has_value());
        QTest::mouseClick(Find<QWidget>("NavBar")->findChildren<QPushButton*>().first(), Qt::LeftButton);

        const QString path = fixture.Folders->filePath("brindlecast-backup.json");
        Export(path);
        QCOMPARE(Text("SettingsStatusText"), QStringLiteral("Exported to brindlecast-backup.json."));
        QVERIFY(!Find<QProgressBar>("SettingsProgress")->isVisible());

        QCOMPARE(dialogs->SaveRequests.size(), 1);
        const FileDialogRequest asked = dialogs->SaveRequests.first();
        // The suggested name carries no extension; the request hands that over separately.
        QCOMPARE(asked.SuggestedName, QStringLiteral("brindlecast-backup"));
        QCOMPARE(asked.TypeName, QStringLiteral("JSON backup"));
        QCOMPARE(asked.Extension, QStringLiteral(".json"));
        QCOMPARE(asked.StartFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

        const QByteArray written = ReadFile(path);
        const QJsonObject backup = QJsonDocument::fromJson(written).object();
        QCOMPARE(backup.value("server").toObject().value("baseUrl").toString(), fixture.Server->BaseUrl());
        QCOMPARE(backup.value("dashboards").toArray().size(), 1);
        QCOMPARE(backup.value("dashboards").toArray().first().toObject().value("name").toString(), QStringLiteral("Only"));
        // value() throws when a token is missing, so the search cannot pass merely because there
        // was nothing to look for.
        for (const QString& secret : {CredentialStore::ReadRefreshToken().value(),
                                      fixture.Page->Session()->AccessToken.value(), fixture.Server->Password})
            QVERIFY2(!written.contains(secret.toUtf8()), qPrintable(secret));
    }

    void ExportingTwiceReplacesTheFile()
    {
        StartInSettings();
        const QString path = folder + "/mine.json";
        // Filler from an older file: if any of it were left behind the new text, the result would
        // no longer parse as JSON.
        WriteFile(path, QByteArray(4096, 'x'));
        Export(path);
        // Changed in the store and not through the page, so the second export has to pick up the
        // name from the stored data.
        dashboards.SetName(dashboards.LoadDashboards().first().Id, QStringLiteral("Renamed"));
        Export(path);
        QCOMPARE(Text("SettingsStatusText"), QStringLiteral("Exported to mine.json."));
        const QJsonDocument backup = QJsonDocument::fromJson(ReadFile(path));
        QVERIFY(backup.isObject());
        QCOMPARE(backup["dashboards"][0]["name"].toString(), QStringLiteral("Renamed"));
        // The exact list also shows that no temporary file is left next to the backup.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"mine.json"});
    }

    // The script has no path after init, which stands for a cancelled dialog. The marker text
    // would be overwritten by any status message, even an empty one.
    void CancellingTheSaveDialogDoesNothing()
    {
        StartInSettings();
        Find<QLabel>("SettingsStatusText")->setText("before");
        Click("ExportButton");
        QCOMPARE(Text("SettingsStatusText"), QStringLiteral("before"));
        QVERIFY(Find<QPushButton>("ExportButton")->isEnabled());
        QVERIFY(!Find<QProgressBar>("SettingsProgress")->isVisible());
    }

    // The old file itself stays writable, so an export that overwrote it in place would succeed
    // and fail this test. Only one that needs to create a file in the folder first is stopped with
    // the old contents intact.
    void AFailedExportKeepsTheOldFile()
    {
        StartInSettings();
        const QString path = folder + "/brindlecast-backup.json";
        WriteFile(path, "the good backup");
        {
            const UnwritableFolder locked(folder);
            if (locked.IsWritable())
                QSKIP("this file system lets the test process write into any folder");
            Export(path);
        }
        QVERIFY2(Text("SettingsStatusText").startsWith("Export failed: "), qPrintable(Text("SettingsStatusText")));
        // Some reason must follow the prefix.
        QVERIFY(Text("SettingsStatusText").size() > QStringLiteral("Export failed: ").size());
        QCOMPARE(ReadFile(path), QByteArray("the good backup"));
        QVERIFY(!Find<QProgressBar>("SettingsProgress")->isVisible());
    }

    // One script serves both dialogs, and its failure comes before any path, so the same message
    // must appear under the export and the import prefix.
    void AFailingDialogIsReported()
    {
        StartInSettings();
        dialogs->Failure = QStringLiteral("No portal.");
        Click("ExportButton");
        QCOMPARE(Text("SettingsStatusText"), QStringLiteral("Export failed: No portal."));
        Click("ImportButton");
        QCOMPARE(Text("SettingsStatusText"), QStringLiteral("Import failed: No portal."));
    }

    void AnExportedBackupRestoresTheDashboards()
    {
        StartInSettings();
        // Taken before anything changes, as the expected result of the import.
        const QList<Dashboard> exported = dashboards.LoadDashboards();
        const QString path = folder + "/brindlecast-backup.json";
        Export(path);

        // Change everything the backup holds.
        fixture.Page->DeleteDashboardButton_Click(exported.first().Id);
        dashboards.CreateDashboard(QString(), QStringLiteral("Newer"), {"light.kitchen"});
        AppSettings::SetIgnoreCertificateErrors(true);
        Find<QLineEdit>("ServerUrlBox")->setText("http://elsewhere.test");
        Find<QLineEdit>("UsernameBox")->setText("someone");

        Import(path);
        Confirm("PrimaryButton", 2);
        QTRY_COMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Connect);

        // The import creates the dashboards anew, so their ids may differ from the exported ones
        // and are left out.
        QCOMPARE(Portable(dashboards.LoadDashboards()), Portable(exported));
        // Portable() sets every position to 0, so the stored position is checked separately.
        QCOMPARE(dashboards.LoadDashboards()[1].Position, 1);
        QCOMPARE(Portable(fixture.Page->Dashboards()), Portable(exported));
        QCOMPARE(fixture.Page->Dashboards()[1].Title, QStringLiteral("Dash 2"));
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        // The entity cache and the time of the last sync belong to the old login and go with it.
        QCOMPARE(EntityStore().CountAll(), 0);
        QCOMPARE(AppSettings::LastSync(), std::nullopt);
        QCOMPARE(AppSettings::BaseUrl(), fixture.Server->BaseUrl());
        QCOMPARE(AppSettings::IgnoreCertificateErrors(), false);

        QCOMPARE(Text("ConnectStatusText"), QStringLiteral("Backup imported. Please sign in to finish."));
        QVERIFY(Find<QScrollArea>("ConnectView")->isVisible());
        QVERIFY(!Find<QScrollArea>("SettingsView")->isVisible());
        QVERIFY(!Find<QWidget>("NavBar")->isVisible());
        QCOMPARE(fixture.Page->Session(), nullptr);
        QVERIFY(!fixture.Page->CurrentDashboard());
        QVERIFY(!fixture.Page->RefreshTimer()->isActive());
        // This dashboard was not deleted by hand above, so any grid it had must have been removed
        // by the import.
        QVERIFY(!fixture.Page->TilesOf(exported[1].Id));
        QCOMPARE(Find<QWidget>("TilesHost")->findChildren<QScrollArea*>().size(), 0);
        QCOMPARE(Find<QLineEdit>("ServerUrlBox")->text(), fixture.Server->BaseUrl());
        QVERIFY(!Find<QCheckBox>("IgnoreCertCheckBox")->isChecked());
        QCOMPARE(Find<QLineEdit>("UsernameBox")->text(), QString());
        QCOMPARE(Find<QLineEdit>("PasswordInput")->text(), QString());
        QVERIFY(Find<QPushButton>("ImportButton")->isEnabled());
        QVERIFY(Find<QPushButton>("ConnectImportButton")->isEnabled());
        QVERIFY(!Find<QProgressBar>("SettingsProgress")->isVisible());

        // Showing Settings after the next sign-in finds the sync not made yet.
        QCOMPARE(AppSettings::FormatLastSync(AppSettings::LastSync()), QStringLiteral("never"));
    }

    // Without a saved login the page starts in the connect view, which has an import button of its
    // own. The file is valid with an empty list, so confirming it removes the existing dashboard.
    void ImportingFromTheConnectViewReportsThere()
    {
        fixture.SetUp(PageFixture::Login::None);
        dialogs = std::make_shared<FileDialogScript>();
        dashboards.CreateDashboard(QString(), QStringLiteral("Old"), {});
        const QString path = fixture.Folders->filePath("empty.json");
        WriteFile(path, R"({"version":1,"dashboards":[]})");
        StartPage();
        Find<QLineEdit>("ServerUrlBox")->setText("http://typed.test");
        Import(path, "ConnectImportButton");
        Confirm("PrimaryButton", 0);
        QTRY_COMPARE(Text("ConnectStatusText"), QStringLiteral("Backup imported. Please sign in to finish."));
        QVERIFY(dashboards.LoadDashboards().isEmpty());
        QVERIFY(fixture.Page->Dashboards().isEmpty());
        // A file without a server keeps the URL the box showed.
        QCOMPARE(Find<QLineEdit>("ServerUrlBox")->text(), QStringLiteral("http://typed.test"));
        // The typed address stays in the box only; the import does not save it.
        QCOMPARE(AppSettings::BaseUrl(), std::nullopt);
        QCOMPARE(Text("SettingsStatusText"), QString());
    }

    void DecliningTheImportChangesNothing()
    {
        StartInSettings();
        const QString path = folder + "/brindlecast-backup.json";
        Export(path);
        // Makes the store differ from the file: three dashboards against two. An import that went
        // ahead would be noticed, and the 2 expected in the confirmation can only be the file's
        // count.
        dashboards.CreateDashboard(QString(), QStringLiteral("Kept"), {});
        const Saved before = Saved::Now();
        const QString status = Text("SettingsStatusText");
        Import(path);
        Confirm("SecondaryButton", 2);
        // Nothing signals that no work is coming, so a wrongly started import gets a moment to do
        // its damage before the comparison.
        QTest::qWait(50);
        QVERIFY(Saved::Now() == before);
        QCOMPARE(Text("SettingsStatusText"), status);
        QCOMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Settings);
        QVERIFY(fixture.Page->Session());
    }

    // Return or Enter pressed as the confirmation opens lands on its default button, Cancel.
    void AKeyPressedAsTheConfirmationOpensCancels_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Escape") << Qt::Key_Escape;
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("Enter") << Qt::Key_Enter;
    }
    void AKeyPressedAsTheConfirmationOpensCancels()
    {
        QFETCH(Qt::Key, key);
        StartInSettings();
        const QString path = folder + "/brindlecast-backup.json";
        Export(path);
        dashboards.CreateDashboard(QString(), QStringLiteral("Kept"), {});
        const Saved before = Saved::Now();
        Import(path);
        QWidget* dialog = PageFixture::WaitForDialog("ImportConfirmDialog");
        QVERIFY(dialog);
        // The key goes to whatever has the focus as the dialog opens, not to a button looked up by
        // name, because the initial focus is what is being tested.
        QTest::keyClick(dialog->focusWidget(), key);
        QTRY_VERIFY(!dialog->isVisible());
        QTest::qWait(50);
        QVERIFY(Saved::Now() == before);
        QCOMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Settings);
        QVERIFY(fixture.Page->Session());
    }

    // The lock is put on the data folder only once the confirmation is open, so export, reading
    // the file and opening the dialog all work and the failure falls into the import itself.
    void AFailedImportIsReportedWhereItStarted()
    {
        StartInSettings();
        const QString path = folder + "/brindlecast-backup.json";
        Export(path);
        const QList<Dashboard> before = dashboards.LoadDashboards();
        Import(path);
        QWidget* dialog = PageFixture::WaitForDialog("ImportConfirmDialog");
        QVERIFY(dialog);
        {
            // The database cannot be opened for writing while its folder is locked.
            const UnwritableFolder locked(AppPaths::DataFolder());
            if (locked.IsWritable())
                QSKIP("this file system lets the test process write into any folder");
            QTest::mouseClick(dialog->findChild<QPushButton*>("PrimaryButton"), Qt::LeftButton);
            // The wait belongs inside the block: with the lock gone too early, the import could
            // still succeed.
            QTRY_VERIFY(Text("SettingsStatusText").startsWith("Import failed: "));
        }
        QCOMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Settings);
        QVERIFY(Find<QPushButton>("ImportButton")->isEnabled());
        QVERIFY(Find<QPushButton>("ConnectImportButton")->isEnabled());
        QVERIFY(!Find<QProgressBar>("SettingsProgress")->isVisible());
        // The login goes first; what came after the failure did not happen.
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        // Compared with ids and positions, so the old dashboards must be untouched and not merely
        // recreated.
        QCOMPARE(dashboards.LoadDashboards(), before);
        QCOMPARE(AppSettings::BaseUrl(), fixture.Server->BaseUrl());
        QVERIFY(fixture.Page->Session());
    }

    void AnUnusableFileIsRefusedBeforeAnyDialog_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << "the file is empty.";
        QTest::newRow("white space") << QByteArray(" \n\t ") << "the file is empty.";
        QTest::newRow("not JSON") << QByteArray("{\"version\":1,") << "the file is not valid JSON.";
        // Valid JSON, but a backup must be an object, so it gets the same message as broken text.
        QTest::newRow("an array") << QByteArray("[1,2]") << "the file is not valid JSON.";
        // Each of the remaining rows has a single defect, which ties its message to that one
        // check.
        QTest::newRow("no version") << QByteArray(R"({"dashboards":[]})") << "missing or invalid version.";
        QTest::newRow("newer") << QByteArray(R"({"version":2,"dashboards":[]})")
                               << "it was made by a newer app version (2).";
        QTest::newRow("dashboards an object") << QByteArray(R"({"version":1,"dashboards":{}})")
                                              << "no dashboards section.";
    }
    void AnUnusableFileIsRefusedBeforeAnyDialog()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        const QString path = folder + "/bad.json";
        WriteFile(path, content);
        StartInSettings();
        const Saved before = Saved::Now();
        Import(path);
        // Read without waiting: the refusal has to be on screen by the time the click returns.
        QCOMPARE(Text("SettingsStatusText"), QStringLiteral("Invalid backup: ") + error);
        QTest::qWait(50);
        QCOMPARE(PageFixture::ShownDialog(), nullptr);
        QVERIFY(Saved::Now() == before);
        QCOMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Settings);
    }

    // The path lies in an existing folder but names no file, so opening it fails before there is
    // any content to judge.
    void AFileThatCannotBeReadIsReported()
    {
        StartInSettings();
        Import(folder + "/missing.json");
        QVERIFY2(Text("SettingsStatusText").startsWith("Could not read file: "), qPrintable(Text("SettingsStatusText")));
        QCOMPARE(PageFixture::ShownDialog(), nullptr);
    }

    void AFileWithAByteOrderMarkIsRead()
    {
        const QString path = folder + "/marked.json";
        // The first three bytes are the UTF-8 byte order mark, and C3 A9 is the letter é. A hex
        // escape takes in every hex digit after it, so text added behind one must not begin with
        // 0-9 or a-f.
        WriteFile(path, "\xEF\xBB\xBF{\"version\":1,\"dashboards\":[{\"name\":\"Caf\xC3\xA9\"}]}");
        StartInSettings();
        Import(path);
        Confirm("PrimaryButton", 1);
        // The view changes at the end of the import, so the store is read only after that.
        QTRY_COMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Connect);
        QCOMPARE(dashboards.LoadDashboards().first().Name, QStringLiteral("Café"));
    }
};

// Supplies a main function with the application object that widgets need. The include after it
// brings in the generated code for the test class, which is declared in this source file and not
// in a header.
QTEST_MAIN(TestBackupCommands)
#include "TestBackupCommands.moc"
