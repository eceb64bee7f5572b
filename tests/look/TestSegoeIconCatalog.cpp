/*
 * Guards the built-in icon list: its length, its order at sampled places, and the form of its
 * names and glyphs. Names are unique, but glyphs are not, so a glyph alone does not tell which
 * entry it came from.
 */
#include "SegoeIconCatalog.h"

#include <QSet>
#include <QTest>

class TestSegoeIconCatalog : public QObject
{
    Q_OBJECT

private slots:
    void Icons_hasTheCatalogueInOrder()
    {
        const QList<IconItem>& icons = SegoeIconCatalog::Icons();
        QCOMPARE(icons.size(), 295);
        QCOMPARE(icons.first(), IconItem(QStringLiteral("Previous"), QString(QChar(0xE100))));
        QCOMPARE(icons.at(1), IconItem(QStringLiteral("Next"), QString(QChar(0xE101))));
        // The samples are tied to their index, so an icon inserted before one of them shifts it
        // and fails here.
        QCOMPARE(icons.at(26), IconItem(QStringLiteral("Camera"), QString(QChar(0xE114))));
        QCOMPARE(icons.at(94), IconItem(QStringLiteral("Settings Gear"), QString(QChar(0xE713))));
        QCOMPARE(icons.at(127), IconItem(QStringLiteral("Home 2"), QString(QChar(0xE80F))));
        QCOMPARE(icons.last(), IconItem(QStringLiteral("Star Half"), QString(QChar(0xE7C6))));
    }

    void Icons_isBuiltOnce() { QCOMPARE(&SegoeIconCatalog::Icons(), &SegoeIconCatalog::Icons()); }

    void Icons_namesAreUniqueAndGlyphsOneCharacterOfThePrivateUseArea()
    {
        QSet<QString> names;
        QHash<QString, int> uses;
        for (const IconItem& icon : SegoeIconCatalog::Icons()) {
            names.insert(icon.Name);
            // Leaves the test on an empty glyph, before at(0) below would read past its end.
            QCOMPARE(icon.Glyph.size(), 1);
            QVERIFY(icon.Glyph.at(0).unicode() >= 0xE100 && icon.Glyph.at(0).unicode() <= 0xF384);
            ++uses[icon.Glyph];
        }
        QCOMPARE(names.size(), 295);
        // Counts the glyphs that several names use, not the names: E706 with its three names adds
        // one.
        const qsizetype shared = std::count_if(uses.cbegin(), uses.cend(), [](int count) { return count > 1; });
        QCOMPARE(shared, 45);
        QCOMPARE(uses.value(QString(QChar(0xE706))), 3);
    }
};

QTEST_GUILESS_MAIN(TestSegoeIconCatalog)
#include "TestSegoeIconCatalog.moc"
