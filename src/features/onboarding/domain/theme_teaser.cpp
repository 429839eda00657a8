/*
 * Hints that the grid scrolls by gliding it to its end and back, at most once. Turning active
 * starts a chain of callbacks: a zero delay, a wait, the glide out, a pause and the glide back,
 * with m_phase naming the current step. A scroll by the user ends the chain, and the memory
 * carries the played mark over to later instances.
 */
#include "features/onboarding/domain/theme_teaser.h"

#include "services/onboarding/welcome_carousel_memory.h"

ThemeTeaser::ThemeTeaser(ThemeTeaserScroll &scroll, WelcomeCarouselMemory &memory, Scheduler &scheduler)
    : m_scroll(scroll)
    , m_memory(memory)
    , m_scheduler(scheduler)
    , m_teased(memory.themeTeaserPlayed())
    , m_alive(std::make_shared<ThemeTeaser *>(this))
{ }

ThemeTeaser::~ThemeTeaser()
{
    // Timer callbacks capture this, so a pending one must be cancelled here; glide callbacks hold
    // a weak pointer instead, which expires with the object.
    if (m_timer) {
        m_scheduler.cancel(m_timer);
    }
}

void ThemeTeaser::setActive(bool active)
{
    const bool turnedActive = active && !m_active;
    m_active = active;
    if (turnedActive) {
        schedule();
    }
}

void ThemeTeaser::userScrolled()
{
    m_userScrolled = true;
    m_memory.setThemeTeaserPlayed(true);
    if (m_phase == Phase::Out || m_phase == Phase::Back) {
        m_scroll.stopGlide();
    }
}

void ThemeTeaser::schedule()
{
    if (m_teased || m_userScrolled) {
        return;
    }
    // Marked before the wait, so turning inactive and active again meanwhile queues no second run.
    m_teased = true;
    m_memory.setThemeTeaserPlayed(true);
    m_phase = Phase::Waiting;
    // After the next frame, so the grid is laid out, then the wait.
    m_timer = m_scheduler.schedule(std::chrono::milliseconds(0), [this] {
        m_timer = m_scheduler.schedule(kWait, [this] {
            m_timer = 0;
            run();
        });
    });
}

void ThemeTeaser::run()
{
    if (!canTease() || m_scroll.maxExtent() <= kMinExtent) {
        m_phase = Phase::Done;
        return;
    }
    m_phase = Phase::Out;
    std::weak_ptr<ThemeTeaser *> alive = m_alive;
    m_scroll.glideTo(m_scroll.maxExtent(), kOut, Curves::easeInOut(), [alive] {
        if (auto self = alive.lock()) {
            (*self)->afterOut();
        }
    });
}

void ThemeTeaser::afterOut()
{
    m_phase = Phase::Pausing;
    m_timer = m_scheduler.schedule(kPause, [this] {
        m_timer = 0;
        // The user may have scrolled during the pause, when there is no glide to stop.
        if (!canTease()) {
            m_phase = Phase::Done;
            return;
        }
        m_phase = Phase::Back;
        std::weak_ptr<ThemeTeaser *> alive = m_alive;
        m_scroll.glideTo(0, kBack, Curves::easeInOut(), [alive] {
            if (auto self = alive.lock()) {
                (*self)->m_phase = Phase::Done;
            }
        });
    });
}

bool ThemeTeaser::canTease() const
{
    return !m_userScrolled && m_scroll.attached();
}
