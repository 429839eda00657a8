#pragma once

#include "shared/state/card_decoration.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class AnimationController;
class QHBoxLayout;
class TapTracker;
class TickerProvider;
class TransformEffect;

// The press and hover plumbing the kit's tappable wrappers share: presses turn into
// tap-down, tap-up (then the action) and tap-cancel through one TapTracker; the pointer
// entering and leaving is hover; Space or Enter with the keyboard focus is a tap. The
// pointing hand shows only while there is an action (unless `alwaysHand`).
class PressableBase : public QWidget
{
    Q_OBJECT

public:
    explicit PressableBase(QWidget *parent = nullptr, bool alwaysHand = false);

    void setOnTap(std::function<void()> onTap);
    bool hasAction() const { return bool(m_onTap); }

Q_SIGNALS:
    void tapped();

protected:
    // Taps are reported only while this is true (an action is set, by default).
    virtual bool takesTaps() const { return hasAction(); }
    virtual void tapDown() { }
    // After a tap-up or a tap-cancel.
    virtual void tapReleased() { }
    virtual void hoverChanged(bool) { }
    // After `setOnTap` gave or took the action.
    virtual void actionChanged() { }
    void refreshCursor();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void runTap();

    TapTracker *m_tracker;
    std::function<void()> m_onTap;
    bool m_alwaysHand;
};

// A spring on press and a slight grow on hover: the content scales to `pressedScale`
// in 90 ms (ease-out) when pressed and springs back to rest in 420 ms (elastic out);
// hover moves it to `hoverScale` in 160 ms. Without an action it is inert. With the
// desktop's animations off the scale jumps. A builder makes the content from the press
// and hover flags, again on every change of them; otherwise `child` is shown.
class PressBounce : public PressableBase
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(bool pressed, bool hovered)>;

    struct Options
    {
        double pressedScale = 0.94;
        double hoverScale = 1.03;
        QPointF alignment{0.5, 0.5};
        bool haptics = false;
    };

    PressBounce(QWidget *child, std::function<void()> onTap, Options options, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    PressBounce(Builder builder, std::function<void()> onTap, Options options, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~PressBounce() override;

    bool pressed() const { return m_pressed; }
    bool hovered() const { return m_hovered; }
    double scale() const;
    QWidget *content() const { return m_content; }

Q_SIGNALS:
    // For content that looks pressed in ways of its own (a fill under a pill).
    void pressedChanged(bool pressed);

protected:
    void tapDown() override;
    void tapReleased() override;
    void hoverChanged(bool hovered) override;

private:
    void init(std::function<void()> onTap, TickerProvider *ticker);
    double restScale() const;
    void moveTo(double target, std::chrono::milliseconds duration, const class Curve &curve);
    void rebuild();

    Options m_options;
    Builder m_builder;
    QPointer<QWidget> m_content;
    TransformEffect *m_effect = nullptr;
    AnimationController *m_scale = nullptr;
    bool m_pressed = false;
    bool m_hovered = false;
};

// A card that lifts 3 px with a deeper shadow and a primary-coloured halo on hover,
// settles under a small shadow and shrinks to 0.98 while pressed. Lift and shadows move
// together over 160 ms, the scale over 110 ms (ease-out). Without an action it still
// lifts on hover but takes no taps. `child` is already decorated by the caller.
class InteractiveCard : public PressableBase
{
    Q_OBJECT

public:
    InteractiveCard(
        QWidget *child, std::function<void()> onTap, double borderRadius, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~InteractiveCard() override;

    bool pressed() const { return m_pressed; }
    bool hovered() const { return m_hovered; }
    double lift() const;
    double scale() const;
    // The shadows drawn now (between the last and the next state while they move).
    std::vector<BoxShadowSpec> shadowsNow() const;
    // The kit's shadows of each state.
    static std::vector<BoxShadowSpec> shadowsFor(bool hovered, bool pressed, const AppColorSlots &palette = AppColors::current());

    // A card's own shadows for each state, in place of the kit's grey ones.
    struct Shadows
    {
        std::vector<BoxShadowSpec> rest;
        std::vector<BoxShadowSpec> hovered;
        std::vector<BoxShadowSpec> pressed;
    };
    // For a card whose look carries a shadow of its own (a glow in its tint): drawn as the
    // card's only shadow, with the same lift and press feedback.
    void setShadows(Shadows shadows);

    // The sibling that paints the shadows; null until the card has a parent.
    class BoxShadowLayer *shadowLayer() const;

protected:
    bool event(QEvent *event) override;
    void tapDown() override;
    void tapReleased() override;
    void hoverChanged(bool hovered) override;

private:
    void setState(bool hovered, bool pressed);
    void applyFrame();
    // The shadows of the current state.
    std::vector<BoxShadowSpec> stateShadows() const;

    double m_radius;
    std::optional<Shadows> m_ownShadows;
    TransformEffect *m_effect;
    // The shadows, beneath the card among its siblings: the card itself goes through its
    // effect only while it lifts or shrinks.
    QPointer<class BoxShadowLayer> m_shadowLayer;
    // 0..1 from the shadows and lift of the last state to those of the current one.
    AnimationController *m_move;
    AnimationController *m_scale;
    std::vector<BoxShadowSpec> m_fromShadows;
    double m_fromLift = 0;
    bool m_pressed = false;
    bool m_hovered = false;
};

// A list row whose background tints with the primary colour (12 % pressed, 6 % hovered,
// 130 ms) and whose chevron slides right while pressed; the row shrinks to 0.985 while
// pressed (110 ms). Leaving the row does not clear a press. The hand always shows. The
// row is one button for screen readers, named `semanticLabel`.
class PressableRow : public PressableBase
{
    Q_OBJECT

public:
    struct Options
    {
        QMargins insets{16, 12, 16, 12};
        double borderRadius = 12;
        bool chevron = true;
        double chevronSize = 16;
        QString semanticLabel;
    };

    PressableRow(QWidget *child, std::function<void()> onTap, Options options, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~PressableRow() override;

    bool pressed() const { return m_pressed; }
    bool hovered() const { return m_hovered; }
    // The tint's alpha now (0..1).
    double tintAlpha() const;
    double scale() const;
    // The chevron's offset now, as a fraction of its width.
    double chevronSlide() const;

protected:
    bool takesTaps() const override { return true; }
    void tapDown() override;
    void tapReleased() override;
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    Options m_options;
    QWidget *m_chevron = nullptr;
    TransformEffect *m_effect;
    AnimationController *m_tint;
    AnimationController *m_slide;
    AnimationController *m_scale;
    bool m_pressed = false;
    bool m_hovered = false;
};
