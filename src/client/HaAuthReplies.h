#pragma once

#include "TokenResult.h"

#include <QString>

// What the login flow's and the token endpoint's replies say, read from their text. Each fails
// with the message the user sees; none lets the JSON parser's own words through.
class HaAuthReplies
{
public:
    static inline const QString LoginUnexpected = QStringLiteral("Unexpected response from Home Assistant during login.");
    static inline const QString RefreshUnexpected =
        QStringLiteral("Unexpected response from Home Assistant while refreshing the access token.");

    // The id of a login flow just started.
    static QString ReadFlowId(const QString& text);
    // The authorization code of a finished flow; status is the HTTP status of the reply.
    static QString ReadAuthorizationCode(const QString& text, int status);
    // The tokens of a successful token reply, which must carry an access token; unexpected is
    // the message for a reply that is not a JSON object.
    static TokenResult ReadTokens(const QString& text, const QString& unexpected);
};
