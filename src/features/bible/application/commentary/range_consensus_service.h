#pragma once

#include "features/bible/application/commentary/consensus_digest.h"
#include "features/bible/application/commentary/consensus_run.h"
#include "services/commentary/commentary_voice.h"

#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

class AiGenerationClient;
class PreferenceStore;

// A range of verses of one chapter to compare the commentators on, optionally narrowed
// to some commentators (their ids sorted; an empty list means all). Two ranges are the
// same when their keys are; the book name only labels.
class ConsensusRange
{
public:
    ConsensusRange(QString bookId, QString bookName, int chapter, int fromVerse, int toVerse,
        std::optional<QStringList> commentatorIds = std::nullopt);

    const QString &bookId() const { return m_bookId; }
    const QString &bookName() const { return m_bookName; }
    int chapter() const { return m_chapter; }
    int fromVerse() const { return m_fromVerse; }
    int toVerse() const { return m_toVerse; }
    const std::optional<QStringList> &commentatorIds() const { return m_commentatorIds; }

    // "<book id>:<chapter>:<from>-<to>", then "|" and the ids joined by "," when narrowed.
    QString key() const;
    // "Romans 8:1–4"; only the from verse unless it is below the to verse.
    QString label() const;

    bool operator==(const ConsensusRange &other) const { return key() == other.key(); }

private:
    QString m_bookId;
    QString m_bookName;
    int m_chapter;
    int m_fromVerse;
    int m_toVerse;
    std::optional<QStringList> m_commentatorIds;
};

size_t qHash(const ConsensusRange &range, size_t seed = 0);

// A range's consensus with the voices the server compared, voice k being voices[k - 1].
struct RangeConsensusResult
{
    CommentaryConsensus consensus;
    QList<CommentaryVoice> voices;

    bool operator==(const RangeConsensusResult &) const = default;
};

struct RangeConsensusDeps
{
    // Default: the process's store, asked at each use.
    PreferenceStore *prefs = nullptr;
    // Default: the process's client.
    AiGenerationClient *client = nullptr;
};

// The commentators' consensus on a range of verses: the device names the range and the
// AI function gathers the commentators from its own collection, reports them as a roster
// while it works and returns the consensus with the roster. One run per range at a time;
// results kept for the process and, up to 200,000 characters of output, device-wide
// under "crc_cache_v1:<range key>".
class RangeConsensusService
{
public:
    static inline const QString kKind = QStringLiteral("commentary_range_consensus");
    static inline const QString kSignedOutMessage = QStringLiteral("Sign in to compare a range of verses.");
    static inline const QString kFailedMessage = QStringLiteral("Couldn't compare the commentators — try again.");
    static inline const QString kCachePrefix = QStringLiteral("crc_cache_v1:");
    static constexpr qsizetype kMaxStoredOutput = 200000;

    static RangeConsensusService &instance();
    RangeConsensusService();
    explicit RangeConsensusService(RangeConsensusDeps deps);

    // The range's run in progress, or a new one answered from the cache when it holds the
    // range. Its voices notifier gets the roster as soon as the server sends it.
    std::shared_ptr<ConsensusRun> start(const ConsensusRange &range);
    // Null when no run of the range is in progress.
    std::shared_ptr<ConsensusRun> runFor(const ConsensusRange &range) const;
    // The result held in memory, at once.
    std::optional<RangeConsensusResult> inSession(const ConsensusRange &range) const;
    // The result from memory or the preference store. Never fails.
    Task<std::optional<RangeConsensusResult>> cached(ConsensusRange range);

    // The voices of a reply's "roster" and its parallel "texts", in roster order: blank
    // authors skipped, blank passages left out, a commentator without any passage given
    // one blank entry at the from verse.
    static QList<CommentaryVoice> rangeVoicesFrom(const ConsensusRange &range, const Json &reply);
    // "book_id", "chapter", "verse_from", "verse_to" and, when narrowed, "commentator_ids".
    static Json rangeRequestFields(const ConsensusRange &range);
    // The verses a reference ending in ":<n>" or ":<n>-<m>" (hyphen or en dash) names, in
    // ascending order; none for any other text.
    static std::optional<std::pair<int, int>> versesOfReference(const QString &reference);

private:
    PreferenceStore &prefs() const;
    AiGenerationClient &client() const;
    static std::optional<RangeConsensusResult> resultFrom(const ConsensusRange &range, const Json &reply);
    Task<CommentaryConsensus> generate(ConsensusRange range, std::shared_ptr<ConsensusRun> run);

    RangeConsensusDeps m_deps;
    ConsensusRunMap m_runs{QStringLiteral("RangeConsensus")};
    QHash<QString, RangeConsensusResult> m_cache;
};
