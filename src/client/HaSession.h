#pragma once

#include "HaApiClient.h"
#include "TokenResult.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The signed-in server: hands out an access token valid for at least 30 more seconds,
// refreshing it with the saved refresh token when needed.
class HaSession
{
public:
    using RefreshTokenReader = std::function<std::optional<QString>()>;

    HaSession(const QString& baseUrl, bool ignoreCertificateErrors, RefreshTokenReader readRefreshToken);

    QString BaseUrl;
    bool IgnoreCertificateErrors = false;
    std::optional<QString> AccessToken;
    QDateTime ExpiresAt;

    QCoro::Task<QString> GetAccessTokenAsync();
    // The REST client of this sign-in, with its own server and certificate option: work started
    // under it reads and calls through it, so its token never reaches another server.
    HaApiClient ApiClient() const;
    void SetTokens(const TokenResult& tokens);

private:
    static QDateTime ExpiryFromNow(qint32 expiresIn);

    RefreshTokenReader m_readRefreshToken;
};
