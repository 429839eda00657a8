#pragma once

#include "utils/color.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AnimationController;
class AnimatedGradientBorder;
class PressBounce;
class TickerProvider;

// A Material icon in white, tinted through its own shape by a sweep gradient of six colours
// (the first repeated at the end) that turns once every 3200 ms; still while animations
// are off or the icon is hidden.
class RainbowSweepIcon : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 3200;

    RainbowSweepIcon(QString icon, double size = 14, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~RainbowSweepIcon() override;

    static std::vector<Color> sweepColors();
    bool spinning() const;
    // The turn now, 0..1.
    double turn() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void syncSpin();

    QString m_icon;
    double m_size;
    AnimationController *m_spin;
};

// The inside of the header pill: the primary colour at 16 % while pressed, nothing
// otherwise, moving between the two over 120 ms.
class PillFill : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPressMs = 120;

    explicit PillFill(TickerProvider *ticker = nullptr, QWidget *parent = nullptr);

    void setPressed(bool pressed);
    // 0 at rest, 1 pressed.
    double amount() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController *m_fill;
};

// The rainbow-ringed pill of the commentary views' headers: the leading view, 5 px, and the
// label (12 px, weight 700) in a fully rounded pill inside a thin ring of the rainbow's
// colours that turns every 3600 ms while `spinning` (a still primary ring at 40 %
// otherwise). It presses to 0.94 and grows to 1.03 on hover; screen readers see one button.
class RainbowHeaderPill : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QString label;
        // Taken over; usually a RainbowSweepIcon.
        QWidget *leading = nullptr;
        QString semanticLabel;
        std::function<void()> onTap;
        bool spinning = false;
        // The primary colour when none.
        std::optional<Color> labelColor;
    };

    explicit RainbowHeaderPill(Options options, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    PressBounce *bounce() const { return m_bounce; }
    AnimatedGradientBorder *border() const { return m_border; }
    PillFill *fill() const { return m_fill; }

private:
    PressBounce *m_bounce = nullptr;
    PillFill *m_fill = nullptr;
    AnimatedGradientBorder *m_border = nullptr;
};
