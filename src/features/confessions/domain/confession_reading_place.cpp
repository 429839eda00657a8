/*
 * Converts a reading place to and from its stored JSON. Reading is strict about the three scroll
 * numbers, without which the whole place is refused, and lenient about the rest, where an unusable
 * value falls back to a default or to none. Writing emits null for unset optionals, which reading
 * turns back into none.
 */
#include "features/confessions/domain/confession_reading_place.h"

#include <limits>

namespace {

const Json &readingPlaceMember(const Json &object, const char *key)
{
    return JsonRead::memberOrNull(object, key);
}

std::optional<QString> readingPlaceText(const Json &object, const char *key)
{
    const Json &value = readingPlaceMember(object, key);
    return value.is_string() ? std::optional<QString>(qs(value.get_ref<const std::string &>())) : std::nullopt;
}

} // namespace

std::optional<ConfessionReadingPlace> ConfessionReadingPlace::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const Json &pixels = readingPlaceMember(value, "pixels");
    const Json &fraction = readingPlaceMember(value, "fraction");
    const Json &past = readingPlaceMember(value, "past");
    if (!pixels.is_number() || !fraction.is_number() || !past.is_number()) {
        return std::nullopt;
    }
    ConfessionReadingPlace place;
    // Compared with JSON booleans, not by truthiness: a missing key or a stored 0 leaves full on
    // and modern off.
    place.full = readingPlaceMember(value, "full") != Json(false);
    place.modern = readingPlaceMember(value, "modern") == Json(true);
    const Json &chapter = readingPlaceMember(value, "chapter");
    // A chapter number too large for an int is no chapter of any document.
    if (chapter.is_number_unsigned()) {
        if (chapter.get<quint64>() <= quint64(std::numeric_limits<int>::max())) {
            place.chapter = int(chapter.get<quint64>());
        }
    } else if (chapter.is_number_integer()) {
        const qint64 number = chapter.get<qint64>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            place.chapter = int(number);
        }
    }
    place.active = readingPlaceText(value, "active");
    place.anchor = readingPlaceText(value, "anchor");
    place.fraction = fraction.get<double>();
    place.past = past.get<double>();
    place.pixels = pixels.get<double>();
    return place;
}

Json ConfessionReadingPlace::toJson() const
{
    return Json{{"full", full}, {"chapter", jsonOrNull(chapter)}, {"modern", modern}, {"active", jsonOrNull(active)},
        {"anchor", jsonOrNull(anchor)}, {"fraction", fraction}, {"past", past}, {"pixels", pixels}};
}
