/*
 * Builds repeatable entity states from an index alone, and holds the small helpers for fetching,
 * medians and cleanup. EntityId and State pick the domain by the same index modulo 6, so a caller
 * can ask for the id and the state separately and they match. StatesJson joins the states of
 * indexes 0 to count - 1 into one array, so a smaller count gives a prefix of the entities of a
 * larger one.
 */
#include "BenchData.h"

#include "FakeHomeAssistant.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>

namespace {

constexpr int kStateBytes = 700;

const char* const kDomains[] = {"light", "sensor", "switch", "binary_sensor", "climate", "media_player"};

QJsonObject AttributesOf(const QString& domain, int index)
{
    const QString name = QStringLiteral("Living room device %1").arg(index);
    if (domain == u"light")
        return {{"min_color_temp_kelvin", 2000}, {"max_color_temp_kelvin", 6535}, {"min_mireds", 153},
                {"max_mireds", 500}, {"effect_list", QJsonArray{"rainbow", "none"}},
                {"supported_color_modes", QJsonArray{"color_temp", "hs"}}, {"color_mode", "hs"},
                {"brightness", 180}, {"hs_color", QJsonArray{345, 75}}, {"rgb_color", QJsonArray{255, 63, 111}},
                {"friendly_name", name}, {"supported_features", 4}};
    if (domain == u"sensor")
        return {{"state_class", "measurement"}, {"unit_of_measurement", "°C"}, {"device_class", "temperature"},
                {"friendly_name", name}};
    if (domain == u"climate")
        return {{"hvac_modes", QJsonArray{"off", "heat", "cool", "auto", "dry", "fan_only"}}, {"min_temp", 7},
                {"max_temp", 35}, {"target_temp_step", 1}, {"current_temperature", 22}, {"temperature", 21},
                {"fan_mode", "on_high"}, {"fan_modes", QJsonArray{"on_low", "on_high", "auto_low", "auto_high", "off"}},
                {"friendly_name", name}, {"supported_features", 393}};
    if (domain == u"media_player")
        return {{"volume_level", 0.5}, {"is_volume_muted", false}, {"media_content_type", "music"},
                {"media_title", "I Wanna Be A Hippy (Flamman & Abraxas Radio Mix)"}, {"media_artist", "Technohead"},
                {"source_list", QJsonArray{"radio", "cd", "tape"}}, {"friendly_name", name},
                {"supported_features", 1034173}};
    // Reached by the two remaining domains, binary_sensor and switch; the latter gets the outlet
    // class.
    return {{"device_class", domain == u"binary_sensor" ? "door" : "outlet"}, {"friendly_name", name}};
}

}

// Index 7 gives 7 % 6 = 1, so sensor.living_room_device_7. The full index in the name keeps ids
// unique although the domains repeat.
QString BenchData::EntityId(int index)
{
    return QStringLiteral("%1.living_room_device_%2").arg(QString::fromLatin1(kDomains[index % 6])).arg(index);
}

QJsonObject BenchData::State(int index)
{
    const QString domain = QString::fromLatin1(kDomains[index % 6]);
    QJsonObject attributes = AttributesOf(domain, index);
    const QString state = domain == u"sensor" ? QStringLiteral("21.5") : index % 2 ? QStringLiteral("on") : QStringLiteral("off");
    // Real attributes run long (pictures, attributions, lists): pad each state to the size of one.
    const qsizetype size = QJsonDocument(FakeHomeAssistant::MakeState(EntityId(index), state, attributes))
                               .toJson(QJsonDocument::Compact).size();
    // The 20 bytes leave room for the member around the padding: its quoted key, colon, value
    // quotes and comma take 17. A state measured at 400 bytes gets 280 x's. From 680 bytes on
    // nothing is added, which also keeps the length of the padding positive.
    if (size + 20 < kStateBytes)
        attributes.insert("attribution", QString(kStateBytes - size - 20, u'x'));
    return FakeHomeAssistant::MakeState(EntityId(index), state, attributes);
}

QByteArray BenchData::StatesJson(int count)
{
    QJsonArray states;
    for (int i = 0; i < count; ++i)
        states.append(State(i));
    return QJsonDocument(states).toJson(QJsonDocument::Compact);
}

QByteArray BenchData::Get(QNetworkAccessManager& manager, const QNetworkRequest& request)
{
    QNetworkReply* reply = manager.get(request);
    // The nested loop goes on dispatching this thread's events, so a server living in the same
    // thread can answer while the caller waits. A failed request emits finished too and ends the
    // wait.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

// Sorts its own copy, so the caller's order stays. An even count takes the upper of the two middle
// values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double BenchData::Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

void BenchData::RemoveDatabase(const QString& path)
{
    for (const QString& suffix : {QStringLiteral(""), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}
