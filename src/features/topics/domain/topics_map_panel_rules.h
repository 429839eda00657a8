#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"
#include "models/topic_verse_ref.h"
#include "utils/color.h"

#include <QList>
#include <QString>

#include <optional>

// The rules behind the topic map's side panel: how a topic's verses are grounded and
// drawn as a bar, the swatch of its study colour, and the texts of its key verses, corpus
// line, connection chips and footer.

// At least a quarter of the shared verses are cited: 4 × cited ≥ shared.
bool topicCloudLinkMostlyCited(const TopicCloudLink &link);

// The cloud's grounded share of the topic as a whole percent (halves away from zero); 0
// for a topic without verses.
int topicsMapCitedPercent(const TopicCloudNode &node);

// The study topic's "#RRGGBB" as an opaque colour; `fallback` for none or a text that is
// no hex number. Bits above the 24 of red, green and blue are ignored.
Color topicsMapSwatch(const std::optional<QString> &colour, Color fallback);

struct TopicsMapGroundedCounts
{
    int confession = 0;
    int cited = 0;
    int aiOnly = 0;

    bool operator==(const TopicsMapGroundedCounts &) const = default;
};

// The summary's three counts; without one, none from confessions, the cloud's grounded
// count as cited and the rest of its verses (never below 0) as AI-tagged only.
TopicsMapGroundedCounts topicsMapGroundedCounts(const TopicCloudNode &node, const std::optional<TopicsMapGroundedCounts> &summary);

// The grounded section's heading over the counts its bar and keys show: "How it's grounded
// · 25% cited by theologians", the cited among all three as a whole percent (halves away
// from zero), or "How it's grounded" alone when all three are 0 (a topic without detail),
// so that the heading never claims a share the keys under it do not count.
QString topicsMapGroundedHeading(const TopicsMapGroundedCounts &counts);

enum class TopicsMapGroundedGroup { confession, cited, aiOnly };

struct TopicsMapGroundedSegment
{
    TopicsMapGroundedGroup group = TopicsMapGroundedGroup::confession;
    double left = 0;
    double width = 0;
};

inline constexpr double kTopicsMapGroundedGap = 2;

// The bar's segments over `width`, each as wide as its share: a group of 0 is left out,
// and every group but the confessions keeps its 2 px gap before it.
QList<TopicsMapGroundedSegment> topicsMapGroundedSegments(const TopicsMapGroundedCounts &counts, double width);

// The segments' colours: confessions in the topic colour, AI-tagged only the muted text
// 45 % toward the background, cited halfway between the two.
Color topicsMapGroundedColor(TopicsMapGroundedGroup group, Color topic, Color textMuted, Color background);

// "1 JOHN 4:8"; and what a screen reader says of the verse, "Read 1 John 4:8".
QString topicsMapKeyVerseReference(const TopicVerseRef &ref);
QString topicsMapKeyVerseAccessibleLabel(const TopicVerseRef &ref);

// A stretch of a line; counts stand out.
struct TopicsMapTextRun
{
    QString text;
    bool bold = false;

    bool operator==(const TopicsMapTextRun &) const = default;
};
QString topicsMapRunsText(const QList<TopicsMapTextRun> &runs);

// "Also tagged in 3 letters and 1 hymn."
QList<TopicsMapTextRun> topicsMapCorpusLine(int letters, int hymns);

// "Grace, 12 shared verses, mostly cited" (a plain number).
QString topicCloudLinkChipAccessibleLabel(const QString &name, const TopicCloudLink &link);

// "Next: Faith", or "Next" when there is no next topic.
QString topicsMapNextLabel(const std::optional<QString> &nextName);

inline const QString kTopicsMapFinePrint
    = QStringLiteral("Numbers are shared verses. A filled dot means at least a quarter of them are cited by theologians.");
inline const QString kTopicsMapNoSelection = QStringLiteral("Click a sphere to see the topics that share the most Scripture with it.");
