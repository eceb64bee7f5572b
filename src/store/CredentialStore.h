#pragma once

#include <QString>
#include <optional>

// The saved login: the refresh token, the only secret the system keeps, in the desktop's
// Secret Service vault. There is deliberately no plain-text fallback.
class CredentialStore
{
public:
    static const QString Resource;
    static const QString UserName;

    // Null when nothing is saved or the vault cannot be read.
    static std::optional<QString> ReadRefreshToken();
    // Replaces every saved credential of the resource; fails with the vault's own message.
    static void SaveRefreshToken(const QString& token);
    // Removes every credential of the resource; failures end the clearing without a report.
    static void Clear();
};
