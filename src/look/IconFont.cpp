/*
 * Draws stored glyphs in the shipped icon font: ShowOn hands its glyph to ForGlyph, which swaps a
 * known Segoe code point for the icon map's glyph and takes the font from Family.
 */
#include "IconFont.h"

#include "SegoeGlyphs.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QStringList>

QString IconFont::FontFile()
{
    return QStringLiteral(":/Assets/Fonts/materialdesignicons-webfont.ttf");
}

QString IconFont::Family()
{
    // Registration runs once; if it fails, the empty family is kept and not tried again.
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
    // Counted in code points because an icon above U+FFFF takes two UTF-16 units.
    const QList<uint> codePoints = glyph->toUcs4();
    if (codePoints.size() == 1) {
        if (const std::optional<QString> name = SegoeGlyphs::MdiNameFor(codePoints.first()))
            return {icons.GetGlyph(name).value_or(QString()), font};
    }
    return {*glyph, font};
}

void IconFont::ShowOn(QAbstractButton* button, const QString& glyph, int pixelSize)
{
    const DrawnGlyph drawn = ForGlyph(glyph);
    QFont font = drawn.Font;
    font.setPixelSize(pixelSize);
    button->setFont(font);
    button->setText(drawn.Text);
}

void IconFont::ShowOn(QAbstractButton* button, char32_t segoeCodePoint, int pixelSize)
{
    ShowOn(button, QString::fromUcs4(&segoeCodePoint, 1), pixelSize);
}
