/*
 * Runs HaAuthClient against a fake Home Assistant server and checks both what it sends and what it
 * makes of the answers. A login takes three requests: a start that yields a flow id, a submit of
 * the credentials to that id, and a form post that trades the resulting code for tokens. A refresh
 * posts a form to the same token path. Tests that need a special answer script it by method and
 * path before the call, while the others rely on the fake's own replies. The outcome is judged by
 * the returned tokens or the failure text, often together with the recorded requests.
 */
#include "CoroRunner.h"
#include "FakeHomeAssistant.h"
#include "HaAuthClient.h"
#include "HaHttp.h"

#include <QTest>
#include <QUrl>

class TestHaAuthClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeHomeAssistant> server;

    // The client is returned by value, so in the calls below it is a temporary that lives until
    // the end of the full expression. RunTask or FailureOf must therefore wrap the call directly:
    // a task stored in a variable would outlive its client.
    HaAuthClient Client() const { return HaAuthClient(server->BaseUrl(), false); }

    // Scripts the submit of the next login flow, whose id the fake server makes up.
    void ScriptSubmit(const QList<ScriptedReply>& replies)
    {
        // Fixing the id to f1 here is what makes the submit path on the next line predictable.
        // Both scripts must be in place before the login starts.
        server->Script("POST", "/auth/login_flow", {ScriptedReply::Json(200, R"({"type":"form","flow_id":"f1"})")});
        server->Script("POST", "/auth/login_flow/f1", replies);
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so scripts and
    // recorded requests start fresh and the exact request counts below hold.
    void init() { server = std::make_unique<FakeHomeAssistant>(); }

    void ClientId_isAnHttpsUrlOfSchemeAndHostOnly()
    {
        const QUrl id(HaAuthClient::ClientId);
        QCOMPARE(id.scheme(), QStringLiteral("https"));
        QVERIFY(!id.host().isEmpty());
        // With scheme and authority removed nothing may remain, so a path, a query or even a
        // single trailing slash in the id fails here.
        QCOMPARE(id.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority), QString());
    }

    void LoginAsync_runsTheFlowOverOneClient()
    {
        // Nothing is scripted, so the fake's own login has to accept the user name and password it
        // holds.
        const TokenResult tokens = RunTask(Client().LoginAsync(server->UserName, server->Password));
        // The presence check comes first because AccessToken is optional and is dereferenced right
        // after it.
        QVERIFY(tokens.AccessToken && tokens.AccessToken->startsWith("eyJ"));
        QVERIFY(server->IssuedRefreshTokens().contains(*tokens.RefreshToken));
        QCOMPARE(tokens.ExpiresIn, 1800);
        QCOMPARE(tokens.TokenType, QStringLiteral("Bearer"));

        const auto requests = server->Requests();
        // Start, submit and exchange, in that order; the indexes 0 to 2 below depend on this
        // count.
        QCOMPARE(requests.size(), 3);
        const QJsonObject start = requests[0].JsonBody();
        QCOMPARE(start.value("client_id").toString(), HaAuthClient::ClientId);
        QCOMPARE(start.value("redirect_uri").toString(), HaAuthClient::ClientId);
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces. The second handler entry has to be a JSON null, not an empty string.
        QCOMPARE(start.value("handler").toArray(), (QJsonArray{"homeassistant", QJsonValue::Null}));
        const QJsonObject submit = requests[1].JsonBody();
        QCOMPARE(submit.value("username").toString(), server->UserName);
        QCOMPARE(submit.value("client_id").toString(), HaAuthClient::ClientId);
        const auto form = requests[2].FormBody();
        QCOMPARE(form.value("grant_type"), QStringLiteral("authorization_code"));
        QCOMPARE(form.value("client_id"), HaAuthClient::ClientId);
        QVERIFY(requests[2].Header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        // No access token exists until the exchange has answered, so none of the three requests
        // may carry this header.
        for (const auto& request : requests)
            QVERIFY(request.Header("Authorization").isEmpty());
    }

    void LoginAsync_wrongPasswordIsInvalidAuth()
    {
        QCOMPARE(FailureOf(Client().LoginAsync(server->UserName, QStringLiteral("wrong"))),
                 QStringLiteral("Invalid username or password."));
        // A refused submit has to end the login: without an authorization code there is nothing to
        // exchange.
        QCOMPARE(server->RequestsTo("POST", "/auth/token").size(), 0);
    }

    void LoginAsync_nullCredentialsAreSentAsEmptyText()
    {
        // The failure text is dropped on purpose, since this test looks just at what was sent.
        FailureOf(Client().LoginAsync(std::nullopt, std::nullopt));
        // Index 1 is the submit, which follows the start at index 0.
        const QJsonObject submit = server->Requests().at(1).JsonBody();
        // An empty JSON string differs from both null and a missing member, so this fails if the
        // client omits the field or sends null for it.
        QCOMPARE(submit.value("username"), QJsonValue(QString()));
        QCOMPARE(submit.value("password"), QJsonValue(QString()));
    }

    void StartFailures_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("message");
        // The literals after the reply are stored as QString, which must match the declared column
        // type, or the row is rejected at run time.
        QTest::newRow("wrong base url") << ScriptedReply::Text(404, "404: Not Found")
                                        << "Could not start login flow (HTTP 404). Check the server URL.";
        QTest::newRow("no flow id") << ScriptedReply::Json(200, R"({"type":"form"})")
                                    << "Home Assistant did not return a login flow id.";
        QTest::newRow("empty flow id") << ScriptedReply::Json(200, R"({"flow_id":""})")
                                       << "Home Assistant did not return a login flow id.";
        // A number is not turned into text: 12 counts as no id at all, just like a missing or
        // empty one.
        QTest::newRow("numeric flow id") << ScriptedReply::Json(200, R"({"flow_id":12})")
                                         << "Home Assistant did not return a login flow id.";
    }
    void StartFailures()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, message);
        server->Script("POST", "/auth/login_flow", {reply});
        QCOMPARE(FailureOf(Client().LoginAsync("u", "p")), message);
        // One request means that the login stopped at the start and did not submit credentials to
        // a flow without an id.
        QCOMPARE(server->Requests().size(), 1);
    }

    // Success replies of the start, the exchange and the refresh that are not a JSON object, each
    // with a different complaint of the JSON parser, which the user never sees.
    void UnreadableReplies_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // The array is well-formed JSON, so parsing alone does not reject it; the client also has
        // to insist on an object. The five bodies times three steps give 15 rows.
        const QList<std::pair<const char*, QByteArray>> bodies{
            {"html", "<html>"},
            {"unterminated string", "{\"flow_id\":\"f"},
            {"too deeply nested", QByteArray(1000, '[') + QByteArray(1000, ']')},
            {"array", "[]"},
            {"empty", ""},
        };
        const QString login = QStringLiteral("Unexpected response from Home Assistant during login.");
        const QString refresh = QStringLiteral("Unexpected response from Home Assistant while refreshing the access token.");
        for (const auto& [name, body] : bodies) {
            // The step goes into the row name because Qt Test tells rows apart by name, and each
            // body is used three times.
            QTest::addRow("start, %s", name) << "start" << body << login;
            QTest::addRow("exchange, %s", name) << "exchange" << body << login;
            QTest::addRow("refresh, %s", name) << "refresh" << body << refresh;
        }
    }
    void UnreadableReplies()
    {
        QFETCH(QString, step);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        if (step == "start") {
            server->Script("POST", "/auth/login_flow", {ScriptedReply::Json(200, body)});
        } else {
            // Exchange and refresh both read their reply from the token path, so they share these
            // scripts and differ in the call made below. The submit has to succeed first, or a
            // login would not get as far as the exchange.
            ScriptSubmit({ScriptedReply::Json(200, R"({"type":"create_entry","result":"c"})")});
            server->Script("POST", "/auth/token", {ScriptedReply::Json(200, body)});
        }
        const QString failure = step == "refresh" ? FailureOf(Client().RefreshAccessTokenAsync("r"))
                                                  : FailureOf(Client().LoginAsync("u", "p"));
        QCOMPARE(failure, message);
    }

    void SubmitReplies_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("message");
        const QString extraStep = "This account requires an additional login step (e.g. two-factor authentication), "
                                  "which is not supported yet.";
        // The member's name and value do not matter: one entry in errors is enough to report wrong
        // credentials.
        QTest::newRow("errors, any member") << ScriptedReply::Json(200, R"({"type":"form","errors":{"x":1}})")
                                            << "Invalid username or password.";
        // This row and the next two show that a form counts as a further login step when errors is
        // missing, empty or null. Testing merely for the presence of the member would misreport
        // the last two as a wrong password.
        QTest::newRow("form without errors") << ScriptedReply::Json(200, R"({"type":"form"})") << extraStep;
        QTest::newRow("empty errors") << ScriptedReply::Json(200, R"({"type":"form","errors":{}})") << extraStep;
        QTest::newRow("null errors") << ScriptedReply::Json(200, R"({"type":"form","errors":null})") << extraStep;
        // The number in the message is the status of the reply itself, so the same abort body
        // gives 400 here and 200 in the next row.
        QTest::newRow("abort 400") << ScriptedReply::Json(400, R"({"type":"abort"})") << "Login failed (HTTP 400).";
        QTest::newRow("abort 200") << ScriptedReply::Json(200, R"({"type":"abort"})") << "Login failed (HTTP 200).";
        QTest::newRow("no type") << ScriptedReply::Json(404, R"({"message":"Invalid flow specified"})")
                                 << "Login failed (HTTP 404).";
        // The type is compared case-sensitively. Form is not form, so even the filled errors
        // member does not make this a password failure.
        QTest::newRow("type in other case") << ScriptedReply::Json(200, R"({"type":"Form","errors":{"a":1}})")
                                            << "Login failed (HTTP 200).";
        // A body that cannot be read takes precedence over the status: the message does not
        // mention 500.
        QTest::newRow("not json") << ScriptedReply::Text(500, "boom")
                                  << "Unexpected response from Home Assistant during login.";
        QTest::newRow("array") << ScriptedReply::Json(200, "[]") << "Unexpected response from Home Assistant during login.";
        QTest::newRow("entry without result") << ScriptedReply::Json(200, R"({"type":"create_entry"})")
                                              << "Login succeeded but no authorization code was returned.";
        QTest::newRow("entry with empty result") << ScriptedReply::Json(200, R"({"type":"create_entry","result":""})")
                                                 << "Login succeeded but no authorization code was returned.";
    }
    void SubmitReplies()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, message);
        ScriptSubmit({reply});
        QCOMPARE(FailureOf(Client().LoginAsync("u", "p")), message);
        // None of these replies yields a usable code, so the token path must stay untouched.
        QCOMPARE(server->RequestsTo("POST", "/auth/token").size(), 0);
    }

    void SubmitEntryIsAcceptedWhateverItsStatus()
    {
        // The type in the body decides, not the status: 201 with create_entry goes on to the
        // exchange just as 200 does.
        ScriptSubmit({ScriptedReply::Json(201, R"({"type":"create_entry","result":"code1"})")});
        server->Script("POST", "/auth/token",
                       {ScriptedReply::Json(200, R"({"access_token":"a","refresh_token":"r","expires_in":1800.9})")});
        const TokenResult tokens = RunTask(Client().LoginAsync("u", "p"));
        // The 1800.9 from the reply loses its fraction and is not rounded up to 1801.
        QCOMPARE(tokens.ExpiresIn, 1800);
        // The result of the submit has to arrive unchanged as the code field of the exchange.
        QCOMPARE(server->Requests().last().FormBody().value("code"), QStringLiteral("code1"));
    }

    void ExchangeReplies_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad code") << ScriptedReply::Json(400, R"({"error":"invalid_request","error_description":"Invalid code"})")
                                  << "Token exchange failed (HTTP 400).";
        QTest::newRow("empty refresh token") << ScriptedReply::Json(200, R"({"access_token":"a","refresh_token":""})")
                                             << "Home Assistant did not return a refresh token.";
        QTest::newRow("no refresh token") << ScriptedReply::Json(200, R"({"access_token":"a"})")
                                          << "Home Assistant did not return a refresh token.";
        // The body holds neither token, and the complaint is about the access token, so that one
        // is checked before the refresh token.
        QTest::newRow("error with status 200") << ScriptedReply::Json(200, R"({"error":"invalid_request"})")
                                               << "Home Assistant did not return an access token.";
        QTest::newRow("empty access token") << ScriptedReply::Json(200, R"({"access_token":"","refresh_token":"r"})")
                                            << "Home Assistant did not return an access token.";
        QTest::newRow("numeric access token") << ScriptedReply::Json(200, R"({"access_token":7,"refresh_token":"r"})")
                                              << "Home Assistant did not return an access token.";
    }
    void ExchangeReplies()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, message);
        // The first two steps succeed in each row, so the failure can come just from the token
        // reply.
        ScriptSubmit({ScriptedReply::Json(200, R"({"type":"create_entry","result":"c"})")});
        server->Script("POST", "/auth/token", {reply});
        QCOMPARE(FailureOf(Client().LoginAsync("u", "p")), message);
    }

    void ExpiresIn_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<int>("seconds");
        QTest::newRow("fraction cut") << QByteArray(R"("expires_in":1800.9,)") << 1800;
        // Truncation goes toward zero: -5.7 becomes -5, where rounding down would give -6.
        QTest::newRow("negative fraction toward zero") << QByteArray(R"("expires_in":-5.7,)") << -5;
        QTest::newRow("missing") << QByteArray() << 0;
        // A quoted number is not converted. Text and a missing member both give 0, which HaSession
        // treats as an unknown lifetime.
        QTest::newRow("text") << QByteArray(R"("expires_in":"1800",)") << 0;
        // 1e12 exceeds the largest 32-bit int, 2147483647. The expected result is 0, neither a
        // wrapped nor a clamped value.
        QTest::newRow("beyond 32 bits") << QByteArray(R"("expires_in":1e12,)") << 0;
    }
    void ExpiresIn()
    {
        QFETCH(QByteArray, member);
        QFETCH(int, seconds);
        // Each member brings its own trailing comma, so the joined text stays valid JSON even in
        // the row where the member is empty.
        server->Script("POST", "/auth/token",
                       {ScriptedReply::Json(200, "{" + member + R"("access_token":"a","token_type":"Bearer"})")});
        QCOMPARE(RunTask(Client().RefreshAccessTokenAsync("r")).ExpiresIn, seconds);
    }

    void RefreshAccessTokenAsync_keepsTheRefreshTokenThatWasSent()
    {
        const QString refresh = server->IssueRefreshToken();
        // The reply offers a different refresh token on purpose. The result must still hold the
        // one that was sent, so that a caller storing it keeps its login.
        server->Script("POST", "/auth/token",
                       {ScriptedReply::Json(200, R"({"access_token":"a2","refresh_token":"other","expires_in":60})")});
        const TokenResult tokens = RunTask(Client().RefreshAccessTokenAsync(refresh));
        QCOMPARE(tokens.RefreshToken, refresh);
        QCOMPARE(tokens.AccessToken, QStringLiteral("a2"));
        const auto form = server->Requests().last().FormBody();
        QCOMPARE(form.value("grant_type"), QStringLiteral("refresh_token"));
        QCOMPARE(form.value("refresh_token"), refresh);
        QCOMPARE(form.value("client_id"), HaAuthClient::ClientId);
    }

    // A refresh with status 200 still fails unless it brings a non-empty access token; an error
    // object, an empty text and a null are treated alike.
    void RefreshWithoutAnAccessTokenFails_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("error with status 200") << QByteArray(R"({"error":"invalid_request"})");
        QTest::newRow("empty access token") << QByteArray(R"({"access_token":"","expires_in":1800})");
        QTest::newRow("null access token") << QByteArray(R"({"access_token":null})");
    }
    void RefreshWithoutAnAccessTokenFails()
    {
        QFETCH(QByteArray, body);
        server->Script("POST", "/auth/token", {ScriptedReply::Json(200, body)});
        QCOMPARE(FailureOf(Client().RefreshAccessTokenAsync("r")),
                 QStringLiteral("Home Assistant did not return an access token."));
    }

    void RefreshAccessTokenAsync_revokedLogin()
    {
        // No script is set: the fake refuses a refresh token it did not issue, and the 400 ends up
        // in the message.
        QCOMPARE(FailureOf(Client().RefreshAccessTokenAsync("revoked")),
                 QStringLiteral("Token refresh failed (HTTP 400). The stored login may have been revoked."));
    }

    void FormFieldsAreEncoded()
    {
        // Each special character would damage an unencoded form: + reads as a space, & ends the
        // field, = separates name from value and % starts an escape. The é checks that non-ASCII
        // text survives the round trip.
        const QString awkward = QStringLiteral("a+b&c=d %é");
        server->Script("POST", "/auth/token", {ScriptedReply::Json(200, R"({"access_token":"a"})")});
        RunTask(Client().RefreshAccessTokenAsync(awkward));
        QCOMPARE(server->Requests().last().FormBody().value("refresh_token"), awkward);
    }
};

// Supplies a main with a QCoreApplication, which gives the network code an event loop without
// needing a display. The moc include must follow the class, because Q_OBJECT is used in a source
// file.
QTEST_GUILESS_MAIN(TestHaAuthClient)
#include "TestHaAuthClient.moc"
