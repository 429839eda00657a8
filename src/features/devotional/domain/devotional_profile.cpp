#include "features/devotional/domain/devotional_profile.h"

const QStringList &DevotionalProfile::knownKeys()
{
    static const QStringList keys = {"depth", "cadence", "faithStage", "familiarity", "readingMode", "translationId", "shuffleSalt",
        "weeklyPlanStart", "rovoderPlanStart", "freeOrder", "skipped", "language"};
    return keys;
}

DevotionalProfile DevotionalProfile::defaultProfile()
{
    DevotionalProfile profile;
    profile.m_known = Json{{"depth", "chapter"}, {"cadence", "daily"}, {"faithStage", "growing"}, {"familiarity", "some"},
        {"readingMode", "curated"}, {"freeOrder", true}, {"skipped", true}, {"language", "en"}};
    return profile;
}

DevotionalProfile DevotionalProfile::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "devotional profile");
    DevotionalProfile profile = defaultProfile();
    profile.m_known["skipped"] = false;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (knownKeys().contains(qs(it.key()))) {
            profile.m_known[it.key()] = it.value();
        } else {
            profile.m_unknown[it.key()] = it.value();
        }
    }
    return profile;
}

Json DevotionalProfile::toJson() const
{
    Json json = Json::object();
    for (const QString &key : knownKeys()) {
        const auto it = m_known.find(ss(key));
        if (it != m_known.end() && !it->is_null()) {
            json[ss(key)] = *it;
        }
    }
    for (auto it = m_unknown.begin(); it != m_unknown.end(); ++it) {
        json[it.key()] = it.value();
    }
    return json;
}

Json DevotionalProfile::mergeUnknownJson(const Json &base, const Json &overlay)
{
    Json merged = base.is_object() ? base : Json::object();
    if (overlay.is_object()) {
        for (auto it = overlay.begin(); it != overlay.end(); ++it) {
            merged[it.key()] = it.value();
        }
    }
    return merged;
}

bool DevotionalProfile::skipped() const
{
    const auto it = m_known.find("skipped");
    return it != m_known.end() && it->is_boolean() && it->get<bool>();
}

namespace {

const QStringList &readingModes()
{
    static const QStringList modes
        = {"curated", "shuffle", "wholeCanon", "canonical", "rovoder", "genreWeekly", "ntYear", "psalmsProverbs"};
    return modes;
}

std::optional<QDate> dateOf(const Json &known, const char *key)
{
    const auto it = known.find(key);
    if (it == known.end() || !it->is_string()) {
        return std::nullopt;
    }
    const QDate date = QDate::fromString(qs(it->get<std::string>()), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

QString DevotionalProfile::readingMode() const
{
    const auto it = m_known.find("readingMode");
    if (it != m_known.end() && it->is_string()) {
        const QString mode = qs(it->get<std::string>());
        if (readingModes().contains(mode)) {
            return mode;
        }
    }
    return QStringLiteral("curated");
}

DailyVersePool DevotionalProfile::votdPool() const
{
    const QString mode = readingMode();
    return mode == QLatin1String("curated") || mode == QLatin1String("shuffle") ? DailyVersePool::curated : DailyVersePool::wholeCanon;
}

std::optional<qint64> DevotionalProfile::votdShuffleSalt() const
{
    const QString mode = readingMode();
    if (mode != QLatin1String("shuffle") && mode != QLatin1String("wholeCanon")) {
        return std::nullopt;
    }
    const auto it = m_known.find("shuffleSalt");
    if (it == m_known.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    return it->get<qint64>();
}

std::optional<QDate> DevotionalProfile::weeklyPlanStartDate() const
{
    return dateOf(m_known, "weeklyPlanStart");
}

std::optional<QDate> DevotionalProfile::rovoderPlanStartDate() const
{
    return dateOf(m_known, "rovoderPlanStart");
}

DevotionalProfile DevotionalProfile::withSkipped(bool skipped) const
{
    return with(QStringLiteral("skipped"), skipped);
}

DevotionalProfile DevotionalProfile::with(const QString &key, const Json &value) const
{
    DevotionalProfile copy = *this;
    copy.m_known[ss(key)] = value;
    return copy;
}

DevotionalProfile DevotionalProfile::withUnknownJson(Json unknown) const
{
    DevotionalProfile copy = *this;
    copy.m_unknown = unknown.is_object() ? std::move(unknown) : Json::object();
    return copy;
}

namespace {

bool sameEntries(const Json &a, const Json &b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (auto it = a.begin(); it != a.end(); ++it) {
        const auto other = b.find(it.key());
        if (other == b.end() || *other != it.value()) {
            return false;
        }
    }
    return true;
}

} // namespace

bool DevotionalProfile::operator==(const DevotionalProfile &other) const
{
    return sameEntries(m_known, other.m_known) && sameEntries(m_unknown, other.m_unknown);
}
