#pragma once

#include "EntityCardBase.h"

// A persistent notification's title, message and creation time, and the button that dismisses it.
class NotificationCard : public EntityCardBase
{
    Q_OBJECT

public:
    QVBoxLayout* RowsPanel = nullptr;

    // The id the server knows the notification by: the entity id after its first ".".
    static QString NotificationId(const std::optional<QString>& entityId);

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    void AddRows();
    void DismissClick();
};
