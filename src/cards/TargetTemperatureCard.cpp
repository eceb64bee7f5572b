/*
 * Shows the current temperature and lets two buttons step a target that the card keeps in Target.
 * A tap goes through AdjustTarget to AdjustTargetAsync, which asks the derived class for the next
 * value, limits it, shows it and sends it. Later records overwrite Target, so the server's value
 * wins in the end. HasTarget is fixed while building and decides whether the stepper exists at
 * all.
 */
#include "TargetTemperatureCard.h"

#include "CardActionLauncher.h"
#include "PlainLabel.h"

#include <QGridLayout>
#include <QJsonObject>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
const QString NoValue = QStringLiteral("—");

// An empty task, so that callers can await the result whether or not there is something to send.
QCoro::Task<void> NothingToSend()
{
    co_return;
}
}

TargetTemperatureCard::TargetTemperatureCard(QString callDomain, double step)
    : Step(step)
    , m_callDomain(std::move(callDomain))
{
}

QString TargetTemperatureCard::UnitSuffix() const
{
    const QString unit = GetString(Attributes(), QStringLiteral("unit_of_measurement"));
    // The degree sign joins the number directly while a unit is set off by a space: "21°" but "21
    // °C".
    return unit.isEmpty() ? QStringLiteral("°") : u' ' + unit;
}

QString TargetTemperatureCard::CurrentTemperatureText() const
{
    double current = 0.0;
    if (!TryGetNumber(QStringLiteral("current_temperature"), current))
        return NoValue;
    return FormatNumber(current) + UnitSuffix();
}

QString TargetTemperatureCard::TargetText() const
{
    return FormatNumber(Target) + UnitSuffix();
}

void TargetTemperatureCard::BuildTemperatures(QVBoxLayout* panel)
{
    panel->addWidget(MakeSectionHeader(QStringLiteral("Current temperature")));
    CurrentValue = MakeValueText(CurrentTemperatureText());
    CurrentValue->setObjectName(QStringLiteral("CurrentValue"));
    panel->addWidget(CurrentValue);

    // Reads straight into Target, so TargetText has its value before the label is made below.
    HasTarget = TryGetNumber(QStringLiteral("temperature"), Target);
    if (!HasTarget)
        return;
    panel->addWidget(MakeSectionHeader(QStringLiteral("Target temperature")));
    auto* stepper = new QWidget;
    auto* grid = new QGridLayout(stepper);
    grid->setContentsMargins(0, 0, 0, 0);
    // The middle column takes all spare width, which keeps the buttons at the two edges.
    grid->setColumnStretch(1, 1);
    const auto makeStepButton = [this](const QString& text, const QString& name, double delta) {
        QPushButton* button = MakeButton(text, [this, delta] { AdjustTarget(delta); });
        button->setObjectName(name);
        button->setFixedWidth(56);
        QFont font = button->font();
        font.setPixelSize(20);
        button->setFont(font);
        return button;
    };
    TargetValue = MakeValueText(TargetText());
    TargetValue->setObjectName(QStringLiteral("TargetValue"));
    TargetValue->setAlignment(Qt::AlignCenter);
    TargetValue->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(makeStepButton(QStringLiteral("−"), QStringLiteral("MinusButton"), -1.0), 0, 0);
    grid->addWidget(TargetValue, 0, 1);
    grid->addWidget(makeStepButton(QStringLiteral("+"), QStringLiteral("PlusButton"), 1.0), 0, 2);
    panel->addWidget(stepper);
}

void TargetTemperatureCard::RefreshTemperatures()
{
    if (CurrentValue)
        CurrentValue->setText(CurrentTemperatureText());
    // Read into a local first, so that a failed read cannot disturb the Target the buttons work
    // on.
    double target = 0.0;
    if (HasTarget && TargetValue && TryGetNumber(QStringLiteral("temperature"), target)) {
        Target = target;
        TargetValue->setText(TargetText());
    }
}

// The buttons pass the direction; the step is read when they are tapped.
void TargetTemperatureCard::AdjustTarget(double direction)
{
    // With a Step of 0.5, the minus button's -1 becomes a delta of -0.5.
    CardActionLauncher::Start(AdjustTargetAsync(direction * Step), this);
}

QCoro::Task<void> TargetTemperatureCard::AdjustTargetAsync(double delta)
{
    // This method returns a task but is no coroutine itself, so everything up to the return runs
    // as soon as it is called.
    double next = NextTarget(delta);
    double minimum = 0.0;
    double maximum = 0.0;
    // std::clamp is undefined when the lower bound exceeds the upper, hence the order check, which
    // also fails for NaN. With a range of 7 to 30, a next value of 30.5 becomes 30.
    if (TryGetNumber(QStringLiteral("min_temp"), minimum) && TryGetNumber(QStringLiteral("max_temp"), maximum)
        && minimum <= maximum)
        next = std::clamp(next, minimum, maximum);
    // Checked after the clamp: a range turns an infinite value into one of its bounds, but NaN
    // passes through and is stopped here, with Target unchanged.
    if (!std::isfinite(next))
        return NothingToSend();
    // Stored before the call is made, so a quick second tap can build on this value without
    // waiting for the server.
    Target = next;
    if (TargetValue)
        TargetValue->setText(TargetText());
    return CallServiceAsync(m_callDomain, QStringLiteral("set_temperature"), {{"temperature", Target}});
}
