/*
 * Derives topic and study lists for a verse or a verse range from the study store, and keeps no
 * state between calls. For one verse, buildVerseTopicsModel collects the studies first, then the
 * backbone topics not among them, and merges both into one list without duplicates, from which
 * topicsToWeigh can pick. For a range, rangeTopicCounts tallies topics verse by verse, and
 * rangeTopicNames works from its result.
 */
#include "features/bible/application/verse_sheet/verse_topics_model.h"

#include "services/study/bible_study_store.h"

#include <algorithm>

// Built from the groups because assignedIds is a QSet, whose iteration order is not fixed; a topic
// on two studies is listed once, at its first place.
QStringList VerseTopicsModel::assignedIdList() const
{
    // In study order, so the orbit card's id list only changes when membership does.
    QStringList ids;
    for (const StudyTopicsGroup &group : studies) {
        for (const Topic &topic : group.topics) {
            if (!ids.contains(topic.id)) {
                ids.append(topic.id);
            }
        }
    }
    return ids;
}

VerseTopicsModel buildVerseTopicsModel(const BibleStudyStore &store, const QString &bookId, int chapter, int verse,
    const QSet<QString> &backboneIds, const QSet<QString> &selectedIds, bool expanded)
{
    VerseTopicsModel model;
    for (const BiblePassage &passage : store.getPassagesContainingVerse(bookId, chapter, verse)) {
        StudyTopicsGroup group{passage, store.getTopicsForPassage(passage.id)};
        for (const Topic &topic : group.topics) {
            model.assignedIds.insert(topic.id);
            model.knownNames.insert(topic.name.toLower());
        }
        model.studies.append(std::move(group));
    }
    // Must follow the loop over the studies: it needs the complete assignedIds to leave out topics
    // a study already gives.
    if (!backboneIds.isEmpty()) {
        for (const Topic &topic : store.currentSnapshot().topics) {
            if (backboneIds.contains(topic.id) && !model.assignedIds.contains(topic.id)) {
                model.backbone.append(topic);
                model.knownNames.insert(topic.name.toLower());
            }
        }
    }
    // With backbone G and studies (A, B) and (B, C), allTopics becomes G, A, B, C. Selecting B and
    // an id not listed gives selectedCount 1, since only a newly placed topic is counted.
    QSet<QString> placed;
    auto place = [&](const Topic &topic) {
        if (!placed.contains(topic.id)) {
            placed.insert(topic.id);
            model.allTopics.append(topic);
            if (selectedIds.contains(topic.id)) {
                ++model.selectedCount;
            }
        }
    };
    for (const Topic &topic : model.backbone) {
        place(topic);
    }
    for (const StudyTopicsGroup &group : model.studies) {
        for (const Topic &topic : group.topics) {
            place(topic);
        }
    }
    model.weighBarShown = expanded && model.selectedCount > 0;
    return model;
}

QList<Topic> topicsToWeigh(const QList<Topic> &allTopics, const QSet<QString> &selectedIds)
{
    QList<Topic> picked;
    for (const Topic &topic : allTopics) {
        // Tested before each append, so the list stays within the limit and later selected topics
        // are dropped.
        if (picked.size() == kMaxWeighedTopics) {
            break;
        }
        if (selectedIds.contains(topic.id)) {
            picked.append(topic);
        }
    }
    return picked;
}

std::optional<QString> topicIdNamed(const QList<Topic> &topics, const QString &name)
{
    const QString wanted = name.toLower();
    for (const Topic &topic : topics) {
        if (topic.name.toLower() == wanted) {
            return topic.id;
        }
    }
    return std::nullopt;
}

QList<RangeTopicCount> rangeTopicCounts(const BibleStudyStore &store, const StudyRange &range)
{
    QList<RangeTopicCount> counts;
    // Maps a topic id to its position in counts. Positions hold while counts only grows, so the
    // map no longer fits after the sort.
    QHash<QString, qsizetype> indexById;
    // The topics of each verse as getTopicsForVerse gives them, with each passage's topics
    // read once: one passage usually covers several of the range's verses, and reading a
    // passage's topics walks the store's whole topic list.
    QHash<QString, QList<Topic>> topicsOfPassage;
    for (int verse = range.firstVerse; verse <= range.lastVerse; ++verse) {
        // Fresh for each verse, so a topic on two passages of one verse adds 1. If P covers verses
        // 1-2 with A, and Q covers 2-3 with A and B, A ends at 3 and B at 2.
        QSet<QString> seen;
        for (const BiblePassage &passage : store.getPassagesContainingVerse(range.bookId, range.chapter, verse)) {
            auto known = topicsOfPassage.constFind(passage.id);
            if (known == topicsOfPassage.constEnd()) {
                // The iterator is replaced by the one insert returns, because inserting can rehash
                // and invalidate the old one.
                known = topicsOfPassage.insert(passage.id, store.getTopicsForPassage(passage.id));
            }
            for (const Topic &topic : *known) {
                if (seen.contains(topic.id)) {
                    continue;
                }
                seen.insert(topic.id);
                const auto found = indexById.constFind(topic.id);
                if (found == indexById.constEnd()) {
                    indexById.insert(topic.id, counts.size());
                    counts.append(RangeTopicCount{topic, 1});
                } else {
                    ++counts[*found].verses;
                }
            }
        }
    }
    std::stable_sort(counts.begin(), counts.end(),
        [](const RangeTopicCount &a, const RangeTopicCount &b) { return a.verses > b.verses; });
    return counts;
}

QSet<QString> rangeTopicNames(const QList<RangeTopicCount> &counts)
{
    QSet<QString> names;
    for (const RangeTopicCount &count : counts) {
        names.insert(count.topic.name.toLower());
    }
    return names;
}

QList<BiblePassage> rangeStudies(const BibleStudyStore &store, const StudyRange &range)
{
    QList<BiblePassage> passages;
    // Spans the whole range, unlike the per-verse set in rangeTopicCounts, so a passage covering
    // several verses is kept once.
    QSet<QString> seen;
    for (int verse = range.firstVerse; verse <= range.lastVerse; ++verse) {
        for (const BiblePassage &passage : store.getPassagesContainingVerse(range.bookId, range.chapter, verse)) {
            if (!seen.contains(passage.id)) {
                seen.insert(passage.id);
                passages.append(passage);
            }
        }
    }
    return passages;
}

QString rangeTopicCountText(int verses)
{
    return verses > 1 ? QString(QChar(0x00D7)) + QString::number(verses) : QString();
}
