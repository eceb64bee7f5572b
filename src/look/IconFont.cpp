#include "IconFont.h"

#include "SegoeGlyphs.h"

#include <QFontDatabase>
#include <QStringList>

QString IconFont::FontFile()
{
    return QStringLiteral(":/Assets/Fonts/materialdesignicons-webfont.ttf");
}

QString IconFont::Family()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(FontFile()));
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

DrawnGlyph IconFont::ForGlyph(const std::optional<QString>& glyph, MdiIconMap& icons)
{
    QFont font(Family());
    if (!glyph)
        return {QString(), font};
    const QList<uint> codePoints = glyph->toUcs4();
    if (codePoints.size() == 1) {
        if (const std::optional<QString> name = SegoeGlyphs::MdiNameFor(codePoints.first()))
            return {icons.GetGlyph(name).value_or(QString()), font};
    }
    return {*glyph, font};
}
