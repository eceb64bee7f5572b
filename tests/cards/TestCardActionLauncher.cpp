/*
 * Clicks controls on cards while a fake page fails, waits or succeeds, and checks what is
 * reported. FailWith or ThrowAnything sets the outcome and must be set before the click; HoldUntil
 * makes the call wait on a gate, so the test decides when it ends. Tests with a gate therefore
 * wait for the outcome with the event loop running, while the others compare right after the
 * click.
 */
#include "CardHarness.h"
#include "SwitchCard.h"
#include "ToggleSwitch.h"

#include <QPushButton>

// A card action that fails: the message reaches the host's reporter, nothing crashes, and a card
// that is gone by then is not touched.
class TestCardActionLauncher : public QObject
{
    Q_OBJECT

    static const inline QString SwitchOff = R"({"entity_id":"switch.kettle","state":"off"})";

private slots:
    void FailedCall_reachesTheReporter()
    {
        HostedCard hosted(SwitchOff);
        hosted.Page->FailWith = "Service call failed (HTTP 500).";
        auto* toggle = hosted.Find<ToggleSwitch>("PowerToggle");
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(hosted.Failures, QStringList{"Service call failed (HTTP 500)."});
        QCOMPARE(hosted.Page->Calls.size(), 1);
        // The toggle keeps the user's position until the next record rewrites it.
        QVERIFY(toggle->IsOn());
        hosted.Card->UpdateEntity(Entity(SwitchOff));
        QVERIFY(!toggle->IsOn());
        QCOMPARE(hosted.Page->Calls.size(), 1);
    }

    void FailureAfterAWait_reachesTheReporter()
    {
        HostedCard hosted(R"({"entity_id":"button.b","state":""})");
        Gate gate;
        hosted.Page->HoldUntil = &gate;
        hosted.Page->FailWith = "Token request failed.";
        QTest::mouseClick(hosted.Find<QPushButton>("PressButton"), Qt::LeftButton);
        // An empty list here proves the call is still waiting; a failure reported before the gate
        // opens would fail the test.
        QCOMPARE(hosted.Failures, QStringList());
        emit gate.Opened();
        QTRY_COMPARE(hosted.Failures, QStringList{"Token request failed."});
    }

    void FailureOfAnyKind_isReported()
    {
        HostedCard hosted(SwitchOff);
        hosted.Page->ThrowAnything = true;
        QTest::mouseClick(hosted.Find<ToggleSwitch>("PowerToggle"), Qt::LeftButton);
        QCOMPARE(hosted.Failures, QStringList{"Unexpected error."});
    }

    void CardGoneBeforeTheFailure_isNotTouched()
    {
        // Gate and page are declared outside the block because they must outlive the card: the
        // waiting call ends only after the block has destroyed it.
        Gate gate;
        std::shared_ptr<FakePage> page;
        {
            HostedCard hosted(SwitchOff);
            page = hosted.Page;
            page->HoldUntil = &gate;
            page->FailWith = "Service call failed (HTTP 502).";
            QTest::mouseClick(hosted.Find<ToggleSwitch>("PowerToggle"), Qt::LeftButton);
        }
        emit gate.Opened();
        QTRY_COMPARE(page->Ended, 1);
        // Gives work queued after the call's end a chance to run, since a late touch of the
        // destroyed card could still happen there.
        QCoreApplication::processEvents();
        QCOMPARE(page->Calls.size(), 1);
    }

    void SuccessAfterAWait_reportsNothing()
    {
        HostedCard hosted(SwitchOff);
        Gate gate;
        hosted.Page->HoldUntil = &gate;
        QTest::mouseClick(hosted.Find<ToggleSwitch>("PowerToggle"), Qt::LeftButton);
        emit gate.Opened();
        QTRY_COMPARE(hosted.Page->Ended, 1);
        QCoreApplication::processEvents();
        QCOMPARE(hosted.Failures, QStringList());
    }

    void NoReporter_stillSaysWhatFailed()
    {
        SwitchCard card;
        QWidget host;
        auto* panel = new QVBoxLayout(&host);
        auto page = std::make_shared<FakePage>();
        page->FailWith = "Service call failed (HTTP 404).";
        card.Initialize(panel, FakePage::ContextFor(page, Entity(SwitchOff)));
        // Must be set before the click: the test fails if this exact warning is not printed.
        QTest::ignoreMessage(QtWarningMsg, "Service call failed (HTTP 404).");
        card.PowerToggle->click();
        QCOMPARE(page->Calls.size(), 1);
    }
};

QTEST_MAIN(TestCardActionLauncher)
#include "TestCardActionLauncher.moc"
