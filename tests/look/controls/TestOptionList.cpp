/*
 * Drives a labelled combo box control through its own selection calls and through the QComboBox
 * and QLabel inside it. Each test builds its own control, so nothing carries over between tests. A
 * QSignalSpy counts SelectionChanged only from the point where it is made, so its place in a test
 * decides which changes are counted.
 */
#include "OptionList.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class TestOptionList : public QObject
{
    Q_OBJECT

private slots:
    void FillingSelectsNothing()
    {
        OptionList list("Mode");
        QSignalSpy changed(&list, &OptionList::SelectionChanged);
        list.SetItems({"Eco", "Comfort"});
        QCOMPARE(list.SelectedIndex(), -1);
        QCOMPARE(list.SelectedItem(), std::nullopt);
        QCOMPARE(list.Box()->currentText(), QString());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(list.Header(), QStringLiteral("Mode"));
    }

    void UserPick_changesTheSelection()
    {
        OptionList list;
        list.SetItems({"Eco", "Comfort"});
        QSignalSpy changed(&list, &OptionList::SelectionChanged);
        list.show();
        list.Box()->setFocus();
        // With nothing selected the index is -1, so the first Down lands on item 0 and the second
        // on item 1.
        QTest::keyClick(list.Box(), Qt::Key_Down);
        QCOMPARE(list.SelectedItem(), QStringLiteral("Eco"));
        QTest::keyClick(list.Box(), Qt::Key_Down);
        QCOMPARE(list.SelectedItem(), QStringLiteral("Comfort"));
        QCOMPARE(changed.size(), 2);
    }

    void SetSelectedIndex_outsideSelectsNone_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("selected");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("last") << 1 << 1;
        // Two items make 0 and 1 the valid indexes; 2 and -5 both give -1 and are not moved to the
        // nearest item.
        QTest::newRow("past the end") << 2 << -1;
        QTest::newRow("negative") << -5 << -1;
    }
    void SetSelectedIndex_outsideSelectsNone()
    {
        QFETCH(int, index);
        QFETCH(int, selected);
        OptionList list;
        list.SetItems({"a", "b"});
        list.SetSelectedIndex(index);
        QCOMPARE(list.SelectedIndex(), selected);
    }

    void Refill_dropsTheSelectionAndSaysSo()
    {
        OptionList list;
        list.SetItems({"a", "b"});
        list.SetSelectedIndex(1);
        // Made after index 1 is selected, so the one signal counted is the refill's drop from 1 to
        // -1.
        QSignalSpy changed(&list, &OptionList::SelectionChanged);
        list.SetItems({"c"});
        QCOMPARE(list.SelectedIndex(), -1);
        QCOMPARE(list.Items(), QStringList{"c"});
        QCOMPARE(changed.size(), 1);
    }

    void HeaderIsPlainText()
    {
        OptionList list("<b>x</b>");
        // findChild matches the object name too, so the inner label must keep the name "Header".
        auto* header = list.findChild<QLabel*>("Header");
        QVERIFY(header);
        QCOMPARE(header->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(TestOptionList)
#include "TestOptionList.moc"
