/*
 * Drives a switch control by mouse, keyboard and code, then looks at it through the accessibility
 * interface and through its painted pixels. Clicks and the space key flip the position, and the
 * toggled signal carries the new one. Each test starts from a new switch, which is off.
 */
#include "ToggleSwitch.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

class TestToggleSwitch : public QObject
{
    Q_OBJECT

private slots:
    void Click_flipsAndReportsTheNewPosition()
    {
        ToggleSwitch toggle("Power");
        // mouseClick without a point presses the centre of the widget, so the size set here
        // decides where the click lands.
        toggle.resize(toggle.sizeHint());
        toggle.show();
        QSignalSpy toggled(&toggle, &ToggleSwitch::toggled);
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QVERIFY(toggle.IsOn());
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QVERIFY(!toggle.IsOn());
        QCOMPARE(toggled.size(), 2);
        QCOMPARE(toggled[0][0].toBool(), true);
        QCOMPARE(toggled[1][0].toBool(), false);
    }

    void KeyboardSpace_flips()
    {
        ToggleSwitch toggle("Power");
        toggle.show();
        toggle.setFocus();
        QTest::keyClick(&toggle, Qt::Key_Space);
        QVERIFY(toggle.IsOn());
    }

    void SetIsOn_raisesToggledOnlyOnChange()
    {
        ToggleSwitch toggle;
        QSignalSpy toggled(&toggle, &ToggleSwitch::toggled);
        // The switch is already off, so this must stay silent; the later change to on gives the
        // single signal.
        toggle.SetIsOn(false);
        QCOMPARE(toggled.size(), 0);
        toggle.SetIsOn(true);
        QCOMPARE(toggled.size(), 1);
    }

    void ReadsAsACheckBoxWithItsHeader()
    {
        ToggleSwitch toggle("Siren");
        toggle.show();
        toggle.SetIsOn(true);
        // Qt's accessibility cache owns this interface, so the test must not delete it.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&toggle);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Siren"));
        QVERIFY(accessible->state().checkable);
        QVERIFY(accessible->state().checked);
    }

    void PaintsTheHeaderBesideTheSwitch()
    {
        ToggleSwitch withHeader("A long header");
        ToggleSwitch bare;
        QVERIFY(withHeader.sizeHint().width() > bare.sizeHint().width() + 40);
        withHeader.resize(withHeader.sizeHint());
        QPalette palette = withHeader.palette();
        // Pure red as the highlight colour lets the painted switch be recognised by an exact pixel
        // comparison.
        palette.setColor(QPalette::Highlight, QColor(255, 0, 0));
        withHeader.setPalette(palette);
        withHeader.SetIsOn(true);
        const QImage on = withHeader.grab().toImage();
        // A point 6 pixels from the left at half height lies on the coloured part when on; the
        // same point must lose the red when off.
        QCOMPARE(on.pixelColor(6, on.height() / 2), QColor(255, 0, 0));
        withHeader.SetIsOn(false);
        QVERIFY(withHeader.grab().toImage().pixelColor(6, on.height() / 2) != QColor(255, 0, 0));
    }
};

QTEST_MAIN(TestToggleSwitch)
#include "TestToggleSwitch.moc"
