/*
 * Adds a brightness slider, and a colour temperature slider where the light reports a usable
 * range, to the power toggle of ToggleCard. BuildContent picks kelvin or mireds once and stores
 * the choice in ColorTempInKelvin. RefreshContent and the slider's handler both rely on that
 * choice, so the numbers shown and the key sent stay in one unit. Moves by the user become turn_on
 * calls, or turn_off for zero brightness.
 */
#include "LightCard.h"

#include "DoubleSlider.h"
#include "PlainLabel.h"

#include <QJsonObject>
#include <QVBoxLayout>

namespace {
// The attributes of one unit of colour temperature: its range and its value, whose key is also
// the key of the value sent.
struct ColorTempKeys
{
    QString Minimum;
    QString Maximum;
    QString Value;
};
const ColorTempKeys Mireds{QStringLiteral("min_mireds"), QStringLiteral("max_mireds"), QStringLiteral("color_temp")};
const ColorTempKeys Kelvin{QStringLiteral("min_color_temp_kelvin"), QStringLiteral("max_color_temp_kelvin"),
                           QStringLiteral("color_temp_kelvin")};

const ColorTempKeys& ColorTempUnit(bool inKelvin)
{
    return inKelvin ? Kelvin : Mireds;
}
}

LightCard::LightCard()
    : ToggleCard(QStringLiteral("Power"), QStringLiteral("light"))
{
}

// A light that is not on shows 0 whatever brightness its attributes hold, which matches the
// slider's handler, where 0 means turn_off.
double LightCard::BrightnessPercent() const
{
    if (!IsOn())
        return 0.0;
    double brightness = 0.0;
    TryGetNumber(QStringLiteral("brightness"), brightness);
    // The attribute runs to 255 and the slider to 100: 128 / 255 * 100 is about 50.2 and shows as
    // 50.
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

    // A server that reports the range in kelvin takes the temperature in kelvin too; newer ones
    // no longer know mireds at all.
    double minimum = 0.0;
    double maximum = 0.0;
    // Both kelvin limits must be readable; with only one of them the card falls back to mireds.
    ColorTempInKelvin = TryGetNumber(Kelvin.Minimum, minimum) && TryGetNumber(Kelvin.Maximum, maximum);
    if (!ColorTempInKelvin) {
        TryGetNumber(Mireds.Minimum, minimum);
        TryGetNumber(Mireds.Maximum, maximum);
    }
    // Equal or reversed limits give no slider, and a range that arrives in a later record does not
    // add one.
    HasColorTemp = maximum > minimum;
    if (!HasColorTemp)
        return;
    double colorTemp = 0.0;
    if (!TryGetNumber(ColorTempUnit(ColorTempInKelvin).Value, colorTemp))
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
    RefreshSlider(BrightnessSlider, BrightnessPercent());
    if (!HasColorTemp || !ColorTempSlider)
        return;
    const ColorTempKeys& unit = ColorTempUnit(ColorTempInKelvin);
    // Starting from the slider's limits lets a record replace just one: a slider at 2000 to 6500
    // given only a maximum of 6000 becomes 2000 to 6000.
    double minimum = ColorTempSlider->Minimum();
    double maximum = ColorTempSlider->Maximum();
    double value = 0.0;
    if (TryGetNumber(unit.Minimum, value))
        minimum = value;
    if (TryGetNumber(unit.Maximum, value))
        maximum = value;
    // A reversed or empty range from the server keeps the slider's range.
    std::optional<std::pair<double, double>> range;
    if (maximum > minimum)
        range = {minimum, maximum};
    // Left empty when the record has no readable temperature, so the slider keeps its position
    // instead of dropping to the minimum.
    std::optional<double> colorTemp;
    if (TryGetNumber(unit.Value, value))
        colorTemp = value;
    RefreshSlider(ColorTempSlider, colorTemp, range);
}

void LightCard::BrightnessSlider_ValueChanged(double value)
{
    const std::optional<double> percent = WholeNumberIn(value, 0.0, 100.0);
    if (!percent)
        return;
    // The test uses the rounded value: 0.4 becomes 0 and turns the light off, while 0.6 becomes 1
    // and sends turn_on with 1 percent.
    if (*percent > 0.0)
        StartServiceCall(QStringLiteral("light"), QStringLiteral("turn_on"), {{"brightness_pct", *percent}});
    else
        StartServiceCall(QStringLiteral("light"), QStringLiteral("turn_off"));
}

void LightCard::ColorTempSlider_ValueChanged(double value)
{
    const std::optional<double> colorTemp = WholeNumberIn(value, ColorTempSlider->Minimum(), ColorTempSlider->Maximum());
    // The unit's value key names the number sent, so 2700 on a kelvin slider goes out as
    // "color_temp_kelvin" and 370 on a mired slider as "color_temp".
    if (colorTemp) {
        StartServiceCall(QStringLiteral("light"), QStringLiteral("turn_on"),
                         {{ColorTempUnit(ColorTempInKelvin).Value, *colorTemp}});
    }
}
