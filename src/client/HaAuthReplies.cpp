/*
 * Turns the texts of login and token replies into a flow id, an authorization code or a set of
 * tokens. ReadObject first rejects text that is not a JSON object, with the message its caller
 * passes, and the members are then picked out through HaAuthClient. A required value that is
 * missing or empty ends in a UserError, so a returned value needs no second check.
 */
#include "HaAuthReplies.h"

#include "HaAuthClient.h"
#include "UserError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace {

QJsonObject ReadObject(const QString& text, const QString& unexpected)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        throw UserError(unexpected);
    return document.object();
}

// The range is tested on the double because casting an out-of-range or NaN value to an integer is
// undefined. 1800.9 gives 1800, while 3e9 gives 0, which HaSession takes as "no lifetime given".
qint32 WholeSeconds(double seconds)
{
    const double whole = std::trunc(seconds);
    if (!std::isfinite(whole) || whole < std::numeric_limits<qint32>::min()
        || whole > std::numeric_limits<qint32>::max())
        return 0;
    return static_cast<qint32>(whole);
}

}

QString HaAuthReplies::ReadFlowId(const QString& text)
{
    const std::optional<QString> flowId =
        HaAuthClient::GetString(ReadObject(text, LoginUnexpected), QStringLiteral("flow_id"));
    if (!flowId || flowId->isEmpty())
        throw UserError(QStringLiteral("Home Assistant did not return a login flow id."));
    return *flowId;
}

QString HaAuthReplies::ReadAuthorizationCode(const QString& text, int status)
{
    // The reply's JSON decides, not its status.
    const QJsonObject answer = ReadObject(text, LoginUnexpected);
    const std::optional<QString> type = HaAuthClient::GetString(answer, QStringLiteral("type"));
    // An absent type equals neither literal, so such a reply falls through to the HTTP status
    // message at the end.
    if (type == QStringLiteral("create_entry")) {
        const std::optional<QString> code = HaAuthClient::GetString(answer, QStringLiteral("result"));
        if (!code || code->isEmpty())
            throw UserError(QStringLiteral("Login succeeded but no authorization code was returned."));
        return *code;
    }
    if (type == QStringLiteral("form")) {
        // A form with a non-empty errors object means the credentials were refused. A form with no
        // errors is the flow asking for a further step.
        const QJsonValue errors = answer.value(QStringLiteral("errors"));
        if (errors.isObject() && !errors.toObject().isEmpty())
            throw UserError(QStringLiteral("Invalid username or password."));
        throw UserError(QStringLiteral("This account requires an additional login step (e.g. two-factor "
                                       "authentication), which is not supported yet."));
    }
    throw UserError(QStringLiteral("Login failed (HTTP %1).").arg(status));
}

TokenResult HaAuthReplies::ReadTokens(const QString& text, const QString& unexpected)
{
    const QJsonObject reply = ReadObject(text, unexpected);
    TokenResult result;
    result.AccessToken = HaAuthClient::GetString(reply, QStringLiteral("access_token"));
    result.RefreshToken = HaAuthClient::GetString(reply, QStringLiteral("refresh_token"));
    result.ExpiresIn = WholeSeconds(HaAuthClient::GetNumber(reply, QStringLiteral("expires_in")));
    result.TokenType = HaAuthClient::GetString(reply, QStringLiteral("token_type"));
    // A success without a token (an error object sent with 200) would sign in with no bearer token.
    if (!result.AccessToken || result.AccessToken->isEmpty())
        throw UserError(QStringLiteral("Home Assistant did not return an access token."));
    return result;
}
