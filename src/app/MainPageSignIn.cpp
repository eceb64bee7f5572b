// Sign-in and the full entity sync of the main page.
#include "MainPage.h"

#include "AppSettings.h"
#include "CredentialStore.h"
#include "HaApiClient.h"
#include "HaAuthClient.h"
#include "HaHttp.h"
#include "Launcher.h"
#include "UserError.h"
#include "UtcClock.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

// Starts the sign-in as a coroutine and returns at once. A failure that escapes it reaches the
// callback later, perhaps after the page is gone, hence the QPointer instead of a bare this.
void MainPage::ConnectButton_Click()
{
    Launcher::Start(ConnectAsync(), [page = QPointer<MainPage>(this)](const QString& message) {
        if (page)
            page->ShowConnectError(message);
    });
}

QCoro::Task<void> MainPage::ConnectAsync()
{
    const QString url = HaHttp::NormalizeBaseUrl(ServerUrlBox->text());
    const bool ignore = IgnoreCertCheckBox->checkState() == Qt::Checked;
    // This return comes before the busy state is set, so there is nothing to undo.
    if (url.isEmpty()) {
        ShowConnectError(QStringLiteral("Please enter the server URL."));
        co_return;
    }

    // Taken before the first co_await. Each co_await below is followed by a check of this watch,
    // so a run that has been overtaken stops before it touches widgets, settings or the session.
    const SessionWatch watch = WatchSession();
    SetConnectBusy(true);
    try {
        auto session = std::make_shared<HaSession>(url, ignore, &CredentialStore::ReadRefreshToken);
        QString token;
        if (HasSavedLogin()) {
            ConnectStatusText->setText(QStringLiteral("Refreshing access token..."));
            token = co_await session->GetAccessTokenAsync();
            watch.ThrowUnlessCurrent();
        } else {
            const QString user = UsernameBox->text();
            const QString password = PasswordInput->text();
            if (user.isEmpty() || password.isEmpty()) {
                ShowConnectError(QStringLiteral("Please enter your username and password."));
                // This early return skips the reset at the end of the method, so the busy state
                // has to be cleared here.
                SetConnectBusy(false);
                co_return;
            }
            ConnectStatusText->setText(QStringLiteral("Signing in..."));
            const TokenResult tokens = co_await HaAuthClient(url, ignore).LoginAsync(user, password);
            watch.ThrowUnlessCurrent();
            CredentialStore::SaveRefreshToken(tokens.RefreshToken.value_or(QString()));
            session->SetTokens(tokens);
            token = tokens.AccessToken.value_or(QString());
            // Reached only after a successful login: a failed one throws past this line and leaves
            // the password in the box for another try.
            PasswordInput->clear();
        }
        // The address is saved only once a token was obtained, so a failed sign-in keeps the
        // earlier settings. A sync that fails afterwards does not take them back.
        AppSettings::SetBaseUrl(url);
        AppSettings::SetIgnoreCertificateErrors(ignore);
        _session = session;

        co_await SyncEntitiesAsync(url, ignore, token);
        watch.ThrowUnlessCurrent();
        _dashboards = _dashboardStore.LoadDashboards();
        ApplyDefaultTitles();
        EnsureDefaultDashboard();
        EnterDashboardMode();
    } catch (const std::exception& failure) {
        // An overtaken run ends silently, so its error does not cover the status of the sign-in
        // that replaced it.
        if (watch.IsCurrent())
            ShowConnectError(MessageOf(failure));
    }
    // Asked of the local watch, because the page's own members may not be touched once the page is
    // gone.
    if (watch.Page)
        SetConnectBusy(false);
}

// The parameters are taken by value because the coroutine frame must own them across its
// suspensions. Failures are thrown on to the caller.
QCoro::Task<void> MainPage::SyncEntitiesAsync(QString url, bool ignoreCertificateErrors, QString accessToken)
{
    const SessionWatch watch = WatchSession();
    ConnectStatusText->setText(QStringLiteral("Fetching entities..."));
    const QList<EntityRecord> records = co_await HaApiClient(url, ignoreCertificateErrors).GetStatesAsync(accessToken);
    watch.ThrowUnlessCurrent();
    const qsizetype count = records.size();
    ConnectStatusText->setText(QStringLiteral("Saving %1 entities...").arg(count));

    // The one piece of work off the UI thread: the store opens its own connection for it.
    const EntityStore store = _entityStore;
    // The future is made outside the co_await: GCC 12 destroys a lambda's captures twice when the
    // lambda is a temporary inside the awaited expression.
    QFuture<std::exception_ptr> saving = QtConcurrent::run([store, records]() -> std::exception_ptr {
        try {
            store.UpsertEntities(records);
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    });
    // Copies of a QFuture share one state, so the member follows the same save that is awaited
    // here.
    m_entitySave = saving;
    const std::exception_ptr saveFailure = co_await saving;
    watch.ThrowUnlessCurrent();
    if (saveFailure)
        std::rethrow_exception(saveFailure);

    // Set only after the save succeeded, so a failed sync leaves the previous time standing.
    AppSettings::SetLastSync(UtcClock::NowText());
    const qint32 stored = store.CountAll();
    ConnectStatusText->setText(QStringLiteral("Synced %1 entities (%2 in database).").arg(count).arg(stored));
}

void MainPage::SetConnectBusy(bool busy)
{
    ConnectProgress->setVisible(busy);
    // Disabling the button keeps a second click from starting another sign-in while one runs.
    ConnectButton->setEnabled(!busy);
}
