/*
 * Covers the card used for entities without one of their own: a value line made of state and unit,
 * and a panel with one row per attribute. Rows flattens the panel to "label=value" strings so that
 * whole panels can be compared at once. The tests build the card from a record, refresh it with
 * further ones and read the labels again; a panel with nothing to list holds a single "(no
 * attributes)" row.
 */
#include "CardHarness.h"
#include "GenericCard.h"
#include "PlainLabel.h"

class TestGenericCard : public QObject
{
    Q_OBJECT

    static QStringList Rows(const HostedCard& hosted)
    {
        QStringList rows;
        // Rows are read through the layout, so they come in display order, and a row already taken
        // out of the layout but not yet deleted is not counted.
        QVBoxLayout* panel = qobject_cast<QVBoxLayout*>(hosted.Find<QWidget>("AttributesPanel")->layout());
        for (int i = 0; i < panel->count(); ++i) {
            QWidget* row = panel->itemAt(i)->widget();
            rows.append(row->findChild<QLabel*>("RowLabel")->text() + u'=' + row->findChild<QLabel*>("RowValue")->text());
        }
        return rows;
    }

private slots:
    void ShowsTheValueAndTheAttributes_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rows");
        // The unit and the friendly name are left out of the rows, so a record with only these two
        // gets the placeholder row.
        QTest::newRow("state and unit")
            << R"({"entity_id":"sensor.power","state":"42","attributes":{"unit_of_measurement":"W","friendly_name":"P"}})"
            << "42 W" << QStringList{"(no attributes)="};
        // An empty state reads "unknown", just like the missing one in the next row, where the
        // unit is still appended.
        QTest::newRow("empty state, no unit") << R"({"entity_id":"zone.home","state":"","attributes":{"radius":100}})"
                                              << "unknown" << QStringList{"Radius=100"};
        QTest::newRow("no state, unit") << R"({"entity_id":"sensor.t","attributes":{"unit_of_measurement":"°C"}})"
                                        << "unknown °C" << QStringList{"(no attributes)="};
        QTest::newRow("numeric unit") << R"({"entity_id":"sensor.t","state":"1","attributes":{"unit_of_measurement":5}})"
                                      << "1 5" << QStringList{"(no attributes)="};
        // Markup must arrive character for character in both the value and the row. The key is
        // made readable: "a_b" becomes "A B".
        QTest::newRow("markup") << R"({"entity_id":"sensor.t","state":"<b>x</b>","attributes":{"a_b":"<a href=x>y</a>"}})"
                                << "<b>x</b>" << QStringList{"A B=<a href=x>y</a>"};
        QTest::newRow("token hidden") << R"({"entity_id":"camera.door","state":"idle","attributes":{"access_token":"s"}})"
                                      << "idle" << QStringList{"(no attributes)="};
    }
    void ShowsTheValueAndTheAttributes()
    {
        QFETCH(QString, entity);
        QFETCH(QString, value);
        QFETCH(QStringList, rows);
        HostedCard hosted(entity, std::make_unique<GenericCard>());
        auto* valueText = hosted.Find<PlainLabel>("ValueTextBlock");
        QCOMPARE(valueText->text(), value);
        QCOMPARE(static_cast<GenericCard*>(hosted.Card.get())->ValueText(), value);
        QCOMPARE(Rows(hosted), rows);
        // A QLabel left at its default format would render text that looks like HTML, so the
        // format is checked on each label in addition to the text.
        for (PlainLabel* label : hosted.Host.findChildren<PlainLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void Refresh_rebuildsTheRowsAndSendsNothing()
    {
        // No card is passed in here, so the class check shows that an automation record leads to
        // the generic card.
        HostedCard hosted(R"({"entity_id":"automation.a","state":"on","attributes":{"last_triggered":"t1","mode":"single"}})");
        QCOMPARE(QString(hosted.Card->metaObject()->className()), QStringLiteral("GenericCard"));
        QCOMPARE(Rows(hosted), (QStringList{"Last Triggered=t1", "Mode=single"}));
        // The new record has one attribute where the old had two; leftover rows would show up in
        // this comparison.
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"automation.a","state":"off","attributes":{"current":1}})"));
        QCOMPARE(hosted.Find<PlainLabel>("ValueTextBlock")->text(), QStringLiteral("off"));
        QCOMPARE(Rows(hosted), QStringList{"Current=1"});
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"automation.a","state":"off"})"));
        QCOMPARE(Rows(hosted), QStringList{"(no attributes)="});
        QVERIFY(hosted.Page->Calls.isEmpty());
    }

    void NoEntity_showsUnknown()
    {
        // The braces matter: with parentheses this line would declare a function instead of
        // creating an object.
        HostedCard hosted{std::optional<EntityRecord>()};
        QCOMPARE(hosted.Find<PlainLabel>("ValueTextBlock")->text(), QStringLiteral("unknown"));
        QCOMPARE(Rows(hosted), QStringList{"(no attributes)="});
    }
};

QTEST_MAIN(TestGenericCard)
#include "TestGenericCard.moc"
