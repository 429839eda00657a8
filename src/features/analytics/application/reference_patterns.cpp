/*
 * Turns reference links and topics into the figures behind the bar breakdown and the topic radar.
 * Links are first reduced to counts by type; the breakdown sorts those counts into bars, while the
 * radar picks its axes from them and scales the overall and topic series to one shared maximum.
 * Topic choice goes through pickTopic, which may write the caller's selected id, so building the
 * model can change the card's state. The order of equal counts matters throughout, hence the
 * stable sorts.
 */
#include "features/analytics/application/reference_patterns.h"

#include "data/bible_study_snapshot.h"
#include "features/study/application/add_reference_rules.h"
#include "features/study/application/study_card_text.h"

#include <algorithm>
#include <array>

ReferenceTypeCounts countByType(const QList<ReferenceLink> &links)
{
    // Indexed by type so a long list is counted in one pass; the result keeps first appearance.
    std::array<int, 64> slot{};
    slot.fill(-1);
    ReferenceTypeCounts counts;
    for (const ReferenceLink &link : links) {
        const auto key = std::size_t(link.type);
        // Guards the array index. The unsigned cast makes a negative value huge, so one test
        // covers both ends; a type numbered 64 or more is left out of the counts.
        if (key >= slot.size()) {
            continue;
        }
        if (slot[key] < 0) {
            slot[key] = int(counts.size());
            counts.append({link.type, 0});
        }
        ++counts[slot[key]].count;
    }
    return counts;
}

int countOfType(const ReferenceTypeCounts &counts, ReferenceType type)
{
    for (const ReferenceTypeCount &entry : counts) {
        if (entry.type == type) {
            return entry.count;
        }
    }
    return 0;
}

QList<ReferenceLink> referencesForTopic(const QList<ReferenceLink> &links, const PassageTopicMap &passageTopics, const QString &topicId)
{
    // A null result means the map has no entry for the passage, so it is tested before the list is
    // searched.
    const auto carries = [&](const QString &passageId) {
        const QStringList *ids = passageTopics.find(passageId);
        return ids && ids->contains(topicId);
    };
    QList<ReferenceLink> matching;
    for (const ReferenceLink &link : links) {
        if (carries(link.fromPassageId) || carries(link.toPassageId)) {
            matching.append(link);
        }
    }
    return matching;
}

int maxCountForTypes(const QList<ReferenceType> &types, const QList<ReferenceTypeCounts> &counts)
{
    int max = 0;
    for (const ReferenceTypeCounts &map : counts) {
        for (ReferenceType type : types) {
            max = std::max(max, countOfType(map, type));
        }
    }
    return max;
}

QList<Topic> topicsByPassageCount(const QList<Topic> &topics)
{
    QList<Topic> sorted = topics;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Topic &a, const Topic &b) { return a.passageCount > b.passageCount; });
    return sorted;
}

// For topics A (2 passages), B (5) and C (5) the order is B, C, A. With nothing selected the id
// becomes B's and the entry 0. With a selected id that no topic has, the id is kept, the entry
// stays empty and the chart still gets B.
TopicPick pickTopic(const QList<Topic> &topics, std::optional<QString> &selectedTopicId)
{
    TopicPick pick;
    pick.topics = topicsByPassageCount(topics);
    if (!selectedTopicId && !pick.topics.isEmpty()) {
        selectedTopicId = pick.topics.first().id;
    }
    for (qsizetype i = 0; i < pick.topics.size(); ++i) {
        if (selectedTopicId && pick.topics.at(i).id == *selectedTopicId) {
            pick.pickerIndex = i;
            pick.chosenTopic = pick.topics.at(i);
            break;
        }
    }
    // Reached with a topic list but no match, when the selected id belongs to no topic here.
    if (!pick.chosenTopic && !pick.topics.isEmpty()) {
        pick.chosenTopic = pick.topics.first();
    }
    return pick;
}

Color analyticsTopicColor(const QString &text)
{
    static const Color fallback = studyHex(QString());
    // Checks the form before parsing: "#1a2B3c" goes on to studyHex, while "#fff", eight digits or
    // a missing "#" give the fallback.
    if (text.size() != 7 || !text.startsWith(QLatin1Char('#'))) {
        return fallback;
    }
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex) {
            return fallback;
        }
    }
    return studyHex(text, fallback);
}

