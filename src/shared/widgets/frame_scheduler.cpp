/*
 * Gathers layout requests and callbacks into frames driven by a single posted event. Requests fill
 * m_clients and m_callbacks and call scheduleFrame, which keeps at most one event pending; event()
 * clears that mark and calls runFrame, which drops spent waits, lays out the clients and then runs
 * the callbacks. An animation wait joins the same path: its ticker's first tick posts the callback
 * as an ordinary one.
 */
#include "shared/widgets/frame_scheduler.h"

#include "utils/async.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

const QEvent::Type kFrameEvent = QEvent::Type(QEvent::registerEventType());

} // namespace

FrameScheduler &FrameScheduler::instance()
{
    static FrameScheduler frames;
    return frames;
}

FrameScheduler::FrameScheduler() = default;
FrameScheduler::~FrameScheduler() = default;

void FrameScheduler::postFrame(std::function<void()> callback)
{
    m_callbacks.append(Entry{false, nullptr, std::move(callback)});
    scheduleFrame();
}

// The entry keeps a flag beside the pointer because a null QPointer alone cannot tell a callback
// posted without an owner from one whose owner has died. A null owner passed here therefore means
// the callback is skipped.
void FrameScheduler::postFrame(QObject *owner, std::function<void()> callback)
{
    m_callbacks.append(Entry{true, owner, std::move(callback)});
    scheduleFrame();
}

void FrameScheduler::postAnimationFrame(QObject *owner, TickerProvider &ticker, std::function<void()> callback)
{
    if (ticker.activeTickerCount() == 0) {
        postFrame(owner, std::move(callback));
        return;
    }
    // The tick below holds a raw pointer to this element; std::list keeps its address fixed while
    // other waits are added or erased.
    AnimationWait &wait = m_waits.emplace_back();
    wait.owner = owner;
    wait.callback = std::move(callback);
    AnimationWait *raw = &wait;
    wait.ticker = ticker.createTicker([this, raw](std::chrono::microseconds) {
        if (raw->fired) {
            return;
        }
        raw->fired = true;
        raw->ticker->stop();
        // The wait itself (and this ticker) goes at the next frame, not inside its own tick.
        if (raw->owner) {
            postFrame(raw->owner, std::exchange(raw->callback, {}));
        } else {
            scheduleFrame();
        }
    });
    wait.ticker->start();
}

void FrameScheduler::dropSpentWaits()
{
    for (auto it = m_waits.begin(); it != m_waits.end();) {
        if (it->fired || !it->owner) {
            it = m_waits.erase(it);
        } else {
            ++it;
        }
    }
}

void FrameScheduler::runOrDefer(QObject *owner, std::function<void()> change)
{
    if (inLayoutPhase()) {
        postFrame(owner, std::move(change));
        return;
    }
    runGuarded([&] { change(); });
}

void FrameScheduler::requestLayout(FrameLayoutClient *client)
{
    if (!m_clients.contains(client)) {
        m_clients.append(client);
    }
    scheduleFrame();
}

void FrameScheduler::removeClient(FrameLayoutClient *client)
{
    m_clients.removeAll(client);
    m_layingOut.removeAll(client);
}

void FrameScheduler::scheduleFrame()
{
    if (m_framePosted) {
        return;
    }
    m_framePosted = true;
    QCoreApplication::postEvent(this, new QEvent(kFrameEvent), Qt::LowEventPriority);
}

bool FrameScheduler::event(QEvent *event)
{
    if (event->type() == kFrameEvent) {
        // Cleared before the frame runs, so that a request made during it posts a new event
        // instead of being swallowed.
        m_framePosted = false;
        runFrame();
        return true;
    }
    return QObject::event(event);
}

void FrameScheduler::runFrame()
{
    ++m_frameCount;
    dropSpentWaits();
    // Taken one at a time, so that a client destroyed by an earlier one's layout is
    // removed from this frame too.
    m_layingOut = std::exchange(m_clients, {});
    while (!m_layingOut.isEmpty()) {
        FrameLayoutClient *client = m_layingOut.takeFirst();
        runGuarded([&] {
            LayoutScope scope(*this);
            client->layoutForFrame();
        });
    }
    // Swapped out after the layouts, so a callback posted by a client's layout still runs in this
    // frame, while one posted by a callback waits for the next.
    const auto callbacks = std::exchange(m_callbacks, {});
    for (const Entry &entry : callbacks) {
        if (entry.owned && entry.owner.isNull()) {
            continue;
        }
        runGuarded([&] { entry.callback(); });
    }
    Q_EMIT frameDone();
}

Task<> awaitNextFrame()
{
    Promise<void> promise;
    SharedFuture<void> future = promise.future();
    FrameScheduler::instance().postFrame([promise]() mutable { promise.setValue(); });
    co_await future;
}
