#pragma once

#include "features/onboarding/presentation/widgets/feature_tour_slides.h"

#include <QList>
#include <QWidget>

class TickerProvider;

// "Where to Start?" under the flame in its tinted disc.
class _DevotionalHeader : public FeatureTourSlideHeader
{
    Q_OBJECT

public:
    explicit _DevotionalHeader(QWidget *parent = nullptr);
};

// The devotional home in miniature: a streak of 6, the demo week, today's progress at 0 %
// and the journey's step tiles, none done and none reacting to taps. The devotional's own
// views with constant values; what the user's devotional holds is never read.
class _JourneyPreview : public QWidget
{
    Q_OBJECT

public:
    explicit _JourneyPreview(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // Each null while the devotional's views are not installed.
    QWidget *streak() const { return m_streak; }
    QWidget *week() const { return m_week; }
    QWidget *progress() const { return m_progress; }
    const QList<QWidget *> &steps() const { return m_steps; }

private:
    QWidget *m_streak = nullptr;
    QWidget *m_week = nullptr;
    QWidget *m_progress = nullptr;
    QList<QWidget *> m_steps;
};

// The devotional tour: the header and the journey preview.
class WelcomeDevotionalSlide : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeDevotionalSlide(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    _JourneyPreview *preview() const { return m_preview; }

private:
    _JourneyPreview *m_preview;
};
