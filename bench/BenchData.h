#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class QNetworkAccessManager;
class QNetworkRequest;

// What the benchmarks share: states shaped as a real server sends them, and the median.
namespace BenchData {

// Entity i of a server: a light, sensor, switch, binary sensor, climate or media player with the
// attributes of its kind, about 0.7 KB as compact JSON.
QJsonObject State(int index);
// The body of GET /api/states for count entities.
QByteArray StatesJson(int count);
QString EntityId(int index);

// The body of a GET, waited for on a local event loop.
QByteArray Get(QNetworkAccessManager& manager, const QNetworkRequest& request);

double Median(QList<double> values);
// The database file with its write-ahead log and shared-memory index, for a fresh start.
void RemoveDatabase(const QString& path);

}
