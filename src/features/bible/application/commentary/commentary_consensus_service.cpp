/*
 * Produces the consensus for a digest and keeps it, in memory and in preferences, under the
 * digest's key. The start method opens a run whose work is generate: it takes a stored consensus
 * if there is one, and otherwise asks the client, publishes previews to the run, and stores the
 * reply. A consensus without quotes can be asked for again through refreshUncited, which hands
 * over to askAgain at most once per key. Both ways of asking write to the same two stores, so the
 * latest usable reply is the one found next.
 */
#include "features/bible/application/commentary/commentary_consensus_service.h"

#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "utils/log.h"

namespace {

// Grounds are cited when some agreement, or some side of a disagreement, quotes a voice.
bool consensusCitesGrounds(const CommentaryConsensus &consensus)
{
    for (const ConsensusAgreement &agreement : consensus.agreements) {
        if (!agreement.quotes.isEmpty()) {
            return true;
        }
    }
    for (const ConsensusDisagreement &disagreement : consensus.disagreements) {
        for (const ConsensusSide &side : disagreement.sides) {
            if (!side.quotes.isEmpty()) {
                return true;
            }
        }
    }
    return false;
}

// A run in the log: its passage, and enough of its key to tell digests of one passage apart.
QString consensusRunName(const QString &reference, const QString &key)
{
    return QStringLiteral("%1 (%2)").arg(reference, key.left(10));
}

} // namespace

CommentaryConsensusService &CommentaryConsensusService::instance()
{
    static CommentaryConsensusService service;
    return service;
}

CommentaryConsensusService::CommentaryConsensusService() = default;

CommentaryConsensusService::CommentaryConsensusService(CommentaryConsensusDeps deps)
    : m_deps(deps)
{ }

CommentaryConsensusService::~CommentaryConsensusService() = default;

PreferenceStore &CommentaryConsensusService::prefs() const
{
    // An injected store wins; the shared instance is only looked up when there is none.
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

AiGenerationClient &CommentaryConsensusService::client() const
{
    return m_deps.client ? *m_deps.client : AiGenerationClient::instance();
}

QString CommentaryConsensusService::keyOf(const ConsensusDigest &digest)
{
    return consensusDigestKey(digest);
}

std::shared_ptr<ConsensusRun> CommentaryConsensusService::start(const QString &reference, const ConsensusDigest &digest, bool bundled)
{
    // The key comes from the digest text alone, so the bundled flag does not make a separate run.
    const QString key = keyOf(digest);
    bool started = false;
    std::shared_ptr<ConsensusRun> run = m_runs.start(
        key, consensusRunName(reference, key),
        [this, key, reference, digest, bundled](
            std::shared_ptr<ConsensusRun> created) { return generate(key, std::move(created), reference, digest, bundled); },
        &started);
    // The flag stays false when the key's existing run is handed back, so the counter and its
    // signal cover new runs only.
    if (started) {
        ++m_runsStarted;
        Q_EMIT runsStartedChanged(m_runsStarted);
    }
    return run;
}

std::shared_ptr<ConsensusRun> CommentaryConsensusService::runFor(const ConsensusDigest &digest) const
{
    return m_runs.find(keyOf(digest));
}

// The parameters are taken by value because the coroutine frame then owns them across each
// co_await; references to the caller's arguments could be dead when it resumes.
Task<CommentaryConsensus> CommentaryConsensusService::generate(
    QString key, std::shared_ptr<ConsensusRun> run, QString reference, ConsensusDigest digest, bool bundled)
{
    auto reading = cachedFor(digest);
    if (std::optional<CommentaryConsensus> stored = co_await reading) {
        debugPrint(QStringLiteral("[CommentaryConsensus] %1: stored consensus found").arg(consensusRunName(reference, key)));
        co_return std::move(*stored);
    }
    const int voiceCount = int(digest.voices.size());
    AnalysisRequestOptions options;
    options.signedOutMessage = kSignedOutMessage;
    options.fallbackError = kFailedMessage;
    if (bundled) {
        options.extraFields = Json{{"bundled", true}};
    }
    // The handler holds the run by shared pointer and the count by value, so it does not depend on
    // this coroutine's frame. Partial replies go through the same lenient parse as the final one,
    // and lists that have not arrived yet are simply empty.
    options.onPartial = [run, voiceCount](const Json &partial) {
        try {
            run->partial().setValue(CommentaryConsensus::fromJson(partial, voiceCount));
        } catch (...) {
            // A preview that cannot be shown, or a view that failed on it, stops nothing.
        }
    };
    auto asking = client().fetchAnalysisOutput(kKind, reference, digest.text, std::move(options));
    const Json output = co_await asking;
    CommentaryConsensus consensus = CommentaryConsensus::fromJson(output, voiceCount);
    // Parsing accepts a reply of any shape, so an unusable one shows up here as having no voice
    // readings. Throwing before the two writes below keeps it out of both stores.
    if (consensus.voices.isEmpty()) {
        throw StateError(kFailedMessage);
    }
    // Memory gets the parsed consensus, preferences the raw reply, which storedConsensus parses
    // again.
    m_cache.insert(key, consensus);
    storeOutput(key, output);
    co_return consensus;
}

// Looks in memory first, then in preferences, and copies a hit from there into memory. Missing
// text, a reply that is no object and one without voice readings all give nullopt, which makes
// generate ask the client.
std::optional<CommentaryConsensus> CommentaryConsensusService::storedConsensus(const QString &key, int voiceCount)
{
    if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd()) {
        return cached.value();
    }
    try {
        const std::optional<QString> text = prefs().getString(kCachePrefix + key);
        if (!text) {
            return std::nullopt;
        }
        const Json output = parseJson(*text);
        if (!output.is_object()) {
            return std::nullopt;
        }
        CommentaryConsensus consensus = CommentaryConsensus::fromJson(output, voiceCount);
        if (consensus.voices.isEmpty()) {
            return std::nullopt;
        }
        m_cache.insert(key, consensus);
        return consensus;
    } catch (const std::exception &) {
        // Damaged text counts as absent; the next generation writes over it.
        return std::nullopt;
    }
}

