/*
 * Adds a target slider, an optional mode list and a current humidity row to the power toggle of
 * ToggleCard. BuildContent fixes the slider's range and the listed modes; RefreshContent
 * afterwards changes only values, the selection and the text. A slider move by the user is rounded
 * and sent as a humidifier service call.
 */
#include "HumidifierCard.h"

#include "DoubleSlider.h"
#include "OptionList.h"
#include "PlainLabel.h"

#include <QJsonObject>
#include <QVBoxLayout>

HumidifierCard::HumidifierCard()
    : ToggleCard(QStringLiteral("Power"), QStringLiteral("humidifier"))
{
}

// Used by both build and refresh, so the two show the same text: 45 gives "45 %", and an
// unreadable value gives a dash.
QString HumidifierCard::CurrentHumidityText() const
{
    double humidity = 0.0;
    return TryGetNumber(QStringLiteral("current_humidity"), humidity) ? FormatNumber(humidity) + QStringLiteral(" %")
                                                                       : QStringLiteral("—");
}

void HumidifierCard::BuildContent(QVBoxLayout* panel)
{
    ToggleCard::BuildContent(panel);

    panel->addWidget(MakeSectionHeader(QStringLiteral("Target humidity")));
    // Limits of 30 and 80 are taken as they are; reversed ones such as 80 and 30 give 0 to 100.
    const auto [minimum, maximum] = ReadRange(QStringLiteral("min_humidity"), QStringLiteral("max_humidity"));
    double humidity = 0.0;
    if (!TryGetNumber(QStringLiteral("humidity"), humidity))
        humidity = minimum;
    TargetSlider = MakeBoundSlider(minimum, maximum, humidity, 1.0,
                                   [this](double value) { TargetSlider_ValueChanged(value); });
    TargetSlider->setObjectName(QStringLiteral("TargetSlider"));
    panel->addWidget(TargetSlider);

    ModeCombo = AddAttributeCombo(panel, QStringLiteral("Mode"), QStringLiteral("available_modes"),
                                  GetString(Attributes(), QStringLiteral("mode")),
                                  {QStringLiteral("humidifier"), QStringLiteral("set_mode"), QStringLiteral("mode")});
    HasModes = ModeCombo != nullptr;
    if (HasModes)
        ModeCombo->setObjectName(QStringLiteral("ModeCombo"));

    panel->addWidget(MakeSectionHeader(QStringLiteral("Details")));
    // The label is kept so that a refresh can replace its text without rebuilding the row.
    CurrentHumidityValue = AddRow(AddRowsPanel(panel, QStringLiteral("DetailsPanel")), QStringLiteral("Current humidity"), CurrentHumidityText());
    CurrentHumidityValue->setObjectName(QStringLiteral("CurrentHumidityValue"));
}

void HumidifierCard::RefreshContent()
{
    const UpdatingScope updating(*this);
    ToggleCard::RefreshContent();
    if (TargetSlider) {
        double humidity = 0.0;
        // No range is passed, so the limits from build time stay. An unreadable target moves the
        // slider to its minimum, the same fallback that BuildContent uses.
        RefreshSlider(TargetSlider, TryGetNumber(QStringLiteral("humidity"), humidity) ? humidity : TargetSlider->Minimum());
    }
    if (HasModes && ModeCombo)
        SelectExactly(ModeCombo, GetString(Attributes(), QStringLiteral("mode")));
    if (CurrentHumidityValue)
        CurrentHumidityValue->setText(CurrentHumidityText());
}

void HumidifierCard::TargetSlider_ValueChanged(double value)
{
    // The slider's own limits bound the value sent: with 30 to 80, a position of 44.6 is sent as
    // 45.
    if (const std::optional<double> humidity = WholeNumberIn(value, TargetSlider->Minimum(), TargetSlider->Maximum()))
        StartServiceCall(QStringLiteral("humidifier"), QStringLiteral("set_humidity"), {{"humidity", *humidity}});
}
