#pragma once

#include "EntityCardBase.h"

#include <QTime>

// A 24-hour time picker for time entities; each time the user picks is sent as "set_value".
class TimeCard : public EntityCardBase
{
    Q_OBJECT

public:
    TimePicker* TimeInput = nullptr;

    // "HH:mm:ss", two digits each.
    static QString FormatTime(QTime time);
    // Reads a time of day written "H:mm" or "H:mm:ss" (seconds may have a fraction); false for
    // anything else, an hour past 23 or a minute or second past 59 among them.
    static bool TryParseTime(const std::optional<EntityRecord>& entity, QTime& time);

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    void PickerChanged(QTime time);
};