// A failed write is only logged: the consensus is already in m_cache, and the caller still gets
// it.
void CommentaryConsensusService::storeOutput(const QString &key, const Json &output)
{
    try {
        prefs().setString(kCachePrefix + key, toJsonString(output));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[CommentaryConsensus] could not store a consensus: %1").arg(errorMessage(error)));
    }
}

Task<std::optional<CommentaryConsensus>> CommentaryConsensusService::cachedFor(ConsensusDigest digest)
{
    co_return storedConsensus(keyOf(digest), int(digest.voices.size()));
}

Task<std::optional<CommentaryConsensus>> CommentaryConsensusService::refreshUncited(
    QString reference, ConsensusDigest digest, CommentaryConsensus shown)
{
    // Nullopt tells the caller to keep what it shows. Only agreements without any quote lead to a
    // retry; a consensus that has disagreements alone is left as it is.
    if (shown.agreements.isEmpty() || consensusCitesGrounds(shown)) {
        co_return std::nullopt;
    }
    const QString key = keyOf(digest);
    if (m_refreshing.contains(key)) {
        co_return std::nullopt;
    }
    // Inserted before the first co_await, so an overlapping call for the same key stops at the
    // check above. It is not removed afterwards, even on success.
    m_refreshing.insert(key);
    try {
        auto asking = askAgain(key, std::move(reference), std::move(digest));
        // Awaited inside the try: a failure of askAgain surfaces at this co_await, and returning
        // the task unawaited would carry it past the handler.
        co_return co_await asking;
    } catch (const std::exception &) {
        // The flag stays set: a failed retry is not tried again.
        co_return std::nullopt;
    }
}

Task<std::optional<CommentaryConsensus>> CommentaryConsensusService::askAgain(QString key, QString reference, ConsensusDigest digest)
{
    const QString flag = kRefreshTriedPrefix + key;
    if (prefs().getBool(flag).value_or(false)) {
        co_return std::nullopt;
    }
    // Stored before asking: a retry cut short by a crash is not asked again either.
    prefs().setBool(flag, true);
    debugPrint(QStringLiteral("[CommentaryConsensus] %1: asking again for quotes").arg(consensusRunName(reference, key)));
    AnalysisRequestOptions options;
    options.extraFields = Json{{"refresh", true}};
    options.signedOutMessage = kSignedOutMessage;
    options.fallbackError = kFailedMessage;
    auto asking = client().fetchAnalysisOutput(kKind, reference, digest.text, std::move(options));
    const Json output = co_await asking;
    CommentaryConsensus consensus = CommentaryConsensus::fromJson(output, int(digest.voices.size()));
    // Returning here leaves the earlier consensus in both stores.
    if (consensus.voices.isEmpty()) {
        co_return std::nullopt;
    }
    m_cache.insert(key, consensus);
    storeOutput(key, output);
    co_return consensus;
}
