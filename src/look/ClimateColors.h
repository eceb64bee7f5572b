#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Icon colours of climate tiles: the default per HVAC mode, the named colours the tile editor
// offers, and the icon-colours text a tile stores ("heat=#FFFF6F22;cool=#FF2196F3").
class ClimateColors
{
public:
    struct Swatch
    {
        Swatch(QString name, QColor color)
            : Name(std::move(name))
            , Color(color)
        {
        }
        QString Name;
        QColor Color;
    };

    // Mode to colour text, in the order the entries were added; each mode appears once.
    using IconColorMap = QList<std::pair<QString, QString>>;

    static inline const QColor HeatColor = QColor::fromRgba(0xFFFF6F22);
    static inline const QColor CoolColor = QColor::fromRgba(0xFF2196F3);
    static inline const QColor OtherColor = QColor::fromRgba(0xFFFFC107);

    static const QList<Swatch>& Swatches();

    // The mode is trimmed and lower-cased; "heat" and "cool" have their own colours.
    static QColor GetDefaultColor(const std::optional<QString>& mode);

    // "#AARRGGBB", "AARRGGBB", "#RRGGBB" or "RRGGBB", trimmed; anything else gives the fallback.
    static QColor ParseHexColor(const std::optional<QString>& text, const QColor& fallback);

    // None when the text holds no readable entry; the colour texts are kept as written.
    static std::optional<IconColorMap> ParseIconColors(const std::optional<QString>& text);

    // None when the tile has no custom colours; otherwise every state has a colour.
    static std::optional<QColor> GetIconColor(const std::optional<QString>& iconColors,
                                              const std::optional<QString>& state);

    static std::optional<QString> FormatIconColors(const std::optional<IconColorMap>& map);

    // "#AARRGGBB" in upper case.
    static QString ToHex(const QColor& color);
};
