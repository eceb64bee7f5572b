#pragma once

#include "EntityCardBase.h"

// A weather entity: its condition, the current readings and up to five forecast rows, all
// rewritten from every fresh record.
class WeatherCard : public EntityCardBase
{
    Q_OBJECT

public:
    PlainLabel* StateText = nullptr;
    QVBoxLayout* NowPanel = nullptr;
    QVBoxLayout* ForecastPanel = nullptr;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    QString StateLine() const;
    void AddNowRows() const;
    void AddForecastRows() const;
};
