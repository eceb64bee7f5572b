/*
 * Obtains Home Assistant tokens from a user name and password, or a new access token from a saved
 * refresh token. LoginAsync runs three steps in which each result feeds the next: the flow id,
 * then the authorization code, then the tokens. PostJsonAsync carries the login steps and
 * PostFormAsync the token requests, while HaAuthReplies reads the replies. An exception in one
 * step ends the login.
 */
#include "HaAuthClient.h"

#include "HaApiClient.h"
#include "HaAuthReplies.h"
#include "HaHttp.h"
#include "HttpClient.h"
#include "UserError.h"

#include <QJsonArray>
#include <QJsonDocument>

// Sent with every request here. Home Assistant ties a refresh token to the client id it was issued
// for, so a changed value makes saved logins fail to refresh.
const QString HaAuthClient::ClientId = QStringLiteral("https://brindlecast.app");

HaAuthClient::HaAuthClient(const QString& baseUrl, bool ignoreCertificateErrors)
    : BaseUrl(HaHttp::NormalizeBaseUrl(baseUrl))
    , IgnoreCertificateErrors(ignoreCertificateErrors)
{
}

// The steps use BaseUrl after earlier waits, so this object must outlive the task.
QCoro::Task<TokenResult> HaAuthClient::LoginAsync(std::optional<QString> user, std::optional<QString> password) const
{
    auto client = HaHttp::CreateHttpClient(IgnoreCertificateErrors);
    const QString flowId = co_await StartLoginFlowAsync(*client);
    const QString code = co_await SubmitCredentialsAsync(*client, flowId, std::move(user), std::move(password));
    co_return co_await ExchangeCodeAsync(*client, code);
}

QCoro::Task<QString> HaAuthClient::StartLoginFlowAsync(HttpClient& client) const
{
    // The handler pair is the provider's type and id; null is the id of a provider set up without
    // one.
    QJsonObject body{
        {QStringLiteral("client_id"), ClientId},
        {QStringLiteral("redirect_uri"), ClientId},
        {QStringLiteral("handler"), QJsonArray{QStringLiteral("homeassistant"), QJsonValue::Null}},
    };
    const HttpReply reply = co_await PostJsonAsync(client, QStringLiteral("/auth/login_flow"), body);
    const QString text = reply.DeclaredCharsetText();
    if (!reply.IsSuccess())
        throw UserError(QStringLiteral("Could not start login flow (HTTP %1). Check the server URL.").arg(reply.Status));
    co_return HaAuthReplies::ReadFlowId(text);
}

QCoro::Task<QString> HaAuthClient::SubmitCredentialsAsync(HttpClient& client, QString flowId,
                                                          std::optional<QString> user,
                                                          std::optional<QString> password) const
{
    // A missing user or password is still sent as a field, so the server decides on the login.
    const QJsonObject body{
        {QStringLiteral("client_id"), ClientId},
        {QStringLiteral("username"), user.value_or(QString())},
        {QStringLiteral("password"), password.value_or(QString())},
    };
    const HttpReply reply =
        co_await PostJsonAsync(client, QStringLiteral("/auth/login_flow/") + HaHttp::PathSegment(flowId), body);
    // No IsSuccess check here, unlike the other steps: the status goes to ReadAuthorizationCode
    // along with the text.
    co_return HaAuthReplies::ReadAuthorizationCode(reply.DeclaredCharsetText(), reply.Status);
}

QCoro::Task<TokenResult> HaAuthClient::ExchangeCodeAsync(HttpClient& client, QString code) const
{
    const QList<std::pair<QString, QString>> fields{{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                                    {QStringLiteral("code"), code},
                                                    {QStringLiteral("client_id"), ClientId}};
    const HttpReply reply = co_await PostFormAsync(client, QStringLiteral("/auth/token"), fields);
    const QString text = reply.DeclaredCharsetText();
    if (!reply.IsSuccess())
        throw UserError(QStringLiteral("Token exchange failed (HTTP %1).").arg(reply.Status));
    TokenResult result = HaAuthReplies::ReadTokens(text, HaAuthReplies::LoginUnexpected);
    // Later access tokens are obtained with the refresh token, so a login without one is treated
    // as failed.
    if (!result.RefreshToken || result.RefreshToken->isEmpty())
        throw UserError(QStringLiteral("Home Assistant did not return a refresh token."));
    co_return result;
}

// Needs no login flow: one form post trades the saved refresh token for a new access token, and a
// failed status throws.
QCoro::Task<TokenResult> HaAuthClient::RefreshAccessTokenAsync(QString refreshToken) const
{
    auto client = HaHttp::CreateHttpClient(IgnoreCertificateErrors);
    const QList<std::pair<QString, QString>> fields{{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                                    {QStringLiteral("refresh_token"), refreshToken},
                                                    {QStringLiteral("client_id"), ClientId}};
    const HttpReply reply = co_await PostFormAsync(*client, QStringLiteral("/auth/token"), fields);
    const QString text = reply.DeclaredCharsetText();
    if (!reply.IsSuccess())
        throw UserError(
            QStringLiteral("Token refresh failed (HTTP %1). The stored login may have been revoked.").arg(reply.Status));
    TokenResult result = HaAuthReplies::ReadTokens(text, HaAuthReplies::RefreshUnexpected);
    // The saved refresh token stays in use, whatever the reply carries.
    result.RefreshToken = refreshToken;
    co_return result;
}

std::optional<QString> HaAuthClient::GetString(const QJsonObject& object, const QString& name)
{
    return HaApiClient::GetString(object, name);
}

// Missing, null and non-number members all give 0, so a caller can't tell them from a real 0; the
// text "1800" gives 0 as well.
double HaAuthClient::GetNumber(const QJsonObject& object, const QString& name)
{
    const auto member = object.constFind(name);
    if (member == object.constEnd() || !member->isDouble())
        return 0;
    return member->toDouble();
}

// The client is a reference and must stay alive until the task ends; path and body are held by the
// coroutine itself.
QCoro::Task<HttpReply> HaAuthClient::PostJsonAsync(HttpClient& client, QString path, QJsonObject body) const
{
    QNetworkRequest request = HttpClient::MakeRequest(BaseUrl + path);
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    co_return co_await client.SendAsync("POST", request, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QCoro::Task<HttpReply> HaAuthClient::PostFormAsync(HttpClient& client, QString path,
                                                   QList<std::pair<QString, QString>> fields) const
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Both parts are encoded before joining, so "&" and "=" inside a value can't be taken for
        // separators: the code "a&b=c" is sent as "a%26b%3Dc".
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    QNetworkRequest request = HttpClient::MakeRequest(BaseUrl + path);
    request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    co_return co_await client.SendAsync("POST", request, body);
}
