/*
 * Runs the input text through the hex colour reader and the icon-colours reader and checks each
 * result by a second route: the digits parsed on their own, and the map formatted and parsed
 * again.
 */
#include "ClimateColors.h"
#include "FuzzSupport.h"
#include "HexNumber.h"

// The colour readers over any stored text: a hex colour, and a climate tile's icon-colours text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(InputBytes(data, size));
    const QColor fallback = QColor::fromRgba(0x12345678);
    const QColor color = ClimateColors::ParseHexColor(text, fallback);
    if (color != fallback)
        Expect(ParseHex32(QStringView(text).trimmed().sliced(text.trimmed().startsWith(u'#') ? 1 : 0)).has_value(),
               "a colour is read from hex digits");

    const std::optional<ClimateColors::IconColorMap> map = ClimateColors::ParseIconColors(text);
    // An unreadable text gives no map, and that has to survive the trip too: nullopt must format
    // and parse back to nullopt.
    Expect(ClimateColors::ParseIconColors(ClimateColors::FormatIconColors(map)) == map,
           "icon colours read back as they were written");
    if (map) {
        for (const auto& [mode, colorText] : *map)
            Expect(ClimateColors::GetIconColor(text, mode).has_value(), "every mode of the map has a colour");
    }
    return 0;
}
