/*
 * Feeds a table of texts to the number parser and compares each result with the expected number,
 * or with an empty optional where the text must be refused. Qt Test runs the slot ending in _data
 * first, then the test once for each row.
 */
#include "InvariantNumber.h"

#include <QTest>

class TestInvariantNumber : public QObject
{
    Q_OBJECT

private slots:
    void Parse_readsEveryStyle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("number");
        using Number = std::optional<double>;
        const Number none;

        QTest::newRow("integer") << "21" << Number(21);
        QTest::newRow("decimal") << "21.46" << Number(21.46);
        QTest::newRow("white space around") << " \t21.5\n " << Number(21.5);
        QTest::newRow("leading sign") << "-4.5" << Number(-4.5);
        QTest::newRow("leading plus") << "+4.5" << Number(4.5);
        // The sign may follow the number, and parentheses also mean negative: both this row and
        // the next give -4.5.
        QTest::newRow("trailing sign") << "4.5-" << Number(-4.5);
        QTest::newRow("parentheses") << "(4.5)" << Number(-4.5);
        QTest::newRow("thousands") << "1,234.5" << Number(1234.5);
        QTest::newRow("exponent") << "2.5e3" << Number(2500);
        QTest::newRow("negative exponent") << "25E-1" << Number(2.5);
        // U+00A4 is the generic currency sign, accepted before or after the number.
        QTest::newRow("currency before") << "\u00A412.5" << Number(12.5);
        QTest::newRow("currency after with blank") << "12.5 \u00A4" << Number(12.5);
        QTest::newRow("sign and currency") << "-\u00A412" << Number(-12);
        QTest::newRow("leading point") << ".5" << Number(0.5);
        QTest::newRow("trailing point") << "5." << Number(5);
        QTest::newRow("empty") << "" << none;
        QTest::newRow("blanks") << "   " << none;
        QTest::newRow("words") << "warm" << none;
        QTest::newRow("NaN") << "NaN" << none;
        QTest::newRow("Infinity") << "Infinity" << none;
        // The largest double is about 1.8e308. A larger number is refused rather than read as
        // infinity.
        QTest::newRow("overflow") << "1e999" << none;
        // This is the smallest positive double; anything much nearer zero becomes 0, which counts
        // as a readable number, unlike an overflow.
        QTest::newRow("smallest subnormal") << "4.9e-324" << Number(4.9e-324);
        QTest::newRow("underflow reads as zero") << "1e-400" << Number(0);
        QTest::newRow("negative underflow") << "-1e-400" << Number(0);
        QTest::newRow("underflow without exponent") << "0." + QString(400, u'0') + "1" << Number(0);
        // The exponent has twenty digits, more than a 64-bit integer can hold, and must still be
        // understood as very small.
        QTest::newRow("huge negative exponent") << "1e-99999999999999999999" << Number(0);
        // A negative exponent does not rule out overflow: 1 followed by 400 zeros, times 1e-50, is
        // 1e350.
        QTest::newRow("overflow with negative exponent") << "1" + QString(400, u'0') + "e-50" << none;
        // Leading zeros add nothing to the size, so this is 1e309, just past the range.
        QTest::newRow("overflow after leading zeros") << "0001e309" << none;
        // One sign is allowed, at either end; parentheses count as one, so the next row fails too.
        QTest::newRow("two signs") << "-5-" << none;
        QTest::newRow("sign in parentheses") << "(-5)" << none;
        QTest::newRow("comma decimal") << "21,5.3.1" << none;
        QTest::newRow("leading comma") << ",5" << none;
        QTest::newRow("exponent without digits") << "5e" << none;
        QTest::newRow("point alone") << "." << none;
        QTest::newRow("hex") << "0x10" << none;
        QTest::newRow("trailing letters") << "21.5 C" << none;
        QTest::newRow("blank inside") << "2 1" << none;
    }
    void Parse_readsEveryStyle()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, number);
        // Optionals are compared with their own ==, so the numbers must match exactly, without the
        // tolerance QCOMPARE has for plain doubles.
        QCOMPARE(InvariantNumber::Parse(text), number);
    }
};

QTEST_GUILESS_MAIN(TestInvariantNumber)
#include "TestInvariantNumber.moc"
