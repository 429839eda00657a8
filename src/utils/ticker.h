#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class TickerProvider;

// Calls back once per animation frame while started, with the time since `start()`.
// Made by a TickerProvider; stops itself when destroyed and outlives its provider safely
// (it then never ticks again).
class Ticker
{
public:
    using Callback = std::function<void(std::chrono::microseconds elapsed)>;

    ~Ticker();
    Ticker(const Ticker &) = delete;
    Ticker &operator=(const Ticker &) = delete;

    // Restarts the elapsed time at zero when already running.
    void start();
    void stop();
    bool isActive() const { return m_active; }

private:
    friend class TickerProvider;
    struct Registry;

    Ticker(std::shared_ptr<Registry> registry, Callback callback);
    void tick(std::chrono::microseconds now);

    std::shared_ptr<Registry> m_registry;
    Callback m_callback;
    bool m_active = false;
    std::chrono::microseconds m_startedAt{0};
};

// The source of animation frames every timed animation runs on, so that tests can move
// animation time by hand. The app uses `TickerProvider::system()`, a frame timer; tests
// use ManualTickerProvider.
class TickerProvider
{
public:
    TickerProvider();
    virtual ~TickerProvider();
    TickerProvider(const TickerProvider &) = delete;
    TickerProvider &operator=(const TickerProvider &) = delete;

    std::unique_ptr<Ticker> createTicker(Ticker::Callback callback);
    int activeTickerCount() const;

    // The process-wide frame timer (about 60 frames a second while any ticker runs).
    static TickerProvider &system();

protected:
    // The provider's time, monotonic.
    virtual std::chrono::microseconds now() const = 0;
    // Frames are wanted while at least one ticker runs.
    virtual void setFramesWanted(bool wanted) = 0;
    // Delivers one frame at now() to every running ticker.
    void deliverFrame();

private:
    friend class Ticker;
    std::shared_ptr<Ticker::Registry> m_registry;
};

// Frames from a precise QTimer on the UI event loop, time from the monotonic clock.
class FrameTickerProvider final : public TickerProvider
{
public:
    explicit FrameTickerProvider(std::chrono::milliseconds frameInterval = std::chrono::milliseconds(16));
    ~FrameTickerProvider() override;

protected:
    std::chrono::microseconds now() const override;
    void setFramesWanted(bool wanted) override;

private:
    std::chrono::milliseconds m_frameInterval;
    std::unique_ptr<QTimer> m_timer;
};

// Frames only when the test asks: `advance(100ms)` moves time and delivers one frame;
// `advanceInFrames(400ms)` delivers a frame every 16 ms of the span (and one at its end).
class ManualTickerProvider final : public TickerProvider
{
public:
    void advance(std::chrono::milliseconds by);
    void advanceInFrames(std::chrono::milliseconds span, std::chrono::milliseconds frame = std::chrono::milliseconds(16));

protected:
    std::chrono::microseconds now() const override { return m_now; }
    void setFramesWanted(bool) override { }

private:
    std::chrono::microseconds m_now{0};
};
