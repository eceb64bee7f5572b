#include "PlainLabel.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

namespace {
// White on black, so that the drawn text can be told from the background.
void PaintWhiteOnBlack(PlainLabel& label)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
}

// The text as Qt lays out a wrapping text in one pass, drawn white on black.
QImage DrawnByQt(const QString& text, const QFont& font, const QSize& size)
{
    QTextLayout layout(QString(text).replace(u'\n', QChar::LineSeparator), font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(size.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    QPixmap drawn(size);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    painter.setPen(Qt::white);
    layout.draw(&painter, QPointF(0, 0));
    painter.end();
    return drawn.toImage();
}
}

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
        PaintWhiteOnBlack(label);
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

    // However the label breaks its lines, they are the ones Qt breaks: at blanks where it can, a
    // word wider than the line on lines of its own. It follows a new text, font and alignment.
    void BreaksLinesAsQtDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        const QString token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9").repeated(15);
        QTest::newRow("words") << QStringLiteral("the quick brown fox jumps over the lazy dog ").repeated(8) << 200;
        QTest::newRow("one long word") << token << 200;
        QTest::newRow("one long word, narrow") << token << 40;
        QTest::newRow("a short word before a long one") << QStringLiteral("i ") + QString(300, u'W') << 200;
        QTest::newRow("narrow and wide letters") << QStringLiteral("iW").repeated(150) << 120;
        QTest::newRow("words around a long word") << QStringLiteral("a few words ") + token + QStringLiteral(" and more words after it") << 200;
        QTest::newRow("a long word that fits on its line") << QString(90, u'i') + QStringLiteral(" and words after it") << 400;
        QTest::newRow("line feeds") << QStringLiteral("first line\n") + token + QStringLiteral("\n\nlast line") << 200;
        QTest::newRow("no-break spaces") << QStringLiteral("token\u00a0") + token + QStringLiteral("\u00a0end") << 200;
        QTest::newRow("a long address") << QStringLiteral("see https://example.com/") + token + QStringLiteral("/b?c=d") << 200;
        QTest::newRow("blanks before and after") << QStringLiteral("   ") + token + QStringLiteral("     ") << 200;
        QTest::newRow("right to left") << QString(300, QChar(0x05D0)) + QStringLiteral(" \u05D1\u05D2") << 200;
        QTest::newRow("Hangul without blanks") << QStringLiteral("\uD55C ") + QStringLiteral("\uD55C\uAE00").repeated(150)
                                                   + QStringLiteral(" \uD55C\uAE00\uB9D0").repeated(20) << 200;
    }
    void BreaksLinesAsQtDoes()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        PlainLabel label(QStringLiteral("before"));
        label.setWordWrap(true);
        PaintWhiteOnBlack(label);
        label.resize(width, label.heightForWidth(width));
        label.grab();
        QFont font = label.font();
        font.setPixelSize(14);
        label.setFont(font);
        label.setText(text);
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label.resize(width, label.heightForWidth(width));
        QCOMPARE(label.grab().toImage(), DrawnByQt(text, font, label.size()));
    }
};

QTEST_MAIN(TestPlainLabel)
#include "TestPlainLabel.moc"