QList<AnalyticsBarItem> referenceBreakdownItems(const QList<ReferenceLink> &links)
{
    const ReferenceTypeCounts counts = countByType(links);
    ReferenceTypeCounts declared;
    // Walks the enum by value up to `disputed`, so a type declared after it would be missing from
    // the breakdown until this bound is moved.
    for (int type = 0; type <= int(ReferenceType::disputed); ++type) {
        const int count = countOfType(counts, ReferenceType(type));
        if (count > 0) {
            declared.append({ReferenceType(type), count});
        }
    }
    // Stability keeps declaration order for ties; sorting the counts directly would make tied bars
    // depend on the order of the links.
    std::stable_sort(
        declared.begin(), declared.end(), [](const ReferenceTypeCount &a, const ReferenceTypeCount &b) { return a.count > b.count; });
    QList<AnalyticsBarItem> items;
    items.reserve(declared.size());
    for (const ReferenceTypeCount &entry : declared) {
        items.append({referenceTypeLabel(entry.type), entry.count, referenceTypeDisplayColor(entry.type)});
    }
    return items;
}

QString referenceBreakdownSubtitle(qsizetype linkCount)
{
    return QString::number(linkCount) + QStringLiteral(" total references");
}

BarRowGeometry barRowGeometry(double rowWidth, int count, int max)
{
    BarRowGeometry row;
    row.labelWidth = kBarLabelWidth;
    row.trackX = kBarLabelWidth;
    // Held at zero for rows narrower than 170, which also keeps the clamp below valid, as its
    // upper bound must not be under 0.
    row.trackWidth = std::max(0.0, rowWidth - kBarLabelWidth - kBarCountGap - kBarCountWidth);
    row.countWidth = kBarCountWidth;
    row.countX = rowWidth - kBarCountWidth;
    // In a 400 px row the track is 230 and the scale 330: 5 of 10 gives 165, while 7 of 10 gives
    // 231 and is cut to 230. A row under 70 px gives a negative length, raised to 0.
    const double scaled = (rowWidth - 70) * double(count) / double(std::max(1, max));
    row.barLength = std::clamp(scaled, 0.0, row.trackWidth);
    return row;
}

ReferenceTypeRadarModel referenceTypeRadarModel(
    const BibleStudySnapshot &snapshot, std::optional<QString> &selectedTopicId, Color overallColor)
{
    ReferenceTypeRadarModel model;
    TopicPick pick = pickTopic(snapshot.topics, selectedTopicId);
    model.topics = std::move(pick.topics);
    model.chosenTopic = std::move(pick.chosenTopic);
    model.pickerIndex = pick.pickerIndex;

    const ReferenceTypeCounts overall = countByType(snapshot.references);
    ReferenceTypeCounts ranked = overall;
    // Ties here keep the order in which types first appear among the links, unlike the breakdown's
    // declaration order.
    std::stable_sort(
        ranked.begin(), ranked.end(), [](const ReferenceTypeCount &a, const ReferenceTypeCount &b) { return a.count > b.count; });
    for (const ReferenceTypeCount &entry : ranked) {
        // Axes come from the overall counts, so a type common in the chosen topic is still dropped
        // when eight others rank above it overall.
        if (model.axes.size() == kReferenceRadarMaxAxes) {
            break;
        }
        model.axes.append(entry.type);
    }

    ReferenceTypeCounts topicCounts;
    if (model.chosenTopic) {
        topicCounts = countByType(referencesForTopic(snapshot.references, snapshot.passageTopics, model.chosenTopic->id));
    }
    // One maximum for both series keeps them comparable: if the top type has 10 links overall and
    // 4 in the topic, its values are 1.0 and 0.4. Without a topic, topicCounts is empty and adds
    // nothing.
    const int max = maxCountForTypes(model.axes, {overall, topicCounts});
    // With no links there are no axes and the maximum is 0; the model then reports 1, which is
    // safe to divide by.
    model.max = max == 0 ? 1 : max;

    RadarSeriesValues overallSeries{QString::fromLatin1(kReferenceRadarOverall), overallColor, {}};
    RadarSeriesValues topicSeries;
    if (model.chosenTopic) {
        topicSeries = {model.chosenTopic->name, analyticsTopicColor(model.chosenTopic->color), {}};
    }
    // Labels and both value lists grow in the same loop, so index i is the same axis in each, as
    // radarLayout requires of its input.
    for (ReferenceType type : model.axes) {
        model.labels.append(referenceTypeLabel(type));
        overallSeries.values.append(double(countOfType(overall, type)) / model.max);
        if (model.chosenTopic) {
            topicSeries.values.append(double(countOfType(topicCounts, type)) / model.max);
        }
    }
    // Overall comes first and the topic second; without a topic the list has a single series.
    model.series.append(overallSeries);
    if (model.chosenTopic) {
        model.series.append(topicSeries);
    }
    return model;
}
