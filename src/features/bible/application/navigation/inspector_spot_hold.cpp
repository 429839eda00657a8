/*
 * Captures a reading spot before the layout changes, then measures the list after each frame and
 * scrolls until the spot is back in place. Starting a hold schedules the first attempt, and an
 * attempt that does not finish schedules the next. A set spot means a hold is running, so clearing
 * it makes scheduled attempts return without effect.
 */
#include "features/bible/application/navigation/inspector_spot_hold.h"

#include <algorithm>
#include <utility>

InspectorSpotHold::InspectorSpotHold(InspectorSpotHoldEnv env)
    : m_env(std::move(env))
{ }

void InspectorSpotHold::hold()
{
    if (!m_env.desktopShell || !m_env.desktopShell()) {
        return;
    }
    start(true);
}

void InspectorSpotHold::holdAcrossResize()
{
    if (!m_spot) {
        start(false);
    }
}

void InspectorSpotHold::start(bool awaitPanel)
{
    // A new capture replaces the spot of a running hold, and capturing none ends that hold without
    // calling placed or finished.
    m_spot = m_env.capture ? m_env.capture() : std::nullopt;
    m_awaitingResize = awaitPanel && m_spot.has_value();
    if (!m_spot) {
        return;
    }
    // Each callback carries the number of its own start. After a second start, callbacks holding 1
    // find 2 and return, so two chains of attempts never scroll against each other.
    const int generation = ++m_generation;
    if (m_env.afterFrame) {
        m_env.afterFrame([this, generation] { restore(generation); });
    }
}

void InspectorSpotHold::drop()
{
    m_spot.reset();
    m_awaitingResize = false;
}

void InspectorSpotHold::onPanelResized()
{
    m_awaitingResize = false;
}

void InspectorSpotHold::restore(int generation, int attempt)
{
    if ((m_env.mounted && !m_env.mounted()) || !m_spot || generation != m_generation) {
        return;
    }
    // Attempts 0 to 89 may scroll; number 90 ends the hold wherever the verse stands.
    if (attempt >= kMaxAttempts) {
        finish();
        return;
    }
    if (this->attempt()) {
        return;
    }
    if (m_env.afterFrame) {
        m_env.afterFrame([this, generation, attempt] { restore(generation, attempt + 1); });
    }
}

void InspectorSpotHold::restoreNow()
{
    if ((m_env.mounted && !m_env.mounted()) || !m_spot) {
        return;
    }
    attempt();
}

bool InspectorSpotHold::attempt()
{
    const std::optional<InspectorSpotHoldEnv::Metrics> metrics = m_env.metrics ? m_env.metrics() : std::nullopt;
    if (!metrics) {
        return false;
    }
    const ReadingSpot spot = *m_spot;
    const QList<VerseTop> tops = m_env.verseTops ? m_env.verseTops(spot.bookId, spot.chapter) : QList<VerseTop>();
    std::optional<double> estimate;
    // An estimate is asked for only when the held verse is not among those laid out, as a measured
    // top makes it needless.
    if (m_env.estimate && std::none_of(tops.cbegin(), tops.cend(), [&](const VerseTop &top) { return top.verse == spot.verse; })) {
        estimate = m_env.estimate(spot);
    }
    const InspectorSpotStep step = inspectorSpotStep(spot, tops, estimate, metrics->pixels, metrics->minExtent, metrics->maxExtent,
        m_awaitingResize, m_env.moreChaptersComing && m_env.moreChaptersComing());
    if (step.kind == InspectorSpotStep::Kind::finish) {
        finish();
        return true;
    }
    if (step.kind == InspectorSpotStep::Kind::jump && m_env.jumpTo) {
        m_env.jumpTo(step.offset);
    }
    return false;
}

void InspectorSpotHold::finish()
{
    // The spot is taken out before the callbacks run, so they see no hold running and may start a
    // new one.
    const std::optional<ReadingSpot> spot = std::exchange(m_spot, std::nullopt);
    m_awaitingResize = false;
    // Without measures the hold still ends, but neither callback is told.
    if (!m_env.metrics || !m_env.metrics()) {
        return;
    }
    if (spot && m_env.placed) {
        m_env.placed(*spot);
    }
    if (m_env.finished) {
        m_env.finished();
    }
}
