#include "PlainLabel.h"

#include <QTest>

class TestPlainLabel : public QObject
{
    Q_OBJECT

private slots:
    void ShowsMarkupAsText()
    {
        PlainLabel label("<b>on</b> &amp;");
        QCOMPARE(label.textFormat(), Qt::PlainText);
        label.setText("<i>x</i>");
        QCOMPARE(label.text(), QStringLiteral("<i>x</i>"));
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QVERIFY(!label.openExternalLinks());
    }
};

QTEST_MAIN(TestPlainLabel)
#include "TestPlainLabel.moc"
