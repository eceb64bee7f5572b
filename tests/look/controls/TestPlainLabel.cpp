#include "PlainLabel.h"

#include <QImage>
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

    // A word wider than the label is broken across lines: the label needs no more than one
    // character of width, grows in height instead, and draws the word down to its last line.
    void WrapsAWordWiderThanItself()
    {
        PlainLabel label(QString(300, u'W'));
        label.setWordWrap(true);
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, Qt::white);
        label.setPalette(palette);
        label.setAutoFillBackground(true);
        const int lineHeight = label.fontMetrics().height();
        QVERIFY(label.minimumSizeHint().width() <= 2 * label.fontMetrics().maxWidth());
        const int height = label.heightForWidth(200);
        QVERIFY(height >= 10 * lineHeight);
        label.resize(200, height);
        const QImage drawn = label.grab().toImage();
        const auto inked = [&drawn](int top, int bottom) {
            for (int y = top; y < bottom; ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    if (qGray(drawn.pixel(x, y)) > 128)
                        return true;
                }
            }
            return false;
        };
        QVERIFY(inked(0, lineHeight));
        QVERIFY(inked(drawn.height() - lineHeight, drawn.height()));
    }
};

QTEST_MAIN(TestPlainLabel)
#include "TestPlainLabel.moc"
