#pragma once

#include "EntityCardBase.h"

// The shape shared by the cards that switch an entity on and off with one toggle: the toggle shows
// whether the state is exactly "on", and each change of it by the user sends "turn_on" or "turn_off".
class ToggleCard : public EntityCardBase
{
    Q_OBJECT

public:
    ToggleSwitch* PowerToggle = nullptr;

protected:
    // A null domain sends to the entity's own domain.
    ToggleCard(QString header, QString callDomain);

    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

    // Whether the entity's state is exactly "on".
    bool IsOn() const;

private:
    void PowerToggle_Toggled(bool isOn);

    const QString m_header;
    const QString m_callDomain;
};
