/*
 * Ties a slider to the entity's numeric state. Records flow in through StateValue to the slider
 * and the text; a user's move flows out through ValueSlider_ValueChanged, which cleans the number,
 * shows it and sends it. The updating flag separates the two, so a refresh is not taken for a
 * user's move.
 */
#include "NumberCard.h"

#include "DoubleSlider.h"
#include "PlainLabel.h"

#include <QJsonObject>
#include <QVBoxLayout>
#include <algorithm>

QString NumberCard::UnitSuffix() const
{
    const QString unit = GetString(Attributes(), QStringLiteral("unit_of_measurement"));
    return unit.isEmpty() ? QString("") : u' ' + unit;
}

std::optional<double> NumberCard::StateValue() const
{
    double value = 0.0;
    // A missing state and one that is no number, such as "unavailable", both give nullopt; callers
    // then fall back to the slider's minimum.
    if (!Entity() || !Entity()->State || !ParseNumber(*Entity()->State, value))
        return std::nullopt;
    return value;
}

double NumberCard::OnSliderGrid(double value) const
{
    // The slider's values are its minimum plus whole steps, or its maximum: none has more
    // decimals than those three, so what the sum adds beyond them is binary noise.
    int decimals = 0;
    for (const double part : {ValueSlider->Minimum(), ValueSlider->Step(), ValueSlider->Maximum()}) {
        // With minimum 0, step 0.25 and maximum 10 the largest count is 2, so the value is rounded
        // to two decimals. A negative count means there is no usable number of decimals, and the
        // value is returned as it came.
        const int partDecimals = DecimalsOf(part);
        if (partDecimals < 0)
            return value;
        decimals = std::max(decimals, partDecimals);
    }
    return RoundToDecimals(value, decimals);
}

void NumberCard::BuildContent(QVBoxLayout* panel)
{
    StateText = MakeValueText(StateWithUnit());
    StateText->setObjectName(QStringLiteral("StateText"));
    panel->addWidget(StateText);

    const auto [minimum, maximum] = ReadRange(QStringLiteral("min"), QStringLiteral("max"));
    double step = 1.0;
    // Written as a negation so that NaN is turned down along with zero and negative steps.
    if (!TryGetNumber(QStringLiteral("step"), step) || !(step > 0.0))
        step = 1.0;

    panel->addWidget(MakeSectionHeader(QStringLiteral("Value")));
    ValueSlider = MakeSlider(minimum, maximum, StateValue().value_or(minimum), step);
    ValueSlider->setObjectName(QStringLiteral("ValueSlider"));
    connect(ValueSlider, &DoubleSlider::ValueChanged, this, &NumberCard::ValueSlider_ValueChanged);
    panel->addWidget(ValueSlider);
}

void NumberCard::RefreshContent()
{
    const UpdatingScope updating(*this);
    if (ValueSlider)
        RefreshSlider(ValueSlider, StateValue().value_or(ValueSlider->Minimum()));
    if (StateText)
        StateText->setText(StateWithUnit());
}

void NumberCard::ValueSlider_ValueChanged(double value)
{
    if (IsUpdating())
        return;
    // The same cleaned number is shown and sent, so the text and the server cannot differ by
    // binary noise.
    const double shown = OnSliderGrid(value);
    // The line follows the slider at once, before the server answers.
    if (StateText)
        StateText->setText(FormatNumber(shown) + UnitSuffix());
    StartServiceCall(Domain(), QStringLiteral("set_value"), QJsonObject{{"value", shown}});
}
