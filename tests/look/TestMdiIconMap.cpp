/*
 * Pins down how MdiIconMap turns a text file of name=hex lines into glyph lookups and a sorted
 * list. Most tests write a small file into a temporary folder, build a map on its path and query
 * it. The file is read at the first lookup with a real name or at EnsureLoaded, and only once, so
 * some tests change or delete it in between to find out when that happened. The last test reads
 * the map that ships with the app.
 */
#include "MdiIconMap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestMdiIconMap : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    // Numbers the files map-1.txt, map-2.txt and so on, because all rows and tests share one
    // folder and must not read each other's content.
    int m_files = 0;

    // Replaces whatever the file held, since WriteOnly truncates. A failure ends the run with
    // qFatal, as a QVERIFY here would only leave this helper and let the test go on.
    static void WriteMapAt(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("could not write the test map");
    }

    QString WriteMap(const QByteArray& content)
    {
        const QString path = m_folder.filePath(QStringLiteral("map-%1.txt").arg(++m_files));
        WriteMapAt(path, content);
        return path;
    }

    static QString Glyph(char32_t codePoint) { return QString::fromUcs4(&codePoint, 1); }

private slots:
    void GetGlyph_readsTheLineFormat_data()
    {
        // Each row gives the file's content, the name asked for and the expected glyph; nullopt
        // means that the content yields nothing under that name.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("glyph");

        QTest::newRow("plain line") << QByteArray("some-icon=F0001\n") << "some-icon" << std::optional(Glyph(0xF0001));
        QTest::newRow("lower-case digits") << QByteArray("a=f01c9\n") << "a" << std::optional(Glyph(0xF01C9));
        QTest::newRow("blank before = stays in the name")
            << QByteArray("some-icon =F0001\n") << "some-icon " << std::optional(Glyph(0xF0001));
        // The name is everything before the =, blank included, while the code after it is trimmed.
        QTest::newRow("name is not trimmed, so the bare name is absent")
            << QByteArray("some-icon =F0001\n") << "some-icon" << std::optional<QString>();
        QTest::newRow("white space around the code")
            << QByteArray("a= \tF0001 \n") << "a" << std::optional(Glyph(0xF0001));
        QTest::newRow("name keeps its case") << QByteArray("Abc=F0001\n") << "abc" << std::optional<QString>();
        // The code part is then "b=F0001", which is not hex, so the line is dropped.
        QTest::newRow("only the first = divides") << QByteArray("a=b=F0001\n") << "a" << std::optional<QString>();
        QTest::newRow("= first is skipped") << QByteArray("=F0001\n") << "" << std::optional<QString>();
        QTest::newRow("= last is skipped") << QByteArray("some-icon=\n") << "some-icon" << std::optional<QString>();
        QTest::newRow("no = is skipped") << QByteArray("some-icon\n") << "some-icon" << std::optional<QString>();
        // 10FFFF is the last Unicode code point, so this is the first value past the end.
        QTest::newRow("above 10FFFF is skipped") << QByteArray("a=110000\n") << "a" << std::optional<QString>();
        QTest::newRow("10FFFF is kept") << QByteArray("a=10FFFF\n") << "a" << std::optional(Glyph(0x10FFFF));
        // D800 to DFFF are halves of UTF-16 pairs and no characters of their own.
        QTest::newRow("surrogate is skipped") << QByteArray("a=D800\n") << "a" << std::optional<QString>();
        // This is 2 to the power of 32; cut to 32 bits it would pass as 0.
        QTest::newRow("more than 32 bits is skipped") << QByteArray("a=100000000\n") << "a" << std::optional<QString>();
        // QString::toUInt with base 16 would accept this prefix, so the format is stricter than
        // that call.
        QTest::newRow("0x prefix is skipped") << QByteArray("a=0xF0001\n") << "a" << std::optional<QString>();
        QTest::newRow("sign is skipped") << QByteArray("a=-1\n") << "a" << std::optional<QString>();
        QTest::newRow("blank inside the code is skipped") << QByteArray("a=F0 001\n") << "a" << std::optional<QString>();
        QTest::newRow("not hex is skipped") << QByteArray("a=F000G\n") << "a" << std::optional<QString>();
        QTest::newRow("below FFFF is one character") << QByteArray("a=E710\n") << "a" << std::optional(QString(QChar(0xE710)));
        QTest::newRow("the later of two lines wins")
            << QByteArray("a=F0001\na=F0002\n") << "a" << std::optional(Glyph(0xF0002));
        QTest::newRow("last line without line end") << QByteArray("a=F0001\nb=F0002") << "b" << std::optional(Glyph(0xF0002));
        // QIODevice::readLine ends a line only at a line feed and would see a single line here.
        QTest::newRow("carriage returns end lines") << QByteArray("a=F0001\rb=F0002\r") << "b" << std::optional(Glyph(0xF0002));
        QTest::newRow("both end one line") << QByteArray("a=F0001\r\nb=F0002\r\n") << "a" << std::optional(Glyph(0xF0001));
        QTest::newRow("empty lines are skipped") << QByteArray("\n\n\r\nb=F0002\n\n") << "b" << std::optional(Glyph(0xF0002));
        // The two bytes are one letter in UTF-8; read as Latin-1 they would become two and the
        // name would not match.
        QTest::newRow("UTF-8 names") << QByteArray("m\xC3\xBC=F0001\n") << QString::fromUtf8("m\xC3\xBC") << std::optional(Glyph(0xF0001));
    }
    void GetGlyph_readsTheLineFormat()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, glyph);
        MdiIconMap icons(WriteMap(content));
        QCOMPARE(icons.GetGlyph(name), glyph);
    }

    void GetGlyph_glyphAboveFFFFIsASurrogatePair()
    {
        MdiIconMap icons(WriteMap("a=F0001\n"));
        const QString glyph = icons.GetGlyph(QStringLiteral("a")).value();
        // F0001 becomes the units DB80 and DC01, and toUcs4 joins them again.
        QCOMPARE(glyph.size(), 2);
        QVERIFY(glyph.at(0).isHighSurrogate());
        QCOMPARE(glyph.toUcs4(), QList<uint>{0xF0001});
    }

    void GetGlyph_nullOrEmptyNameDoesNotLoad()
    {
        const QString path = WriteMap("a=F0001\n");
        MdiIconMap icons(path);
        QCOMPARE(icons.GetGlyph(std::nullopt), std::nullopt);
        // Qt tells a null string from an empty one, but both count as no name here.
        QCOMPARE(icons.GetGlyph(QString()), std::nullopt);
        QCOMPARE(icons.GetGlyph(QStringLiteral("")), std::nullopt);
        // Had any of those loaded the file, the new content would not be seen.
        WriteMapAt(path, "b=F0002\n");
        QCOMPARE(icons.GetGlyph(QStringLiteral("b")), Glyph(0xF0002));
    }

    void EnsureLoaded_readsTheFileOnce()
    {
        const QString path = WriteMap("a=F0001\n");
        MdiIconMap icons(path);
        icons.EnsureLoaded();
        // With the file gone, the glyph can come only from what EnsureLoaded kept in memory.
        QVERIFY(QFile::remove(path));
        QCOMPARE(icons.GetGlyph(QStringLiteral("a")), Glyph(0xF0001));
    }

    void EnsureLoaded_missingFileGivesAnEmptyMapForTheWholeRun()
    {
        // No other test here may rely on this name being absent: the file is created below and
        // stays in the shared folder.
        const QString path = m_folder.filePath(QStringLiteral("absent.txt"));
        MdiIconMap icons(path);
        QCOMPARE(icons.GetGlyph(QStringLiteral("a")), std::nullopt);
        WriteMapAt(path, "a=F0001\n");
        // The failed first attempt counts as loading, so a file that turns up later is not read by
        // this object.
        QCOMPARE(icons.GetGlyph(QStringLiteral("a")), std::nullopt);
        QVERIFY(icons.GetSortedEntries().isEmpty());
    }

    void EnsureLoaded_unreadableFileGivesAnEmptyMap()
    {
        // A folder exists under the name but cannot be read as a file, even by root.
        const QString path = m_folder.filePath(QStringLiteral("a-folder"));
        QVERIFY(QDir().mkpath(path));
        MdiIconMap icons(path);
        icons.EnsureLoaded();
        QCOMPARE(icons.GetGlyph(QStringLiteral("a")), std::nullopt);
        QVERIFY(icons.GetSortedEntries().isEmpty());
    }

    void GetSortedEntries_ordersByCodeUnits()
    {
        // Five lines give four entries, because ab occurs twice.
        MdiIconMap icons(WriteMap("ab=F0001\nalpha=F0002\na-b=F0003\nZeta=F0004\nab=F0005\n"));
        const QList<IconItem>& entries = icons.GetSortedEntries();
        QStringList names;
        for (const IconItem& entry : entries)
            names.append(entry.Name);
        // Z is 5A, the hyphen 2D, b 62 and l 6C, so capitals come before small letters and a-b
        // before ab. A locale-aware sort would put Zeta last.
        QCOMPARE(names, (QStringList{"Zeta", "a-b", "ab", "alpha"}));
        // The later ab line sets the glyph, in the list as in GetGlyph.
        QCOMPARE(entries.at(2).Glyph, Glyph(0xF0005));
    }

    void GetSortedEntries_isTheSameListEveryTime()
    {
        MdiIconMap icons(WriteMap("b=F0001\na=F0002\n"));
        // Addresses are compared, not contents: callers may keep the reference, since a second
        // call neither rebuilds nor moves the list.
        const QList<IconItem>* first = &icons.GetSortedEntries();
        QCOMPARE(&icons.GetSortedEntries(), first);
        QCOMPARE(first->size(), 2);
    }

    void Shared_readsTheShippedMap()
    {
        MdiIconMap& icons = MdiIconMap::Shared();
        QCOMPARE(&MdiIconMap::Shared(), &icons);
        // The count belongs to the shipped file and has to change together with it; the two names
        // below are samples of its content.
        QCOMPARE(icons.GetSortedEntries().size(), 7447);
        QCOMPARE(icons.GetGlyph(QStringLiteral("shape"))->toUcs4(), QList<uint>{0xF0831});
        QCOMPARE(icons.GetGlyph(QStringLiteral("ab-testing"))->toUcs4(), QList<uint>{0xF01C9});
    }
};

QTEST_GUILESS_MAIN(TestMdiIconMap)
#include "TestMdiIconMap.moc"
