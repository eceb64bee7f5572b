#pragma once

#include <QString>
#include <optional>

// The token endpoint's answer.
struct TokenResult
{
    std::optional<QString> AccessToken;
    // From the code exchange; in a refresh's result, the refresh token that was sent.
    std::optional<QString> RefreshToken;
    // Seconds, the fraction cut off toward zero; 0 when missing, not a number or out of range.
    qint32 ExpiresIn = 0;
    std::optional<QString> TokenType;
};
