#pragma once

#include "utils/json.h"

#include <QMap>
#include <QSet>
#include <QString>

// The lenient readers and writers of the devotional state's JSON: values of the wrong
// kind are left out, never an error.
namespace DevotionalJson {

// The text elements of a list; anything else gives none.
QSet<QString> textSet(const Json &value);
// Every entry of an object with a numeric value, cut to an integer.
QMap<QString, int> intMap(const Json &value);
// Sorted, so that equal sets write equal text.
Json sortedList(const QSet<QString> &set);
// Keys in the map's order.
Json intObject(const QMap<QString, int> &map);
// Each set as a sorted list, keys in the map's order.
Json listObject(const QMap<QString, QSet<QString>> &map);

} // namespace DevotionalJson
