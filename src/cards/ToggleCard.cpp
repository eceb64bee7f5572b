/*
 * Turns one switch into service calls: BuildContent and RefreshContent set it from the state, and
 * PowerToggle_Toggled sends the user's changes unless an update is running.
 */
#include "ToggleCard.h"

#include "ToggleSwitch.h"

#include <QVBoxLayout>

ToggleCard::ToggleCard(QString header, QString callDomain)
    : m_header(std::move(header))
    , m_callDomain(std::move(callDomain))
{
}

bool ToggleCard::IsOn() const
{
    // A missing entity or state, "unavailable" and "unknown" count as off.
    return Entity() && Entity()->State == QStringLiteral("on");
}

void ToggleCard::BuildContent(QVBoxLayout* panel)
{
    PowerToggle = MakeToggle(m_header, IsOn(), [this](bool isOn) { PowerToggle_Toggled(isOn); });
    PowerToggle->setObjectName(QStringLiteral("PowerToggle"));
    panel->addWidget(PowerToggle);
}

void ToggleCard::RefreshContent()
{
    if (!PowerToggle)
        return;
    // Keeps a state from the server from being sent back as a command.
    const UpdatingScope updating(*this);
    PowerToggle->SetIsOn(IsOn());
}

void ToggleCard::PowerToggle_Toggled(bool isOn)
{
    if (IsUpdating())
        return;
    StartServiceCall(m_callDomain.isNull() ? Domain() : m_callDomain,
                     isOn ? QStringLiteral("turn_on") : QStringLiteral("turn_off"));
}
