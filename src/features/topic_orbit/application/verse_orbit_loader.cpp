/*
 * Gathers the data for one verse's map in dependency order and hands it to the graph builder: the
 * topic picks decide which passages are read, while the letters depend only on the verse.
 */
#include "features/topic_orbit/application/verse_orbit_loader.h"

#include "features/topic_orbit/application/verse_orbit_sources.h"
#include "utils/log.h"

#include <vector>

Task<VerseOrbitResult> loadVerseOrbitGraph(VerseOrbitSources &sources, QString bookId, QString bookLabel, int chapter,
    QHash<QString, Topic> topicsById, QList<Topic> userTopics, int verse)
{
    const VerseOrbitVerse subject{bookId, bookLabel, chapter, verse};
    auto sourcing = sources.verseTopicSources(bookId, chapter, verse);
    const VerseTopicSources topicSources = co_await sourcing;
    const QList<VerseOrbitTopicPick> picks = pickVerseOrbitTopics(userTopics, topicSources, topicsById);

    // Tasks start at once: the letters run while the passages of every topic are read.
    auto lettering = sources.citingLettersFor(bookId, chapter, verse);
    std::vector<Task<QList<OrbitPassageCandidate>>> passageReads;
    passageReads.reserve(std::size_t(picks.size()));
    const QString key = subject.key();
    for (const VerseOrbitTopicPick &pick : picks) {
        passageReads.push_back(sources.topicPassagesFor(pick.topic.id, key));
    }
    QList<QList<OrbitPassageCandidate>> passages;
    // Awaited in the order of the picks, so the list at index i belongs to pick i whichever read
    // finishes first.
    for (auto &reading : passageReads) {
        passages.append(co_await reading);
    }

    VerseCitingLetters letters;
    // A throw from the letters lookup costs only the letters: they are emptied and the map is
    // still built from the topics and passages.
    try {
        letters = co_await lettering;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("VerseOrbit: letters failed: ") + QString::fromUtf8(error.what()));
        letters = VerseCitingLetters();
    }
    co_return buildVerseOrbitGraph(subject, picks, passages, letters);
}
