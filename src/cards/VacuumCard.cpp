/*
 * Puts a vacuum's state, command buttons and battery on one panel, with a fan-speed list when the
 * entity has one. BuildContent decides which controls exist; RefreshContent only rewrites those,
 * reading the same attributes. The commands and the chosen fan speed go out as "vacuum" services.
 */
#include "VacuumCard.h"

#include "OptionList.h"
#include "PlainLabel.h"

#include <QVBoxLayout>

namespace {
const QString CallDomain = QStringLiteral("vacuum");
const QString FanSpeed = QStringLiteral("fan_speed");
}

QString VacuumCard::BatteryText() const
{
    double level = 0.0;
    // A level that can't be read as a number shows a dash, not 0 %, which would look like an empty
    // battery.
    if (!TryGetNumber(QStringLiteral("battery_level"), level))
        return QStringLiteral("—");
    return FormatNumber(level) + QStringLiteral(" %");
}

void VacuumCard::BuildContent(QVBoxLayout* panel)
{
    StateValue = MakeValueText(HumanizedStateOrUnknown());
    StateValue->setObjectName(QStringLiteral("StateValue"));
    panel->addWidget(StateValue);
    panel->addWidget(MakeButtonRow(MakeServiceButtons(CallDomain, {{"StartButton", "Start", "start"},
                                                               {"PauseButton", "Pause", "pause"},
                                                               {"StopButton", "Stop", "stop"}}),
                                   6));
    panel->addWidget(MakeButtonRow(MakeServiceButtons(CallDomain, {{"ReturnToBaseButton", "Return to base", "return_to_base"},
                                                               {"LocateButton", "Locate", "locate"}}),
                                   6));

    FanSpeedCombo = AddAttributeCombo(panel, QStringLiteral("Fan speed"), QStringLiteral("fan_speed_list"),
                                      GetString(Attributes(), FanSpeed),
                                      {CallDomain, QStringLiteral("set_fan_speed"), FanSpeed});
    // A null result means no fan-speed list was made; RefreshContent adds none later, even if
    // speeds appear in a newer record.
    HasFanSpeeds = FanSpeedCombo != nullptr;
    if (HasFanSpeeds)
        FanSpeedCombo->setObjectName(QStringLiteral("FanSpeedCombo"));

    panel->addWidget(MakeSectionHeader(QStringLiteral("Details")));
    BatteryValue = AddRow(AddRowsPanel(panel, QStringLiteral("DetailsPanel")), QStringLiteral("Battery"), BatteryText());
    BatteryValue->setObjectName(QStringLiteral("BatteryValue"));
}

void VacuumCard::RefreshContent()
{
    // Selecting the reported speed must not count as the user's choice and go out as
    // set_fan_speed.
    const UpdatingScope updating(*this);
    if (StateValue)
        StateValue->setText(HumanizedStateOrUnknown());
    if (HasFanSpeeds && FanSpeedCombo)
        SelectExactly(FanSpeedCombo, GetString(Attributes(), FanSpeed));
    if (BatteryValue)
        BatteryValue->setText(BatteryText());
}
