/*
 * Turns a raw state and its attribute JSON into the short text a tile shows. FormatStateText picks
 * the rule by domain, using the attribute readers for a temperature or a unit and the two
 * formatters for the result. Missing or unreadable attributes are not errors: the text falls back
 * to the state itself.
 */
#include "TilePresentation.h"

#include "AttributeJson.h"
#include "InvariantNumber.h"

#include <QJsonValue>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

QString TilePresentation::FormatStateText(const QString& domain, const std::optional<QString>& state,
                                          const std::optional<QString>& attributesJson)
{
    if (!state || state->isEmpty())
        return QStringLiteral("unknown");
    if (domain == u"climate") {
        // A climate tile prefers the measured temperature, so 21.45 shows as "21.5°"; without one,
        // the state "heat_cool" shows as "Heat cool".
        if (const std::optional<double> temperature =
                TryReadAttributeNumber(attributesJson, QStringLiteral("current_temperature")))
            return FormatOneDecimal(*temperature) + u'\u00B0';
        // Dereferencing holds because an empty state returned above, and PrettifyState gives a
        // value for a present one.
        return *PrettifyState(state);
    }
    if (domain == u"light") {
        if (*state == u"on")
            return QStringLiteral("On");
        if (*state == u"off")
            return QStringLiteral("Off");
        return *state;
    }
    const std::optional<QString> unit = ReadAttributeString(attributesJson, QStringLiteral("unit_of_measurement"));
    if (unit && !unit->isEmpty())
        return *state + u' ' + *unit;
    return *state;
}

std::optional<QString> TilePresentation::PrettifyState(const std::optional<QString>& state)
{
    // Returned as it came, since at(0) below needs a first character.
    if (!state || state->isEmpty())
        return state;
    QString pretty = *state;
    pretty.replace(u'_', u' ');
    pretty.replace(0, 1, pretty.at(0).toUpper());
    return pretty;
}

std::optional<QString> TilePresentation::ReadAttributeString(const std::optional<QString>& attributesJson,
                                                             const QString& key)
{
    const std::optional<QJsonObject> attributes = AttributeJson::Parse(attributesJson);
    return attributes ? AttributeJson::StringMember(*attributes, key) : std::nullopt;
}

std::optional<double> TilePresentation::TryReadAttributeNumber(const std::optional<QString>& attributesJson,
                                                               const QString& key)
{
    const std::optional<QJsonObject> attributes = AttributeJson::Parse(attributesJson);
    if (!attributes)
        return std::nullopt;
    const QJsonValue value = attributes->value(key);
    if (value.isDouble()) {
        const double number = value.toDouble();
        return std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    // Numbers sent as text count too: "1,234.5" reads as 1234.5.
    if (value.isString())
        return InvariantNumber::Parse(value.toString());
    return std::nullopt;
}

QString TilePresentation::FormatOneDecimal(double value)
{
    // First to 15 significant digits, as the number is shown, then rounded on those decimal
    // digits, so that 21.45 (stored as 21.4499...) still rounds up.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    std::string digits;
    digits.push_back(scientific[0]);
    // The text looks like "2.14500000000000e+01": one digit, the point at index 1, fourteen digits
    // from index 2, and the signed exponent at index 17.
    digits.append(scientific + 2, 14);
    const int exponent = std::atoi(scientific + 17);

    // Keep the digits down to the first decimal: integerDigits + 1 of them.
    const int integerDigits = exponent + 1;
    // For 21.45 the exponent is 1, so 3 digits are kept: "214", and the next digit 5 lifts it to
    // "215", shown as 21.5.
    const int kept = integerDigits + 1;
    std::string rounded;
    // Below 0.01 nothing can reach the first decimal.
    if (kept < 0) {
        rounded = "0";
    } else if (kept == 0) {
        // From 0.01 up to 0.1 the leading digit alone decides: 0.05 gives "1", shown as 0.1.
        rounded = digits[0] >= '5' ? "1" : "0";
    } else if (kept >= int(digits.size())) {
        // The kept places go beyond the 15 digits, so zeros fill them.
        rounded = digits + std::string(kept - int(digits.size()), '0');
    } else {
        rounded = digits.substr(0, kept);
        if (digits[kept] >= '5') {
            // The carry runs left through nines: 99.96 keeps "999", turns to "000" and gains a
            // leading 1, giving "1000", shown as 100.
            int i = int(rounded.size()) - 1;
            while (i >= 0 && rounded[i] == '9')
                rounded[i--] = '0';
            if (i >= 0)
                ++rounded[i];
            else
                rounded.insert(rounded.begin(), '1');
        }
    }
    // rounded holds the value times ten; split off the decimal.
    while (rounded.size() < 2)
        rounded.insert(rounded.begin(), '0');
    std::string integer = rounded.substr(0, rounded.size() - 1);
    const char decimal = rounded.back();
    // With nothing but zeros the search returns npos, and the minimum then leaves one zero
    // standing.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    std::string text = integer;
    if (decimal != '0')
        text += std::string(".") + decimal;
    // A value that rounds to zero is shown without a sign.
    if (value < 0 && text != "0")
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text);
}
