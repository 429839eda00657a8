#pragma once

#include "shared/state/kit_layout.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/scheduler.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

class AnimationController;
class TickerProvider;
class TransformEffect;

// A block that appears once: after `delay` it grows from nothing to its full height
// (anchored at the top, so it grows downward) while fading in, over `duration` on an
// ease-out-cubic curve. A view destroyed during its delay never starts. The full height is
// the child's for the width (within its minimum and maximum), followed as it changes.
class AnimatedReveal : public QWidget
{
    Q_OBJECT

public:
    AnimatedReveal(QWidget *child, std::chrono::milliseconds delay, std::chrono::milliseconds duration = std::chrono::milliseconds(340),
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr, Scheduler *scheduler = nullptr);
    ~AnimatedReveal() override;

    // The curved value now: the share of the height shown and the opacity.
    double value() const;
    bool started() const { return m_started; }
    QWidget *child() const { return m_child; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void start();
    int childHeight(int width) const;
    void apply();

    QPointer<QWidget> m_child;
    std::chrono::milliseconds m_duration;
    AnimationController *m_controller;
    TransformEffect *m_fade;
    Scheduler &m_scheduler;
    std::optional<Scheduler::TimerId> m_timer;
    bool m_started = false;
};

// A large heading kept on one line by lowering its size just enough, down to
// `minFontSize`; at the floor it wraps at that size. A heading no larger than the floor
// is shown as it is, wrapping.
class ShrinkToFitText : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    ShrinkToFitText(const QString &text, const QFont &font, double minFontSize = 20, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setColor(const QColor &color);
    // The choice for a width: the size drawn at and whether on one line.
    ShrinkToFitChoice choiceFor(double width) const;
    // The size drawn at in the current width.
    double fontSizeNow() const;
    bool oneLineNow() const;

    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    int hintWidth() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont fontAt(std::optional<double> size) const;
    double baseSize() const;

    QString m_text;
    QFont m_font;
    double m_minFontSize;
    QColor m_color;
};
