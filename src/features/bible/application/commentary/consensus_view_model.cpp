/*
 * Drives a comparison view through its phases. Showing it looks for a kept result, which ends in
 * done, running or idle; attaching makes a run the current one, and following that run ends in
 * done, failed or, when no analysis covers it, idle again. The coroutines can outlive the model,
 * so after each wait they check a QPointer before touching it. Late answers are told apart by
 * identity: a run's ending counts only while it is still m_run, a refresh only while the consensus
 * revision is unchanged.
 */
#include "features/bible/application/commentary/consensus_view_model.h"

#include "features/bible/application/commentary/commentary_consensus_service.h"
#include "features/bible/application/commentary/consensus_run_outcome.h"
#include "services/ai/ai_generation_client.h"
#include "utils/async.h"

#include <QPointer>

namespace {

const QString kConsensusViewTag = QStringLiteral("[ConsensusView]");

} // namespace

// The digest is built from the members, since the parameters have been moved from by then;
// m_referenceLabel and m_voices must therefore stay declared before m_digest.
ConsensusViewModel::ConsensusViewModel(
    QString referenceLabel, QList<CommentaryVoice> voices, bool withAnalysis, CommentaryConsensusService *service, QObject *parent)
    : QObject(parent)
    , m_referenceLabel(std::move(referenceLabel))
    , m_voices(std::move(voices))
    , m_withAnalysis(withAnalysis)
    , m_service(service)
    , m_digest(buildConsensusDigest(m_referenceLabel, m_voices))
{ }

ConsensusViewModel::~ConsensusViewModel()
{
    // The run goes on in the service, which keeps its result.
    disconnect(m_preview);
    disconnect(m_runsStarted);
}

CommentaryConsensusService &ConsensusViewModel::service() const
{
    return m_service ? *m_service : CommentaryConsensusService::instance();
}

void ConsensusViewModel::show()
{
    if (m_shown) {
        return;
    }
    m_shown = true;
    m_runsStarted = connect(&service(), &CommentaryConsensusService::runsStartedChanged, this, [this] { joinStartedRun(); });
    fireAndForget(loadCached(), kConsensusViewTag);
}

Task<> ConsensusViewModel::loadCached()
{
    QPointer<ConsensusViewModel> alive(this);
    // Service, digest and label are taken before the first wait, because the model and its members
    // may be gone after it.
    CommentaryConsensusService *consensus = &service();
    const ConsensusDigest digest = m_digest;
    const QString reference = m_referenceLabel;
    auto reading = consensus->cachedFor(digest);
    std::optional<CommentaryConsensus> cached = co_await reading;
    if (!alive) {
        co_return;
    }
    if (cached) {
        alive->m_phase = ConsensusViewPhase::done;
        alive->setConsensus(cached);
        const quint64 shownRevision = alive->m_consensusRevision;
        Q_EMIT alive->changed();
        auto refreshing = consensus->refreshUncited(reference, digest, *cached);
        std::optional<CommentaryConsensus> refreshed = co_await refreshing;
        // Example: the cached value gets revision 1; if a run is attached during the refresh, its
        // preview, even an empty one, makes it 2, and the refreshed value is dropped.
        if (refreshed && alive && alive->m_consensusRevision == shownRevision) {
            alive->setConsensus(std::move(refreshed));
            Q_EMIT alive->changed();
        }
        co_return;
    }
    if (std::shared_ptr<ConsensusRun> running = consensus->runFor(digest)) {
        alive->attach(std::move(running));
        co_return;
    }
    // Read after the wait, so a setWithAnalysis call made while still checking takes effect here.
    if (alive->m_withAnalysis) {
        alive->start(true);
        co_return;
    }
    alive->m_phase = ConsensusViewPhase::idle;
    Q_EMIT alive->changed();
}

void ConsensusViewModel::setWithAnalysis(bool withAnalysis)
{
    const bool turnedOn = withAnalysis && !m_withAnalysis;
    m_withAnalysis = withAnalysis;
    // In any phase but idle only the flag changes: a run in progress, a result or a failure stays
    // as it is.
    if (turnedOn && m_phase == ConsensusViewPhase::idle) {
        start(true);
    }
}

