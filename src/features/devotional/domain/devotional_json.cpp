#include "features/devotional/domain/devotional_json.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// Cut toward zero and held to the range of an int, so that a number out of range never
// becomes undefined behaviour on its way in.
int devotionalTruncatedCount(const Json &number)
{
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kHigh = std::numeric_limits<int>::max();
    if (number.is_number_unsigned()) {
        return int(std::min<std::uint64_t>(number.get<std::uint64_t>(), std::uint64_t(kHigh)));
    }
    if (number.is_number_integer()) {
        return int(std::clamp<qint64>(number.get<qint64>(), kLow, kHigh));
    }
    const double value = number.get<double>();
    return std::isnan(value) ? 0 : int(std::clamp(std::trunc(value), double(kLow), double(kHigh)));
}

} // namespace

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
                map.insert(qs(it.key()), devotionalTruncatedCount(*it));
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
    // The map's keys are distinct already: appending skips the ordered object's key search,
    // which made three years of day counts quadratic.
    Json json = Json::object();
    auto &entries = static_cast<Json::object_t::Container &>(json.get_ref<Json::object_t &>());
    entries.reserve(std::size_t(map.size()));
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        entries.emplace_back(ss(it.key()), it.value());
    }
    return json;
}

Json listObject(const QMap<QString, QSet<QString>> &map)
{
    Json json = Json::object();
    auto &entries = static_cast<Json::object_t::Container &>(json.get_ref<Json::object_t &>());
    entries.reserve(std::size_t(map.size()));
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        entries.emplace_back(ss(it.key()), sortedList(it.value()));
    }
    return json;
}

} // namespace DevotionalJson
