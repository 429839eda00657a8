#pragma once

#include "models/study_records.h"
#include "shared/widgets/picture_cache.h"

#include <QWidget>

class AnimationController;
class QPainter;
class TickerProvider;

// One topic as a pill: the name on a tint of the topic's colour (the primary colour when
// the topic's colour does not parse), one line.
struct _TopicPill
{
    static QFont font();
    // The pill's size for `topic`.
    static QSizeF size(const Topic &topic);
    static void paint(QPainter &painter, const QPointF &topLeft, const Topic &topic);
};

// A row of topic pills drifting without end: the set is measured once after its first
// frame and then loops at 24 px a second, two copies of its picture shifted each frame.
// Made while animations are off, it stands still for good.
class _TopicMarquee : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 40;

    _TopicMarquee(QList<Topic> topics, int direction, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~_TopicMarquee() override;

    const QList<Topic> &topics() const { return m_topics; }
    int direction() const { return m_direction; }
    // 0 until measured.
    double cycleWidth() const { return m_cycle; }
    // Null until measured, and for good when made under reduced motion.
    const AnimationController *controller() const { return m_ctrl; }
    double shift() const;

    QSize sizeHint() const override { return QSize(460, kHeight); }
    QSize minimumSizeHint() const override { return QSize(0, kHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void _measure();
    void sync();
    double _oneSetWidth() const;
    void _oneSet(QPainter &painter) const;

    QList<Topic> m_topics;
    int m_direction;
    TickerProvider *m_ticker;
    bool m_still;
    bool m_measureQueued = false;
    double m_cycle = 0;
    AnimationController *m_ctrl = nullptr;
    PictureCache m_set;
};

// "500+ topics": the headline, its line and the first thirty built-in topics in two rows
// drifting in opposite directions.
class TopicsScaleShowcase : public QWidget
{
    Q_OBJECT

public:
    explicit TopicsScaleShowcase(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    _TopicMarquee *firstRow() const { return m_first; }
    _TopicMarquee *secondRow() const { return m_second; }

private:
    _TopicMarquee *m_first;
    _TopicMarquee *m_second;
};

// The topics tour's first slide: the showcase above the topics screen's "How Topics
// Connect".
class WelcomeTopicsSlide : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeTopicsSlide(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    TopicsScaleShowcase *showcase() const { return m_showcase; }
    // Null while the topics' section is not installed.
    QWidget *connections() const { return m_connections; }

private:
    TopicsScaleShowcase *m_showcase;
    QWidget *m_connections = nullptr;
};
