#include "features/bible/application/commentary/consensus_run.h"

#include "utils/log.h"

void ConsensusPartialNotifier::setValue(std::optional<CommentaryConsensus> value)
{
    if (value == m_value) {
        return;
    }
    m_value = std::move(value);
    Q_EMIT changed();
}

void ConsensusVoicesNotifier::setValue(std::optional<QList<CommentaryVoice>> value)
{
    if (value == m_value) {
        return;
    }
    m_value = std::move(value);
    Q_EMIT changed();
}

namespace {

// Awaits a run's generation, tells `settled` whether it succeeded and only then settles
// `outcome`. Never throws.
Task<> settleConsensusRun(
    Task<CommentaryConsensus> generation, std::function<void(bool succeeded)> settled, Promise<CommentaryConsensus> outcome)
{
    std::optional<CommentaryConsensus> consensus;
    std::exception_ptr failure;
    try {
        consensus = co_await generation;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        settled(consensus.has_value());
    } catch (...) {
        // The outcome is settled below all the same.
    }
    if (consensus) {
        outcome.setValue(std::move(*consensus));
    } else {
        outcome.setException(failure);
    }
}

} // namespace

ConsensusRunMap::ConsensusRunMap(QString logTag)
    : m_logTag(std::move(logTag))
{ }

std::shared_ptr<ConsensusRun> ConsensusRunMap::find(const QString &key) const
{
    return m_runs.value(key);
}

std::shared_ptr<ConsensusRun> ConsensusRunMap::start(const QString &key, const QString &what, const Generation &generation, bool *started)
{
    if (const auto running = m_runs.constFind(key); running != m_runs.constEnd()) {
        if (started) {
            *started = false;
        }
        return running.value();
    }
    Promise<CommentaryConsensus> outcome;
    auto run = std::make_shared<ConsensusRun>(outcome.future());
    // In the map before the generation begins: one answered from memory settles at once,
    // and takes its entry out as it does.
    m_runs.insert(key, run);
    debugPrint(QStringLiteral("[%1] %2: run started").arg(m_logTag, what));
    std::function<void(bool)> settled = [this, key, run, what](bool succeeded) {
        if (!succeeded) {
            debugPrint(QStringLiteral("[%1] %2: run failed").arg(m_logTag, what));
        }
        if (m_runs.value(key) == run) {
            m_runs.remove(key);
        }
    };
    fireAndForget(settleConsensusRun(generation(run), std::move(settled), outcome), m_logTag);
    if (started) {
        *started = true;
    }
    return run;
}
