#include "LightCard.h"

#include "DoubleSlider.h"
#include "PlainLabel.h"

#include <QJsonObject>
#include <QVBoxLayout>

LightCard::LightCard()
    : ToggleCard(QStringLiteral("Power"), QStringLiteral("light"))
{
}

double LightCard::BrightnessPercent() const
{
    if (!IsOn())
        return 0.0;
    double brightness = 0.0;
    TryGetNumber(QStringLiteral("brightness"), brightness);
    return RoundHalfToEven(brightness / 255.0 * 100.0);
}

void LightCard::BuildContent(QVBoxLayout* panel)
{
    ToggleCard::BuildContent(panel);

    panel->addWidget(MakeSectionHeader(QStringLiteral("Brightness")));
    BrightnessSlider = MakeBoundSlider(0.0, 100.0, BrightnessPercent(), 1.0,
                                       [this](double value) { BrightnessSlider_ValueChanged(value); });
    BrightnessSlider->setObjectName(QStringLiteral("BrightnessSlider"));
    panel->addWidget(BrightnessSlider);

    double minimum = 0.0;
    double maximum = 0.0;
    TryGetNumber(QStringLiteral("min_mireds"), minimum);
    TryGetNumber(QStringLiteral("max_mireds"), maximum);
    HasColorTemp = maximum > minimum;
    if (!HasColorTemp)
        return;
    double colorTemp = 0.0;
    if (!TryGetNumber(QStringLiteral("color_temp"), colorTemp))
        colorTemp = minimum;
    panel->addWidget(MakeSectionHeader(QStringLiteral("Colour temperature")));
    ColorTempSlider = MakeBoundSlider(minimum, maximum, colorTemp, 1.0,
                                      [this](double value) { ColorTempSlider_ValueChanged(value); });
    ColorTempSlider->setObjectName(QStringLiteral("ColorTempSlider"));
    panel->addWidget(ColorTempSlider);
}

void LightCard::RefreshContent()
{
    const UpdatingScope updating(*this);
    ToggleCard::RefreshContent();
    if (BrightnessSlider)
        BrightnessSlider->SetValue(BrightnessPercent());
    if (!HasColorTemp || !ColorTempSlider)
        return;
    double minimum = ColorTempSlider->Minimum();
    double maximum = ColorTempSlider->Maximum();
    double value = 0.0;
    if (TryGetNumber(QStringLiteral("min_mireds"), value))
        minimum = value;
    if (TryGetNumber(QStringLiteral("max_mireds"), value))
        maximum = value;
    // A reversed or empty range from the server keeps the slider's range.
    if (maximum > minimum) {
        ColorTempSlider->SetMinimum(minimum);
        ColorTempSlider->SetMaximum(maximum);
    }
    if (TryGetNumber(QStringLiteral("color_temp"), value))
        ColorTempSlider->SetValue(value);
}

void LightCard::BrightnessSlider_ValueChanged(double value)
{
    const std::optional<double> percent = WholeNumberIn(value, 0.0, 100.0);
    if (!percent)
        return;
    if (*percent > 0.0)
        StartServiceCall(QStringLiteral("light"), QStringLiteral("turn_on"), {{"brightness_pct", *percent}});
    else
        StartServiceCall(QStringLiteral("light"), QStringLiteral("turn_off"));
}

void LightCard::ColorTempSlider_ValueChanged(double value)
{
    const std::optional<double> mireds = WholeNumberIn(value, ColorTempSlider->Minimum(), ColorTempSlider->Maximum());
    if (mireds)
        StartServiceCall(QStringLiteral("light"), QStringLiteral("turn_on"), {{"color_temp", *mireds}});
}
