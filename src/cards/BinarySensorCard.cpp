/*
 * Turns a binary sensor's raw state into words that fit its device class, and lists its
 * attributes. StateLine hands the work to StateLabel, which looks the class up in a fixed table
 * and falls back to plain "On" and "Off". Supporting another device class takes one more row and a
 * matching array size.
 */
#include "BinarySensorCard.h"

#include <QVBoxLayout>
#include <array>

namespace {
// QLatin1String only points at its literal, which lives as long as the program; the text becomes a
// QString when StateLabel returns it.
struct DeviceClassText
{
    QLatin1String DeviceClass;
    QLatin1String On;
    QLatin1String Off;
};

// The words for "on" and for any other state, by device class (matched ignoring case).
const std::array<DeviceClassText, 18> DeviceClassTexts{{
    {QLatin1String("motion"), QLatin1String("Detected"), QLatin1String("Clear")},
    {QLatin1String("occupancy"), QLatin1String("Detected"), QLatin1String("Clear")},
    {QLatin1String("presence"), QLatin1String("Home"), QLatin1String("Away")},
    {QLatin1String("door"), QLatin1String("Open"), QLatin1String("Closed")},
    {QLatin1String("window"), QLatin1String("Open"), QLatin1String("Closed")},
    {QLatin1String("garage_door"), QLatin1String("Open"), QLatin1String("Closed")},
    {QLatin1String("opening"), QLatin1String("Open"), QLatin1String("Closed")},
    {QLatin1String("lock"), QLatin1String("Unlocked"), QLatin1String("Locked")},
    {QLatin1String("moisture"), QLatin1String("Wet"), QLatin1String("Dry")},
    {QLatin1String("smoke"), QLatin1String("Smoke"), QLatin1String("Clear")},
    {QLatin1String("gas"), QLatin1String("Gas"), QLatin1String("Clear")},
    {QLatin1String("problem"), QLatin1String("Problem"), QLatin1String("OK")},
    {QLatin1String("safety"), QLatin1String("Unsafe"), QLatin1String("Safe")},
    {QLatin1String("connectivity"), QLatin1String("Connected"), QLatin1String("Disconnected")},
    {QLatin1String("battery"), QLatin1String("Low"), QLatin1String("Normal")},
    {QLatin1String("power"), QLatin1String("On"), QLatin1String("Off")},
    {QLatin1String("heat"), QLatin1String("Hot"), QLatin1String("Normal")},
    {QLatin1String("cold"), QLatin1String("Cold"), QLatin1String("Normal")},
}};
}

BinarySensorCard::BinarySensorCard()
    : ReadOnlyCard(QStringLiteral("Attributes"))
{
}

QString BinarySensorCard::StateLabel() const
{
    // The comparison is case-sensitive, and a missing entity or state counts as not on, so a door
    // then reads "Closed".
    const bool on = Entity() && Entity()->State == QStringLiteral("on");
    const QString deviceClass = GetString(Attributes(), QStringLiteral("device_class"));
    if (!deviceClass.isEmpty()) {
        // The first match wins: class "Door" with state "on" finds the "door" row and gives
        // "Open". A class that is not listed runs through the whole table and gets the fallback
        // below.
        for (const DeviceClassText& row : DeviceClassTexts) {
            if (deviceClass.compare(row.DeviceClass, Qt::CaseInsensitive) == 0)
                return on ? row.On : row.Off;
        }
    }
    return on ? QStringLiteral("On") : QStringLiteral("Off");
}

QString BinarySensorCard::StateLine() const
{
    return StateLabel();
}

void BinarySensorCard::AddRows(QVBoxLayout* rows) const
{
    AddAttributeRows(rows);
}
