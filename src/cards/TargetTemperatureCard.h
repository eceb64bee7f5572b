#pragma once

#include "EntityCardBase.h"

// The shape shared by the cards that show a current temperature and step a target temperature with
// "−" and "+": the two texts, the target the buttons work on, and the "set_temperature" call.
class TargetTemperatureCard : public EntityCardBase
{
    Q_OBJECT

public:
    PlainLabel* CurrentValue = nullptr;
    PlainLabel* TargetValue = nullptr;
    double Target = 0.0;
    double Step;
    // Whether "temperature" was readable when the card was built: only then is there a target.
    bool HasTarget = false;

    QString CurrentTemperatureText() const;
    QString TargetText() const;

    // Moves the target one step (kept within the entity's "min_temp" to "max_temp" when it reports
    // that range), shows it at once and sends it; a target that is no finite number is not sent.
    QCoro::Task<void> AdjustTargetAsync(double delta);

protected:
    TargetTemperatureCard(QString callDomain, double step);

    // The "Current temperature" section and, when there is a target, the "Target temperature" one.
    void BuildTemperatures(QVBoxLayout* panel);
    // Rewrites both texts; a target that is no longer readable keeps its last value.
    void RefreshTemperatures();

    // The target that one step by delta gives, before the range is applied.
    virtual double NextTarget(double delta) const = 0;

private:
    QString UnitSuffix() const;
    void AdjustTarget(double direction);

    const QString m_callDomain;
};
