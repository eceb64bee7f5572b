/*
 * Builds scene cards from records with different member lists and compares the texts of their
 * labels with the expected ones. The members are read once, when the card is built; a later record
 * leaves the card as it is.
 */
#include "CardHarness.h"
#include "PlainLabel.h"

#include <QPushButton>

class TestSceneCard : public QObject
{
    Q_OBJECT

    static QStringList Texts(const HostedCard& hosted)
    {
        QStringList texts;
        for (PlainLabel* label : hosted.Host.findChildren<PlainLabel*>())
            texts.append(label->text());
        return texts;
    }

private slots:
    void ShowsTheIncludedEntities_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("two members") << R"({"entity_id":["light.a","switch.b"]})"
                                     << QStringList{"Includes", "Entities", "light.a, switch.b"};
        QTest::newRow("no members") << R"({})" << QStringList();
        // Members count only as an array: a single id as plain text shows no section at all,
        // heading included.
        QTest::newRow("single string") << R"({"entity_id":"light.a"})" << QStringList();
        QTest::newRow("empty array") << R"({"entity_id":[]})" << QStringList();
    }
    void ShowsTheIncludedEntities()
    {
        QFETCH(QString, attributes);
        QFETCH(QStringList, texts);
        HostedCard hosted(QString(R"({"entity_id":"scene.evening","state":"x","attributes":%1})").arg(attributes));
        QCOMPARE(hosted.Find<QPushButton>("ActivateButton")->text(), QStringLiteral("Activate"));
        QCOMPARE(Texts(hosted), texts);
    }

    void Refresh_changesNothing()
    {
        HostedCard hosted(R"({"entity_id":"scene.evening","state":"x","attributes":{"entity_id":["light.a"]}})");
        // The member differs from the first record, so light.a remaining below shows that the
        // refresh left the labels alone.
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"scene.evening","state":"y","attributes":{"entity_id":["light.z"]}})"));
        QCOMPARE(Texts(hosted), (QStringList{"Includes", "Entities", "light.a"}));
        QVERIFY(hosted.Page->Calls.isEmpty());
    }
};

QTEST_MAIN(TestSceneCard)
#include "TestSceneCard.moc"
