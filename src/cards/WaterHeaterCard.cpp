/*
 * Adds an operation-mode list and an away switch to the shared target-temperature card.
 * BuildContent lays out the temperatures first, then whichever of the two controls the helpers
 * return; RefreshContent updates the same controls under one updating scope.
 */
#include "WaterHeaterCard.h"

#include "OptionList.h"
#include "ToggleSwitch.h"

#include <QJsonObject>
#include <QVBoxLayout>
#include <algorithm>

WaterHeaterCard::WaterHeaterCard()
    : TargetTemperatureCard(QStringLiteral("water_heater"), 1.0)
{
}

double WaterHeaterCard::NextTarget(double delta) const
{
    // Keeping the larger number of decimals preserves a fraction in the target: 50.5 plus 1 has
    // one decimal and gives 51.5, not 52.
    return RoundToDecimals(Target + delta, std::max(DecimalsOf(Target), DecimalsOf(delta)));
}

QString WaterHeaterCard::OperationMode() const
{
    const QString mode = GetString(Attributes(), QStringLiteral("operation_mode"));
    return mode.isNull() ? StateOr(QString()) : mode;
}

void WaterHeaterCard::BuildContent(QVBoxLayout* panel)
{
    BuildTemperatures(panel);

    OperationCombo = AddAttributeCombo(
        panel, QStringLiteral("Operation mode"), QStringLiteral("operation_list"), OperationMode(),
        {QStringLiteral("water_heater"), QStringLiteral("set_operation_mode"), QStringLiteral("operation_mode")});
    if (OperationCombo)
        OperationCombo->setObjectName(QStringLiteral("OperationCombo"));

    AwayToggle = AddAttributeToggle(panel, QStringLiteral("Away mode"), QStringLiteral("away_mode"),
                                    {QStringLiteral("water_heater"), QStringLiteral("set_away_mode"), QStringLiteral("away_mode")});
    HasAwayMode = AwayToggle != nullptr;
    if (HasAwayMode)
        AwayToggle->setObjectName(QStringLiteral("AwayToggle"));
}

void WaterHeaterCard::RefreshContent()
{
    const UpdatingScope updating(*this);
    RefreshTemperatures();
    if (OperationCombo)
        SelectExactly(OperationCombo, OperationMode());
    // A record that no longer has "away_mode" turns the switch off but leaves it on the card.
    if (HasAwayMode && AwayToggle)
        AwayToggle->SetIsOn(GetBool(QStringLiteral("away_mode"), false));
}
