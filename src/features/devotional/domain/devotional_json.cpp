#include "features/devotional/domain/devotional_json.h"

#include <algorithm>

namespace DevotionalJson {

QSet<QString> textSet(const Json &value)
{
    QSet<QString> set;
    if (value.is_array()) {
        for (const Json &item : value) {
            if (item.is_string()) {
                set.insert(qs(item.get<std::string>()));
            }
        }
    }
    return set;
}

QMap<QString, int> intMap(const Json &value)
{
    QMap<QString, int> map;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it->is_number()) {
                map.insert(qs(it.key()), int(it->is_number_integer() ? it->get<qint64>() : qint64(it->get<double>())));
            }
        }
    }
    return map;
}

Json sortedList(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return jsonStringList(list);
}

Json intObject(const QMap<QString, int> &map)
{
    Json json = Json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        json[ss(it.key())] = it.value();
    }
    return json;
}

} // namespace DevotionalJson
