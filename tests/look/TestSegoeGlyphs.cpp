/*
 * Checks the step from a Segoe code point to an icon name, and that the shared map knows this
 * name. Catalogue icons and the four fixed glyphs run through the same test, and the fixed ones
 * must also give exact names. A letter and a code point of the icon font itself get no name.
 */
#include "MdiIconMap.h"
#include "SegoeGlyphs.h"
#include "SegoeIconCatalog.h"

#include <QTest>

class TestSegoeGlyphs : public QObject
{
    Q_OBJECT

private slots:
    // No dashboard icon may draw blank: every code point it can store has a name the font has.
    void MdiNameFor_coversEveryGlyphTheAppDraws_data()
    {
        QTest::addColumn<uint>("codePoint");
        for (const IconItem& icon : SegoeIconCatalog::Icons())
            QTest::newRow(qPrintable(icon.Name)) << uint(icon.Glyph.at(0).unicode());
        QTest::newRow("fixed settings") << uint(SegoeGlyphs::Settings);
        QTest::newRow("fixed home") << uint(SegoeGlyphs::Home);
        QTest::newRow("fixed add") << uint(SegoeGlyphs::Add);
        QTest::newRow("fixed back") << uint(SegoeGlyphs::Back);
    }
    void MdiNameFor_coversEveryGlyphTheAppDraws()
    {
        QFETCH(uint, codePoint);
        const std::optional<QString> name = SegoeGlyphs::MdiNameFor(codePoint);
        QVERIFY(name);
        // Reading the name for the message needs the check above, which leaves the test when there
        // is none.
        QVERIFY2(MdiIconMap::Shared().GetGlyph(name), qPrintable(*name));
    }

    void MdiNameFor_fixedGlyphsKeepTheirMeaning()
    {
        // The coverage test accepts any name the map knows, so a swapped pair would show only
        // here.
        QCOMPARE(SegoeGlyphs::MdiNameFor(SegoeGlyphs::Settings), QStringLiteral("cog"));
        QCOMPARE(SegoeGlyphs::MdiNameFor(SegoeGlyphs::Home), QStringLiteral("home"));
        QCOMPARE(SegoeGlyphs::MdiNameFor(SegoeGlyphs::Add), QStringLiteral("plus"));
        QCOMPARE(SegoeGlyphs::MdiNameFor(SegoeGlyphs::Back), QStringLiteral("arrow-left"));
    }

    void MdiNameFor_otherCodePointsHaveNone()
    {
        QCOMPARE(SegoeGlyphs::MdiNameFor(U'A'), std::nullopt);
        // This is already the map's glyph for "shape", so a translated glyph is not translated a
        // second time.
        QCOMPARE(SegoeGlyphs::MdiNameFor(0xF0831), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestSegoeGlyphs)
#include "TestSegoeGlyphs.moc"
