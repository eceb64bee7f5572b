/*
 * Runs HaApiClient over HTTP against a FakeHomeAssistant and checks the requests that arrive, the
 * records that come back and the messages of failures. Before each test, init sets up a new server
 * with a token and two entities, and Client makes a client for its address. Script sets the reply
 * for one method and path, RunTask waits for a coroutine's result, and FailureOf gives the message
 * it fails with. Paths are scripted and compared in percent-encoded form, because ids and names
 * have to arrive as single path segments.
 */
#include "CoroRunner.h"
#include "FakeHomeAssistant.h"
#include "HaApiClient.h"
#include "HaHttp.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QTest>

class TestHaApiClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeHomeAssistant> server;
    // Issued by the server of the running test, so init renews the two together.
    QString token;

    // Needs the server made by init. It can be used inside a RunTask call, as the temporary client
    // lives until the whole expression is done, and by then the task has finished.
    HaApiClient Client() const { return HaApiClient(server->BaseUrl(), false); }

private slots:
    // Qt Test calls this before each test function and each data row, so requests and scripted
    // replies don't carry over. The tests that count requests rely on that.
    void init()
    {
        server = std::make_unique<FakeHomeAssistant>();
        token = server->IssueAccessToken();
        server->SetState(FakeHomeAssistant::MakeState("light.bed_light", "off", {{"friendly_name", "Bed Light"}}));
        server->SetState(FakeHomeAssistant::MakeState("sun.sun", "above_horizon"));
    }

    void NormalizeBaseUrl_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("plain") << "http://ha.local:8123" << "http://ha.local:8123";
        // The blanks have to go before the slashes: the last character typed is a blank, which
        // would otherwise keep the two slashes from being the end of the text.
        QTest::newRow("blanks and two slashes") << "  http://ha.local:8123// " << "http://ha.local:8123";
        QTest::newRow("path prefix kept") << "https://x.example/ha/" << "https://x.example/ha";
        // Blanks alone come back as typed and are not shortened to an empty text.
        QTest::newRow("only blanks unchanged") << "   " << "   ";
        QTest::newRow("empty unchanged") << "" << "";
        QTest::newRow("no scheme added") << "ha.local" << "ha.local";
    }
    void NormalizeBaseUrl()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normalized);
        QCOMPARE(HaHttp::NormalizeBaseUrl(typed), normalized);
    }

    void GetStatesAsync_readsEveryEntityWithTheBearerToken()
    {
        const auto records = RunTask(Client().GetStatesAsync(token));
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].EntityId, QStringLiteral("light.bed_light"));
        QCOMPARE(records[0].FriendlyName, QStringLiteral("Bed Light"));
        const auto requests = server->RequestsTo("GET", "/api/states");
        // One request brings all entities; there is no further request for each of them.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].Header("Authorization"), "Bearer " + token.toUtf8());
        QCOMPARE(requests[0].Body, QByteArray());
    }

    void GetStatesAsync_usesTheNormalizedBaseUrlWithItsPrefix()
    {
        // Only the path with the prefix is scripted, so getting the single switch.a, and not the
        // two entities from init, shows that /ha was kept in the request.
        server->Script("GET", "/ha/api/states", {ScriptedReply::Json(200, R"([{"entity_id":"switch.a"}])")});
        const HaApiClient client("  " + server->BaseUrl() + "/ha// ", false);
        QCOMPARE(client.BaseUrl, server->BaseUrl() + "/ha");
        const auto records = RunTask(client.GetStatesAsync(token));
        QCOMPARE(records.size(), 1);
        QCOMPARE(server->Requests().size(), 1);
    }

    void GetStatesAsync_failures_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("message");
        // The status is judged before the body: this text is no JSON either, yet the message names
        // HTTP 401. With status 200 the body decides.
        QTest::newRow("unauthorized") << ScriptedReply::Text(401, "401: Unauthorized")
                                      << "Failed to fetch entities (HTTP 401).";
        QTest::newRow("server error") << ScriptedReply::Text(500, "500 Internal Server Error")
                                      << "Failed to fetch entities (HTTP 500).";
        QTest::newRow("object, not array") << ScriptedReply::Json(200, "{}")
                                           << "Unexpected response while reading entities.";
        QTest::newRow("not json") << ScriptedReply::Text(200, "<html></html>")
                                  << "Unexpected response while reading entities.";
    }
    void GetStatesAsync_failures()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, message);
        server->Script("GET", "/api/states", {reply});
        QCOMPARE(FailureOf(Client().GetStatesAsync(token)), message);
    }

    void GetStatesAsync_withoutAValidTokenGets401()
    {
        // Nothing is scripted here, so it is the server's own token check that answers, unlike in
        // the 401 row above.
        QCOMPARE(FailureOf(Client().GetStatesAsync("not-a-token")), QStringLiteral("Failed to fetch entities (HTTP 401)."));
    }

    void RefusedConnection_failsWithTheNetworkMessage()
    {
        // Port 0 lets the system pick a free port. Once the probe is closed nobody listens there,
        // so the connection is refused at once and the test has no timeout to wait for.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 closedPort = probe.serverPort();
        probe.close();
        const HaApiClient client(QStringLiteral("http://127.0.0.1:%1").arg(closedPort), false);
        const QString message = FailureOf(client.GetStatesAsync(token));
        // The exact wording comes from the network layer, so just one word of it is looked for.
        // The token must not turn up in a message that users may see.
        QVERIFY2(message.contains("refused", Qt::CaseInsensitive), qPrintable(message));
        QVERIFY(!message.contains(token));
    }

    void GetEntityAsync_readsOneEntity()
    {
        const auto record = RunTask(Client().GetEntityAsync(token, "light.bed_light"));
        QVERIFY(record);
        QCOMPARE(record->State, QStringLiteral("off"));
        QVERIFY(record->SyncedAt && record->SyncedAt->endsWith('Z'));
        QCOMPARE(server->Requests().last().Path, QStringLiteral("/api/states/light.bed_light"));
    }

    void GetEntityAsync_replies_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("message");  // empty: no failure, and no record
        // A 404 means that there is no such entity: the result is empty and nothing is thrown,
        // while the 500 in the next row is a failure.
        QTest::newRow("unknown entity") << ScriptedReply::Json(404, R"({"message":"Entity not found."})") << "";
        QTest::newRow("server error") << ScriptedReply::Text(500, "oops") << "Failed to fetch entity (HTTP 500).";
        QTest::newRow("array") << ScriptedReply::Json(200, "[]") << "Unexpected response while reading entity.";
        QTest::newRow("not json") << ScriptedReply::Text(200, "nope") << "Unexpected response while reading entity.";
        // An object without an id gives no record and no failure; a reply that is no object at all
        // fails.
        QTest::newRow("no entity id") << ScriptedReply::Json(200, R"({"state":"on"})") << "";
    }
    void GetEntityAsync_replies()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, message);
        server->Script("GET", "/api/states/light.x", {reply});
        if (message.isEmpty())
            QCOMPARE(RunTask(Client().GetEntityAsync(token, "light.x")), std::nullopt);
        else
            QCOMPARE(FailureOf(Client().GetEntityAsync(token, "light.x")), message);
    }

    void GetEntityAsync_decodesUtf8WhateverTheDeclaredCharset()
    {
        ScriptedReply reply = ScriptedReply::Json(200, QString(R"({"entity_id":"sensor.t","state":"Küche ☀"})").toUtf8());
        // The body is UTF-8 whatever this header claims. Decoding it as declared would turn the
        // two bytes of ü into two characters.
        reply.ContentType = "application/json; charset=iso-8859-1";
        server->Script("GET", "/api/states/sensor.t", {reply});
        QCOMPARE(RunTask(Client().GetEntityAsync(token, "sensor.t"))->State, QStringLiteral("Küche ☀"));
    }

    void EntityIdIsOnePathSegment_data()
    {
        QTest::addColumn<QString>("entityId");
        QTest::addColumn<QString>("path");
        // An encoded slash can't start a new segment. Sent as it is, this id would climb out of
        // /api/states and reach another path.
        QTest::newRow("slash") << "light.a/../../auth" << "/api/states/light.a%2F..%2F..%2Fauth";
        QTest::newRow("question mark") << "light.a?x=1" << "/api/states/light.a%3Fx%3D1";
        QTest::newRow("hash") << "light.a#frag" << "/api/states/light.a%23frag";
        // The percent sign is encoded too, giving %252F, so that decoding once yields the id as it
        // was given and not one with a slash.
        QTest::newRow("percent") << "light.a%2F" << "/api/states/light.a%252F";
        QTest::newRow("ordinary id") << "sensor.outside_temp_2" << "/api/states/sensor.outside_temp_2";
    }
    void EntityIdIsOnePathSegment()
    {
        QFETCH(QString, entityId);
        QFETCH(QString, path);
        server->Script("GET", path, {ScriptedReply::Json(404, "{}")});
        QCOMPARE(RunTask(Client().GetEntityAsync(token, entityId)), std::nullopt);
        QCOMPARE(server->Requests().size(), 1);
        QCOMPARE(server->Requests()[0].Path, path);
        // A question mark left as it is would have cut the path short and moved the rest into the
        // query.
        QCOMPARE(server->Requests()[0].Query, QString());
    }

    // Percent-encoding leaves dots as they are, and a path segment of one or two dots is resolved
    // away in a URL, so such an id has no form in which it could be sent.
    void DotSegmentsAreRefusedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("entityId");
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
    }
    void DotSegmentsAreRefusedBeforeAnyRequest()
    {
        QFETCH(QString, entityId);
        QVERIFY(!FailureOf(Client().GetEntityAsync(token, entityId)).isEmpty());
        // The domain of a service call is a path segment as well and falls under the same rule.
        QVERIFY(!FailureOf(Client().CallServiceAsync(token, entityId, "turn_on", std::nullopt)).isEmpty());
        QVERIFY(server->Requests().isEmpty());
    }

    void CallServiceAsync_postsCompactJson()
    {
        RunTask(Client().CallServiceAsync(token, "light", "turn_on",
                                          QJsonObject{{"entity_id", "light.bed_light"}, {"brightness", 128}}));
        const auto requests = server->RequestsTo("POST", "/api/services/light/turn_on");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].JsonBody(), (QJsonObject{{"entity_id", "light.bed_light"}, {"brightness", 128}}));
        // None of the names and values sent holds a blank, so one in the body could only come from
        // formatting.
        QVERIFY(!requests[0].Body.contains(' '));
        QVERIFY(requests[0].Header("Content-Type").startsWith("application/json"));
        QCOMPARE(requests[0].Header("Authorization"), "Bearer " + token.toUtf8());
        // The server carries the call out: init had set this light to off.
        QCOMPARE(server->State("light.bed_light").value("state").toString(), QStringLiteral("on"));
    }

    void CallServiceAsync_withoutDataSendsAnEmptyObject()
    {
        RunTask(Client().CallServiceAsync(token, "scene", "turn_on", std::nullopt));
        // Without data the body is still a JSON object and not empty.
        QCOMPARE(server->Requests().last().Body, QByteArray("{}"));
    }

    void CallServiceAsync_failsOnAnErrorStatus()
    {
        server->Script("POST", "/api/services/light/explode", {ScriptedReply::Text(400, "400: Bad Request")});
        QCOMPARE(FailureOf(Client().CallServiceAsync(token, "light", "explode", std::nullopt)),
                 QStringLiteral("Service call failed (HTTP 400)."));
    }

    void CallServiceAsync_domainAndServiceAreSegments()
    {
        // Each part is encoded on its own, a/b to a%2Fb and c?d to c%3Fd, while the slash between
        // domain and service stays a separator.
        server->Script("POST", "/api/services/a%2Fb/c%3Fd", {ScriptedReply::Json(200, "[]")});
        RunTask(Client().CallServiceAsync(token, "a/b", "c?d", std::nullopt));
        QCOMPARE(server->Requests().last().Path, QStringLiteral("/api/services/a%2Fb/c%3Fd"));
    }

    void OperationsSideBySide_eachComplete()
    {
        // The single read answers late, so the two replies cross.
        server->Script("GET", "/api/states/light.bed_light",
                       {ScriptedReply{200, QJsonDocument(server->State("light.bed_light")).toJson(), "application/json", 150}});
        // A named client, since both tasks use it across several statements; a temporary would be
        // gone before they finish.
        const HaApiClient client = Client();
        // The coroutine reaches client and token through the lambda's captures, so the lambda has
        // to live until RunTask returns. Calling an unnamed one in place and running its task
        // later would leave them dangling.
        auto both = [&]() -> QCoro::Task<int> {
            // A QCoro task starts running when it is called, so both requests are under way before
            // the first co_await.
            auto slow = client.GetEntityAsync(token, "light.bed_light");
            auto fast = client.GetStatesAsync(token);
            // The task started second is awaited first, so its reply has to find its own task
            // while the other is still open.
            const auto states = co_await std::move(fast);
            const auto entity = co_await std::move(slow);
            co_return int(states.size()) + (entity ? 1 : 0);
        };
        // Two states from the list and 1 for the single entity make 3; a lost or mixed-up reply
        // gives another sum or fails.
        QCOMPARE(RunTask(both()), 3);
    }
};

QTEST_GUILESS_MAIN(TestHaApiClient)
#include "TestHaApiClient.moc"
