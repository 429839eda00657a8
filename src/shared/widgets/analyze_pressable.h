#pragma once

#include "shared/state/card_decoration.h"
#include "shared/widgets/press_bounce.h"

#include <QLabel>
#include <QMargins>

class AnimationController;
class TickerProvider;
class TransformEffect;

// The hub's stained-glass card: `fill` under the card gradient and overlay, a 1 px border.
CardDecoration analyzeStainedCardDecoration(Color fill, double radius);

// The analyze hub's pressable frame: sinks to 0.97 under a small shadow while pressed,
// rests under a deep one; scale and shadow move over 120 ms (ease-out). Taps are opaque:
// a press sinks it, the release (or a cancel) lifts it, the tap runs the action. The
// outer inset is kept around the frame.
class AnalyzePressable : public PressableBase
{
    Q_OBJECT

public:
    AnalyzePressable(std::function<void()> onTap, double radius, QWidget *child, QMargins outerInset = {}, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);
    ~AnalyzePressable() override;

    bool pressed() const { return m_pressed; }
    double scale() const;
    std::vector<BoxShadowSpec> shadowsNow() const;
    static std::vector<BoxShadowSpec> shadowsFor(bool pressed);

protected:
    bool takesTaps() const override { return true; }
    void tapDown() override;
    void tapReleased() override;

private:
    void setPressed(bool pressed);
    void applyFrame();

    double m_radius;
    QMargins m_inset;
    TransformEffect *m_effect;
    AnimationController *m_move;
    std::vector<BoxShadowSpec> m_from;
    double m_fromScale = 1.0;
    bool m_pressed = false;
};

// The analyze featured card's kicker: a one-line label (9 px, weight 800, letter spacing
// 1.1, elided) in 0xFF3D3A25 on a 0xFFF6CF8E box with corners 6.
class AnalyzeKicker : public QLabel
{
    Q_OBJECT

public:
    explicit AnalyzeKicker(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
