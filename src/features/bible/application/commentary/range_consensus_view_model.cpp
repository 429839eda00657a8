/*
 * Drives one range comparison from first show to result or failure. show() leads to load(), which
 * ends either in a finished state taken from the cache or in attach(); attach() subscribes to a
 * run's partial and voices notifiers and launches follow(), which waits for the ending. m_run
 * marks the run being followed, so an ending that belongs to another run is dropped. The
 * coroutines hold a QPointer, since the model may be destroyed while they wait.
 */
#include "features/bible/application/commentary/range_consensus_view_model.h"

#include "features/bible/application/commentary/consensus_run_outcome.h"
#include "utils/async.h"

#include <QPointer>

namespace {

const QString kRangeConsensusViewTag = QStringLiteral("[RangeConsensusView]");

} // namespace

RangeConsensusViewModel::RangeConsensusViewModel(ConsensusRange range, RangeConsensusService *service, QObject *parent)
    : QObject(parent)
    , m_range(std::move(range))
    , m_service(service)
{ }

RangeConsensusViewModel::~RangeConsensusViewModel()
{
    // The run goes on in the service, which keeps its result.
    detach();
}

RangeConsensusService &RangeConsensusViewModel::service() const
{
    return m_service ? *m_service : RangeConsensusService::instance();
}

void RangeConsensusViewModel::show()
{
    if (m_shown) {
        return;
    }
    m_shown = true;
    fireAndForget(load(), kRangeConsensusViewTag);
}

Task<> RangeConsensusViewModel::load()
{
    if (std::shared_ptr<ConsensusRun> running = service().runFor(m_range)) {
        attach(std::move(running));
        co_return;
    }
    // The wait below can outlive the model, so the service is taken beforehand and no member is
    // touched on resuming until alive has been checked.
    QPointer<RangeConsensusViewModel> alive(this);
    RangeConsensusService *ranges = &service();
    auto reading = ranges->cached(m_range);
    std::optional<RangeConsensusResult> cached = co_await reading;
    if (!alive) {
        co_return;
    }
    if (cached) {
        alive->m_voices = cached->voices;
        alive->m_consensus = cached->consensus;
        alive->m_phase = RangeConsensusPhase::done;
        Q_EMIT alive->changed();
        co_return;
    }
    alive->attach(ranges->start(alive->m_range));
}

void RangeConsensusViewModel::retry()
{
    if (m_shown) {
        attach(service().start(m_range));
    }
}

void RangeConsensusViewModel::select(std::optional<QString> sense)
{
    if (sense == m_sense) {
        return;
    }
    m_sense = std::move(sense);
    Q_EMIT changed();
}

void RangeConsensusViewModel::attach(std::shared_ptr<ConsensusRun> run)
{
    // The old connections go first; otherwise a replaced run would keep calling onPreview() and
    // onVoices(), which read m_run and not their sender.
    detach();
    m_run = std::move(run);
    m_preview = connect(&m_run->partial(), &ConsensusPartialNotifier::changed, this, [this] { onPreview(); });
    m_voicesChanged = connect(&m_run->voices(), &ConsensusVoicesNotifier::changed, this, [this] { onVoices(); });
    m_phase = RangeConsensusPhase::running;
    m_message.reset();
    // A joined run may already have reported, and a Qt connection does not replay earlier signals,
    // so the current values are read here. Without a preview this clears the old consensus, while
    // the old voices stay until a roster comes.
    m_consensus = m_run->partial().value();
    if (const std::optional<QList<CommentaryVoice>> &reported = m_run->voices().value()) {
        m_voices = *reported;
    }
    Q_EMIT changed();
    fireAndForget(follow(m_run), kRangeConsensusViewTag);
}

// Leaves m_run in place, so run() still answers the last run followed.
void RangeConsensusViewModel::detach()
{
    disconnect(m_preview);
    disconnect(m_voicesChanged);
    m_preview = {};
    m_voicesChanged = {};
}

void RangeConsensusViewModel::onPreview()
{
    // Partial output arriving after the end must not replace the final consensus.
    if (!m_run || m_phase != RangeConsensusPhase::running) {
        return;
    }
    std::optional<CommentaryConsensus> preview = m_run->partial().value();
    if (!preview) {
        return;
    }
    m_consensus = std::move(preview);
    Q_EMIT changed();
}

void RangeConsensusViewModel::onVoices()
{
    if (!m_run) {
        return;
    }
    if (const std::optional<QList<CommentaryVoice>> &reported = m_run->voices().value()) {
        m_voices = *reported;
        Q_EMIT changed();
    }
}

void RangeConsensusViewModel::fail(QString message)
{
    m_consensus.reset();
    m_phase = RangeConsensusPhase::failed;
    m_message = std::move(message);
    Q_EMIT changed();
}

Task<> RangeConsensusViewModel::follow(std::shared_ptr<ConsensusRun> run)
{
    QPointer<RangeConsensusViewModel> alive(this);
    auto ending = consensusRunOutcome(run);
    ConsensusRunOutcome outcome = co_await ending;
    if (!alive || alive->m_run != run) {
        co_return;
    }
    if (outcome.result) {
        alive->m_consensus = std::move(outcome.result);
        if (const std::optional<QList<CommentaryVoice>> &reported = run->voices().value()) {
            alive->m_voices = *reported;
        }
        alive->m_phase = RangeConsensusPhase::done;
        Q_EMIT alive->changed();
        co_return;
    }
    // Detaching first keeps late voices out of the failed state, as onVoices() doesn't look at the
    // phase.
    alive->detach();
    alive->fail(
        consensusFailureMessage(outcome.failure, RangeConsensusService::kFailedMessage, kRangeConsensusViewTag, alive->m_range.label()));
}
