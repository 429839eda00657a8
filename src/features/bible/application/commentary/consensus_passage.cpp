/*
 * Collects the commentary voices of a passage and gets their consensus under way before a view
 * asks for it. Prefetching takes the passages in turn: each goes through the voice cache, is
 * turned into a digest, and gets a run only if no consensus is stored for that digest. The cache
 * holds shared futures, not finished lists, so a second caller during a load waits for that same
 * load. Clock, text source, catalog and consensus service are looked up at each use, from the
 * given dependencies or else the app's own.
 */
#include "features/bible/application/commentary/consensus_passage.h"

#include "features/bible/application/commentary/commentary_consensus_service.h"
#include "features/bible/application/commentary/consensus_digest.h"
#include "features/study/application/cross_reference_resolver.h"
#include "services/bible/bible_text_source.h"
#include "services/commentary/commentary_catalog_service.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

const QString kConsensusNameIndex = QStringLiteral("kjv");

std::optional<QString> consensusNameIn(const BibleIndex &index, const QString &bookId)
{
    for (const BibleBookMeta &book : index.books) {
        if (book.id == bookId) {
            return book.name;
        }
    }
    return std::nullopt;
}

} // namespace

QString consensusBookName(const QString &bookId, const BibleTextSource *text)
{
    const BibleTextSource &source = text ? *text : BibleTextSource::app();
    if (source.isBibleLoaded(kConsensusNameIndex)) {
        // Once this index is loaded its answer is final: a book it lacks comes back as the id,
        // without a look at the other indexes.
        return consensusNameIn(source.getBibleIndex(kConsensusNameIndex), bookId).value_or(bookId);
    }
    for (const std::shared_ptr<const BibleIndex> &index : source.loadedIndexes()) {
        if (!index) {
            continue;
        }
        if (std::optional<QString> name = consensusNameIn(*index, bookId)) {
            return *name;
        }
    }
    return bookId;
}

ConsensusPassageVoices &ConsensusPassageVoices::instance()
{
    static ConsensusPassageVoices voices;
    return voices;
}

ConsensusPassageVoices::ConsensusPassageVoices() = default;

// Keeps the bare pointers and owns none of them, so the objects must outlive this one. Each null
// member falls back by itself, so a caller may give just a clock, for example.
ConsensusPassageVoices::ConsensusPassageVoices(ConsensusPassageDeps deps)
    : m_deps(deps)
{ }

const Clock &ConsensusPassageVoices::clock() const
{
    return m_deps.clock ? *m_deps.clock : Clock::system();
}

const BibleTextSource &ConsensusPassageVoices::text() const
{
    return m_deps.text ? *m_deps.text : BibleTextSource::app();
}

CommentaryCatalogService &ConsensusPassageVoices::catalog() const
{
    return m_deps.catalog ? *m_deps.catalog : CommentaryCatalogService::instance();
}

CommentaryConsensusService &ConsensusPassageVoices::consensus() const
{
    return m_deps.consensus ? *m_deps.consensus : CommentaryConsensusService::instance();
}

SharedFuture<QList<CommentaryVoice>> ConsensusPassageVoices::cachedConsensusVoices(
    const ConsensusPassage &passage, ConsensusLocalLookup localLookup)
{
    const qint64 now = clock().monotonicMs();
    // Age counts from the start of the load on the monotonic clock, so a changed system time
    // neither expires nor prolongs an entry. One stored at 1,000 ms is served up to 600,999 ms and
    // replaced from 601,000 ms on.
    if (const auto found = m_voiceCache.constFind(passage); found != m_voiceCache.constEnd() && now - found->storedAtMs < kVoiceCacheMs) {
        return found->voices;
    }
    SharedFuture<QList<CommentaryVoice>> voices = share(loadConsensusVoices(passage, std::move(localLookup)));
    m_voiceCache.insert(passage, CachedVoices{now, voices});
    return voices;
}

// The parameters are copies because the coroutine outlives the call: a reference to the caller's
// passage could dangle by the time an online lookup answers.
Task<QList<CommentaryVoice>> ConsensusPassageVoices::loadConsensusVoices(ConsensusPassage passage, ConsensusLocalLookup localLookup)
{
    const QString bookId = resolveCrossRefBookId(passage.bookId, &text()).value_or(passage.bookId);
    const QString bookName = consensusBookName(bookId, &text());
    const QList<int> verses = passage.verses();
    QList<CommentaryEntry> entries;
    for (const int verse : verses) {
        entries += localLookup(bookName, passage.chapter, verse);
    }
    // All verses are asked at once; tasks run from the moment they are made.
    std::vector<Task<QList<CommentaryEntry>>> online;
    online.reserve(verses.size());
    for (const int verse : verses) {
        online.push_back(onlineEntries(bookName, bookId, passage.chapter, verse));
    }
    for (Task<QList<CommentaryEntry>> &lookup : online) {
        // Awaited in verse order, so the order of the entries does not depend on which reply comes
        // first: for verses 16 to 18, an early answer for 18 is still appended last, after every
        // installed entry.
        entries += co_await lookup;
    }
    co_return groupCommentaryVoices(entries);
}

Task<QList<CommentaryEntry>> ConsensusPassageVoices::onlineEntries(QString bookName, QString bookId, int chapter, int verse)
{
    // The call and the wait are both inside the try, so a lookup that fails gives an empty list
    // for its verse and the other verses keep theirs.
    try {
        auto lookup = catalog().catalogCommentariesForVerse(std::move(bookName), std::move(bookId), chapter, verse);
        co_return co_await lookup;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConsensusVoices] online lookup failed: %1").arg(errorMessage(error)));
        co_return QList<CommentaryEntry>();
    }
}

Task<> ConsensusPassageVoices::prefetchCommentaryConsensus(QList<ConsensusPassage> passages, ConsensusLocalLookup localLookup)
{
    // Waiting here keeps the lookups of one passage from piling onto those of the next. This
    // object is used again after each wait and must outlive the task.
    for (const ConsensusPassage &passage : passages) {
        auto handling = prefetchOne(passage, localLookup);
        co_await handling;
    }
}

Task<> ConsensusPassageVoices::prefetchOne(ConsensusPassage passage, ConsensusLocalLookup localLookup)
{
    try {
        const QList<CommentaryVoice> voices = co_await cachedConsensusVoices(passage, std::move(localLookup));
        // With no voice or a single one there is nothing to compare, so neither a digest is built
        // nor a run started.
        if (voices.size() < 2) {
            co_return;
        }
        const ConsensusDigest digest = buildConsensusDigest(passage.reference, voices);
        auto reading = consensus().cachedFor(digest);
        if (co_await reading) {
            co_return;
        }
        // After an analysis: the comparison is part of it.
        consensus().start(passage.reference, digest, true);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConsensusVoices] prefetch of %1 failed: %2").arg(passage.reference, errorMessage(error)));
    }
}