void ConsensusViewModel::compare()
{
    if (m_shown) {
        start(false);
    }
}

void ConsensusViewModel::retry()
{
    if (retryIsStandalone()) {
        compare();
    } else {
        start(true);
    }
}

void ConsensusViewModel::select(std::optional<QString> sense)
{
    if (sense == m_sense) {
        return;
    }
    m_sense = std::move(sense);
    Q_EMIT changed();
}

void ConsensusViewModel::start(bool bundled)
{
    attach(service().start(m_referenceLabel, m_digest, bundled));
}

void ConsensusViewModel::attach(std::shared_ptr<ConsensusRun> run)
{
    // Without this, previews of the former run would still reach onPreview. Its follow coroutine
    // needs no stopping: it finds another m_run and returns.
    detach();
    m_run = std::move(run);
    m_preview = connect(&m_run->partial(), &ConsensusPartialNotifier::changed, this, [this] { onPreview(); });
    m_phase = ConsensusViewPhase::running;
    m_error.reset();
    // A run joined midway shows its latest preview at once; a new one has none, which clears
    // whatever was shown before.
    setConsensus(m_run->partial().value());
    Q_EMIT changed();
    // Comes last because a run that has already settled may be followed to its end within this
    // call; setting the running phase afterwards would overwrite done or failed.
    fireAndForget(follow(m_run), kConsensusViewTag);
}

void ConsensusViewModel::detach()
{
    disconnect(m_preview);
    m_preview = {};
}

void ConsensusViewModel::onPreview()
{
    // The connection stays after a successful end, so the phase check keeps a late preview from
    // replacing the final result.
    if (!m_run || m_phase != ConsensusViewPhase::running) {
        return;
    }
    std::optional<CommentaryConsensus> preview = m_run->partial().value();
    if (!preview) {
        return;
    }
    setConsensus(std::move(preview));
    Q_EMIT changed();
}

void ConsensusViewModel::joinStartedRun()
{
    // While checking, loadCached looks for a run itself; a failed view keeps its error until a
    // retry.
    if (!m_shown || m_phase != ConsensusViewPhase::idle) {
        return;
    }
    // The signal is taken as a mere hint: the lookup by this model's digest gives null when the
    // new run belongs to another comparison.
    if (std::shared_ptr<ConsensusRun> running = service().runFor(m_digest)) {
        attach(std::move(running));
    }
}

Task<> ConsensusViewModel::follow(std::shared_ptr<ConsensusRun> run)
{
    QPointer<ConsensusViewModel> alive(this);
    auto ending = consensusRunOutcome(run);
    ConsensusRunOutcome outcome = co_await ending;
    if (!alive || alive->m_run != run) {
        co_return;
    }
    if (outcome.result) {
        alive->m_phase = ConsensusViewPhase::done;
        alive->setConsensus(std::move(outcome.result));
        Q_EMIT alive->changed();
        co_return;
    }
    // A failed run leaves the view free for the next one.
    alive->detach();
    // Drops the unfinished preview, so that it is not left standing as if it were a result.
    alive->setConsensus(std::nullopt);
    try {
        std::rethrow_exception(outcome.failure);
    } catch (const AnalysisBundleUncovered &) {
        // A refusal is no error to the view: it goes back to idle, where it can join a later run,
        // and the flag makes retry standalone from now on.
        alive->m_uncovered = true;
        alive->m_phase = ConsensusViewPhase::idle;
    } catch (...) {
        alive->m_phase = ConsensusViewPhase::failed;
        alive->m_error = consensusFailureMessage(
            std::current_exception(), CommentaryConsensusService::kFailedMessage, kConsensusViewTag, alive->m_referenceLabel);
    }
    Q_EMIT alive->changed();
}

void ConsensusViewModel::setConsensus(std::optional<CommentaryConsensus> consensus)
{
    m_consensus = std::move(consensus);
    // Counts clearing as well, so that any assignment outdates a refresh in progress.
    ++m_consensusRevision;
}
