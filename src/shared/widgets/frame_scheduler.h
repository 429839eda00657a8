#pragma once

#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <list>
#include <memory>

class Ticker;
class TickerProvider;

// Anything that lays itself out in a frame (the reader scroll view).
class FrameLayoutClient
{
public:
    virtual ~FrameLayoutClient() = default;
    virtual void layoutForFrame() = 0;
};

// The app's frames. Work that needs laid-out rows, and changes that must not happen in
// the middle of a layout, are posted here and run after the next frame's layout pass.
//
// A frame is one turn of the event loop after a request: the frame event is posted at
// low priority, so paint requests queued before it are handled first; the frame then
// lays out every client that asked for it (the layout phase) and runs the callbacks in
// the order they were posted. A callback posted while the frame runs waits for the next
// frame, which is requested at once. Many such frames pass between two frames of an
// animation, so bounded retries ("try again for six frames") count animation frames
// instead: postAnimationFrame.
class FrameScheduler : public QObject
{
    Q_OBJECT

public:
    static FrameScheduler &instance();
    FrameScheduler();
    ~FrameScheduler() override;

    // Runs `callback` after the next frame's layout.
    void postFrame(std::function<void()> callback);
    // The same, dropped when `owner` is destroyed first.
    void postFrame(QObject *owner, std::function<void()> callback);
    // While an animation runs on `ticker`, runs `callback` after the ticker's next frame and
    // the layout that follows it; otherwise after the next frame, as postFrame. A retry
    // bounded in frames posts each attempt here, so that an animation under way (a panel's
    // width, a scroll) has drawn that many frames before the retry gives up. Dropped when
    // `owner` is destroyed first.
    void postAnimationFrame(QObject *owner, TickerProvider &ticker, std::function<void()> callback);
    // Runs `change` now, or after this frame when a layout is running.
    void runOrDefer(QObject *owner, std::function<void()> change);

    // True while a client lays out.
    bool inLayoutPhase() const { return m_layoutDepth > 0; }
    // Asks for a layout of `client` in the next frame.
    void requestLayout(FrameLayoutClient *client);
    // Forgets a client that goes away.
    void removeClient(FrameLayoutClient *client);

    // Marks a layout for the lifetime of a scope, for clients that lay out outside a
    // frame (on paint or on a jump).
    class LayoutScope
    {
    public:
        explicit LayoutScope(FrameScheduler &frames)
            : m_frames(frames)
        {
            ++m_frames.m_layoutDepth;
        }
        ~LayoutScope() { --m_frames.m_layoutDepth; }
        LayoutScope(const LayoutScope &) = delete;
        LayoutScope &operator=(const LayoutScope &) = delete;

    private:
        FrameScheduler &m_frames;
    };

    // Runs a frame now (tests; the event loop normally does this).
    void runFrame();
    // Frames run since start, for bounded retries and tests.
    quint64 frameCount() const { return m_frameCount; }

Q_SIGNALS:
    void frameDone();

protected:
    bool event(QEvent *event) override;

private:
    struct Entry
    {
        bool owned = false;
        QPointer<QObject> owner;
        std::function<void()> callback;
    };

    // A callback waiting for an animation frame.
    struct AnimationWait
    {
        QPointer<QObject> owner;
        std::function<void()> callback;
        std::unique_ptr<Ticker> ticker;
        bool fired = false;
    };

    void scheduleFrame();
    void dropSpentWaits();

    QList<Entry> m_callbacks;
    std::list<AnimationWait> m_waits;
    QList<FrameLayoutClient *> m_clients;
    QList<FrameLayoutClient *> m_layingOut;
    int m_layoutDepth = 0;
    bool m_framePosted = false;
    quint64 m_frameCount = 0;
};

// Work run once after the next frame's layout however often it is asked for before then (a
// re-measure after a burst of layout changes). The mark drops as the work starts, so a
// request from inside it waits for the frame after. Nothing runs once `owner` is gone.
class FrameQueuedWork
{
public:
    FrameQueuedWork(QObject *owner, std::function<void()> work)
        : m_owner(owner)
        , m_work(std::move(work))
    { }
    FrameQueuedWork(const FrameQueuedWork &) = delete;
    FrameQueuedWork &operator=(const FrameQueuedWork &) = delete;

    void request()
    {
        if (m_posted) {
            return;
        }
        m_posted = true;
        FrameScheduler::instance().postFrame(m_owner, [this] {
            m_posted = false;
            m_work();
        });
    }
    bool posted() const { return m_posted; }

private:
    QObject *m_owner;
    std::function<void()> m_work;
    bool m_posted = false;
};

// Completes after the next frame has been laid out and painted.
Task<> awaitNextFrame();
