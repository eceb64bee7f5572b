#pragma once

#include "EntityCardBase.h"

#include <QDateTime>

// A calendar date picker for date entities; each date the user picks is sent as "set_value".
// Clearing the picker sends nothing.
class DateCard : public EntityCardBase
{
    Q_OBJECT

public:
    DatePicker* DateInput = nullptr;

    // Reads a state written as an ISO date or date and time: a text without a zone is local
    // time, one with a zone is converted to local time. False for an empty or missing state.
    static bool TryParseState(const std::optional<EntityRecord>& entity, QDateTime& value);
    // "yyyy-MM-dd".
    static QString FormatDate(QDate date);

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    void PickerChanged(const std::optional<QDate>& date);
};
