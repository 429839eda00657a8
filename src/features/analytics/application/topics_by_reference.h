#pragma once

#include "features/analytics/application/reference_patterns.h"
#include "models/study_records.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct BibleStudySnapshot;

// The figures of a study passage's "Topics by Reference" card: which reference types touch
// the page's topics, as stacked bars per topic, the drill-down of one isolated type and the
// ranking of the types by how many of the passage's links use them.

inline constexpr const char *kTopicsByReferenceTitle = "Topics by Reference";
inline constexpr const char *kTopicsByReferenceLine = "Tap a reference type to see its topic distribution.";
inline constexpr const char *kTopicsByReferenceHint = "Tag this passage with topics to see their distribution.";
inline constexpr const char *kTopicsByReferenceRanking = "Reference Type Occurrence";
inline constexpr const char *kTopicsByReferenceNoRows = "No references touch these topics yet.";
inline constexpr const char *kTopicsByReferenceThisPassage = "this passage";

// One series of the stacked bars: its label (its identity for isolation), colour and one
// value per bar label, by position; a missing value counts as 0.
struct TopicBarSeries
{
    QString label;
    Color color;
    QList<int> values;

    bool operator==(const TopicBarSeries &) const = default;
};

// One segment of a bar: the series it shows and its share of the bar's width.
struct TopicBarSegment
{
    qsizetype series = 0;
    double share = 0;

    bool operator==(const TopicBarSegment &) const = default;
};

struct TopicBarRow
{
    qsizetype position = 0;
    int total = 0;
    // The bar's width as a share of the track: total ÷ the largest total.
    double length = 0;
    QList<TopicBarSegment> segments;

    bool operator==(const TopicBarRow &) const = default;
};

struct TopicBarsModel
{
    // Label positions whose total over the visible series is above 0, by total, highest
    // first (ties keep position order).
    QList<TopicBarRow> rows;
    // The first row's total, 1 without rows.
    int largest = 1;
};

// The bars of the visible series (all series without an isolated label, else those of that
// label) over `labelCount` positions.
TopicBarsModel topicBarsModel(const QList<TopicBarSeries> &series, qsizetype labelCount, const std::optional<QString> &isolatedLabel);

// The first of all reference types, in declaration order, whose display label is `label`.
std::optional<ReferenceType> typeFromLabel(const QString &label);

struct TopicsByReferenceModel
{
    // No page topic or no kept link: only the hint shows.
    bool hint = true;
    // The links of the passage whose other side is stored, in order.
    QList<ReferenceLink> kept;
    // The page's topics the store holds, in the given order.
    QList<Topic> pageTopics;
    // The bars' labels: the page topics' names.
    QStringList labels;
    // One per type of a kept link, in declaration order.
    QList<TopicBarSeries> series;
    // The present types by their number of kept links, highest first, ties in declaration
    // order, with their display labels and colours.
    QList<AnalyticsBarItem> ranked;
    // The largest type total, at least 1.
    int largestTotal = 1;
};

TopicsByReferenceModel topicsByReferenceModel(
    const BibleStudySnapshot &snapshot, const QString &passageId, const QList<ReferenceLink> &references, const QStringList &topicIds);

// One passage the isolated type links to: its reference and its topics' names.
struct TopicsByReferenceDrillRow
{
    QString reference;
    QStringList topicNames;

    bool operator==(const TopicsByReferenceDrillRow &) const = default;
};

struct TopicsByReferenceDrillDown
{
    QString label;
    Color color;
    // This passage's reference, "this passage" when it is not stored.
    QString passageReference;
    // Every kept link of the type in order, so a passage linked twice is named twice.
    QStringList otherReferences;
    // The passage's own topics found on those passages, sorted by code units.
    QStringList sharedNames;
    QList<TopicsByReferenceDrillRow> rows;
};

// The drill-down of the type whose display label is `label`; none for a label of no type.
std::optional<TopicsByReferenceDrillDown> topicsByReferenceDrillDown(
    const BibleStudySnapshot &snapshot, const TopicsByReferenceModel &model, const QString &passageId, const QString &label);

// The summary sentence as its four runs.
struct TopicsByReferenceSummaryRun
{
    enum class Ink { label, body, muted };
    QString text;
    Ink ink = Ink::body;

    bool operator==(const TopicsByReferenceSummaryRun &) const = default;
};
// "Typology: " · "John 3:16 ↔ Numbers 21:9" · "  —  shared: " · "Faith, Salvation".
QList<TopicsByReferenceSummaryRun> topicsByReferenceSummary(const TopicsByReferenceDrillDown &drill);
// "Connected by Typology".
QString topicsByReferenceConnectedHeading(const QString &label);
// A drill-down row's topic line: the names joined by "  ·  ".
QString topicsByReferenceTopicLine(const QStringList &names);
