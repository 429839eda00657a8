#pragma once

#include "models/study_records.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class PassageTopicMap;
struct BibleStudySnapshot;

// The figures of the reference patterns lens: links counted by type, the bar breakdown of
// all links and the radar card's model of one topic's mix against all links.

struct ReferenceTypeCount
{
    ReferenceType type = ReferenceType::parallel;
    int count = 0;

    bool operator==(const ReferenceTypeCount &) const = default;
};
// Type → count, in the order each type first appears.
using ReferenceTypeCounts = QList<ReferenceTypeCount>;

ReferenceTypeCounts countByType(const QList<ReferenceLink> &links);
// The type's count, 0 when the list has none.
int countOfType(const ReferenceTypeCounts &counts, ReferenceType type);
// The links, in their order, whose from or to passage carries the topic; a passage the
// map does not hold carries none. A link touching the topic at both ends is listed once.
QList<ReferenceLink> referencesForTopic(const QList<ReferenceLink> &links, const PassageTopicMap &passageTopics, const QString &topicId);
// The largest count any of the lists holds for any of the types; 0 when none.
int maxCountForTypes(const QList<ReferenceType> &types, const QList<ReferenceTypeCounts> &counts);

// The store's topics by passageCount, highest first; equal counts keep store order. The
// pickers, the heatmap rows and the topic-links rows all take topics in this order.
QList<Topic> topicsByPassageCount(const QList<Topic> &topics);

// A topic picker's choice on one build: the sorted topics, the topic the chart uses and the
// picker's entry. `selectedTopicId` is the card's state: set to the first sorted topic's id
// when it is none and there is a topic, never reset otherwise; a vanished id leaves the
// picker without an entry while the chart takes the first topic.
struct TopicPick
{
    QList<Topic> topics;
    std::optional<Topic> chosenTopic;
    std::optional<qsizetype> pickerIndex;
};
TopicPick pickTopic(const QList<Topic> &topics, std::optional<QString> &selectedTopicId);

// A topic's stored colour: an opaque colour for "#" and six hex digits, else the grey
// studyHex falls back to.
Color analyticsTopicColor(const QString &text);

struct AnalyticsBarItem
{
    QString label;
    int count = 0;
    Color color;

    bool operator==(const AnalyticsBarItem &) const = default;
};

// The types that have a link, in declaration order, sorted by count highest first (ties
// keep declaration order), each with its display label and colour.
QList<AnalyticsBarItem> referenceBreakdownItems(const QList<ReferenceLink> &links);

inline constexpr const char *kReferenceBreakdownEmpty = "Add references to see type and tag insights.";
inline constexpr const char *kReferenceBreakdownHeading = "Reference Type Breakdown";
inline constexpr const char *kReferenceBreakdownSection = "Reference Types";
inline constexpr const char *kBarSectionEmpty = "No data yet.";
// "12 total references".
QString referenceBreakdownSubtitle(qsizetype linkCount);

// One row of a bar section laid out for its width: the label box, the track, the bar's
// length inside the track from its left end and the count box at the end.
struct BarRowGeometry
{
    double labelX = 0;
    double labelWidth = 0;
    double trackX = 0;
    double trackWidth = 0;
    double barLength = 0;
    double countX = 0;
    double countWidth = 0;
};
inline constexpr double kBarLabelWidth = 140;
inline constexpr double kBarCountGap = 8;
inline constexpr double kBarCountWidth = 22;
// The bar is scaled to the row less 70 while the track is the row less 170, so bars close
// to max all fill the track; `max` counts as at least 1.
BarRowGeometry barRowGeometry(double rowWidth, int count, int max);

// One polygon of a radar: its legend label, colour and a value per axis (0 to 1).
struct RadarSeriesValues
{
    QString label;
    Color color;
    QList<double> values;

    bool operator==(const RadarSeriesValues &) const = default;
};

inline constexpr const char *kReferenceRadarHeading = "Reference Types by Topic";
inline constexpr const char *kReferenceRadarLine = "Compare the reference mix of a topic against overall usage.";
inline constexpr const char *kReferenceRadarEmpty = "No reference data available yet.";
inline constexpr const char *kReferenceRadarOverall = "Overall";
inline constexpr int kReferenceRadarMaxAxes = 8;

struct ReferenceTypeRadarModel
{
    // The store's topics by passageCount, highest first, store order for ties.
    QList<Topic> topics;
    std::optional<Topic> chosenTopic;
    QList<ReferenceType> axes;
    QStringList labels;
    QList<RadarSeriesValues> series;
    int max = 1;
    // The picker's entry of the selected id, none when no topic has it.
    std::optional<qsizetype> pickerIndex;
};

// The radar card's model on one build. `selectedTopicId` is the card's state: set to the
// first sorted topic's id when it is none and there is a topic, never reset otherwise.
ReferenceTypeRadarModel referenceTypeRadarModel(
    const BibleStudySnapshot &snapshot, std::optional<QString> &selectedTopicId, Color overallColor);
