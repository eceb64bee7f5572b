/*
 * Holds one access token and its expiry in memory: SetTokens or a refresh fills the pair, and
 * GetAccessTokenAsync reuses it until shortly before expiry, then gets a new one through
 * HaAuthClient.
 */
#include "HaSession.h"

#include "HaAuthClient.h"
#include "UserError.h"
#include "UtcClock.h"

namespace {
constexpr qint64 kRefreshMarginSeconds = 30;
constexpr qint32 kDefaultLifetimeSeconds = 1800;
}

HaSession::HaSession(const QString& baseUrl, bool ignoreCertificateErrors, RefreshTokenReader readRefreshToken)
    : BaseUrl(baseUrl)
    , IgnoreCertificateErrors(ignoreCertificateErrors)
    , m_readRefreshToken(std::move(readRefreshToken))
{
}

QCoro::Task<QString> HaSession::GetAccessTokenAsync()
{
    // A token expiring at 12:30:00 is reused before 12:29:30 and refreshed from then on.
    if (AccessToken && UtcClock::Now() < ExpiresAt.addSecs(-kRefreshMarginSeconds))
        co_return QString(*AccessToken);  // a copy: QCoro 0.8 moves from a returned lvalue

    const std::optional<QString> refreshToken = m_readRefreshToken();
    if (!refreshToken || refreshToken->isEmpty())
        throw UserError(QStringLiteral("Not authenticated."));

    const HaAuthClient auth(BaseUrl, IgnoreCertificateErrors);
    // If this throws, the old token and expiry stay, so the next call tries the refresh again.
    const TokenResult tokens = co_await auth.RefreshAccessTokenAsync(*refreshToken);
    AccessToken = tokens.AccessToken;
    ExpiresAt = ExpiryFromNow(tokens.ExpiresIn);
    co_return AccessToken.value_or(QString());
}

HaApiClient HaSession::ApiClient() const
{
    return HaApiClient(BaseUrl, IgnoreCertificateErrors);
}

void HaSession::SetTokens(const TokenResult& tokens)
{
    AccessToken = tokens.AccessToken;
    ExpiresAt = ExpiryFromNow(tokens.ExpiresIn);
}

QDateTime HaSession::ExpiryFromNow(qint32 expiresIn)
{
    // A missing lifetime arrives as 0 and counts as 1800 seconds; taken literally, it would force
    // a refresh on every call.
    return UtcClock::Now().addSecs(expiresIn < 1 ? kDefaultLifetimeSeconds : expiresIn);
}
