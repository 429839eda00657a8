#pragma once

#include "utils/curves.h"
#include "utils/scheduler.h"

#include <chrono>
#include <functional>
#include <memory>

class WelcomeCarouselMemory;

// The scroll the teaser moves: the theme grid's, or a test's stand-in.
class ThemeTeaserScroll
{
public:
    virtual ~ThemeTeaserScroll() = default;
    // The scroll has a position to move (the grid is laid out).
    virtual bool attached() const = 0;
    virtual double maxExtent() const = 0;
    // Glides to `offset`; `done` runs once when the glide ends or is stopped.
    virtual void glideTo(double offset, std::chrono::milliseconds duration, Curve curve, std::function<void()> done) = 0;
    // Ends a running glide where it is.
    virtual void stopGlide() = 0;
};

// The theme grid's one-time hint that there is more below: the first time the grid
// becomes the current slide it glides to its end and back. It runs at most once for the
// life of the carousel memory (marked when it is scheduled, not when it ends), and a
// user's drag cancels what is left of it.
class ThemeTeaser
{
public:
    enum class Phase { Idle, Waiting, Out, Pausing, Back, Done };

    static constexpr std::chrono::milliseconds kWait{550};
    static constexpr std::chrono::milliseconds kOut{2400};
    static constexpr std::chrono::milliseconds kPause{500};
    static constexpr std::chrono::milliseconds kBack{1900};
    // A grid that scrolls less than this has nothing to show.
    static constexpr double kMinExtent = 8;

    ThemeTeaser(ThemeTeaserScroll &scroll, WelcomeCarouselMemory &memory, Scheduler &scheduler);
    ~ThemeTeaser();
    ThemeTeaser(const ThemeTeaser &) = delete;
    ThemeTeaser &operator=(const ThemeTeaser &) = delete;

    // The grid's active flag, on creation and on every change: turning active schedules
    // the teaser unless it ran already or the user scrolled.
    void setActive(bool active);
    // A scroll the user started: no teaser from now on, and a running glide stops.
    void userScrolled();

    Phase phase() const { return m_phase; }
    bool hasUserScrolled() const { return m_userScrolled; }

private:
    void schedule();
    void run();
    void afterOut();
    bool canTease() const;

    ThemeTeaserScroll &m_scroll;
    WelcomeCarouselMemory &m_memory;
    Scheduler &m_scheduler;
    bool m_active = false;
    bool m_teased;
    bool m_userScrolled = false;
    Phase m_phase = Phase::Idle;
    Scheduler::TimerId m_timer = 0;
    // Glide callbacks that outlive the teaser find this expired.
    std::shared_ptr<ThemeTeaser *> m_alive;
};
