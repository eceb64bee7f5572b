#pragma once

#include "CardDriver.h"
#include "DoubleSlider.h"
#include "EntityCardContext.h"
#include "EntityCardFactory.h"
#include "HaApiClient.h"
#include "OptionList.h"
#include "UserError.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSlider>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <qcoro/qcorosignal.h>

// One service call as the page's delegate received it.
struct ServiceCall
{
    QString Domain;
    QString Service;
    QJsonObject Data;
    bool operator==(const ServiceCall&) const = default;
};
Q_DECLARE_METATYPE(ServiceCall)

inline char* toString(const ServiceCall& call)
{
    return QTest::toString(call.Domain + u'/' + call.Service + u' '
                           + QString::fromUtf8(QJsonDocument(call.Data).toJson(QJsonDocument::Compact)));
}

// Opens a held call when the test says so.
class Gate : public QObject
{
    Q_OBJECT
signals:
    void Opened();
};

// The page's side of a card: records every call, and fails or holds calls on demand.
class FakePage
{
public:
    QList<ServiceCall> Calls;
    int Reloads = 0;
    int Ended = 0;         // calls that got past their gate
    QString FailWith;      // a call fails with this message when not empty
    bool ThrowAnything = false; // a call fails with something that is not an exception class
    Gate* HoldUntil = nullptr;  // a call waits for this gate before it ends

    static EntityCardContext ContextFor(const std::shared_ptr<FakePage>& page, std::optional<EntityRecord> entity)
    {
        return EntityCardContext(
            std::move(entity),
            [page](QString domain, QString service, QJsonObject data) { return page->Call(domain, service, data); },
            [page] { return page->Reload(); });
    }

private:
    QCoro::Task<void> Call(QString domain, QString service, QJsonObject data)
    {
        Calls.append({domain, service, data});
        if (HoldUntil)
            co_await qCoro(HoldUntil, &Gate::Opened);
        ++Ended;
        if (ThrowAnything)
            throw 42;
        if (!FailWith.isEmpty())
            throw UserError(FailWith);
    }
    QCoro::Task<void> Reload()
    {
        ++Reloads;
        co_return;
    }
};

// An entity as the server would send it.
inline EntityRecord Entity(const QString& stateJson)
{
    const QJsonDocument document = QJsonDocument::fromJson(stateJson.toUtf8());
    if (!document.isObject())
        qFatal("test entity is not a JSON object: %s", qUtf8Printable(stateJson));
    return HaApiClient::ParseEntity(document.object(), QStringLiteral("2026-03-01T08:15:30.1230000Z")).value();
}

// A card shown offscreen the way the entity dialog hosts it, with the failures it reported.
class HostedCard
{
public:
    explicit HostedCard(std::optional<EntityRecord> record, std::unique_ptr<EntityCardBase> card = {})
        : Panel(new QVBoxLayout(&Host))
        , Card(card ? std::move(card) : EntityCardFactory::Create(record))
    {
        Card->SetFailureReporter([this](const QString& message) { Failures.append(message); });
        Card->Initialize(Panel, FakePage::ContextFor(Page, std::move(record)));
        Host.resize(400, 600);
        Host.show();
    }
    explicit HostedCard(const QString& stateJson, std::unique_ptr<EntityCardBase> card = {})
        : HostedCard(std::optional<EntityRecord>(Entity(stateJson)), std::move(card))
    {
    }

    template <typename T>
    T* Find(const QString& objectName) const
    {
        return Host.findChild<T*>(objectName);
    }

    // Does to the named control what a user does, as CardDriver::Perform takes it. False when
    // there is no such control or it cannot do that.
    bool Act(const QString& control, const QString& action)
    {
        return CardDriver::Perform(&Host, Find<QWidget>(control), action);
    }

    std::shared_ptr<FakePage> Page = std::make_shared<FakePage>();
    QWidget Host;
    QVBoxLayout* Panel;
    QStringList Failures;
    std::unique_ptr<EntityCardBase> Card;
};

// A table of what one card kind shows and sends: an entity, an optional refresh, the card's
// summary of what it shows, then an optional action on a control and the exact calls expected.
// Every row also proves that building and refreshing send nothing.
template <typename Card>
struct ShowsAndSendsTable
{
    using Calls = QList<ServiceCall>;

    static void AddColumns()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("refreshed"); // empty: no refresh
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("control");   // empty: no action
        QTest::addColumn<QString>("action");    // as CardDriver::Perform takes it
        QTest::addColumn<Calls>("expected");
    }

    // Runs the current row; `summary` writes what the card's controls show.
    static void Run(QString (*summary)(const HostedCard& hosted))
    {
        QFETCH(QString, entity);
        QFETCH(QString, refreshed);
        QFETCH(QString, shown);
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(Calls, expected);
        HostedCard hosted(entity);
        QVERIFY(qobject_cast<Card*>(hosted.Card.get()));
        if (!refreshed.isEmpty())
            hosted.Card->UpdateEntity(Entity(refreshed));
        QCOMPARE(hosted.Page->Calls, Calls{});
        QCOMPARE(summary(hosted), shown);
        if (!control.isEmpty())
            QVERIFY(hosted.Act(control, action));
        QCOMPARE(hosted.Page->Calls, expected);
        QCOMPARE(hosted.Failures, QStringList());
    }
};
