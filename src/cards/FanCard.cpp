/*
 * Adds speed, oscillation and preset controls to the power toggle of ToggleCard. BuildContent
 * creates them from the attributes and notes which optional ones exist, and RefreshContent writes
 * later records into those same controls. The user's changes go out as calls to the fan domain.
 */
#include "FanCard.h"

#include "DoubleSlider.h"
#include "OptionList.h"
#include "PlainLabel.h"
#include "ToggleSwitch.h"

#include <QJsonObject>
#include <QVBoxLayout>

FanCard::FanCard()
    : ToggleCard(QStringLiteral("Power"), QStringLiteral("fan"))
{
}

double FanCard::Speed() const
{
    double speed = 0.0;
    TryGetNumber(QStringLiteral("percentage"), speed);
    return speed;
}

void FanCard::BuildContent(QVBoxLayout* panel)
{
    ToggleCard::BuildContent(panel);

    panel->addWidget(MakeSectionHeader(QStringLiteral("Speed")));
    SpeedSlider = MakeBoundSlider(0.0, 100.0, Speed(), 1.0, [this](double value) { SpeedSlider_ValueChanged(value); });
    SpeedSlider->setObjectName(QStringLiteral("SpeedSlider"));
    panel->addWidget(SpeedSlider);

    OscillateToggle = AddAttributeToggle(panel, QStringLiteral("Oscillate"), QStringLiteral("oscillating"),
                                         {QStringLiteral("fan"), QStringLiteral("oscillate"), QStringLiteral("oscillating")});
    // Decided once, at build time: a fan that first reports the key in a later record gets no
    // toggle on this card.
    HasOscillation = OscillateToggle != nullptr;
    if (HasOscillation)
        OscillateToggle->setObjectName(QStringLiteral("OscillateToggle"));

    PresetCombo = AddAttributeCombo(panel, QStringLiteral("Preset"), QStringLiteral("preset_modes"),
                                    GetString(Attributes(), QStringLiteral("preset_mode")),
                                    {QStringLiteral("fan"), QStringLiteral("set_preset_mode"), QStringLiteral("preset_mode")});
    HasPresets = PresetCombo != nullptr;
    if (HasPresets)
        PresetCombo->setObjectName(QStringLiteral("PresetCombo"));
}

void FanCard::RefreshContent()
{
    // Taken before the base class refreshes, so it covers the controls of both classes; without
    // it, writing a server value could send that value back as a user's command.
    const UpdatingScope updating(*this);
    ToggleCard::RefreshContent();
    RefreshSlider(SpeedSlider, Speed());
    if (HasOscillation && OscillateToggle)
        OscillateToggle->SetIsOn(GetBool(QStringLiteral("oscillating"), false));
    if (HasPresets && PresetCombo)
        SelectExactly(PresetCombo, GetString(Attributes(), QStringLiteral("preset_mode")));
}

void FanCard::SpeedSlider_ValueChanged(double value)
{
    // A slider value of 47.6 is sent as 48; 0 is sent as a percentage of 0, not as a turn_off
    // call.
    if (const std::optional<double> percentage = WholeNumberIn(value, 0.0, 100.0))
        StartServiceCall(QStringLiteral("fan"), QStringLiteral("set_percentage"), {{"percentage", *percentage}});
}
