#include "features/lexicon/application/lexicon_computation.h"

LexiconComputationBase::LexiconComputationBase(std::function<Inputs()> inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
{ }

LexiconComputationState LexiconComputationBase::state()
{
    ensureStarted();
    return m_state;
}

void LexiconComputationBase::ensureStarted()
{
    if (!m_started) {
        m_started = true;
        // Nobody has read the value before its first run: there is no one to tell.
        runAgain(false);
    }
}

void LexiconComputationBase::inputsMayHaveChanged()
{
    // A notification raised while a run starts (an upstream value starting on its first
    // read) is already seen by the inputs read as the start ends.
    if (!m_started || m_starting || m_inputs() == m_computedFrom) {
        return;
    }
    runAgain(true);
}

void LexiconComputationBase::restart()
{
    if (!m_started) {
        ensureStarted();
        return;
    }
    runAgain(true);
}

void LexiconComputationBase::runAgain(bool notify)
{
    const int run = ++m_revision;
    m_state = LexiconComputationState::loading;
    m_error.clear();
    m_starting = true;
    startRun(run);
    // Read after the run started, so that upstream values it started are counted at their
    // new revision.
    m_computedFrom = m_inputs();
    m_starting = false;
    if (notify) {
        Q_EMIT changed();
    }
}

void LexiconComputationBase::answered(int run)
{
    if (run != m_revision) {
        return;
    }
    m_state = LexiconComputationState::value;
    Q_EMIT changed();
}

void LexiconComputationBase::failed(int run, const QString &message)
{
    if (run != m_revision) {
        return;
    }
    m_state = LexiconComputationState::error;
    m_error = message;
    Q_EMIT changed();
}
