/*
 * Adds mode, preset and fan choices and a details section to the temperature controls of
 * TargetTemperatureCard. BuildContent settles the step, then builds the temperatures, boxes and
 * detail rows; RefreshContent later writes the entity's current values into whichever of those
 * widgets exist. NextTarget keeps a changed temperature on the step grid.
 */
#include "ClimateCard.h"

#include "OptionList.h"
#include "PlainLabel.h"

#include <QJsonObject>
#include <QVBoxLayout>

namespace {
const QString NoValue = QStringLiteral("—");
}

ClimateCard::ClimateCard()
    : TargetTemperatureCard(QStringLiteral("climate"), 0.5)
{
}

double ClimateCard::NextTarget(double delta) const
{
    // Snaps the new target to a multiple of Step, then rounds to the step's own decimals to drop
    // floating-point residue. With Step 0.5, a sum of 21.8 gives 43.6, rounded to 44, so 22.0. A
    // tie goes to the even multiple: 21.25 gives 42.5, then 42, so 21.0.
    return RoundToDecimals(Step * RoundHalfToEven((Target + delta) / Step), DecimalsOf(Step));
}

QString ClimateCard::ActionText() const
{
    const QString action = GetString(Attributes(), QStringLiteral("hvac_action"));
    return action.isNull() ? NoValue : action;
}

QString ClimateCard::HumidityText() const
{
    double humidity = 0.0;
    // The dash stands for a value that cannot be read as a number, so a humidity of zero still
    // shows as a reading.
    return TryGetNumber(QStringLiteral("current_humidity"), humidity) ? FormatNumber(humidity) + QStringLiteral(" %")
                                                                       : NoValue;
}

void ClimateCard::BuildContent(QVBoxLayout* panel)
{
    double step = 0.0;
    // NextTarget divides by Step, so a missing, zero or negative value leaves it unchanged. This
    // comes before BuildTemperatures so that the controls are built with the final step.
    if (TryGetNumber(QStringLiteral("target_temp_step"), step) && step > 0.0)
        Step = step;
    BuildTemperatures(panel);

    const QString state = StateOr(QString());
    const QString climate = QStringLiteral("climate");
    // The current mode is the entity's state itself, while preset and fan are read from attributes
    // of their own. The braces name the domain, the service and the field that carries the choice.
    ModeCombo = AddAttributeCombo(panel, QStringLiteral("Mode"), QStringLiteral("hvac_modes"), state,
                                  {climate, QStringLiteral("set_hvac_mode"), QStringLiteral("hvac_mode")});
    PresetCombo = AddAttributeCombo(panel, QStringLiteral("Preset"), QStringLiteral("preset_modes"),
                                    GetString(Attributes(), QStringLiteral("preset_mode")),
                                    {climate, QStringLiteral("set_preset_mode"), QStringLiteral("preset_mode")});
    FanCombo = AddAttributeCombo(panel, QStringLiteral("Fan"), QStringLiteral("fan_modes"),
                                 GetString(Attributes(), QStringLiteral("fan_mode")),
                                 {climate, QStringLiteral("set_fan_mode"), QStringLiteral("fan_mode")});
    if (ModeCombo)
        ModeCombo->setObjectName(QStringLiteral("ModeCombo"));
    if (PresetCombo)
        PresetCombo->setObjectName(QStringLiteral("PresetCombo"));
    if (FanCombo)
        FanCombo->setObjectName(QStringLiteral("FanCombo"));

    panel->addWidget(MakeSectionHeader(QStringLiteral("Details")));
    QVBoxLayout* details = AddRowsPanel(panel, QStringLiteral("DetailsPanel"));
    ActionValue = AddRow(details, QStringLiteral("Action"), ActionText());
    ActionValue->setObjectName(QStringLiteral("ActionValue"));
    HumidityValue = AddRow(details, QStringLiteral("Humidity"), HumidityText());
    HumidityValue->setObjectName(QStringLiteral("HumidityValue"));
}

void ClimateCard::RefreshContent()
{
    // Marks everything below as an update from the entity, so a handler that checks IsUpdating()
    // can tell it from a user's choice.
    const UpdatingScope updating(*this);
    RefreshTemperatures();
    // Without an entity the mode box keeps its selection instead of being set to an empty state.
    if (ModeCombo && Entity())
        SelectExactly(ModeCombo, StateOr(QString()));
    if (PresetCombo)
        SelectExactly(PresetCombo, GetString(Attributes(), QStringLiteral("preset_mode")));
    if (FanCombo)
        SelectExactly(FanCombo, GetString(Attributes(), QStringLiteral("fan_mode")));
    if (ActionValue)
        ActionValue->setText(ActionText());
    if (HumidityValue)
        HumidityValue->setText(HumidityText());
}
