/*
 * Works out how one passage's links spread over its topics, by reference type.
 * topicsByReferenceModel filters the links and topics and counts them into one series per type;
 * topicBarsModel can stack such series into bars, for all types or a single one.
 * topicsByReferenceDrillDown reuses the model's kept links to detail one type, and
 * topicsByReferenceSummary words the result. Between these steps a type is identified by its
 * display label, which typeFromLabel maps back to the type.
 */
#include "features/analytics/application/topics_by_reference.h"

#include "data/bible_study_snapshot.h"
#include "features/study/application/add_reference_rules.h"
#include "features/study/domain/reference_diagram_layout.h"
#include "services/bible/reference_format.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Types serve as list positions from 0 up to disputed, so disputed has to keep the highest value.
constexpr int kTopicsByReferenceTypes = int(ReferenceType::disputed) + 1;

// The stored passages by id, for the many look-ups of one build.
QHash<QString, qsizetype> topicsByReferencePassageIndex(const BibleStudySnapshot &snapshot)
{
    QHash<QString, qsizetype> index;
    index.reserve(snapshot.passages.size());
    for (qsizetype i = 0; i < snapshot.passages.size(); ++i) {
        // The first passage with an id wins; a plain insert would let a later one replace it. The
        // stored value is a position in snapshot.passages, so the index fits only the snapshot it
        // was built from.
        if (!index.contains(snapshot.passages.at(i).id)) {
            index.insert(snapshot.passages.at(i).id, i);
        }
    }
    return index;
}

// Maps a topic id to its position in snapshot.topics, again keeping the first of repeated ids.
QHash<QString, qsizetype> topicsByReferenceTopicIndex(const BibleStudySnapshot &snapshot)
{
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < snapshot.topics.size(); ++i) {
        if (!index.contains(snapshot.topics.at(i).id)) {
            index.insert(snapshot.topics.at(i).id, i);
        }
    }
    return index;
}

} // namespace

// Adds up the visible series at each position, then scales twice: segments against their own bar,
// bars against the longest one. Values 2 and 1 give a total of 3 with shares 2/3 and 1/3; if the
// largest total is 6, that bar's length is 0.5.
TopicBarsModel topicBarsModel(const QList<TopicBarSeries> &series, qsizetype labelCount, const std::optional<QString> &isolatedLabel)
{
    QList<qsizetype> visible;
    for (qsizetype s = 0; s < series.size(); ++s) {
        // An isolated label that no series carries leaves nothing visible, and the result is then
        // a model without rows.
        if (!isolatedLabel || series.at(s).label == *isolatedLabel) {
            visible.append(s);
        }
    }
    TopicBarsModel model;
    for (qsizetype position = 0; position < labelCount; ++position) {
        TopicBarRow row;
        row.position = position;
        for (qsizetype s : std::as_const(visible)) {
            const int value = series.at(s).values.value(position, 0);
            if (value > 0) {
                row.total += value;
                // The segment keeps the index in the full series list, not in the visible ones, so
                // it still leads to the right colour while a label is isolated. Its share holds
                // the raw value until the bar's total is known.
                row.segments.append({s, double(value)});
            }
        }
        // Positions without a positive value are dropped, which also keeps the division below from
        // meeting a zero total. After this a row's label has to be found through row.position, not
        // through its place in the list.
        if (row.total > 0) {
            for (TopicBarSegment &segment : row.segments) {
                segment.share /= double(row.total);
            }
            model.rows.append(row);
        }
    }
    // The sort has to come before the largest total is read, because that is taken from the first
    // row.
    std::stable_sort(model.rows.begin(), model.rows.end(), [](const TopicBarRow &a, const TopicBarRow &b) { return a.total > b.total; });
    model.largest = model.rows.isEmpty() ? 1 : model.rows.first().total;
    for (TopicBarRow &row : model.rows) {
        row.length = double(row.total) / double(model.largest);
    }
    return model;
}

std::optional<ReferenceType> typeFromLabel(const QString &label)
{
    // Labels are compared exactly as referenceTypeLabel gives them, so a differently cased label
    // finds no type.
    for (int type = 0; type < kTopicsByReferenceTypes; ++type) {
        if (referenceTypeLabel(ReferenceType(type)) == label) {
            return ReferenceType(type);
        }
    }
    return std::nullopt;
}

