#pragma once

#include "shared/state/press_surface_tracker.h"
#include "utils/curves.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class AnimationController;
class Scheduler;
class TickerProvider;
class TransformEffect;

// A tappable surface with a short press effect: it shrinks to `pressedScale` while pressed
// (see PressSurfaceTracker for when that is) over 110 ms ease-out, at once with the
// desktop's animations off; hover is passed to the content only while `interactive`.
// Nested tappable parts inside it (CommentaryCardTapOwner) claim their presses, so that the
// surface shows none for them.
class PressSurface : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(bool pressed, bool hovered)>;
    static constexpr double kPressedScale = 0.98;
    static constexpr std::chrono::milliseconds kScaleDuration{110};

    PressSurface(Builder builder, std::function<void()> onTap, bool interactive = true, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr, Scheduler *scheduler = nullptr);
    ~PressSurface() override;

    // A zero duration while the desktop's animations are off, else `duration`.
    static std::chrono::milliseconds motion(std::chrono::milliseconds duration);
    // Runs `controller` to `target` over `duration` on `curve`, or, while animations are
    // off, stops it there at once; answers whether it animates.
    static bool moveTo(AnimationController &controller, double target, std::chrono::milliseconds duration, Curve curve);
    // The claim action of the surface enclosing `view`, or none.
    static std::function<void()> claimOf(const QWidget *view);

    void claim();
    bool pressed() const { return m_tracker.pressed(); }
    bool hovered() const { return m_hovered; }
    double scale() const;
    QWidget *content() const { return m_content; }
    PressSurfaceTracker &tracker() { return m_tracker; }

Q_SIGNALS:
    // The pressed or hovered look changed (after the event that changed it).
    void lookChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void pressedChanged(bool pressed);
    void scheduleRebuild();
    void rebuild();

    Builder m_builder;
    std::function<void()> m_onTap;
    bool m_interactive;
    bool m_hovered = false;
    bool m_tapArmed = false;
    QPointF m_tapDownAt;
    QueuedRebuild m_rebuildQueue{this, [this] {
                                     m_rebuildQueue.ran();
                                     rebuild();
                                     Q_EMIT lookChanged();
                                 }};
    QPointer<QWidget> m_content;
    TransformEffect *m_effect = nullptr;
    std::unique_ptr<AnimationController> m_scale;
    PressSurfaceTracker m_tracker;
};

// Wraps a nested tappable part of a commentary card: a press on it claims the press from
// the nearest claim provider above it (CommentaryCardTapClaim: the expanded text body or
// the enclosing PressSurface). Nothing when there is none.
class CommentaryCardTapOwner : public QObject
{
    Q_OBJECT

public:
    // Watches `part`, and lives as long as it.
    explicit CommentaryCardTapOwner(QWidget *part);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
