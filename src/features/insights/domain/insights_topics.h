#pragma once

#include "services/insights/book_insights_index.h"
#include "utils/color.h"

#include <QList>
#include <QPair>
#include <QString>

struct Topic;

// How the insights cards name and colour a topic id: by the user's study topic of that id
// when there is one.

// The topic's name; else the id's "-"-separated pieces, empty ones dropped, each with its
// first letter upper-cased, joined by spaces ("justification-by-faith" -> "Justification By
// Faith").
QString topicLabelFrom(const QList<Topic> &topics, const QString &topicId);

// The topic's colour ("#" and six hex digits opaque, eight keep their own alpha); the
// primary colour when it does not parse, the muted text colour for an unknown topic.
Color topicColorFrom(const QList<Topic> &topics, const QString &topicId);

// One piece of a verse's provenance bar: a link of its own, or the rest of the links too
// light to show apart.
struct ProvenanceBarSegment
{
    // The link's weight × 1,000 rounded half away from zero: a layout stretch.
    int flex = 0;
    Color color;
    // By provenance: 1.0, 0.7, 0.3; the rest is the muted text colour at 0.25.
    double opacity = 1.0;
    bool rest = false;

    bool operator==(const ProvenanceBarSegment &) const = default;
};

// The bar of a verse's links, in list order: a link reaching 1.2 % of the total weight gets
// its own segment, the others share one muted rest at the end. Empty for no weight.
QList<ProvenanceBarSegment> provenanceBarSegments(const QList<VerseTopicLink> &links, const QList<Topic> &topics);
// The links grouped by provenance (confessional, citation, inferred), each group in list
// order; a provenance without links has no group.
QList<QPair<TopicProvenance, QList<VerseTopicLink>>> provenanceGroups(const QList<VerseTopicLink> &links);
