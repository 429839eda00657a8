#pragma once

#include "services/daily_surfaces/app_review_service.h"

#include <QObject>

class Clock;

struct ReadToEndWatcherDeps
{
    const Clock *clock = nullptr; // default: Clock::system()
    AppReviewService *review = nullptr; // default: AppReviewService::instance()
};

// Notices a reader who has read a long text to its end: the content is at least 600 px
// taller than its view, the position is within 160 px of the end, and at least 90 s have
// passed since watching began. Fires once, then ignores every later scroll.
class ReadToEndWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr double kMinimumExtent = 600;
    static constexpr double kNearEnd = 160;
    static constexpr qint64 kMinimumMs = 90'000;

    explicit ReadToEndWatcher(AppReviewTrigger trigger, ReadToEndWatcherDeps deps = {}, QObject *parent = nullptr);

    // One scroll of the watched view: how many views show the content (only exactly one
    // counts), the largest scroll offset and the current one.
    void onScroll(int attachedViews, double maxScrollExtent, double position);
    bool hasFired() const { return m_fired; }

Q_SIGNALS:
    void fired();

private:
    AppReviewTrigger m_trigger;
    const Clock &m_clock;
    AppReviewService &m_review;
    qint64 m_startedMs;
    bool m_fired = false;
};
