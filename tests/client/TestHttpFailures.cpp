/*
 * Checks the messages that HaApiClient and HaAuthClient give when the connection itself fails. A
 * raw TCP server either stays silent, which must end in the timeout message, or closes in the
 * middle of a reply, which must surface as the network error. The transfer timeout is a static
 * setting of HttpClient, so it is shortened before each test and put back afterwards.
 */
#include "CoroRunner.h"
#include "HaApiClient.h"
#include "HaAuthClient.h"
#include "HttpClient.h"
#include "RawTcpServer.h"

#include <QTest>

// Servers that fail below HTTP: one that never answers, one that cuts its reply short.
class TestHttpFailures : public QObject
{
    Q_OBJECT

    static inline const QString Unanswered = QStringLiteral("The server did not answer within 30 seconds.");

private slots:
    // 300 ms keeps the silent cases quick. The expected message still speaks of 30 seconds, so its
    // text does not follow this setting.
    void init() { HttpClient::SetTransferTimeout(std::chrono::milliseconds(300)); }
    void cleanup() { HttpClient::SetTransferTimeout(std::chrono::seconds(30)); }

    void EveryRequestWaitsThirtySecondsForData()
    {
        // Needed because init has already shortened the timeout. The request reports it in
        // milliseconds, hence 30000.
        HttpClient::SetTransferTimeout(std::chrono::seconds(30));
        QCOMPARE(HttpClient::MakeRequest("http://127.0.0.1/api/states").transferTimeout(), 30000);
    }

    void UnansweredRequestsFail_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("plain http") << "http";
        // A TLS hello that a plain-HTTP server takes for the start of a request it waits to complete.
        QTest::newRow("https on a plain server") << "https";
    }
    void UnansweredRequestsFail()
    {
        QFETCH(QString, scheme);
        RawTcpServer silent;
        QCOMPARE(FailureOf(HaApiClient(silent.BaseUrl(scheme), true).GetStatesAsync("t")), Unanswered);
        // The login fails at its very first request, so it adds a single connection to the count
        // below.
        QCOMPARE(FailureOf(HaAuthClient(silent.BaseUrl(scheme), true).LoginAsync("u", "p")), Unanswered);
        QCOMPARE(FailureOf(HaAuthClient(silent.BaseUrl(scheme), true).RefreshAccessTokenAsync("r")), Unanswered);
        QCOMPARE(FailureOf(HaApiClient(silent.BaseUrl(scheme), true).CallServiceAsync("t", "light", "turn_on", {})),
                 Unanswered);
        // One connection for each of the four calls: a timed-out request is not retried, and its
        // connection is not reused for the next.
        QCOMPARE(silent.Connections(), 4);
    }

    void ReplyCutShortReportsTheNetworkError_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("half an array") << QByteArray("[{\"entity_id\":\"light.a\",\"state\":\"o");
        QTest::newRow("headers only") << QByteArray();
    }
    void ReplyCutShortReportsTheNetworkError()
    {
        QFETCH(QByteArray, body);
        // The header promises 4000 bytes and far fewer arrive, none at all in the second row. The
        // status is 200, so judging by status alone would miss the failure.
        RawTcpServer cut("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 4000\r\n\r\n" + body,
                         RawTcpServer::Then::Cut);
        const QString states = FailureOf(HaApiClient(cut.BaseUrl(), false).GetStatesAsync("t"));
        QVERIFY2(states.contains("closed", Qt::CaseInsensitive), qPrintable(states));
        const QString login = FailureOf(HaAuthClient(cut.BaseUrl(), false).LoginAsync("u", "p"));
        // Equal texts show that the network error is reported before the body is parsed; otherwise
        // the half array would give the login's message about an unexpected response.
        QCOMPARE(login, states);
    }
};

QTEST_GUILESS_MAIN(TestHttpFailures)
#include "TestHttpFailures.moc"
