/*
 * Counts links per topic and reference type from one snapshot, and prepares what a view of that
 * table shows: subtitle, cell alpha, the links behind a cell and their text rows.
 * topicReferenceMatrix does the counting once; count() then reads the stored cells without going
 * back to the snapshot. referencesForCell does go back to the snapshot for the links themselves,
 * and topicReferenceSheetRows turns such a list into text.
 */
#include "features/analytics/application/topic_reference_matrix.h"

#include "data/bible_study_snapshot.h"
#include "features/analytics/application/reference_patterns.h"
#include "services/bible/reference_format.h"

#include <algorithm>

namespace {

// Relies on disputed having the highest value: a type above it would get slot -1 and be left out
// of every cell.
constexpr int kTopicReferenceTypeSlots = int(ReferenceType::disputed) + 1;

int topicReferenceSlot(ReferenceType type)
{
    const int slot = int(type);
    return slot >= 0 && slot < kTopicReferenceTypeSlots ? slot : -1;
}

} // namespace

int TopicReferenceMatrix::count(const QString &topicId, ReferenceType type) const
{
    // A listed topic that no link touches has no entry in cells, so the lookup must tolerate a
    // miss and answer 0.
    const auto found = cells.constFind(topicId);
    const int slot = topicReferenceSlot(type);
    return found == cells.constEnd() || slot < 0 ? 0 : found->at(slot);
}

QString TopicReferenceMatrix::subtitle() const
{
    return QString::number(rows.size()) + QStringLiteral(" topics • ") + QString::number(columns.size()) + QStringLiteral(" types");
}

TopicReferenceMatrix topicReferenceMatrix(const BibleStudySnapshot &snapshot)
{
    TopicReferenceMatrix matrix;
    if (snapshot.references.isEmpty() || snapshot.topics.isEmpty()) {
        return matrix;
    }
    matrix.empty = false;
    matrix.rows = topicsByPassageCount(snapshot.topics).mid(0, kTopicReferenceMaxRows);

    ReferenceTypeCounts totals = countByType(snapshot.references);
    std::stable_sort(
        totals.begin(), totals.end(), [](const ReferenceTypeCount &a, const ReferenceTypeCount &b) { return a.count > b.count; });
    for (const ReferenceTypeCount &entry : std::as_const(totals)) {
        if (matrix.columns.size() == kTopicReferenceMaxColumns) {
            break;
        }
        matrix.columns.append(entry.type);
    }

    // The maximum runs over every cell, including topics and types cut from rows and columns, so
    // the shown cells may all lie below it.
    int max = 0;
    QStringList touched;
    for (const ReferenceLink &link : snapshot.references) {
        const int slot = topicReferenceSlot(link.type);
        if (slot < 0) {
            continue;
        }
        // The topics of both ends are gathered without repeats, so a link adds at most 1 to a
        // cell. With topics A, B on one side and B, C on the other, A, B and C each gain 1.
        touched.clear();
        for (const QString &passageId : {link.fromPassageId, link.toPassageId}) {
            if (const QStringList *ids = snapshot.passageTopics.find(passageId)) {
                for (const QString &id : *ids) {
                    if (!touched.contains(id)) {
                        touched.append(id);
                    }
                }
            }
        }
        for (const QString &id : std::as_const(touched)) {
            auto cell = matrix.cells.find(id);
            if (cell == matrix.cells.end()) {
                // All slots are created together, which keeps at(slot) in count() within range for
                // any type.
                cell = matrix.cells.insert(id, QList<int>(kTopicReferenceTypeSlots, 0));
            }
            max = std::max(max, ++(*cell)[slot]);
        }
    }
    matrix.maxCount = std::max(1, max);
    return matrix;
}

QList<ReferenceLink> referencesForCell(const BibleStudySnapshot &snapshot, const QString &topicId, ReferenceType type)
{
    QList<ReferenceLink> links;
    for (const ReferenceLink &link : referencesForTopic(snapshot.references, snapshot.passageTopics, topicId)) {
        if (link.type == type) {
            links.append(link);
        }
    }
    std::stable_sort(links.begin(), links.end(), [](const ReferenceLink &a, const ReferenceLink &b) { return a.createdAt > b.createdAt; });
    return links;
}

double topicReferenceCellAlpha(int count, int maxCount)
{
    // With a maximum of 4, a count of 3 gives 0.75 × 0.75 + 0.2 = 0.7625; the result runs from 0.2
    // to 0.95.
    return std::clamp(double(count) / double(std::max(1, maxCount)), 0.0, 1.0) * 0.75 + 0.2;
}

QString topicReferenceLinksCount(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" links");
}

QList<TopicReferenceSheetRow> topicReferenceSheetRows(const QList<ReferenceLink> &links, const QList<BiblePassage> &passages)
{
    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < passages.size(); ++i) {
        byId.insert(passages.at(i).id, i);
    }
    const auto referenceOf = [&](const QString &id) {
        const auto found = byId.constFind(id);
        return found == byId.constEnd() ? id : formatReference(passages.at(*found));
    };
    QList<TopicReferenceSheetRow> rows;
    rows.reserve(links.size());
    for (const ReferenceLink &link : links) {
        rows.append({referenceOf(link.fromPassageId), referenceOf(link.toPassageId), link.note.value_or(QString()).trimmed()});
    }
    return rows;
}