TopicsByReferenceModel topicsByReferenceModel(
    const BibleStudySnapshot &snapshot, const QString &passageId, const QList<ReferenceLink> &references, const QStringList &topicIds)
{
    TopicsByReferenceModel model;
    const QHash<QString, qsizetype> passages = topicsByReferencePassageIndex(snapshot);
    for (const ReferenceLink &link : references) {
        if (passages.contains(referenceOtherPassageId(passageId, link))) {
            model.kept.append(link);
        }
    }
    const QHash<QString, qsizetype> topics = topicsByReferenceTopicIndex(snapshot);
    for (const QString &id : topicIds) {
        const auto found = topics.constFind(id);
        if (found != topics.constEnd()) {
            model.pageTopics.append(snapshot.topics.at(*found));
        }
    }
    // kept and pageTopics are already filled at this point, so they can hold entries even when the
    // hint is shown; labels, series and ranked stay empty.
    if (model.pageTopics.isEmpty() || model.kept.isEmpty()) {
        return model;
    }
    model.hint = false;

    // Per type, the links' totals and, per page topic, the links touching it.
    QList<int> totals(kTopicsByReferenceTypes, 0);
    // The inner list of a type stays empty until its first link. Such types have a total of 0 and
    // are skipped when the series are built, so no series gets an empty list by way of an absent
    // type.
    QList<QList<int>> touches(kTopicsByReferenceTypes);
    for (const ReferenceLink &link : std::as_const(model.kept)) {
        const int slot = int(link.type);
        if (slot < 0 || slot >= kTopicsByReferenceTypes) {
            continue;
        }
        ++totals[slot];
        if (touches.at(slot).isEmpty()) {
            touches[slot] = QList<int>(model.pageTopics.size(), 0);
        }
        const QStringList *from = snapshot.passageTopics.find(link.fromPassageId);
        const QStringList *to = snapshot.passageTopics.find(link.toPassageId);
        for (qsizetype t = 0; t < model.pageTopics.size(); ++t) {
            const QString &id = model.pageTopics.at(t).id;
            // A topic on both ends counts the link once, but one link can count for several
            // topics. With three page topics, a link touching the first two adds 1, 1, 0 here and
            // a single 1 to the type's total, so the bars need not add up to the totals.
            if ((from && from->contains(id)) || (to && to->contains(id))) {
                ++touches[slot][t];
            }
        }
    }
    for (const Topic &topic : std::as_const(model.pageTopics)) {
        model.labels.append(topic.name);
    }
    for (int slot = 0; slot < kTopicsByReferenceTypes; ++slot) {
        if (totals.at(slot) == 0) {
            continue;
        }
        const auto type = ReferenceType(slot);
        // series and ranked are filled side by side, but only ranked is sorted afterwards, so an
        // index into one does not fit the other.
        model.series.append({referenceTypeLabel(type), referenceTypeDisplayColor(type), touches.at(slot)});
        model.ranked.append({referenceTypeLabel(type), totals.at(slot), referenceTypeDisplayColor(type)});
        model.largestTotal = std::max(model.largestTotal, totals.at(slot));
    }
    std::stable_sort(
        model.ranked.begin(), model.ranked.end(), [](const AnalyticsBarItem &a, const AnalyticsBarItem &b) { return a.count > b.count; });
    return model;
}

std::optional<TopicsByReferenceDrillDown> topicsByReferenceDrillDown(
    const BibleStudySnapshot &snapshot, const TopicsByReferenceModel &model, const QString &passageId, const QString &label)
{
    // The label is the only key to the type, so it must be the display label that the series and
    // the ranking carry.
    const std::optional<ReferenceType> type = typeFromLabel(label);
    if (!type) {
        return std::nullopt;
    }
    const QHash<QString, qsizetype> passages = topicsByReferencePassageIndex(snapshot);
    const QHash<QString, qsizetype> topics = topicsByReferenceTopicIndex(snapshot);
    TopicsByReferenceDrillDown drill;
    drill.label = label;
    drill.color = referenceTypeDisplayColor(*type);
    const auto own = passages.constFind(passageId);
    drill.passageReference
        = own == passages.constEnd() ? QString::fromLatin1(kTopicsByReferenceThisPassage) : formatReference(snapshot.passages.at(*own));
    const QStringList ownTopics = snapshot.passageTopics.value(passageId);
    // Holds names rather than ids, so a topic shared with several linked passages, or two topics
    // of the same name, appears once in the summary.
    QSet<QString> shared;
    for (const ReferenceLink &link : model.kept) {
        if (link.type != *type) {
            continue;
        }
        // Looked up again although the model already filtered its links, since the snapshot given
        // here need not be the one the model was built from.
        const auto other = passages.constFind(referenceOtherPassageId(passageId, link));
        if (other == passages.constEnd()) {
            continue;
        }
        const BiblePassage &passage = snapshot.passages.at(*other);
        TopicsByReferenceDrillRow row;
        row.reference = formatReference(passage);
        for (const QString &id : snapshot.passageTopics.value(passage.id)) {
            // Topic ids without a stored topic have no name to show and are passed over, for the
            // row as well as for the shared names.
            const auto topic = topics.constFind(id);
            if (topic == topics.constEnd()) {
                continue;
            }
            const QString &name = snapshot.topics.at(*topic).name;
            row.topicNames.append(name);
            if (ownTopics.contains(id)) {
                shared.insert(name);
            }
        }
        drill.otherReferences.append(row.reference);
        drill.rows.append(row);
    }
    // A set has no fixed iteration order, so the sort below is what keeps the summary text the
    // same from call to call.
    drill.sharedNames = QStringList(shared.begin(), shared.end());
    // Plain code-unit order: capitals before lower case.
    std::sort(drill.sharedNames.begin(), drill.sharedNames.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return drill;
}

QList<TopicsByReferenceSummaryRun> topicsByReferenceSummary(const TopicsByReferenceDrillDown &drill)
{
    using Ink = TopicsByReferenceSummaryRun::Ink;
    const QString others = drill.otherReferences.isEmpty() ? QStringLiteral("—") : drill.otherReferences.join(QStringLiteral(", "));
    const QString names = drill.sharedNames.isEmpty() ? QStringLiteral("none") : drill.sharedNames.join(QStringLiteral(", "));
    // The order of the runs makes the sentence. Without links and shared topics it still reads in
    // full: the label, the passage ↔ —, then shared: none.
    return {{drill.label + QStringLiteral(": "), Ink::label}, {drill.passageReference + QStringLiteral(" ↔ ") + others, Ink::body},
        {QStringLiteral("  —  shared: "), Ink::muted}, {names, Ink::body}};
}

QString topicsByReferenceConnectedHeading(const QString &label)
{
    return QStringLiteral("Connected by ") + label;
}

QString topicsByReferenceTopicLine(const QStringList &names)
{
    return names.join(QStringLiteral("  ·  "));
}
