#pragma once

#include "HttpClient.h"
#include "TokenResult.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// The login flow for the built-in user-name-and-password provider, and the token requests.
class HaAuthClient
{
public:
    HaAuthClient(const QString& baseUrl, bool ignoreCertificateErrors);

    // Names this application to the server; also the redirect URI, so both share scheme and host.
    static const QString ClientId;

    QString BaseUrl;
    bool IgnoreCertificateErrors = false;

    // Start, submit and exchange, one after another over one HTTP client.
    QCoro::Task<TokenResult> LoginAsync(std::optional<QString> user, std::optional<QString> password) const;
    QCoro::Task<QString> StartLoginFlowAsync(HttpClient& client) const;
    QCoro::Task<QString> SubmitCredentialsAsync(HttpClient& client, QString flowId, std::optional<QString> user,
                                                std::optional<QString> password) const;
    QCoro::Task<TokenResult> ExchangeCodeAsync(HttpClient& client, QString code) const;
    QCoro::Task<TokenResult> RefreshAccessTokenAsync(QString refreshToken) const;

    static std::optional<QString> GetString(const QJsonObject& object, const QString& name);
    static double GetNumber(const QJsonObject& object, const QString& name);

private:
    QCoro::Task<HttpReply> PostJsonAsync(HttpClient& client, QString path, QJsonObject body) const;
    QCoro::Task<HttpReply> PostFormAsync(HttpClient& client, QString path,
                                                QList<std::pair<QString, QString>> fields) const;
};
