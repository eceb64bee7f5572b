/*
 * Checks when HaSession serves its cached access token and when it fetches a new one. The session
 * gets the saved refresh token through a callback, trades it at the fake server and keeps the
 * access token with its expiry. The tests move a replaceable clock instead of waiting, and count
 * the token requests to see whether a refresh took place. Server, clock and saved token are
 * rebuilt before each test, and a test may change the saved token while its session lives.
 */
#include "CoroRunner.h"
#include "FakeHomeAssistant.h"
#include "HaSession.h"
#include "TestClock.h"

#include <QTest>

class TestHaSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeHomeAssistant> server;
    std::unique_ptr<TestClock> clock;
    std::optional<QString> savedRefreshToken;

    std::unique_ptr<HaSession> NewSession()
    {
        // The lambda reads the member at each call, so a later change to savedRefreshToken reaches
        // an existing session. It captures this, so a session must not outlive the test object.
        return std::make_unique<HaSession>(server->BaseUrl(), false, [this] { return savedRefreshToken; });
    }
    // Counts attempts, whether they succeeded or failed.
    int Refreshes() const { return int(server->RequestsTo("POST", "/auth/token").size()); }

private slots:
    void init()
    {
        server = std::make_unique<FakeHomeAssistant>();
        // A plain assignment would build the new clock before destroying the old one, whose
        // restore would then undo the replacement.
        clock.reset();  // the old clock restores the system clock when it goes
        clock = std::make_unique<TestClock>();
        savedRefreshToken = server->IssueRefreshToken();
    }

    void ANewSessionAlwaysRefreshesFirst()
    {
        auto session = NewSession();
        // Having a saved login does not give a new session an access token; the first request has
        // to fetch it.
        QVERIFY(!session->AccessToken);
        const QString token = RunTask(session->GetAccessTokenAsync());
        QVERIFY(token.startsWith("eyJ"));
        QCOMPARE(Refreshes(), 1);
        QCOMPARE(server->Requests().last().FormBody().value("refresh_token"), *savedRefreshToken);
    }

    void CachedTokenServesUntilThirtySecondsBeforeExpiry_data()
    {
        QTest::addColumn<int>("lifetime");
        QTest::addColumn<int>("later");
        QTest::addColumn<bool>("refreshes");
        // The limit is lifetime minus 30 seconds: 1800 - 30 = 1770, so second 1769 is still served
        // from the cache and second 1770 refreshes.
        QTest::newRow("1769 s later") << 1800 << 1769 << false;
        QTest::newRow("1770 s later") << 1800 << 1770 << true;
        // 30 - 30 = 0, so this token is due for renewal the moment it arrives, while 31 leaves one
        // second.
        QTest::newRow("30 s lifetime, at once") << 30 << 0 << true;
        QTest::newRow("31 s lifetime, at once") << 31 << 0 << false;
        // A lifetime of zero or less is replaced by 1800, which gives the same limit of 1770.
        QTest::newRow("no lifetime means 1800") << 0 << 1769 << false;
        QTest::newRow("no lifetime, 1770 s later") << 0 << 1770 << true;
        QTest::newRow("negative lifetime means 1800") << -10 << 1000 << false;
    }
    void CachedTokenServesUntilThirtySecondsBeforeExpiry()
    {
        QFETCH(int, lifetime);
        QFETCH(int, later);
        QFETCH(bool, refreshes);
        server->AccessTokenLifetime = lifetime;
        auto session = NewSession();
        const QString first = RunTask(session->GetAccessTokenAsync());
        clock->Advance(later);
        const QString second = RunTask(session->GetAccessTokenAsync());
        QCOMPARE(Refreshes(), refreshes ? 2 : 1);
        // Comparing the tokens as well shows that the refreshed token is really handed out, not
        // just requested.
        QCOMPARE(second == first, !refreshes);
    }

    void MissingExpiresInGivesTheDefaultLifetime()
    {
        server->Script("POST", "/auth/token", {ScriptedReply::Json(200, R"({"access_token":"a"})")});
        auto session = NewSession();
        RunTask(session->GetAccessTokenAsync());
        // The exact comparison works because the test does not advance the clock after the
        // refresh.
        QCOMPARE(session->ExpiresAt, clock->Now().addSecs(1800));
    }

    void EmptyVaultFailsWithoutARequest_data()
    {
        QTest::addColumn<std::optional<QString>>("saved");
        // No value and an empty text both mean that no login is saved, and neither may cause a
        // request.
        QTest::newRow("null") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
    }
    void EmptyVaultFailsWithoutARequest()
    {
        QFETCH(std::optional<QString>, saved);
        savedRefreshToken = saved;
        QCOMPARE(FailureOf(NewSession()->GetAccessTokenAsync()), QStringLiteral("Not authenticated."));
        QVERIFY(server->Requests().isEmpty());
    }

    void AFailedRefreshKeepsTheOldTokenAndTriesAgain()
    {
        auto session = NewSession();
        const QString first = RunTask(session->GetAccessTokenAsync());
        const QDateTime expiry = session->ExpiresAt;
        // 1790 lies past the refresh limit of 1770 but before the expiry at 1800, so a refresh is
        // due although the old token has not run out.
        clock->Advance(1790);
        server->Script("POST", "/auth/token", {ScriptedReply::Json(400, R"({"error":"invalid_grant"})")});
        QCOMPARE(FailureOf(session->GetAccessTokenAsync()),
                 QStringLiteral("Token refresh failed (HTTP 400). The stored login may have been revoked."));
        // Token and expiry must survive the failure together, since a new expiry on the old token
        // would make it look fresh and suppress the next attempt.
        QCOMPARE(session->AccessToken, first);
        QCOMPARE(session->ExpiresAt, expiry);
        // Gives the path back to the fake's own replies, so that the retry can succeed.
        server->Unscript("POST", "/auth/token");
        QVERIFY(RunTask(session->GetAccessTokenAsync()) != first);
        // The first fetch, the refused refresh and the successful retry.
        QCOMPARE(Refreshes(), 3);
    }

    void SetTokensIsServedFromTheCache()
    {
        auto session = NewSession();
        TokenResult tokens;
        tokens.AccessToken = QStringLiteral("from-sign-in");
        // Zero gets the default lifetime here too, so tokens from a sign-in follow the same rule
        // as refreshed ones.
        tokens.ExpiresIn = 0;
        session->SetTokens(tokens);
        QCOMPARE(session->ExpiresAt, clock->Now().addSecs(1800));
        clock->Advance(1769);
        QCOMPARE(RunTask(session->GetAccessTokenAsync()), QStringLiteral("from-sign-in"));
        QCOMPARE(RunTask(session->GetAccessTokenAsync()), QStringLiteral("from-sign-in"));
        QCOMPARE(session->AccessToken, QStringLiteral("from-sign-in"));
        QVERIFY(server->Requests().isEmpty());
    }

    void ForgottenLoginStillServesTheCachedToken()
    {
        auto session = NewSession();
        const QString first = RunTask(session->GetAccessTokenAsync());
        savedRefreshToken.reset();
        // The callback now returns nothing, yet the call succeeds: the saved login matters just
        // when a refresh is due, as it is after 1771 seconds.
        QCOMPARE(RunTask(session->GetAccessTokenAsync()), first);
        clock->Advance(1771);
        QCOMPARE(FailureOf(session->GetAccessTokenAsync()), QStringLiteral("Not authenticated."));
    }
};

QTEST_GUILESS_MAIN(TestHaSession)
#include "TestHaSession.moc"
