// The entity dialog: the card of one entity, refreshed every 5 seconds while it is shown, and the
// follow-up reads after each service call made from the card.
#include "MainPage.h"

#include "EntityCardContext.h"
#include "EntityCardFactory.h"
#include "EntityDialogState.h"
#include "HaApiClient.h"
#include "Launcher.h"
#include "ModalDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <chrono>
#include <qcoro/qcorotimer.h>

namespace {

constexpr int kDialogRefreshMs = 5000;
// Each wait starts after the read before it, so the reads come no earlier than 200, 400 and 700 ms
// after the service call has returned.
constexpr std::array<std::chrono::milliseconds, 3> kFollowUpWaits{std::chrono::milliseconds(200),
                                                                 std::chrono::milliseconds(200),
                                                                 std::chrono::milliseconds(300)};

// A fresh record goes to the card, the cache and every tile of the entity, in this order.
void ApplyRecord(EntityDialogState& state, const EntityRecord& record)
{
    state.Watch.ThrowIfOvertaken();
    if (state.Dialog)
        state.Card->UpdateEntity(record);
    state.Store.UpsertEntity(record);
    if (state.Page)
        state.Page->ApplyEntityToTiles(record);
}

}

QCoro::Task<void> MainPage::ShowEntityCardAsync(QString entityId)
{
    if (!_session || m_entityDialogBusy)
        co_return;
    // One dialog at a time: taps while this one is prepared or shown are ignored. Another sign-in
    // lets go of the hold as it begins; from then on the hold is no longer this tap's to let go.
    m_entityDialogBusy = true;
    QPointer<MainPage> page(this);
    const SessionWatch watch = WatchSession();
    auto releaseTaps = qScopeGuard([page, watch] {
        if (watch.IsCurrent())
            page->m_entityDialogBusy = false;
    });

    auto state = std::make_shared<EntityDialogState>();
    state->Session = _session;
    state->Page = this;
    state->Watch = watch;
    state->EntityId = entityId;
    state->Store = _entityStore;

    std::optional<EntityRecord> record = state->Store.GetEntity(entityId);
    try {
        const QString token = co_await state->Session->GetAccessTokenAsync();
        state->Watch.ThrowIfOvertaken();
        std::optional<EntityRecord> fresh = co_await state->Session->ApiClient().GetEntityAsync(token, entityId);
        state->Watch.ThrowIfOvertaken();
        if (fresh) {
            record = fresh;
            state->Store.UpsertEntity(*fresh);
        }
    } catch (const std::exception&) {
        // The dialog opens with the record at hand.
    }
    // Another sign-in has begun meanwhile: this tap belongs to the one before.
    if (!page || state->Watch.IsOvertaken())
        co_return;
    if (!record) {
        ShowConnectError(QStringLiteral("This entity is no longer available."));
        co_return;
    }

    state->Card = EntityCardFactory::Create(record);
    const QString name = record->FriendlyName.value_or(QString());
    state->Dialog = new FullSizeDialog(this, name.isEmpty() ? entityId : name, FullSizeDialog::TitleOverflow::Ellipsis);
    FullSizeDialog* dialog = state->Dialog;
    dialog->setObjectName(QStringLiteral("EntityDialog"));

    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("EntityCardScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("EntityCardBody"));
    auto* panel = new QVBoxLayout(body);
    panel->setContentsMargins(0, 0, 0, 8);
    panel->setAlignment(Qt::AlignTop);
    scroller->setWidget(body);

    // A failed call from the card is shown here, inside the dialog.
    auto* status = new QLabel;
    status->setObjectName(QStringLiteral("EntityDialogStatusText"));
    status->setTextFormat(Qt::PlainText);
    status->setWordWrap(true);
    status->setVisible(false);
    state->Card->SetFailureReporter([status = QPointer<QLabel>(status)](const QString& message) {
        if (!status)
            return;
        status->setText(QStringLiteral("Error: ") + message);
        status->setVisible(true);
    });

    std::weak_ptr<EntityDialogState> weak = state;
    EntityCardContext context(
        record,
        [weak](QString domain, QString service, QJsonObject data) {
            return OnCardCallServiceAsync(weak.lock(), std::move(domain), std::move(service), std::move(data));
        },
        [weak] { return OnCardReloadAsync(weak.lock()); });
    state->Card->Initialize(panel, std::move(context));
    dialog->AddRow(status);
    dialog->AddRow(scroller);

    auto* timer = new QTimer(dialog);
    timer->setObjectName(QStringLiteral("EntityDialogTimer"));
    timer->setInterval(kDialogRefreshMs);
    connect(timer, &QTimer::timeout, dialog, [weak] {
        if (auto current = weak.lock())
            Launcher::Start(RefreshEntityCardAsync(current->Session->ApiClient(), current), {});
    });
    connect(dialog, &QDialog::finished, timer, &QTimer::stop);

    timer->start();
    m_entityDialog = dialog;
    co_await ModalDialog::ShowAsync(dialog);
    if (state->Dialog)
        timer->stop();
}

QCoro::Task<void> MainPage::RefreshEntityCardAsync(HaApiClient client, std::shared_ptr<EntityDialogState> state)
{
    try {
        state->Watch.ThrowIfOvertaken();
        const QString token = co_await state->Session->GetAccessTokenAsync();
        state->Watch.ThrowIfOvertaken();
        if (const std::optional<EntityRecord> record = co_await client.GetEntityAsync(token, state->EntityId))
            ApplyRecord(*state, *record);
    } catch (const std::exception&) {
        // A refresh that fails leaves the card as it is, without a message.
    }
}

QCoro::Task<void> MainPage::OnCardReloadAsync(std::shared_ptr<EntityDialogState> state)
{
    if (state)
        co_await RefreshEntityCardAsync(state->Session->ApiClient(), state);
}

QCoro::Task<void> MainPage::OnCardCallServiceAsync(std::shared_ptr<EntityDialogState> state, QString domain,
                                                   QString service, QJsonObject data)
{
    // A card of an overtaken sign-in calls nothing, and says nothing of it.
    if (!state || state->Watch.IsOvertaken())
        co_return;
    const QString token = co_await state->Session->GetAccessTokenAsync();
    if (state->Watch.IsOvertaken())
        co_return;
    const HaApiClient client = state->Session->ApiClient();
    co_await client.CallServiceAsync(token, domain, service, data);
    co_await RefreshAfterServiceCallAsync(client, state);
}

QCoro::Task<void> MainPage::RefreshAfterServiceCallAsync(HaApiClient client, std::shared_ptr<EntityDialogState> state)
{
    const std::optional<QString> baseline = GetCardEntityState(*state->Card);
    try {
        state->Watch.ThrowIfOvertaken();
        const QString token = co_await state->Session->GetAccessTokenAsync();
        for (const std::chrono::milliseconds wait : kFollowUpWaits) {
            co_await QCoro::sleepFor(wait);
            state->Watch.ThrowIfOvertaken();
            const std::optional<EntityRecord> record = co_await client.GetEntityAsync(token, state->EntityId);
            if (record && record->State != baseline) {
                ApplyRecord(*state, *record);
                co_return;
            }
        }
        state->Watch.ThrowIfOvertaken();
        if (const std::optional<EntityRecord> last = co_await client.GetEntityAsync(token, state->EntityId))
            ApplyRecord(*state, *last);
    } catch (const std::exception&) {
        // The follow-up ends quietly; what it applied stays applied.
    }
}

// A card without an entity gives no state, so the first record that has one counts as a change.
std::optional<QString> MainPage::GetCardEntityState(const EntityCardBase& card)
{
    return card.Entity() ? card.Entity()->State : std::nullopt;
}
