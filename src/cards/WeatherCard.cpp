/*
 * Shows a weather entity as a condition line and two row panels. BuildContent creates the empty
 * panels once; AddNowRows and AddForecastRows fill them from the attributes. RefreshContent clears
 * each panel and calls the same two methods, so rows may come and go with each record.
 */
#include "WeatherCard.h"

#include "PlainLabel.h"

#include <QJsonArray>
#include <QVBoxLayout>

namespace {
constexpr int MaxForecastRows = 5;
const QString NoForecast = QStringLiteral("(no forecast)");
}

QString WeatherCard::StateLine() const
{
    return Humanize(StateOr(QStringLiteral("—")));
}

void WeatherCard::BuildContent(QVBoxLayout* panel)
{
    StateText = MakeValueText(StateLine());
    StateText->setObjectName(QStringLiteral("StateText"));
    panel->addWidget(StateText);
    panel->addWidget(MakeSectionHeader(QStringLiteral("Now")));
    NowPanel = AddRowsPanel(panel, QStringLiteral("NowPanel"));
    panel->addWidget(MakeSectionHeader(QStringLiteral("Forecast")));
    ForecastPanel = AddRowsPanel(panel, QStringLiteral("ForecastPanel"));
    AddNowRows();
    AddForecastRows();
}

void WeatherCard::RefreshContent()
{
    if (StateText)
        StateText->setText(StateLine());
    if (NowPanel) {
        // Clearing comes first because AddNowRows appends; otherwise each refresh would add a
        // second set of readings.
        ClearRows(NowPanel);
        AddNowRows();
    }
    if (ForecastPanel) {
        ClearRows(ForecastPanel);
        AddForecastRows();
    }
}

void WeatherCard::AddNowRows() const
{
    // The space belongs to the unit, so a reading without one gets no trailing blank.
    const auto withUnit = [this](const char* unitKey) {
        const QString unit = GetString(Attributes(), QLatin1String(unitKey));
        return unit.isEmpty() ? QString("") : u' ' + unit;
    };
    const QString temperatureUnit = GetString(Attributes(), QStringLiteral("temperature_unit"));
    // Temperature alone has a fallback unit: a missing one becomes "°".
    AddNumberRow(NowPanel, QStringLiteral("Temperature"), QStringLiteral("temperature"),
                 u' ' + (temperatureUnit.isNull() ? QStringLiteral("°") : temperatureUnit));
    AddNumberRow(NowPanel, QStringLiteral("Humidity"), QStringLiteral("humidity"), QStringLiteral(" %"));
    AddNumberRow(NowPanel, QStringLiteral("Wind"), QStringLiteral("wind_speed"), withUnit("wind_speed_unit"));
    AddNumberRow(NowPanel, QStringLiteral("Pressure"), QStringLiteral("pressure"), withUnit("pressure_unit"));
}

void WeatherCard::AddForecastRows() const
{
    int added = 0;
    for (const QJsonValue& item : Attributes().value(QStringLiteral("forecast")).toArray()) {
        // Counts rows added, not items seen, so skipped entries don't use up the five.
        if (added == MaxForecastRows)
            break;
        if (!item.isObject())
            continue;
        const QJsonObject element = item.toObject();
        // An ISO timestamp shows its date.
        const QString label = GetString(element, QStringLiteral("datetime")).left(10);
        // The text "Sunny", high 21 and low 12 give "Sunny  21° / 12°"; with no condition,
        // trimmed() below removes the two leading spaces.
        QString value = Humanize(GetString(element, QStringLiteral("condition")));
        const QString high = GetString(element, QStringLiteral("temperature"));
        if (!high.isEmpty())
            value += QStringLiteral("  ") + high + u'°';
        const QString low = GetString(element, QStringLiteral("templow"));
        if (!low.isEmpty())
            value += QStringLiteral(" / ") + low + u'°';
        AddRow(ForecastPanel, label.isNull() ? QString("") : label, value.trimmed());
        ++added;
    }
    // Also reached when "forecast" is missing, is not an array or holds no objects.
    if (added == 0)
        AddRow(ForecastPanel, NoForecast, QString(""));
}
