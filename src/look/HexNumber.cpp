#include "HexNumber.h"

namespace {

bool IsHexWhiteSpace(QChar c)
{
    // Tab, line feed, vertical tab, form feed, carriage return and the blank.
    return (c >= u'\t' && c <= u'\r') || c == u' ';
}

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

}  // namespace

std::optional<quint32> ParseHex32(QStringView text)
{
    text = TrimHexWhiteSpace(text);
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + quint64(digit);
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return quint32(value);
}

QStringView TrimHexWhiteSpace(QStringView text)
{
    while (!text.isEmpty() && IsHexWhiteSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsHexWhiteSpace(text.back()))
        text.chop(1);
    return text;
}
