#include "InvariantNumber.h"

#include "NumberWhiteSpace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr char16_t CurrencySign = u'\u00A4';

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Takes an optional sign and an optional currency sign, in either order, from one end.
struct Affixes
{
    bool Negative = false;
    bool Signed = false;
    bool Currency = false;
};

// Records c as the sign or the currency sign when that one is still free; false otherwise.
bool TakeAffix(QChar c, Affixes& affixes)
{
    if ((c == u'+' || c == u'-') && !affixes.Signed) {
        affixes.Signed = true;
        affixes.Negative = c == u'-';
        return true;
    }
    if (c == CurrencySign && !affixes.Currency) {
        affixes.Currency = true;
        return true;
    }
    return false;
}

void TakeLeading(QStringView& text, Affixes& affixes)
{
    for (int round = 0; round < 2 && !text.isEmpty() && TakeAffix(text.front(), affixes); ++round)
        text = TrimNumberWhiteSpace(text.sliced(1));
}

void TakeTrailing(QStringView& text, Affixes& affixes)
{
    for (int round = 0; round < 2 && !text.isEmpty() && TakeAffix(text.back(), affixes); ++round)
        text = TrimNumberWhiteSpace(text.chopped(1));
}

// The digits, point and exponent of the body, without thousands separators; empty when the body
// is not a number.
std::string CleanBody(QStringView body)
{
    std::string clean;
    qsizetype i = 0;
    bool digits = false;
    while (i < body.size() && (IsDigit(body[i]) || (body[i] == u',' && digits))) {
        if (body[i] != u',') {
            clean.push_back(char(body[i].unicode()));
            digits = true;
        }
        ++i;
    }
    if (i < body.size() && body[i] == u'.') {
        clean.push_back('.');
        ++i;
        while (i < body.size() && IsDigit(body[i])) {
            clean.push_back(char(body[i].unicode()));
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return {};
    if (i < body.size() && (body[i] == u'e' || body[i] == u'E')) {
        clean.push_back('e');
        ++i;
        if (i < body.size() && (body[i] == u'+' || body[i] == u'-'))
            clean.push_back(char(body[i++].unicode()));
        const qsizetype exponentStart = i;
        while (i < body.size() && IsDigit(body[i]))
            clean.push_back(char(body[i++].unicode()));
        if (i == exponentStart)
            return {};
    }
    return i == body.size() ? clean : std::string();
}

// Whether a clean body that lies outside the range of a double lies below it (an underflow,
// which reads as 0) rather than above it: the power of ten of its leading digit is negative.
bool IsBelowRange(const std::string& clean)
{
    constexpr qint64 Saturation = qint64(1) << 40;
    const std::size_t exponentAt = std::min(clean.find('e'), clean.size());
    qint64 exponent = 0;
    if (exponentAt < clean.size()) {
        std::size_t i = exponentAt + 1;
        const bool negative = clean[i] == '-';
        if (clean[i] == '+' || clean[i] == '-')
            ++i;
        for (; i < clean.size(); ++i)
            exponent = std::min(exponent * 10 + (clean[i] - '0'), Saturation);
        if (negative)
            exponent = -exponent;
    }
    const std::size_t pointAt = std::min(clean.find('.'), exponentAt);
    const std::size_t firstSignificant = clean.find_first_of("123456789");
    if (firstSignificant >= exponentAt)
        return true;
    const qint64 digitsBefore = qint64(pointAt) - qint64(firstSignificant);
    const qint64 leadingPower = firstSignificant < pointAt ? digitsBefore - 1 : digitsBefore;
    return leadingPower + exponent < 0;
}

}  // namespace

std::optional<double> InvariantNumber::Parse(QStringView text)
{
    text = TrimNumberWhiteSpace(text);
    Affixes affixes;
    bool parenthesized = false;
    if (text.size() >= 2 && text.front() == u'(' && text.back() == u')') {
        parenthesized = true;
        text = TrimNumberWhiteSpace(text.sliced(1, text.size() - 2));
    }
    TakeLeading(text, affixes);
    TakeTrailing(text, affixes);
    if (parenthesized && affixes.Signed)
        return std::nullopt;

    const std::string clean = CleanBody(text);
    if (clean.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (end != clean.data() + clean.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range && IsBelowRange(clean))
        return 0.0;
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return parenthesized || affixes.Negative ? -value : value;
}
