#pragma once

#include "models/bible_models.h"
#include "models/study_records.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class PassageTopicMap;

// The topic network lens apart from its views: which topics share stored passages and how
// often, which become nodes on the ring, which pairs become edges, which passages the list
// shows, and the frame the canvas paints. Everything is a pure function of the study
// store's lists and the view's state, run again on every build.

// One unordered pair of topics that share passages; the ids differ and the first is the
// smaller by code units.
struct TopicCooccurrence
{
    QString firstTopicId;
    QString secondTopicId;
    int count = 0;

    bool operator==(const TopicCooccurrence &) const = default;
};

// One topic placed on the ring, in the canvas's own coordinates.
struct CircularNode
{
    QString id;
    Topic topic;
    double angle = 0;
    double x = 0;
    double y = 0;
};

// Each passage's topics as the study store answers them (getTopicsForPassage): the
// records of the store's topic list the passage's entry names, in that list's order, each
// once; an id without a record is dropped. Made once per build over the store's lists.
class PassageTopicIndex
{
public:
    PassageTopicIndex(const QList<Topic> &topics, const PassageTopicMap &passageTopics);

    const QList<Topic> &topics() const { return m_topics; }
    // Positions in topics(), ascending; worked out once per passage for this index's life.
    const QList<qsizetype> &topicPositionsOf(const QString &passageId) const;
    QList<Topic> topicsOf(const QString &passageId) const;

private:
    const QList<Topic> &m_topics;
    const PassageTopicMap &m_passageTopics;
    QHash<QString, qsizetype> m_position;
    mutable QHash<QString, QList<qsizetype>> m_passagePositions;
};

// The topics at least one passage carries, in store order.
QList<Topic> topicsForPassages(const QList<BiblePassage> &passages, const PassageTopicIndex &store);
// Every two positions of each passage's topics counted under "smaller|larger", in the
// order the pairs were first met; pairs counted fewer than `minCooccurrence` times dropped.
QList<TopicCooccurrence> buildCooccurrence(const QList<BiblePassage> &passages, const PassageTopicIndex &store, int minCooccurrence = 1);
// Each pair's count added to both its ids; a topic in no pair has no entry.
QHash<QString, int> buildConnectionCounts(const QList<TopicCooccurrence> &pairs);
// The topics with a connection count, by it highest first, the first `maxTopics`.
QList<Topic> topConnectedTopics(const QList<Topic> &topics, const QHash<QString, int> &counts, int maxTopics = 12);
// Node i of n at i / n × 2π − π/2 on the ring of radius 90 around (180, 180).
QList<CircularNode> layoutNodes(const QList<Topic> &topics);
// The passages whose lower-cased printed reference or text holds the lower-cased query
// (not trimmed) and that carry every selected topic, in store order.
QList<BiblePassage> filterPassages(
    const QList<BiblePassage> &passages, const PassageTopicIndex &store, const QString &query, const QStringList &selectedIds);

inline constexpr double kNetworkRingCentre = 180;
inline constexpr double kNetworkRingRadius = 90;
inline constexpr double kNetworkHitRadius = 18;
inline constexpr double kNetworkNodeRadius = 18;
inline constexpr double kNetworkSelectedNodeRadius = 27;
inline constexpr double kNetworkLabelRing = 0.35;
inline constexpr int kNetworkSuggestionLimit = 5;

struct TopicNetworkSettings
{
    int minCooccurrence = 1;
    int maxTopics = 12;
};

// What the view holds between builds; ids keep the order they were added in.
struct TopicNetworkState
{
    QStringList pinnedIds;
    QStringList selectedIds;
    QString topicQuery;
    QString passageQuery;
};

struct TopicNetworkBuild
{
    QList<Topic> passageTopics;
    QList<CircularNode> nodes;
    QList<TopicCooccurrence> edges;
    // Empty while there are no nodes (the view then shows only its empty card).
    QList<BiblePassage> passages;
    // The store's topics, and the topics of each shown passage as places in that list,
    // in the store's order (what getTopicsForPassage answers).
    QList<Topic> topics;
    QList<QList<qsizetype>> passageTopicPositions;
    QString status;
};

inline constexpr const char *kTopicNetworkEmpty = "No topic connections found. Add topics to passages to see the network.";
inline constexpr const char *kTopicNetworkTitle = "Topic Network Explorer";
inline constexpr const char *kTopicNetworkTopicHint = "Search topics (e.g., Faith)...";
inline constexpr const char *kTopicNetworkPassageHint = "Search passages (e.g., John 3:16)...";
inline constexpr const char *kTopicNetworkPassagesHeading = "Passages";

// The whole chain in its order: passage topics, pairs, counts, node topics (the most
// connected with nothing pinned, else the pinned passage topics in store order), nodes,
// edges (the pairs between nodes, in pair order), shown passages and the status line.
TopicNetworkBuild buildTopicNetwork(const QList<BiblePassage> &passages, const QList<Topic> &topics, const PassageTopicMap &passageTopics,
    const TopicNetworkState &state, const TopicNetworkSettings &settings = {});

// "Top 12 most connected topics", or "2 topics selected • 5 passages".
QString topicNetworkStatus(qsizetype nodeCount, qsizetype selectedCount, qsizetype shownPassages);

// The passage topics whose lower-cased name holds the lower-cased query, at most five.
// The view asks only while the trimmed query is not empty.
QList<Topic> topicSuggestions(const QList<Topic> &passageTopics, const QString &query);

// The id of the first node, in node order, within 18 of the point; none farther.
std::optional<QString> topicNodeAt(const QList<CircularNode> &nodes, QPointF point);

// One frame of the canvas as a draw list: edges first, in edge order, then each node's
// fill, outline and label.
struct NetworkEdgeStroke
{
    QPointF from;
    QPointF control;
    QPointF to;
    double width = 0;
    Color color;
};

struct NetworkNodeMark
{
    QString id;
    QPointF centre;
    double radius = 0;
    Color fill;
    double outlineWidth = 0;
    Color outline;
    QString label;
    bool selected = false;
    // The label's centre, on the ring of 0.35 × w around the canvas's centre.
    QPointF labelCentre;
};

struct TopicNetworkFrame
{
    QList<NetworkEdgeStroke> edges;
    QList<NetworkNodeMark> nodes;
};

struct TopicNetworkInks
{
    Color primary;
    Color text;
    Color background;
};

TopicNetworkFrame topicNetworkFrame(const QList<CircularNode> &nodes, const QList<TopicCooccurrence> &edges, const QStringList &selectedIds,
    QSizeF canvas, const TopicNetworkInks &inks);
