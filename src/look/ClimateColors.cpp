/*
 * Converts between a tile's icon-colours text, a map of modes to colour texts, and actual colours.
 * GetIconColor parses the stored text, looks up the state's mode and falls back to the mode's
 * default colour; FormatIconColors writes the map back in the form ParseIconColors reads. Modes
 * are compared trimmed and in lower case on both sides, so the lookup depends on NormalizedMode
 * and the parser treating them alike.
 */
#include "ClimateColors.h"

#include "HexNumber.h"
#include "NumberWhiteSpace.h"

#include <QStringList>
#include <algorithm>

namespace {

QString NormalizedMode(const std::optional<QString>& mode)
{
    return mode.value_or(QString()).trimmed().toLower();
}

}  // namespace

const QList<ClimateColors::Swatch>& ClimateColors::Swatches()
{
    static const QList<Swatch> swatches{
        {QStringLiteral("Orange"), HeatColor},
        {QStringLiteral("Blue"), CoolColor},
        {QStringLiteral("Amber"), OtherColor},
        {QStringLiteral("Red"), QColor::fromRgba(0xFFF44336)},
        {QStringLiteral("Green"), QColor::fromRgba(0xFF4CAF50)},
        {QStringLiteral("Teal"), QColor::fromRgba(0xFF009688)},
        {QStringLiteral("Purple"), QColor::fromRgba(0xFF9C27B0)},
        {QStringLiteral("Pink"), QColor::fromRgba(0xFFE91E63)},
        {QStringLiteral("Yellow"), QColor::fromRgba(0xFFFFEB3B)},
        {QStringLiteral("Grey"), QColor::fromRgba(0xFFBFC9D4)},
        {QStringLiteral("White"), QColor::fromRgba(0xFFFFFFFF)},
    };
    return swatches;
}

QColor ClimateColors::GetDefaultColor(const std::optional<QString>& mode)
{
    const QString normalized = NormalizedMode(mode);
    if (normalized == u"heat")
        return HeatColor;
    if (normalized == u"cool")
        return CoolColor;
    return OtherColor;
}

QColor ClimateColors::ParseHexColor(const std::optional<QString>& text, const QColor& fallback)
{
    if (!text || text->isEmpty())
        return fallback;
    QStringView rest = QStringView(*text).trimmed();
    if (rest.startsWith(u'#'))
        rest = rest.sliced(1);
    // The length that decides the form is that of the digits, without blanks around them.
    rest = TrimNumberWhiteSpace(rest);
    const std::optional<quint32> value = ParseHex32(rest);
    if (!value)
        return fallback;
    // Eight digits already carry the alpha byte in front, so the value is used as it stands.
    if (rest.size() == 8)
        return QColor::fromRgba(*value);
    // Six digits leave the top byte zero, which would be fully transparent, so opaque alpha is
    // added: "#FF6F22" parses to 0x00FF6F22 and becomes 0xFFFF6F22. Any other length gets the
    // fallback, even when its digits parsed.
    if (rest.size() == 6)
        return QColor::fromRgba(0xFF000000u | *value);
    return fallback;
}

std::optional<ClimateColors::IconColorMap> ClimateColors::ParseIconColors(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    IconColorMap map;
    for (const QStringView piece : QStringView(*text).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = piece.indexOf(u'=');
        // Skips a piece without "=" (-1) and one with nothing before it (0). From " Heat = #FF0000
        // ;cool" only heat with "#FF0000" remains.
        if (equals < 1)
            continue;
        const QString mode = piece.first(equals).trimmed().toString().toLower();
        const QString color = piece.sliced(equals + 1).trimmed().toString();
        if (mode.isEmpty() || color.isEmpty())
            continue;
        // A repeated mode takes the later colour and keeps the place of its first entry.
        const auto existing = std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == mode; });
        if (existing != map.end())
            existing->second = color;
        else
            map.append({mode, color});
    }
    if (map.isEmpty())
        return std::nullopt;
    return map;
}

std::optional<QColor> ClimateColors::GetIconColor(const std::optional<QString>& iconColors,
                                                  const std::optional<QString>& state)
{
    const std::optional<IconColorMap> map = ParseIconColors(iconColors);
    if (!map)
        return std::nullopt;
    const QString key = NormalizedMode(state);
    for (const auto& [mode, color] : *map) {
        // A colour text that cannot be read still gives the state its default colour, not an empty
        // result.
        if (mode == key)
            return ParseHexColor(color, GetDefaultColor(state));
    }
    return GetDefaultColor(state);
}

std::optional<QString> ClimateColors::FormatIconColors(const std::optional<IconColorMap>& map)
{
    if (!map || map->isEmpty())
        return std::nullopt;
    QStringList entries;
    entries.reserve(map->size());
    // Nothing is escaped, so a mode must hold neither "=" nor ";" and a colour no ";", or the text
    // will not read back as the same map.
    for (const auto& [mode, color] : *map)
        entries.append(mode + u'=' + color);
    return entries.join(u';');
}

QString ClimateColors::ToHex(const QColor& color)
{
    // Padding to eight digits keeps a leading zero alpha: 0x00333333 becomes "#00333333", which
    // ParseHexColor reads with its alpha instead of as an opaque colour.
    return u'#' + QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0')).toUpper();
}
