#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>

class AnimationController;
class QGraphicsOpacityEffect;
class TickerProvider;

// Holds a block of controls that can be locked: while locked, no press, key or shortcut
// reaches anything inside (their looks stay their own), and the block fades to
// `lockedOpacity`; unlocking fades it back to full. Work the controls started goes on.
class InputLockFade : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kFadeDuration{200};

    // Takes over `child`.
    InputLockFade(QWidget *child, bool locked, double lockedOpacity = 0.4, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // The opacity drawn now (between the two while it fades).
    double opacity() const;
    QWidget *child() const { return m_child; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyOpacity(double opacity);

    QWidget *m_child;
    double m_lockedOpacity;
    bool m_locked;
    QGraphicsOpacityEffect *m_effect;
    AnimationController *m_fade;
};
