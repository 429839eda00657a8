#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class AnimationController;
class StreakFirePlayer;
class StreakFireRive;
class TickerProvider;

// The flame with the streak number, the streak line and the tally pill of a flourish, at
// a count-up progress between 0 and 1.
class DevotionalFlourishContent : public QWidget
{
    Q_OBJECT

public:
    DevotionalFlourishContent(int streakFrom, int streakTo, int doneFrom, int doneTo, int total, int size, QWidget *parent = nullptr,
        StreakFirePlayer *player = nullptr);

    void setProgress(double t);
    double progress() const { return m_t; }
    int _streak() const;
    int _done() const;
    QString streakLineText() const;
    QString tallyText() const;
    StreakFireRive *fire() const { return m_fire; }
    // The number the fallback flame shows now.
    int fallbackNumber() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class FallbackFlame;

    void apply();
    void _tally(class QPainter &painter, const QRectF &box) const;

    int m_streakFrom;
    int m_streakTo;
    int m_doneFrom;
    int m_doneTo;
    int m_total;
    int m_size;
    double m_t = 0;
    bool m_spanish = false;
    FallbackFlame *m_fallback;
    StreakFireRive *m_fire;
};

// The inline form: the content popping and counting inside a full-width gradient card.
// Calls `onDone` once, when its 1250 ms run ends.
class DevotionalStepFlourishCard : public QWidget
{
    Q_OBJECT

public:
    DevotionalStepFlourishCard(int streakFrom, int streakTo, int doneFrom, int doneTo, int total, std::function<void()> onDone,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~DevotionalStepFlourishCard() override;

    DevotionalFlourishContent *content() const { return m_content; }
    double scale() const { return m_scale; }
    AnimationController *controller() const { return m_controller; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onFrame(double v);

    DevotionalFlourishContent *m_content;
    AnimationController *m_controller;
    std::function<void()> m_onDone;
    double m_scale = 1;
};

// The overlay form: a dimmed backdrop over the whole window with the content centred,
// fading in, counting, fading out. Never takes a pointer event. Calls `onDone` once, when
// its 1650 ms run ends.
class DevotionalStepFlourishView : public QWidget
{
    Q_OBJECT

public:
    DevotionalStepFlourishView(int streakFrom, int streakTo, int doneFrom, int doneTo, int total, std::function<void()> onDone,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~DevotionalStepFlourishView() override;

    DevotionalFlourishContent *content() const { return m_content; }
    double opacity() const { return m_opacity; }
    double scale() const { return m_scale; }
    AnimationController *controller() const { return m_controller; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFrame(double v);

    DevotionalFlourishContent *m_content;
    AnimationController *m_controller;
    std::function<void()> m_onDone;
    double m_opacity = 0;
    double m_scale = 1;
};

// Raises the overlay flourish on the root navigator of `context` (nothing without one),
// counting the streak up from streak − 1 and the tally from done − 1 (not below 0). A
// flourish already showing goes first, so there is never more than one.
void showDevotionalStepFlourish(QWidget *context, int done, int streak, int total, TickerProvider *ticker = nullptr);
// Removes the overlay flourish showing, if any.
void dismissDevotionalStepFlourish();
// The overlay flourish showing, or null.
DevotionalStepFlourishView *currentDevotionalStepFlourish();
