#pragma once

#include <QString>
#include <optional>

// The app's few settings, kept as typed values in a JSON file in the config folder. Nothing is
// cached: every read goes to the file and sees the last write. A missing key or a value of the
// wrong type reads as the key's default; failures to read or write the file reach the caller.
class AppSettings
{
public:
    static std::optional<QString> BaseUrl();
    static void SetBaseUrl(const std::optional<QString>& url);  // null removes the key

    static bool IgnoreCertificateErrors();
    static void SetIgnoreCertificateErrors(bool ignore);

    // UTC ISO 8601 with seven fractional-second digits and Z, or null before the first sync.
    static std::optional<QString> LastSync();
    static void SetLastSync(const std::optional<QString>& time);  // null removes the key

    static bool UseAccentTiles();
    static void SetUseAccentTiles(bool use);

    static bool UseSystemAccent();  // on until the user turns it off
    static void SetUseSystemAccent(bool use);

    // "never" for no sync, the local time for a readable time, else the text unchanged.
    static QString FormatLastSync(const std::optional<QString>& lastSync);

    static QString FilePath();
};
