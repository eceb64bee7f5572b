/*
 * Turns hexadecimal text into a number by trimming its ends, then folding in one digit at a time
 * until a character fails to read.
 */
#include "HexNumber.h"

#include "NumberWhiteSpace.h"

namespace {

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
    text = TrimNumberWhiteSpace(text);
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + quint64(digit);
        // Checked after each digit, so the 64-bit value cannot wrap however long the text:
        // "100000000" fails at its ninth digit, "00000000F" gives 15.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return quint32(value);
}
