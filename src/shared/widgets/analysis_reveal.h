#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>

class AnimationController;
class TickerProvider;
class TransformEffect;

// The fade-and-rise every analysis view shows its rows with: the first time it is shown,
// the child stays hidden for `delay`, then over 420 ms (ease-out cubic) fades in while
// settling 10 px up into place. Once run it never runs again, so a view kept across
// rebuilds (a legend row while a result streams) appears once. With the desktop's
// animations off the child is shown as it is.
class AnalysisReveal : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kFade{420};
    static constexpr double kRise = 10;

    explicit AnalysisReveal(
        QWidget *child, std::chrono::milliseconds delay = {}, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AnalysisReveal() override;

    QWidget *child() const { return m_child; }
    // The child's value now: 0 hidden and 10 px low, 1 in place.
    double value() const;
    // Where the child is drawn: moved down by (1 − value) × 10 px.
    double offset() const { return (1 - value()) * kRise; }
    bool started() const { return m_started; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void apply();

    QPointer<QWidget> m_child;
    std::chrono::milliseconds m_delay;
    AnimationController *m_clock;
    TransformEffect *m_effect;
    bool m_started = false;
};
