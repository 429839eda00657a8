/*
 * Resolves topic ids to names and colours, and turns a verse's topic links into bar segments and
 * provenance groups. Names and colours share one lookup in the user's topics, each with its own
 * fallback for an unknown id. The bar takes its colours from that same lookup.
 */
#include "features/insights/domain/insights_topics.h"

#include "models/study_records.h"
#include "shared/state/app_colors.h"

#include <QStringList>

#include <cmath>

namespace {

// The pointer refers into the caller's list, so it must not outlive that list or a change to it.
// With duplicate ids the first topic wins.
const Topic *insightsTopicOf(const QList<Topic> &topics, const QString &topicId)
{
    for (const Topic &topic : topics) {
        if (topic.id == topicId) {
            return &topic;
        }
    }
    return nullptr;
}

} // namespace

QString topicLabelFrom(const QList<Topic> &topics, const QString &topicId)
{
    if (const Topic *topic = insightsTopicOf(topics, topicId)) {
        return topic->name;
    }
    QStringList words;
    for (const QString &piece : topicId.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        words.append(piece.left(1).toUpper() + piece.mid(1));
    }
    return words.join(QLatin1Char(' '));
}

Color topicColorFrom(const QList<Topic> &topics, const QString &topicId)
{
    const Topic *topic = insightsTopicOf(topics, topicId);
    if (!topic) {
        return AppColors::textMuted();
    }
    QString digits = topic->color;
    digits.remove(QLatin1Char('#'));
    bool ok = false;
    // "3366CC" is read as FF3366CC. "803366CC" becomes FF803366CC, which needs 40 bits, hence the
    // 64-bit value and the mask below.
    const quint64 value = (QStringLiteral("FF") + digits).toULongLong(&ok, 16);
    if (!ok) {
        return AppColors::primary();
    }
    // Six digits leave the prefix as the alpha; with eight it falls beyond bit 31.
    return Color::argb(std::uint32_t(value & 0xFFFFFFFFu));
}

QList<ProvenanceBarSegment> provenanceBarSegments(const QList<VerseTopicLink> &links, const QList<Topic> &topics)
{
    double total = 0;
    for (const VerseTopicLink &link : links) {
        total += link.weight();
    }
    QList<ProvenanceBarSegment> segments;
    // Returns before any share is computed; written as a negation, the test would also catch a
    // total that is not a number.
    if (!(total > 0)) {
        return segments;
    }
    double rest = 0;
    for (const VerseTopicLink &link : links) {
        const double weight = link.weight();
        // A link weighing 0.3 keeps its own segment up to a total of 25, since 0.012 × 25 is 0.3;
        // beyond that it joins the rest.
        if (weight >= 0.012 * total) {
            // Layouts share width by whole stretch factors; the opacity of a provenance is its
            // weight (1.0, 0.7, 0.3).
            segments.append(ProvenanceBarSegment{int(std::round(weight * 1000)), topicColorFrom(topics, link.topicId), weight, false});
        } else {
            rest += weight;
        }
    }
    if (rest > 0) {
        segments.append(ProvenanceBarSegment{int(std::round(rest * 1000)), AppColors::textMuted(), 0.25, true});
    }
    return segments;
}

QList<QPair<TopicProvenance, QList<VerseTopicLink>>> provenanceGroups(const QList<VerseTopicLink> &links)
{
    QList<QPair<TopicProvenance, QList<VerseTopicLink>>> groups;
    // The order of this list is the order of the groups, whichever provenance comes first among
    // the links.
    for (TopicProvenance provenance : {TopicProvenance::confessional, TopicProvenance::citation, TopicProvenance::inferred}) {
        QList<VerseTopicLink> members;
        for (const VerseTopicLink &link : links) {
            if (link.provenance() == provenance) {
                members.append(link);
            }
        }
        if (!members.isEmpty()) {
            groups.append({provenance, members});
        }
    }
    return groups;
}
