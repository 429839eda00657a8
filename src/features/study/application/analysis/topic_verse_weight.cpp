/*
 * Decodes the reply of a topic weighing into topics sorted by share, and supplies the hash used in
 * its cache key. Numbers are read leniently: a share or strength that makes no sense falls back to
 * a default and is held to its range. Elements of the wrong shape, topics without a name and
 * phrases without text are dropped one by one, so the rest of the reply still counts.
 */
#include "features/study/application/analysis/topic_verse_weight.h"

#include "features/study/application/analysis/reference_weight.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// What stands before the first blank-hyphen-blank or blank-em-dash-blank.
QString topicNameOf(const QString &name)
{
    // A blank is needed on both sides of the dash, so "Self-control - restraint" gives
    // "Self-control" and keeps its inner hyphen.
    static const QRegularExpression separator(QStringLiteral("\\s[-\\x{2014}]\\s"));
    const qsizetype at = name.indexOf(separator);
    return (at < 0 ? name : name.left(at)).trimmed();
}

// A number rounded to the nearest (halves away from zero); anything else read from its
// text as a whole number, 0 when it is none; held to 0..100.
int topicShareOf(const Json &value)
{
    if (value.is_number()) {
        const double number = value.get<double>();
        // NaN is tested first because clamping does not remove it. Clamping before rounding keeps
        // a huge or infinite number within what the cast can hold: 1e300 gives 100, and 62.5 gives
        // 63.
        return std::isnan(number) ? 0 : int(std::lround(std::clamp(number, 0.0, 100.0)));
    }
    bool ok = false;
    // Text must be a whole number as it stands: "87" gives 87 and "140" gives 100, but "87.5" or
    // "87%" gives 0.
    const int parsed = jsonText(value).trimmed().toInt(&ok);
    return ok ? std::clamp(parsed, 0, 100) : 0;
}

// A number as it is; anything else read from its text as a number, 0.6 when it is none;
// held to 0..1.
double topicStrengthOf(const Json &value)
{
    double strength = 0.6;
    if (value.is_number()) {
        strength = value.get<double>();
    } else if (!value.is_null()) {
        bool ok = false;
        const double parsed = jsonText(value).trimmed().toDouble(&ok);
        if (ok) {
            strength = parsed;
        }
    }
    // The NaN test stands after both branches, since a parsed text can yield NaN as well as a
    // number can.
    return std::isnan(strength) ? 0.6 : std::clamp(strength, 0.0, 1.0);
}

} // namespace

TopicVerseWeight TopicVerseWeight::fromJson(const Json &json)
{
    TopicVerseWeight weight;
    const Json &topics = JsonRead::memberOrNull(json, "topics");
    if (topics.is_array()) {
        for (const Json &element : topics) {
            if (!element.is_object()) {
                continue;
            }
            TopicWeight topic;
            topic.name = topicNameOf(ReferenceWeightDecode::text(element, "name"));
            if (topic.name.isEmpty()) {
                continue;
            }
            topic.share = topicShareOf(JsonRead::memberOrNull(element, "share"));
            topic.note = ReferenceWeightDecode::text(element, "note");
            const Json &highlights = JsonRead::memberOrNull(element, "highlights");
            if (highlights.is_array()) {
                for (const Json &phrase : highlights) {
                    if (!phrase.is_object()) {
                        continue;
                    }
                    TopicPhrase highlight{
                        ReferenceWeightDecode::text(phrase, "text"), topicStrengthOf(JsonRead::memberOrNull(phrase, "strength"))};
                    if (!highlight.text.isEmpty()) {
                        topic.highlights.append(highlight);
                    }
                }
            }
            weight.topics.append(topic);
        }
    }
    // The sort is stable, so topics with equal shares keep the reply's order. Later code relies on
    // this order: the activity entry takes the first three topics, and palette colours go by
    // position.
    std::stable_sort(weight.topics.begin(), weight.topics.end(), [](const auto &a, const auto &b) { return a.share > b.share; });
    weight.summary = ReferenceWeightDecode::text(json, "summary");
    return weight;
}

quint32 topicWeightStableHash(const QString &text)
{
    // Unsigned 32-bit arithmetic wraps by definition, which the hash depends on. Changing any step
    // changes the cache keys, and weighings already stored would no longer be found.
    quint32 hash = 0x811C9DC5u;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return hash;
}
