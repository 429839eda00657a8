/*
 * Builds a study graph from drawn KJV verses, a page of one well-linked passage within it, and a
 * repository that serves such a graph to a store. The graph's draws come from one generator in a
 * fixed order, so adding, dropping or moving a draw changes everything drawn after it. Passages
 * and their topics come first, then the topic counts taken from the finished map, then the links,
 * which pick passages by index. The page has a generator of its own and appends its links to the
 * graph it receives, so it has to be made before that graph is handed to a repository.
 */
#pragma once

// A study graph of 2,000 real KJV passages for the analytics benchmarks: 150 built-in
// topics, two to four on each passage, and 3,000 links of all 23 types, drawn with a fixed
// seed so every run measures the same graph.

#include "data/bible_study_repository.h"
#include "data/bible_study_snapshot.h"
#include "data/default_topics.h"
#include "utils/seeded_random.h"

#include "bench_support.h"

#include <QHash>
#include <QSet>

namespace BenchSupport {

inline constexpr int kAnalyticsBenchPassages = 2000;
inline constexpr int kAnalyticsBenchTopics = 150;
inline constexpr int kAnalyticsBenchLinks = 3000;

inline BibleStudySnapshot analyticsBenchGraph()
{
    BibleStudySnapshot data;
    // The draws below use the constant and not the list's size, so the built-in topics must number
    // at least 150.
    data.topics = defaultTopics().mid(0, kAnalyticsBenchTopics);
    runToEnd(generatedBibles().loadBibleData(QStringLiteral("kjv")));
    const BibleIndex &index = generatedBibles().getBibleIndex(QStringLiteral("kjv"));
    SeededRandom random(20261230);
    QHash<QString, QList<BibleVerseData>> chapters;
    QSet<QString> taken;
    while (data.passages.size() < kAnalyticsBenchPassages) {
        const BibleBookMeta &book = index.books.at(qsizetype(random.nextBelow(std::uint64_t(index.books.size()))));
        // Chapters count from 1. The bound is kept at 1 or more, so a book without chapters still
        // gives a valid draw, chapter 1.
        const int chapter = 1 + int(random.nextBelow(std::uint64_t(std::max(1, book.chapterCount))));
        const QString key = book.id + QLatin1Char('_') + QString::number(chapter);
        // Each chapter is read once and kept, since many of the 2,000 passages fall in the same
        // chapters.
        if (!chapters.contains(key)) {
            chapters.insert(key, kjvChapter(book.id, chapter));
        }
        const QList<BibleVerseData> &verses = chapters.value(key);
        if (verses.isEmpty()) {
            // Only an accepted verse moves the loop towards its end. An empty chapter, a verse
            // already taken or one without text is simply drawn again.
            continue;
        }
        const BibleVerseData &verse = verses.at(qsizetype(random.nextBelow(std::uint64_t(verses.size()))));
        BiblePassage passage;
        passage.id = key + QLatin1Char('_') + QString::number(verse.number);
        if (taken.contains(passage.id) || verse.text.isEmpty()) {
            continue;
        }
        taken.insert(passage.id);
        passage.reference = BibleReference{book.name, chapter, verse.number, std::nullopt};
        passage.text = verse.text;
        passage.verses = {BibleVerse{passage.id, passage.reference, passage.text}};
        data.passages.append(passage);
        QStringList topicIds;
        const int count = 2 + int(random.nextBelow(3));
        // A topic drawn twice is dropped and another drawn, so the passage ends with exactly two,
        // three or four different ids.
        while (topicIds.size() < count) {
            const QString id = data.topics.at(qsizetype(random.nextBelow(kAnalyticsBenchTopics))).id;
            if (!topicIds.contains(id)) {
                topicIds.append(id);
            }
        }
        data.passageTopics.insert(passage.id, topicIds);
    }
    for (Topic &topic : data.topics) {
        // The counts start from zero so that they tell only of this graph's passages.
        topic.passageCount = 0;
    }
    QHash<QString, qsizetype> topicAt;
    for (qsizetype i = 0; i < data.topics.size(); ++i) {
        topicAt.insert(data.topics.at(i).id, i);
    }
    for (const PassageTopicMap::Entry &entry : data.passageTopics) {
        for (const QString &id : entry.second) {
            // Every id was drawn from `data.topics`, so the lookup finds it. An unknown id would
            // yield 0 and be counted for the first topic.
            ++data.topics[topicAt.value(id)].passageCount;
        }
    }
    for (int i = 0; i < kAnalyticsBenchLinks; ++i) {
        ReferenceLink link;
        link.id = QStringLiteral("ref-%1").arg(i);
        link.fromPassageId = data.passages.at(qsizetype(random.nextBelow(kAnalyticsBenchPassages))).id;
        link.toPassageId = data.passages.at(qsizetype(random.nextBelow(kAnalyticsBenchPassages))).id;
        // Every type appears; the rest are drawn.
        link.type = ReferenceType(i < 23 ? i : int(random.nextBelow(23)));
        link.createdAt = 1700000000000 + i;
        data.references.append(link);
    }
    return data;
}

// A passage of the graph given 200 links of its own to other passages of the graph, and
// its page: its own topics, then those of the passages it links to, each once, the first 40.
struct AnalyticsBenchPage
{
    QString passageId;
    QList<ReferenceLink> links;
    QStringList topicIds;
};

inline AnalyticsBenchPage analyticsBenchPage(BibleStudySnapshot &data)
{
    AnalyticsBenchPage page;
    page.passageId = data.passages.first().id;
    SeededRandom random(4242);
    for (int i = 0; i < 200; ++i) {
        ReferenceLink link;
        link.id = QStringLiteral("page-ref-%1").arg(i);
        link.fromPassageId = page.passageId;
        // Index 0 is the page's own passage, so the draw runs from 1 to 1,999 and no link leads
        // back to it.
        link.toPassageId = data.passages.at(1 + qsizetype(random.nextBelow(kAnalyticsBenchPassages - 1))).id;
        link.type = ReferenceType(int(random.nextBelow(23)));
        link.createdAt = 1800000000000 + i;
        page.links.append(link);
        data.references.append(link);
    }
    const auto addFrom = [&](const QString &id) {
        for (const QString &topicId : data.passageTopics.value(id)) {
            // Topics shared by several passages are kept at their first place, and those past the
            // fortieth are passed over.
            if (page.topicIds.size() < 40 && !page.topicIds.contains(topicId)) {
                page.topicIds.append(topicId);
            }
        }
    };
    addFrom(page.passageId);
    for (const ReferenceLink &link : std::as_const(page.links)) {
        addFrom(link.toPassageId);
    }
    return page;
}

// Hands out the bench's data and keeps nothing.
class AnalyticsBenchRepository final : public BibleStudyRepository
{
public:
    explicit AnalyticsBenchRepository(BibleStudySnapshot data)
        : m_data(std::move(data))
    { }
    // Each load gives a fresh copy, so the held data stays as it was built.
    Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(m_data); }
    Task<> save(BibleStudySnapshot) override { co_return; }

private:
    BibleStudySnapshot m_data;
};

} // namespace BenchSupport
