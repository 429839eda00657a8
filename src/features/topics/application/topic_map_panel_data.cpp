/*
 * Builds the topic map panel's summary of one topic from its Scripture sources, the verse texts
 * and the tag counts. `loadTopicMapPanelData` runs the steps in order, with
 * `topicMapKeyCandidates` choosing the verses to quote before any text is read.
 * TopicMapPanelDataCache wraps each load in a shared future, so callers asking for the same topic
 * share one load, even while it is still running.
 */
#include "features/topics/application/topic_map_panel_data.h"

#include "services/bible/bible_text_source.h"
#include "services/topics/topic_associations_service.h"
#include "services/word_study/word_study_service.h"

#include <algorithm>

namespace {

Task<QString> topicMapVerseText(TopicMapPanelDeps deps, TopicVerseRef ref)
{
    // The exception ends here so that one unreadable verse leaves its own text empty while the
    // other key verses and the tag counts still load.
    try {
        auto reading = deps.kjvVerse(ref.bookId, ref.chapter, ref.verse);
        const QString raw = co_await reading;
        co_return WordStudyService::cleanUsfmVerseText(raw);
    } catch (const std::exception &) {
        // The panel offers the reader in place of a text it cannot show.
    }
    co_return QString();
}

int topicMapTagCount(const std::optional<QHash<QString, int>> &counts, const QString &topicId)
{
    return counts ? counts->value(topicId, 0) : 0;
}

} // namespace

QString TopicMapKeyVerse::kindLabel() const
{
    if (fromConfession) {
        // The multiplier appears from two upwards; a count of 1 or 0 gives the bare label.
        return ref.confessionCount >= 2 ? QStringLiteral("Confession proof-text ×%1").arg(ref.confessionCount)
                                        : QStringLiteral("Confession proof-text");
    }
    return QStringLiteral("Cited by %1 author").arg(ref.authorCount) + (ref.authorCount == 1 ? QString() : QStringLiteral("s"));
}

QList<TopicMapKeyVerse> topicMapKeyCandidates(const TopicScriptureSources &sources)
{
    // Sorted on a copy, as the sources are const. Confession counts 1, 3, 1, 2 come out as 3, 2
    // and the first of the 1s, which fills all three places and leaves none for citations. With
    // two confessional verses, the first cited one takes the last place. Suggested verses are
    // never candidates.
    QList<TopicVerseRef> confessional = sources.confessional;
    std::stable_sort(confessional.begin(), confessional.end(),
        [](const TopicVerseRef &a, const TopicVerseRef &b) { return a.confessionCount > b.confessionCount; });
    QList<TopicMapKeyVerse> candidates;
    for (const TopicVerseRef &ref : std::as_const(confessional)) {
        if (candidates.size() == kTopicMapKeyVerseCount) {
            return candidates;
        }
        candidates.append({ref, QString(), true});
    }
    for (const TopicVerseRef &ref : sources.citations) {
        if (candidates.size() == kTopicMapKeyVerseCount) {
            break;
        }
        candidates.append({ref, QString(), false});
    }
    return candidates;
}

TopicMapPanelDeps TopicMapPanelDeps::app()
{
    TopicMapPanelDeps deps;
    deps.sources = [](QString topicId) -> Task<TopicScriptureSources> {
        // Lives in the coroutine's frame, so the object stays alive until the awaited query has
        // finished.
        const TopicScriptureQueries queries;
        co_return co_await queries.scriptureSourcesForTopic(std::move(topicId));
    };
    deps.kjvVerse = [](QString bookId, int chapter, int verse) {
        return BibleTextSource::app().getVerse(std::move(bookId), chapter, verse, QStringLiteral("kjv"));
    };
    deps.associations = &TopicAssociationsService::instance();
    return deps;
}

Task<TopicMapPanelData> loadTopicMapPanelData(QString topicId, TopicMapPanelDeps deps)
{
    // The id is passed as a copy because the tag counts below need it again.
    auto reading = deps.sources(topicId);
    const TopicScriptureSources sources = co_await reading;

    TopicMapPanelData data;
    data.confessionalCount = int(sources.confessional.size());
    data.citedCount = int(sources.citations.size());
    data.aiTaggedCount = int(sources.suggested.size());
    // A missing book starts at 0, so the values of `versesByBook` add up to the three counts
    // above. Nothing here removes duplicates: a verse is counted once only as long as it stands in
    // one group.
    for (const QList<TopicVerseRef> *group : {&sources.confessional, &sources.citations, &sources.suggested}) {
        for (const TopicVerseRef &ref : *group) {
            ++data.versesByBook[ref.bookId];
        }
    }

    for (TopicMapKeyVerse verse : topicMapKeyCandidates(sources)) {
        verse.text = co_await topicMapVerseText(deps, verse.ref);
        data.keyVerses.append(std::move(verse));
    }

    // The counts are read only after loading has finished. Without a service, both stay 0.
    if (deps.associations) {
        co_await deps.associations->ensureLoaded();
        data.letterCount = topicMapTagCount(deps.associations->letterCounts(), topicId);
        data.hymnCount = topicMapTagCount(deps.associations->hymnCounts(), topicId);
    }
    co_return data;
}

TopicMapPanelDataCache::TopicMapPanelDataCache(std::function<TopicMapPanelDeps()> deps)
    : m_deps(std::move(deps))
{ }

SharedFuture<TopicMapPanelData> TopicMapPanelDataCache::forTopic(const QString &topicId)
{
    auto found = m_entries.constFind(topicId);
    if (found == m_entries.constEnd()) {
        // Only a miss counts as a load: asking for topics A, B and A again leaves `m_loads` at 2.
        ++m_loads;
        found = m_entries.insert(topicId, share(loadTopicMapPanelData(topicId, m_deps())));
    }
    return found.value();
}
