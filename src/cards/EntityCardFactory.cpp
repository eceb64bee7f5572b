/*
 * Turns an entity record into the card object that shows it, in two steps. GetCardDomain reduces
 * the record to a domain key, replacing the "input_" aliases, and Create looks that key up in the
 * table from Factories and runs the maker stored in the matching row. A record that yields no key,
 * or a key without a row, ends at the generic card. The card comes back unbuilt, so the caller
 * still has to call Initialize.
 */
#include "EntityCardFactory.h"

#include "ButtonCard.h"
#include "GenericCard.h"
#include "RemoteCard.h"
#include "SceneCard.h"
#include "SirenCard.h"
#include "SwitchCard.h"
// Covers to cameras
#include "AlarmControlPanelCard.h"
#include "CameraCard.h"
#include "CoverCard.h"
#include "LockCard.h"
#include "MediaPlayerCard.h"
#include "NotificationCard.h"
#include "UpdateCard.h"
#include "VacuumCard.h"
#include "ValveCard.h"
// Lights, fans, climate, water heaters, humidifiers
#include "ClimateCard.h"
#include "FanCard.h"
#include "HumidifierCard.h"
#include "LightCard.h"
#include "WaterHeaterCard.h"

#include "AirQualityCard.h"
#include "BinarySensorCard.h"
#include "CalendarCard.h"
#include "DateCard.h"
#include "DateTimeCard.h"
#include "DeviceTrackerCard.h"
#include "EventCard.h"
#include "GeoLocationCard.h"
#include "NumberCard.h"
#include "SelectCard.h"
#include "SensorCard.h"
#include "TagCard.h"
#include "TextCard.h"
#include "TimeCard.h"
#include "TodoCard.h"
#include "WeatherCard.h"

#include <array>
#include <utility>

namespace {
// Each instantiation has the same signature whatever the card class, which lets all of them be
// stored as a row's Create. Card needs a default constructor and must derive from EntityCardBase,
// whose virtual destructor lets the caller delete it through the base pointer.
template <typename Card>
std::unique_ptr<EntityCardBase> Make()
{
    return std::make_unique<Card>();
}

// Compared exactly: "INPUT_BOOLEAN" is no alias.
const std::array<std::pair<QLatin1String, QLatin1String>, 6> InputAliases{{
    {QLatin1String("input_boolean"), QLatin1String("switch")},
    {QLatin1String("input_number"), QLatin1String("number")},
    {QLatin1String("input_select"), QLatin1String("select")},
    {QLatin1String("input_text"), QLatin1String("text")},
    {QLatin1String("input_button"), QLatin1String("button")},
    {QLatin1String("input_datetime"), QLatin1String("datetime")},
}};
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QList<EntityCardFactory::Row>& EntityCardFactory::Factories()
{
    // Every domain in the table has a card of its own; any other domain shows the generic one.
    static const QList<Row> rows{
        {"light", Make<LightCard>},
        {"switch", Make<SwitchCard>},
        {"fan", Make<FanCard>},
        {"climate", Make<ClimateCard>},
        {"cover", Make<CoverCard>},
        {"lock", Make<LockCard>},
        {"media_player", Make<MediaPlayerCard>},
        {"vacuum", Make<VacuumCard>},
        {"valve", Make<ValveCard>},
        {"humidifier", Make<HumidifierCard>},
        {"siren", Make<SirenCard>},
        {"water_heater", Make<WaterHeaterCard>},
        {"alarm_control_panel", Make<AlarmControlPanelCard>},
        {"number", Make<NumberCard>},
        {"select", Make<SelectCard>},
        {"text", Make<TextCard>},
        {"button", Make<ButtonCard>},
        {"scene", Make<SceneCard>},
        {"remote", Make<RemoteCard>},
        {"update", Make<UpdateCard>},
        {"sensor", Make<SensorCard>},
        {"binary_sensor", Make<BinarySensorCard>},
        {"air_quality", Make<AirQualityCard>},
        {"weather", Make<WeatherCard>},
        {"calendar", Make<CalendarCard>},
        {"device_tracker", Make<DeviceTrackerCard>},
        {"geo_location", Make<GeoLocationCard>},
        {"event", Make<EventCard>},
        {"tag", Make<TagCard>},
        {"persistent_notification", Make<NotificationCard>},
        {"date", Make<DateCard>},
        {"time", Make<TimeCard>},
        {"datetime", Make<DateTimeCard>},
        {"camera", Make<CameraCard>},
        {"todo", Make<TodoCard>},
    };
    return rows;
}

QString EntityCardFactory::GetCardDomain(const std::optional<EntityRecord>& record)
{
    if (!record)
        return QString();
    const QString candidate = record->EffectiveDomain();
    // An empty domain becomes a null string here, so Create's isNull test covers both a missing
    // record and a record without a domain.
    if (candidate.isEmpty())
        return QString();
    for (const auto& [alias, key] : InputAliases) {
        // "input_number" leaves as "number" and so gets NumberCard; an alias target needs a row in
        // the table, or the entity would fall through to the generic card.
        if (candidate == alias)
            return key;
    }
    return candidate;
}

std::unique_ptr<EntityCardBase> EntityCardFactory::Create(const std::optional<EntityRecord>& record)
{
    const QString key = GetCardDomain(record);
    if (!key.isNull()) {
        for (const Row& row : Factories()) {
            // Case is ignored here but not for the aliases: "LIGHT" finds LightCard, while
            // "Input_Text" stays unmapped, matches no row and gets the generic card.
            if (row.DomainKey.compare(key, Qt::CaseInsensitive) == 0)
                return row.Create();
        }
    }
    return std::make_unique<GenericCard>();
}
