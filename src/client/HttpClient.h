#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <chrono>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

// A reply as the callers judge it: the final status and the whole body.
struct HttpReply
{
    int Status = 0;
    QByteArray Body;
    QByteArray ContentType;

    bool IsSuccess() const { return Status >= 200 && Status <= 299; }
    QString Utf8Text() const;
    // Decoded by the character set the reply declares, UTF-8 when it declares none we know.
    QString DeclaredCharsetText() const;
};

// One HTTP client: no cache and the certificate option, made per operation. Its requests ride the
// kept-alive connections of the one manager of its certificate mode, so a refresh of many tiles
// does not pay a connection (and a TLS handshake) per tile. The two modes never share a manager:
// a connection whose certificate was accepted under the option carries only requests that allow
// the same, and a request without the option always meets full validation. Used on the UI thread.
class HttpClient
{
public:
    explicit HttpClient(bool ignoreCertificateErrors);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Fails with the network layer's own message when no HTTP reply, or only part of one,
    // arrives, and with the timeout's message when the server goes silent.
    QCoro::Task<HttpReply> SendAsync(QByteArray verb, QNetworkRequest request, QByteArray body = {});

    // Every request fails when no data arrives for the transfer timeout, 30 seconds unless a test
    // shortens it.
    static QNetworkRequest MakeRequest(const QString& address);
    static void SetTransferTimeout(std::chrono::milliseconds timeout);

private:
    // Lives as long as the application object; made again for a later one.
    static QNetworkAccessManager& SharedManager(bool ignoreCertificateErrors);
    // A request that went silent may leave its connection stuck (a TLS handshake that never ends
    // stays open after the abort): later requests of the mode start on a new manager, and the
    // old one goes once its last reply has.
    static void RetireSharedManager(bool ignoreCertificateErrors, QNetworkAccessManager* manager);

    bool m_ignoreCertificateErrors;
};
