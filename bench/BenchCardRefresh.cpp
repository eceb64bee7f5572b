// One refresh of a card with many attributes (EntityCardBase::UpdateEntity, laid out and painted
// as the entity dialog shows it) against building the same card, for 100, 1,000 and 5,000
// attributes on the generic and the sensor card: a refresh that brings all of them to a card that
// had two, and one that changes every value of a card that has them all. Prints the medians and
// the ratios (target: the refresh of 5,000 within 2 times the build). Then the generic card with one
// value of 20 KB and of 100 KB, in an attribute and in the state, and with an attribute of 100 KB of
// Hangul: built, and refreshed with the same record, when the value is one word without a blank (a
// token, a base64 blob, Hangul written without spaces) against words of the same length (target:
// within 2 times the words).
//   QT_QPA_PLATFORM=offscreen build/bench/BenchCardRefresh
#include "BenchData.h"
#include "EntityCardBase.h"
#include "EntityCardContext.h"
#include "EntityCardFactory.h"
#include "HaApiClient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <type_traits>

namespace {

constexpr int kRuns = 5;

// An entity with `count` attributes of the kinds a server sends; `round` changes every value.
EntityRecord Record(const QString& entityId, int count, int round)
{
    QJsonObject attributes{{"friendly_name", "Many attributes"}, {"unit_of_measurement", "W"}};
    for (int i = 0; i < count; ++i) {
        const QString key = QStringLiteral("attribute_%1").arg(i, 4, 10, QChar(u'0'));
        if (i % 2)
            attributes.insert(key, i * 0.5 + round);
        else
            attributes.insert(key, QStringLiteral("value %1 of round %2").arg(i).arg(round));
    }
    const QJsonObject state{{"entity_id", entityId}, {"state", QString::number(round)}, {"attributes", attributes}};
    return *HaApiClient::ParseEntity(state, QStringLiteral("2026-12-27T18:00:00.0000000Z"));
}

// Letters and digits, as a token or an id has them.
const QString kLatin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

// As many Hangul syllables, those without a final consonant: Qt breaks lines of Hangul only at blanks.
QString Hangul()
{
    QString syllables;
    for (int i = 0; i < 62; ++i)
        syllables += QChar(0xAC00 + 28 * i);
    return syllables;
}

// A text of `length` of the letters: one word as a token or an id has it, or words of seven.
QString LongText(const QString& letters, int length, bool oneWord)
{
    const int count = int(letters.size());
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += !oneWord && i % 8 == 7 ? QChar(u' ') : letters[(i * 37 + i / count) % count];
    return text;
}

// A generic card's entity with the text as its state, or as an attribute next to a short one.
EntityRecord RecordWith(const QString& text, bool asState)
{
    const QJsonObject attributes{{"friendly_name", "Long value"}, {"payload", asState ? QStringLiteral("short") : text}};
    const QJsonObject state{
        {"entity_id", "automation.long"}, {"state", asState ? text : QStringLiteral("on")}, {"attributes", attributes}};
    return *HaApiClient::ParseEntity(state, QStringLiteral("2026-12-27T18:00:00.0000000Z"));
}

// The dialog's body: a scrolling panel of the dialog's width, on screen.
struct Body
{
    Body()
    {
        auto* content = new QWidget;
        Panel = new QVBoxLayout(content);
        Scroll.setWidgetResizable(true);
        Scroll.setWidget(content);
        Scroll.resize(376, 600);
        Scroll.show();
    }
    QScrollArea Scroll;
    QVBoxLayout* Panel;
};

// Until the change is laid out and painted: the rows shown, then the panels laid out, then the
// scroll area sized to them.
double Elapsed(const QElapsedTimer& timer)
{
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// The time `change` takes on a card built from `built` and shown, laid out and painted included.
template <typename Change>
double Timed(const EntityRecord& built, Change change)
{
    Body body;
    QApplication::processEvents();
    std::unique_ptr<EntityCardBase> card = EntityCardFactory::Create(built);
    QElapsedTimer timer;
    timer.start();
    card->Initialize(body.Panel, EntityCardContext(built, {}, {}));
    const double build = Elapsed(timer);
    if constexpr (std::is_same_v<Change, std::nullptr_t>) {
        return build;
    } else {
        timer.start();
        change(*card);
        return Elapsed(timer);
    }
}

void Measure(const QString& entityId, int count)
{
    const EntityRecord two = Record(entityId, 2, 0);
    const EntityRecord all = Record(entityId, count, 0);
    const EntityRecord changed = Record(entityId, count, 1);
    QList<double> builds, grown, rewritten;
    for (int run = 0; run < kRuns; ++run) {
        builds.append(Timed(all, nullptr));
        grown.append(Timed(two, [&all](EntityCardBase& card) { card.UpdateEntity(all); }));
        rewritten.append(Timed(all, [&changed](EntityCardBase& card) { card.UpdateEntity(changed); }));
    }
    const double build = BenchData::Median(builds);
    const double fromTwo = BenchData::Median(grown);
    const double everyValue = BenchData::Median(rewritten);
    std::printf("%-10s %6d %10.1f %10.1f %6.2f %10.1f %6.2f\n", qUtf8Printable(entityId.section(u'.', 0, 0)), count,
                build, fromTwo, fromTwo / build, everyValue, everyValue / build);
}

// Build and refresh with the same record of one long word, against words of the same length.
void MeasureLongValue(const char* name, const QString& letters, int length, bool asState)
{
    double medians[2][2];
    for (const bool oneWord : {true, false}) {
        const EntityRecord record = RecordWith(LongText(letters, length, oneWord), asState);
        QList<double> builds, refreshes;
        for (int run = 0; run < kRuns; ++run) {
            builds.append(Timed(record, nullptr));
            refreshes.append(Timed(record, [&record](EntityCardBase& card) { card.UpdateEntity(record); }));
        }
        medians[oneWord][0] = BenchData::Median(builds);
        medians[oneWord][1] = BenchData::Median(refreshes);
    }
    std::printf("%-10s %4d KB %10.1f %10.1f %6.2f %10.1f %10.1f %6.2f\n", name, length / 1000,
                medians[1][0], medians[0][0], medians[1][0] / medians[0][0], medians[1][1], medians[0][1],
                medians[1][1] / medians[0][1]);
}

}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    std::printf("one card built, and refreshed from two attributes to all of them and with every value\n"
                "changed, median of %d runs:\n", kRuns);
    std::printf("%-10s %6s %10s %10s %6s %10s %6s\n", "card", "attrs", "build ms", "from 2 ms", "ratio", "values ms",
                "ratio");
    for (const QString& entityId : {QStringLiteral("automation.many"), QStringLiteral("sensor.many")}) {
        for (const int count : {100, 1000, 5000})
            Measure(entityId, count);
    }
    std::printf("target: the refresh of 5,000 attributes within 2 times the build\n\n");
    std::printf("the generic card with one long value, one word against words of the same length, built and\n"
                "refreshed with the same record, median of %d runs:\n", kRuns);
    std::printf("%-10s %7s %-28s %-28s\n", "", "", "     build", "     refresh");
    std::printf("%-10s %7s %10s %10s %6s %10s %10s %6s\n", "value", "length", "word ms", "words ms", "ratio",
                "word ms", "words ms", "ratio");
    for (const bool asState : {false, true}) {
        for (const int length : {20000, 100000})
            MeasureLongValue(asState ? "state" : "attribute", kLatin, length, asState);
    }
    MeasureLongValue("Hangul", Hangul(), 100000, false);
    std::printf("target: one word within 2 times the words\n");
    return 0;
}
