#pragma once

#include <QStringView>

// The white space that the number readers (decimal and hexadecimal) allow at the two ends of a
// number: tab, line feed, vertical tab, form feed, carriage return and the blank.
inline bool IsNumberWhiteSpace(QChar c)
{
    return (c >= u'\t' && c <= u'\r') || c == u' ';
}

// The text without that white space at its two ends.
inline QStringView TrimNumberWhiteSpace(QStringView text)
{
    while (!text.isEmpty() && IsNumberWhiteSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsNumberWhiteSpace(text.back()))
        text.chop(1);
    return text;
}
