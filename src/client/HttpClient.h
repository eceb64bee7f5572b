#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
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

// One HTTP client: its own connection manager, no cache, and the certificate option. Made per
// operation so that nothing (a connection, an accepted certificate) carries over to the next.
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
    std::unique_ptr<QNetworkAccessManager> m_manager;
    bool m_ignoreCertificateErrors;
};
