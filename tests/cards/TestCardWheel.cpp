#include "CardHarness.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

// A wheel or touchpad over a card's control changes it only once the control has focus; over an
// unfocused control the card scrolls and nothing is sent.
class TestCardWheel : public QObject
{
    Q_OBJECT

    // A card as the entity dialog shows it: its body in a scroll area shorter than the body.
    class ScrolledCard
    {
    public:
        explicit ScrolledCard(const QString& stateJson)
            : Card(EntityCardFactory::Create(Entity(stateJson)))
        {
            View.setWidgetResizable(true);
            View.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* body = new QWidget;
            auto* panel = new QVBoxLayout(body);
            panel->setAlignment(Qt::AlignTop);
            Card->Initialize(panel, FakePage::ContextFor(Page, Entity(stateJson)));
            // More below the card, as a long card has, so that the view can scroll.
            auto* below = new QWidget;
            below->setFixedHeight(2000);
            panel->addWidget(below);
            View.setWidget(body);
            View.resize(376, 400);
            View.show();
            View.activateWindow();
        }

        std::shared_ptr<FakePage> Page = std::make_shared<FakePage>();
        QScrollArea View;
        std::unique_ptr<EntityCardBase> Card;
    };

    using Calls = QList<ServiceCall>;

private slots:
    void Wheel_changesAControlOnlyOnceItHasFocus_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("control"); // the card's control, then the part under the pointer
        QTest::addColumn<bool>("focused");
        QTest::addColumn<Calls>("expected");
        const auto with = [](const QString& entityId, const QString& key, const QJsonValue& value) {
            return QJsonObject{{"entity_id", entityId}, {key, value}};
        };
        struct Control
        {
            const char* Name;
            QString Entity;
            QString Path;
            ServiceCall Changed; // sent by one notch down over the focused control
        };
        const QList<Control> controls{
            {"number slider", R"({"entity_id":"number.volume","state":"42","attributes":{"min":0,"max":100,"step":1}})",
             "ValueSlider/Track", {"number", "set_value", with("number.volume", "value", 39)}},
            {"light brightness slider", R"({"entity_id":"light.bed","state":"on","attributes":{"brightness":128}})",
             "BrightnessSlider/Track", {"light", "turn_on", with("light.bed", "brightness_pct", 47)}},
            {"select option list",
             R"({"entity_id":"select.speed","state":"eco","attributes":{"options":["auto","eco","boost"]}})",
             "OptionCombo/Box", {"select", "select_option", with("select.speed", "option", "boost")}},
            {"climate mode list",
             R"({"entity_id":"climate.hall","state":"heat","attributes":{"hvac_modes":["off","heat","cool"]}})",
             "ModeCombo/Box", {"climate", "set_hvac_mode", with("climate.hall", "hvac_mode", "cool")}},
            {"date edit", R"({"entity_id":"date.holiday","state":"2024-05-01"})", "DateInput/Edit",
             {"date", "set_value", with("date.holiday", "date", "2023-05-01")}},
            {"time edit", R"({"entity_id":"time.alarm","state":"07:30:00"})", "TimeInput/Edit",
             {"time", "set_value", with("time.alarm", "time", "06:30:00")}},
        };
        for (const Control& control : controls) {
            QTest::addRow("%s, unfocused", control.Name) << control.Entity << control.Path << false << Calls{};
            QTest::addRow("%s, focused", control.Name) << control.Entity << control.Path << true << Calls{control.Changed};
        }
    }
    void Wheel_changesAControlOnlyOnceItHasFocus()
    {
        QFETCH(QString, entity);
        QFETCH(QString, control);
        QFETCH(bool, focused);
        ScrolledCard scrolled(entity);
        QVERIFY(QTest::qWaitForWindowActive(&scrolled.View));
        auto* part = scrolled.View.findChild<QWidget*>(control.section(u'/', 0, 0))
                         ->findChild<QWidget*>(control.section(u'/', 1, 1));
        QVERIFY(part);
        QScrollBar* scrollBar = scrolled.View.verticalScrollBar();
        QVERIFY(scrollBar->maximum() > 0);
        if (focused) {
            part->setFocus();
            QTRY_VERIFY(part->hasFocus());
        } else if (QWidget* first = QApplication::focusWidget()) {
            // The window gave its first control the focus; the user has given none.
            first->clearFocus();
            QVERIFY(!part->hasFocus());
        }

        // One notch down over the middle of the control, delivered as the window system delivers a
        // mouse wheel's: only such an event may give focus and travel on to the parents, and
        // QApplication::sendEvent would make it synthetic, so it goes to notify as QTest's keys do.
        const QPointF middle = QRectF(part->rect()).center();
        QWheelEvent wheel(middle, part->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(part, &wheel);

        QTEST(scrolled.Page->Calls, "expected");
        QCOMPARE(scrollBar->value() > 0, !focused);
        QCOMPARE(part->hasFocus(), focused);
    }
};

QTEST_MAIN(TestCardWheel)
#include "TestCardWheel.moc"
