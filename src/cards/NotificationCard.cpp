/*
 * Lists the notification's texts as rows and dismisses it through a service call followed by a
 * reload. AddRows serves both the first build and each refresh, which empties the panel
 * beforehand. The dismissal runs as a coroutine that holds its own reference to the context, so it
 * does not reach back into the card.
 */
#include "NotificationCard.h"

#include "PlainLabel.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString CallDomain = QStringLiteral("persistent_notification");
const QString Dismiss = QStringLiteral("dismiss");
const QString NotificationIdKey = QStringLiteral("notification_id");

// The dismissed notification is gone from the server; reading it again refreshes the card, the
// cache and the tiles with whatever the server still says.
QCoro::Task<void> DismissAsync(std::shared_ptr<EntityCardContext> context, QJsonObject data)
{
    // The data names the notification itself, and holds no entity id.
    co_await context->CallServiceAsync(CallDomain, Dismiss, std::move(data), false);
    co_await context->ReloadAsync();
}
}

QString NotificationCard::NotificationId(const std::optional<QString>& entityId)
{
    const QString id = entityId.value_or(QString(""));
    const qsizetype dot = id.indexOf(u'.');
    // "persistent_notification.abc" gives "abc". An id with no dot, or with nothing after its
    // first dot, is returned whole, and a missing id gives an empty string.
    return dot >= 0 && dot < id.size() - 1 ? id.mid(dot + 1) : id;
}

void NotificationCard::BuildContent(QVBoxLayout* panel)
{
    panel->addWidget(MakeSectionHeader(QStringLiteral("Notification")));
    RowsPanel = AddRowsPanel(panel, QStringLiteral("RowsPanel"));
    AddRows();
    QPushButton* dismiss = MakeButton(QStringLiteral("Dismiss"), [this] { DismissClick(); });
    dismiss->setObjectName(QStringLiteral("DismissButton"));
    panel->addWidget(dismiss);
}

void NotificationCard::RefreshContent()
{
    if (!RowsPanel)
        return;
    // AddRows only appends, so without this each refresh would repeat the rows.
    ClearRows(RowsPanel);
    AddRows();
}

void NotificationCard::AddRows()
{
    const QString title = GetString(Attributes(), QStringLiteral("title"));
    if (!title.isEmpty())
        AddRow(RowsPanel, QStringLiteral("Title"), title);
    const QString message = GetString(Attributes(), QStringLiteral("message"));
    // Unlike the other two rows, this one is always there: a null message shows a dash, an empty
    // one an empty value.
    AddRow(RowsPanel, QStringLiteral("Message"), message.isNull() ? QStringLiteral("—") : message);
    const QString created = GetString(Attributes(), QStringLiteral("created_at"));
    if (!created.isEmpty())
        AddRow(RowsPanel, QStringLiteral("Created"), created);
}

void NotificationCard::DismissClick()
{
    // The shared pointer is passed by value, which keeps the context alive until the coroutine has
    // finished.
    const std::shared_ptr<EntityCardContext> context = SharedContext();
    if (!context)
        return;
    StartAction(DismissAsync(context, QJsonObject{{NotificationIdKey, NotificationId(context->EntityId())}}));
}
