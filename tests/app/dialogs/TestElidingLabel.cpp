/*
 * Checks that the label shortens its visible text to the width it has, while the full text is kept
 * apart and comes back when there is room.
 */
#include "ElidingLabel.h"

#include <QTest>

class TestElidingLabel : public QObject
{
    Q_OBJECT

private slots:
    void fitsItsWidthWithAnEllipsis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short text is whole") << "Hall" << 300 << false;
        QTest::newRow("long text is cut") << "Living room ceiling light over the sofa" << 80 << true;
        // With automatic format detection Qt would take this text for rich text and hide the tags.
        QTest::newRow("markup stays text") << "<b>Bold</b>" << 300 << false;
    }

    void fitsItsWidthWithAnEllipsis()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, cut);
        ElidingLabel label(text);
        label.resize(width, label.sizeHint().height());
        // A hidden widget gets its resize event when it is shown, so the text is read after this.
        label.show();
        QCOMPARE(label.FullText(), text);
        // U+2026 is the single ellipsis character.
        QCOMPARE(label.text().endsWith(QChar(0x2026)), cut);
        QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= width);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        if (!cut)
            QCOMPARE(label.text(), text);
    }

    void asksForNoWidthAndFollowsResizes()
    {
        ElidingLabel label(QStringLiteral("Kitchen ceiling light"));
        // A minimum width of zero lets a layout squeeze the label below its text.
        QCOMPARE(label.minimumSizeHint().width(), 0);
        label.resize(40, 20);
        label.show();
        QVERIFY(label.text().endsWith(QChar(0x2026)));
        label.resize(600, 20);
        QCOMPARE(label.text(), QStringLiteral("Kitchen ceiling light"));
        label.SetFullText(QStringLiteral("Porch"));
        QCOMPARE(label.text(), QStringLiteral("Porch"));
        // The accessible name follows the newly set text.
        QCOMPARE(label.accessibleName(), QStringLiteral("Porch"));
    }
};

QTEST_MAIN(TestElidingLabel)
#include "TestElidingLabel.moc"
