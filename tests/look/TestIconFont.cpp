/*
 * Follows a Segoe code point, as a dashboard icon stores it, until it is a character the shipped
 * font can draw. Catalogue and fixed glyphs go through IconFont::ForGlyph and must match what
 * SegoeGlyphs and the shared map give when asked one after the other. Text that has no such
 * translation passes through unchanged, and a null glyph gives empty text.
 */
#include "IconFont.h"
#include "SegoeGlyphs.h"
#include "SegoeIconCatalog.h"

#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

class TestIconFont : public QObject
{
    Q_OBJECT

    static QString Mdi(const QString& name) { return MdiIconMap::Shared().GetGlyph(name).value(); }

private slots:
    void Family_isTheShippedFont() { QCOMPARE(IconFont::Family(), QStringLiteral("Material Design Icons")); }

    // The font itself, not only the map, must hold what each dashboard icon turns into.
    void ForGlyph_segoeGlyphsDrawInTheShippedFont_data()
    {
        QTest::addColumn<QString>("glyph");
        for (const IconItem& icon : SegoeIconCatalog::Icons())
            QTest::newRow(qPrintable(icon.Name)) << icon.Glyph;
        // Added apart from the catalogue, so they stay covered even if an icon leaves it; the row
        // name is the code point in hex.
        for (const char32_t fixed : {SegoeGlyphs::Settings, SegoeGlyphs::Home, SegoeGlyphs::Add, SegoeGlyphs::Back})
            QTest::newRow(qPrintable(QString::number(uint(fixed), 16))) << QString::fromUcs4(&fixed, 1);
    }
    void ForGlyph_segoeGlyphsDrawInTheShippedFont()
    {
        QFETCH(QString, glyph);
        const DrawnGlyph drawn = IconFont::ForGlyph(glyph);
        QCOMPARE(drawn.Text, Mdi(*SegoeGlyphs::MdiNameFor(glyph.at(0).unicode())));
        QCOMPARE(drawn.Font.family(), QStringLiteral("Material Design Icons"));
        // The glyph can lie above FFFF, where it takes two QChars, so the font is asked for the
        // whole code point.
        QVERIFY(QFontMetrics(drawn.Font).inFontUcs4(drawn.Text.toUcs4().first()));
    }

    void ForGlyph_keepsOtherGlyphs_data()
    {
        QTest::addColumn<std::optional<QString>>("glyph");
        QTest::addColumn<QString>("text");
        QTest::newRow("a tile's glyph") << std::optional(Mdi("lightbulb")) << Mdi("lightbulb");
        QTest::newRow("unknown private code point") << std::optional(QString(QChar(0xE000))) << QString(QChar(0xE000));
        QTest::newRow("two characters") << std::optional(QStringLiteral("\uE713\uE713")) << QStringLiteral("\uE713\uE713");
        QTest::newRow("empty") << std::optional(QString()) << QString();
        QTest::newRow("null") << std::optional<QString>() << QString();
    }
    void ForGlyph_keepsOtherGlyphs()
    {
        QFETCH(std::optional<QString>, glyph);
        QFETCH(QString, text);
        QCOMPARE(IconFont::ForGlyph(glyph).Text, text);
    }

    void ForGlyph_withoutAMapDrawsNothing()
    {
        QTemporaryDir folder;
        // The file is never created, so Home still has a name but the map has no glyph for it.
        MdiIconMap empty(folder.filePath(QStringLiteral("absent.txt")));
        QCOMPARE(IconFont::ForGlyph(QString(QChar(SegoeGlyphs::Home)), empty).Text, QString());
    }
};

// Fonts and their metrics need a GUI application.
QTEST_MAIN(TestIconFont)
#include "TestIconFont.moc"
