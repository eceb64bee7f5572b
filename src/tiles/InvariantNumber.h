#pragma once

#include <QStringView>
#include <optional>

// Reads a number written in the invariant culture with every number style allowed: white space
// at both ends, a sign before or after the number or parentheses around it, the currency sign
// "¤" before or after, "," thousands separators, a "." decimal point and an exponent. Texts
// that are not finite ("NaN", "Infinity", values beyond a double) do not read.
class InvariantNumber
{
public:
    static std::optional<double> Parse(QStringView text);
};
