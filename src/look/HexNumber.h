#pragma once

#include <QStringView>
#include <optional>

// Reads hexadecimal digits (0-9, a-f, A-F) as an unsigned 32-bit number: white space is allowed
// only at the two ends, and there is no sign and no "0x" prefix. None when the text does not
// read or the value needs more than 32 bits.
std::optional<quint32> ParseHex32(QStringView text);
