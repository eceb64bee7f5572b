// Loads the shipped icon map and resolves the automatic glyphs of 10,000 entities, the work of
// building and refreshing tiles; prints the figures.
#include "EntityIcons.h"
#include "MdiIconMap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

namespace {

// The inputs of one ResolveGlyph call. Attributes holds raw JSON text, and nullopt stands for an
// entity without any.
struct Entity
{
    QString Id;
    QString Domain;
    std::optional<QString> Attributes;
};

// A mix like a real home: most entities carry a friendly name and a unit, some a device class or
// an icon of their own, some no attributes at all.
QList<Entity> MakeEntities(int count)
{
    const QStringList domains{"light", "sensor", "switch", "binary_sensor", "climate", "cover", "media_player",
                              "automation", "person", "weather", "valve"};
    const QStringList deviceClasses{"temperature", "humidity", "door", "motion", "power", "opening"};
    QList<Entity> entities;
    entities.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString domain = domains.at(i % domains.size());
        Entity entity{domain + QStringLiteral(".entity_%1").arg(i), domain, std::nullopt};
        // The four cases step against 11 domains. As 4 and 11 share no factor, each domain meets
        // each case once in every 44 entities.
        switch (i % 4) {
        case 0:
            entity.Attributes = QStringLiteral(R"({"friendly_name":"Entity %1","unit_of_measurement":"°C"})").arg(i);
            break;
        case 1:
            // Here i is 1, 5, 9 and so on, so i % 6 runs through 1, 5, 3 and picks humidity,
            // opening and motion in turn.
            entity.Attributes = QStringLiteral(R"({"friendly_name":"Entity %1","device_class":"%2"})")
                                    .arg(i)
                                    .arg(deviceClasses.at(i % deviceClasses.size()));
            break;
        case 2:
            entity.Attributes = QStringLiteral(R"({"friendly_name":"Entity %1","icon":"mdi:lamp"})").arg(i);
            break;
        default:
            break;
        }
        entities.append(entity);
    }
    return entities;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int EntityCount = 10000;
    constexpr int Rounds = 10;

    QElapsedTimer timer;
    timer.start();
    MdiIconMap icons(MdiIconMap::ShippedMapFile());
    // Loading explicitly keeps its cost inside this first figure and out of the sorting and
    // resolving figures that follow.
    icons.EnsureLoaded();
    const double loadMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const qsizetype names = icons.GetSortedEntries().size();
    const double sortMs = timer.nsecsElapsed() / 1e6;
    // A second map reads the same file again once the process is warm.
    timer.restart();
    MdiIconMap again(MdiIconMap::ShippedMapFile());
    again.EnsureLoaded();
    const double warmLoadMs = timer.nsecsElapsed() / 1e6;

    // The entities are built before the timer restarts, so composing their strings does not count
    // as resolving.
    const QList<Entity> entities = MakeEntities(EntityCount);
    // Counts the glyphs found over both loops below. It also puts each result to use, so the calls
    // cannot be dropped as dead code.
    int resolved = 0;
    timer.restart();
    for (int round = 0; round < Rounds; ++round) {
        for (const Entity& entity : entities)
            resolved += EntityIcons::ResolveGlyph(entity.Id, entity.Domain, entity.Attributes, icons).has_value();
    }
    // The average over 10,000 entities times 10 rounds, so 100,000 calls: a total of 50 ms would
    // be 500 ns each, printed as 0.500 us.
    const double resolveNs = double(timer.nsecsElapsed()) / (double(EntityCount) * Rounds);

    // The same ids and domains with the attributes withheld, so the gap between the two figures
    // shows what passing attributes costs.
    timer.restart();
    for (int round = 0; round < Rounds; ++round) {
        for (const Entity& entity : entities)
            resolved += EntityIcons::ResolveGlyph(entity.Id, entity.Domain, std::nullopt, icons).has_value();
    }
    const double resolveWithoutAttributesNs = double(timer.nsecsElapsed()) / (double(EntityCount) * Rounds);

    std::printf("icon map load, first:       %8.3f ms (%lld names)\n", loadMs, static_cast<long long>(names));
    std::printf("icon map load, warm:        %8.3f ms\n", warmLoadMs);
    std::printf("sorted list for the picker: %8.3f ms\n", sortMs);
    std::printf("resolve, mixed attributes:  %8.3f us per entity (%d entities x %d rounds)\n", resolveNs / 1000,
                EntityCount, Rounds);
    std::printf("resolve, no attributes:     %8.3f us per entity\n", resolveWithoutAttributesNs / 1000);
    // Both loops add to the count, hence the factor 2: the most it can reach is 200,000.
    std::printf("glyphs found:               %d of %d\n", resolved, 2 * EntityCount * Rounds);
    return 0;
}
