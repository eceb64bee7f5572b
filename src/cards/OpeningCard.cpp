/*
 * Builds the state text, the three buttons and an optional position slider, with the derived class
 * supplying the service domain and the button spacing. HasPosition is decided once in BuildContent
 * and tells RefreshContent whether there is a slider to update. Slider moves are sent as whole
 * numbers, except while a refresh is setting the slider itself.
 */
#include "OpeningCard.h"

#include "DoubleSlider.h"
#include "PlainLabel.h"

#include <QVBoxLayout>

OpeningCard::OpeningCard(QString callDomain, int buttonGap)
    : m_callDomain(std::move(callDomain))
    , m_buttonGap(buttonGap)
{
}

double OpeningCard::Position() const
{
    // The 0 is what the slider shows while the position is unknown.
    double position = 0.0;
    TryGetNumber(QStringLiteral("current_position"), position);
    return position;
}

void OpeningCard::BuildContent(QVBoxLayout* panel)
{
    StateValue = MakeValueText(HumanizedStateOrUnknown());
    StateValue->setObjectName(QStringLiteral("StateValue"));
    panel->addWidget(StateValue);

    panel->addWidget(MakeButtonRow(MakeServiceButtons(m_callDomain,
                                                      {{"OpenButton", "Open", "open_" + m_callDomain},
                                                       {"StopButton", "Stop", "stop_" + m_callDomain},
                                                       {"CloseButton", "Close", "close_" + m_callDomain}}),
                                   m_buttonGap));

    // A null position still counts: the entity has one, only not known yet.
    HasPosition = Attributes().contains(QStringLiteral("current_position"));
    // Leaves PositionSlider null, so code that uses it has to check HasPosition first, as
    // RefreshContent does.
    if (!HasPosition)
        return;
    panel->addWidget(MakeSectionHeader(QStringLiteral("Position")));
    PositionSlider = MakeSlider(0.0, 100.0, Position(), 1.0);
    PositionSlider->setObjectName(QStringLiteral("PositionSlider"));
    connect(PositionSlider, &DoubleSlider::ValueChanged, this, &OpeningCard::PositionSlider_ValueChanged);
    panel->addWidget(PositionSlider);
}

void OpeningCard::RefreshContent()
{
    // Keeps PositionSlider_ValueChanged from sending the position just received back to the
    // server.
    const UpdatingScope updating(*this);
    if (StateValue)
        StateValue->setText(HumanizedStateOrUnknown());
    if (HasPosition)
        RefreshSlider(PositionSlider, Position());
}

void OpeningCard::PositionSlider_ValueChanged(double value)
{
    if (IsUpdating())
        return;
    // Rounded because the slider may hand over a fraction: 42.4 is sent as 42.
    StartServiceCall(m_callDomain, QStringLiteral("set_%1_position").arg(m_callDomain),
                     QJsonObject{{QStringLiteral("position"), RoundHalfToEven(value)}});
}
