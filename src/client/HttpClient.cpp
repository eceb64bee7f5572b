#include "HttpClient.h"

#include "UserError.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslError>
#include <QStringDecoder>
#include <qcoro/qcoronetworkreply.h>

namespace {

// The validation failures the certificate option accepts: untrusted root, invalid name, expired,
// incomplete chain, wrong usage. Every other failure still fails the request.
bool IsIgnorable(QSslError::SslError error)
{
    switch (error) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
    case QSslError::HostNameMismatch:
    case QSslError::CertificateExpired:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::InvalidPurpose:
        return true;
    default:
        return false;
    }
}

std::chrono::milliseconds transferTimeout = std::chrono::seconds(30);

// The manager of each certificate mode: strict, then lenient.
QPointer<QNetworkAccessManager> sharedManagers[2];
bool managersGoFirst = false;

// The managers, current and retired, go while the application is still whole. Left to go as its
// children, they go after its own teardown, and their network thread may then still deliver an
// event through it: a crash at exit, now and then.
void DeleteManagersBeforeTheApplication()
{
    managersGoFirst = false;
    for (QNetworkAccessManager* manager :
         QCoreApplication::instance()->findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly))
        delete manager;
}

// Failures of the connection below HTTP, which may come after the status line (a connection cut
// part-way through the body). The other errors only restate the HTTP status of a whole reply.
bool IsTransportFailure(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError)
        || error == QNetworkReply::ProtocolFailure;
}

struct ReplyDeleter
{
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

}

QString HttpReply::Utf8Text() const
{
    return QString::fromUtf8(Body);
}

QString HttpReply::DeclaredCharsetText() const
{
    const qsizetype at = ContentType.toLower().indexOf("charset=");
    if (at >= 0) {
        QByteArray charset = ContentType.mid(at + 8);
        const qsizetype end = charset.indexOf(';');
        if (end >= 0)
            charset.truncate(end);
        charset = charset.trimmed();
        if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
            charset = charset.mid(1, charset.size() - 2);
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(Body);
    }
    return Utf8Text();
}

HttpClient::HttpClient(bool ignoreCertificateErrors)
    : m_ignoreCertificateErrors(ignoreCertificateErrors)
{
}

HttpClient::~HttpClient() = default;

QNetworkAccessManager& HttpClient::SharedManager(bool ignoreCertificateErrors)
{
    QPointer<QNetworkAccessManager>& manager = sharedManagers[ignoreCertificateErrors ? 1 : 0];
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    if (!managersGoFirst) {
        qAddPostRoutine(DeleteManagersBeforeTheApplication);
        managersGoFirst = true;
    }
    return *manager;
}

void HttpClient::RetireSharedManager(bool ignoreCertificateErrors, QNetworkAccessManager* manager)
{
    QPointer<QNetworkAccessManager>& current = sharedManagers[ignoreCertificateErrors ? 1 : 0];
    if (current != manager)
        return;
    current = nullptr;
    // Its replies are its children; each reply's end is checked once it has gone.
    const auto goWhenIdle = [manager] {
        if (manager->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly).isEmpty())
            manager->deleteLater();
    };
    for (QNetworkReply* reply : manager->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly))
        QObject::connect(reply, &QObject::destroyed, manager, goWhenIdle, Qt::QueuedConnection);
    goWhenIdle();
}

void HttpClient::SetTransferTimeout(std::chrono::milliseconds timeout)
{
    transferTimeout = timeout;
}

QNetworkRequest HttpClient::MakeRequest(const QString& address)
{
    QNetworkRequest request(QUrl(address, QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A server that accepts and never answers (an https URL on a plain-HTTP server) must not
    // leave the caller waiting forever.
    request.setTransferTimeout(int(transferTimeout.count()));
    return request;
}

QCoro::Task<HttpReply> HttpClient::SendAsync(QByteArray verb, QNetworkRequest request, QByteArray body)
{
    QNetworkAccessManager& manager = SharedManager(m_ignoreCertificateErrors);
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(manager.sendCustomRequest(request, verb, body));
    const bool ignore = m_ignoreCertificateErrors;
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, reply.get(),
                     [raw = reply.get(), ignore](const QList<QSslError>& errors) {
                         if (!ignore)
                             return;
                         for (const QSslError& error : errors) {
                             if (!IsIgnorable(error.error()))
                                 return;
                         }
                         // These errors of this certificate only: the blanket form would stay with
                         // the shared connection and wave through whatever a later one presents.
                         raw->ignoreSslErrors(errors);
                     });

    co_await reply.get();

    // Nothing else aborts a request: a cancelled one has gone silent for the transfer timeout.
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
        RetireSharedManager(m_ignoreCertificateErrors, &manager);
        throw UserError(QStringLiteral("The server did not answer within 30 seconds."));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || IsTransportFailure(reply->error()))
        throw UserError(reply->errorString());

    HttpReply result;
    result.Status = status.toInt();
    result.Body = reply->readAll();
    result.ContentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    co_return result;
}
