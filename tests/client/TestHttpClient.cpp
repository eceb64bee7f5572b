/*
 * Fetches states over TLS from servers with various certificates, with and without the option to
 * ignore certificate errors. Each fetch builds a new client and reports its failure text, where an
 * empty text means success. The tests compare strict and lenient fetches against the same server,
 * and count accepted connections to see when one is reused.
 */
#include "CoroRunner.h"
#include "FakeHomeAssistant.h"
#include "HaApiClient.h"
#include "TestCertificates.h"

#include <QTest>

// The certificate option over real TLS: exactly the five ignorable kinds pass under it.
class TestHttpClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestCertificates> certificates;

    // The access token comes from the same server, so a failure points to the connection and not
    // to a refused login.
    static QString FetchFailure(FakeHomeAssistant& server, bool ignoreCertificateErrors)
    {
        return FailureOf(HaApiClient(server.BaseUrl(), ignoreCertificateErrors).GetStatesAsync(server.IssueAccessToken()));
    }

private slots:
    // Made once for the whole class and shared by its tests, unlike the servers, which each test
    // creates itself.
    void initTestCase() { certificates = std::make_unique<TestCertificates>(); }

    void SelfSignedForAnotherHost()
    {
        FakeHomeAssistant server(certificates->SelfSignedForOtherHost());
        QVERIFY(!FetchFailure(server, false).isEmpty());
        QCOMPARE(FetchFailure(server, true), QString());
        // An acceptance is never carried over to the next operation.
        QVERIFY(!FetchFailure(server, false).isEmpty());
    }

    void AConnectionAcceptedUnderTheOptionCarriesNoStrictRequest()
    {
        FakeHomeAssistant server(certificates->SelfSignedForOtherHost());
        QCOMPARE(FetchFailure(server, true), QString());
        // The count stays at 1 although each call creates its own HaApiClient, so the connection
        // is shared beyond a single client.
        QCOMPARE(FetchFailure(server, true), QString());
        // The accepted connection is kept alive and reused...
        QCOMPARE(server.AcceptedConnections(), 1);
        // ...yet a request without the option to the same server still meets full validation.
        QVERIFY(!FetchFailure(server, false).isEmpty());
        // How many connections the strict attempt opens is not assumed. The count is taken
        // afterwards, and the lenient fetch must not raise it, which shows that the accepted
        // connection was kept.
        const int afterStrict = server.AcceptedConnections();
        QCOMPARE(FetchFailure(server, true), QString());
        QCOMPARE(server.AcceptedConnections(), afterStrict);
    }

    void IssuedByATrustedAuthority_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("passesWithoutOption");
        QTest::addColumn<bool>("passesWithOption");
        QTest::newRow("valid") << "valid" << true << true;
        QTest::newRow("expired") << "expired" << false << true;
        QTest::newRow("wrong usage") << "usage" << false << true;
        QTest::newRow("not yet valid is never ignored") << "future" << false << false;
    }
    void IssuedByATrustedAuthority()
    {
        QFETCH(QString, kind);
        QFETCH(bool, passesWithoutOption);
        QFETCH(bool, passesWithOption);
        // With the issuing authority trusted, the certificate's own dates or usage remain as the
        // cause of a failure.
        certificates->TrustAuthority();
        // The last branch catches every other kind, so a misspelt one would silently test the
        // certificate that is not yet valid.
        const TestCertificates::Identity identity = kind == "valid"     ? certificates->Valid()
                                                    : kind == "expired" ? certificates->Expired()
                                                    : kind == "usage"   ? certificates->WrongUsage()
                                                                        : certificates->NotYetValid();
        FakeHomeAssistant server(identity);
        // The strict fetch goes first, so it cannot profit from a connection already accepted
        // under the option.
        QCOMPARE(FetchFailure(server, false).isEmpty(), passesWithoutOption);
        QCOMPARE(FetchFailure(server, true).isEmpty(), passesWithOption);
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "TestHttpClient.moc"
