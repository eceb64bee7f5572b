#pragma once

#include <QString>
#include <optional>

// The texts a tile shows for an entity's state.
class TilePresentation
{
public:
    // The state line: "unknown" for no state; climate shows its current temperature ("21.5°"),
    // lights "On" and "Off", other domains their state with its unit ("21.5 °C").
    static QString FormatStateText(const QString& domain, const std::optional<QString>& state,
                                   const std::optional<QString>& attributesJson);

    // "heat_cool" becomes "Heat cool"; null and empty come back unchanged.
    static std::optional<QString> PrettifyState(const std::optional<QString>& state);

    // The member's text when it is a JSON string, else none.
    static std::optional<QString> ReadAttributeString(const std::optional<QString>& attributesJson,
                                                      const QString& key);

    // A JSON number, or a JSON string that reads as a number; none otherwise, and for values that
    // are not finite.
    static std::optional<double> TryReadAttributeNumber(const std::optional<QString>& attributesJson,
                                                        const QString& key);

    // Rounded to one decimal, halves away from zero, the point left out when the decimal is 0:
    // 21 gives "21", 21.45 gives "21.5", 20.96 gives "21".
    static QString FormatOneDecimal(double value);
};
