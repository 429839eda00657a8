/*
 * Calls each running ticker once per frame with the time since its start. Tickers and their
 * provider share a Registry: starting the first ticker asks the provider for frames, stopping the
 * last one ends them, and deliverFrame() works through the list. Frames come from a QTimer in
 * FrameTickerProvider and from calls to advance() in ManualTickerProvider.
 */
#include "utils/ticker.h"

#include "utils/async.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// Shared ownership lets a ticker that outlives its provider still look here and find that it is
// gone.
struct Ticker::Registry
{
    // Cleared when the provider goes, so that tickers left behind stay inert.
    TickerProvider *provider = nullptr;
    std::vector<Ticker *> active;
};

Ticker::Ticker(std::shared_ptr<Registry> registry, Callback callback)
    : m_registry(std::move(registry))
    , m_callback(std::move(callback))
{ }

Ticker::~Ticker()
{
    stop();
}

void Ticker::start()
{
    if (!m_registry->provider) {
        return;
    }
    // Set before the active check, so starting a running ticker restarts its elapsed time at zero
    // without listing it twice.
    m_startedAt = m_registry->provider->now();
    if (m_active) {
        return;
    }
    m_active = true;
    m_registry->active.push_back(this);
    if (m_registry->active.size() == 1) {
        m_registry->provider->setFramesWanted(true);
    }
}

void Ticker::stop()
{
    if (!m_active) {
        return;
    }
    m_active = false;
    auto &active = m_registry->active;
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
    if (active.empty() && m_registry->provider) {
        m_registry->provider->setFramesWanted(false);
    }
}

void Ticker::tick(std::chrono::microseconds now)
{
    m_callback(now - m_startedAt);
}

TickerProvider::TickerProvider()
    : m_registry(std::make_shared<Ticker::Registry>())
{
    m_registry->provider = this;
}

TickerProvider::~TickerProvider()
{
    m_registry->provider = nullptr;
    // With the flag cleared, a later stop(), including the one in the ticker's destructor, returns
    // at once.
    for (Ticker *ticker : m_registry->active) {
        ticker->m_active = false;
    }
    m_registry->active.clear();
}

std::unique_ptr<Ticker> TickerProvider::createTicker(Ticker::Callback callback)
{
    return std::unique_ptr<Ticker>(new Ticker(m_registry, std::move(callback)));
}

int TickerProvider::activeTickerCount() const
{
    return int(m_registry->active.size());
}

void TickerProvider::deliverFrame()
{
    // Read once, so every ticker in the frame measures against the same instant.
    const std::chrono::microseconds at = now();
    // A callback may stop, start or destroy tickers; only those still running are called.
    const std::vector<Ticker *> snapshot = m_registry->active;
    for (Ticker *ticker : snapshot) {
        // Looked up afresh for each ticker, because an earlier callback may have changed the list.
        // A snapshot pointer is only compared until it is found here, so a destroyed ticker is not
        // dereferenced. A ticker first started during this frame is not in the snapshot and waits
        // for the next one.
        const auto &active = m_registry->active;
        if (std::find(active.begin(), active.end(), ticker) != active.end()) {
            ticker->tick(at);
        }
    }
}

TickerProvider &TickerProvider::system()
{
    // Never destroyed: its timer must not outlive the application object at exit.
    static FrameTickerProvider *provider = new FrameTickerProvider;
    return *provider;
}

namespace {

std::chrono::microseconds monotonicNow()
{
    // Starts at the first call and is shared by all callers, so times count from that call and
    // only differences between them matter.
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::nanoseconds(clock.nsecsElapsed()));
}

} // namespace

FrameTickerProvider::FrameTickerProvider(std::chrono::milliseconds frameInterval)
    : m_frameInterval(frameInterval)
{ }

FrameTickerProvider::~FrameTickerProvider() = default;

std::chrono::microseconds FrameTickerProvider::now() const
{
    return monotonicNow();
}

void FrameTickerProvider::setFramesWanted(bool wanted)
{
    // The timer is created on the first request, not in the constructor, and then reused.
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(m_frameInterval);
        QObject::connect(
            m_timer.get(), &QTimer::timeout, [this] { runGuarded([this] { deliverFrame(); }, QStringLiteral("animation frame")); });
    }
    if (wanted) {
        m_timer->start();
    } else {
        m_timer->stop();
    }
}

void ManualTickerProvider::advance(std::chrono::milliseconds by)
{
    m_now += by;
    deliverFrame();
}

void ManualTickerProvider::advanceInFrames(std::chrono::milliseconds span, std::chrono::milliseconds frame)
{
    auto left = span;
    // A span of 40 ms in 16 ms frames advances by 16, 16 and 8. The frame must be positive, or the
    // loop would not end.
    while (left > frame) {
        advance(frame);
        left -= frame;
    }
    // Runs even for a span of zero, so at least one frame is delivered.
    advance(left);
}
