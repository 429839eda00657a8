#pragma once

#include "services/commentary/commentary_voice.h"

#include "models/commentary_entry.h"
#include "models/consensus_passage.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class BibleTextSource;
class Clock;
class CommentaryCatalogService;
class CommentaryConsensusService;

// The installed commentary entries of one verse, at once: a book's display name, a
// chapter and a verse in. Callers pass the study store's getCommentariesForVerse.
using ConsensusLocalLookup = std::function<QList<CommentaryEntry>(const QString &bookName, int chapter, int verse)>;

// The display name of a book id: from the "kjv" index when it is loaded, else from the
// first loaded index that has the book; the id itself when none does. Default text
// source: the app's.
QString consensusBookName(const QString &bookId, const BibleTextSource *text = nullptr);

struct ConsensusPassageDeps
{
    const Clock *clock = nullptr;
    const BibleTextSource *text = nullptr;
    CommentaryCatalogService *catalog = nullptr;
    CommentaryConsensusService *consensus = nullptr;
};

// The commentary voices of consensus passages from every source at hand, each passage's
// load kept for ten minutes, and the background prefetch of their consensus so that the
// consensus view finds it ready or running.
class ConsensusPassageVoices
{
public:
    static constexpr qint64 kVoiceCacheMs = 600 * 1000;

    static ConsensusPassageVoices &instance();
    ConsensusPassageVoices();
    explicit ConsensusPassageVoices(ConsensusPassageDeps deps);

    // The load started for the passage less than ten minutes ago, whatever it turned out
    // to be; else a new load, kept in its place.
    SharedFuture<QList<CommentaryVoice>> cachedConsensusVoices(const ConsensusPassage &passage, ConsensusLocalLookup localLookup);
    // The passage's voices: for its verses, the installed entries and then the online ones
    // (asked for all verses together; a failed one counts as none), grouped by
    // commentator. No cache.
    Task<QList<CommentaryVoice>> loadConsensusVoices(ConsensusPassage passage, ConsensusLocalLookup localLookup);
    // One passage after the other: one with at least two voices whose consensus is not
    // stored gets a run started (not awaited). Errors of a passage are passed over.
    Task<> prefetchCommentaryConsensus(QList<ConsensusPassage> passages, ConsensusLocalLookup localLookup);

private:
    struct CachedVoices
    {
        qint64 storedAtMs = 0;
        SharedFuture<QList<CommentaryVoice>> voices;
    };

    const Clock &clock() const;
    const BibleTextSource &text() const;
    CommentaryCatalogService &catalog() const;
    CommentaryConsensusService &consensus() const;
    Task<QList<CommentaryEntry>> onlineEntries(QString bookName, QString bookId, int chapter, int verse);
    Task<> prefetchOne(ConsensusPassage passage, ConsensusLocalLookup localLookup);

    ConsensusPassageDeps m_deps;
    QHash<ConsensusPassage, CachedVoices> m_voiceCache;
};
