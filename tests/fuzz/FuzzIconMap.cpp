/*
 * Writes the input to a scratch file, loads it as an icon map and checks that each listed entry
 * has a one-character glyph which a lookup by name also returns.
 */
#include "FuzzSupport.h"
#include "MdiIconMap.h"

#include <QFile>

// The icon map loader over any map file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = ScratchFolder() + QStringLiteral("/mdi-map.txt");
    QFile file(path);
    Expect(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(InputBytes(data, size)) == qint64(size),
           "the map file is written");
    // Closing flushes the buffered bytes, so the map reads the whole file.
    file.close();

    MdiIconMap map(path);
    for (const IconItem& item : map.GetSortedEntries()) {
        const QList<uint> codePoints = item.Glyph.toUcs4();
        Expect(codePoints.size() == 1 && codePoints[0] <= 0x10FFFF && (codePoints[0] < 0xD800 || codePoints[0] > 0xDFFF),
               "a glyph is one code point outside the surrogates");
        Expect(map.GetGlyph(item.Name) == item.Glyph, "a listed name finds its glyph");
    }
    return 0;
}
