#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/painted_pressable.h"
#include "utils/color.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>

class AnimatedGradientBorder;
class AnimatedHeightBox;
class AnimationController;
class CircularProgress;
class TickerProvider;
class TransformEffect;

// A piece of the questionnaire that enters once: after its delay it fades in rising 18 px
// (ease-out cubic) and, with `pop`, grows from 70 % with a slight overshoot. A piece built
// again enters again. With animations off it is shown as it is.
class DevotionalSetupReveal : public QWidget
{
    Q_OBJECT

public:
    DevotionalSetupReveal(QWidget *child, std::chrono::milliseconds delay, std::chrono::milliseconds duration, bool pop = false,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~DevotionalSetupReveal() override;

    // The share of the entrance done: 0 during the delay, 1 once entered.
    double progress() const;
    bool entering() const;
    std::chrono::milliseconds delay() const { return m_delay; }
    std::chrono::milliseconds duration() const { return m_duration; }
    bool pops() const { return m_pop; }
    QWidget *child() const { return m_child; }

private:
    void apply();

    QPointer<QWidget> m_child;
    std::chrono::milliseconds m_delay;
    std::chrono::milliseconds m_duration;
    bool m_pop;
    // Over the delay and the entrance together, so that one frame source drives both.
    AnimationController *m_controller = nullptr;
    TransformEffect *m_effect = nullptr;
};

// One answer of the questionnaire, also a reminder choice: a rounded card with the label
// and a check circle, tinted with `accent` and glowing while selected. A press sinks it to
// 97 %; becoming selected pulses it to 104 % and back (not with animations off). The whole
// card takes the tap: a selection click, then `onTap`. An optional detail view sits under
// the label row while given.
class DevotionalSetupOptionCard : public HeightForWidthOf<PaintedPressable>
{
    Q_OBJECT

public:
    static constexpr int kLookMs = 200;
    static constexpr int kIndicatorMs = 260;
    static constexpr int kDetailMs = 220;
    static constexpr int kPressMs = 120;
    static constexpr int kPulseMs = 320;
    static constexpr double kPressedScale = 0.97;
    static constexpr double kPulsePeak = 1.04;

    DevotionalSetupOptionCard(const QString &label, Color accent, bool selected, std::function<void()> onTap, QWidget *detail = nullptr,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~DevotionalSetupOptionCard() override;

    QString label() const { return m_label; }
    Color accent() const { return m_accent; }
    bool isSelected() const { return m_selected; }
    // A change from not selected to selected pulses the card.
    void setSelected(bool selected);
    // The view under the label row; none takes it away. The old one is deleted.
    void setDetail(QWidget *detail);
    QWidget *detail() const;

    // 0 unselected .. 1 selected, as painted now.
    double lookNow() const;
    // The press and pulse scales multiplied, as drawn now.
    double scaleNow() const;
    double pulseScaleNow() const;
    bool pulsing() const;

    int labelRowHeight(int width) const;
    int heightForWidth(int width) const override;

protected:
    bool takesTaps() const override { return true; }
    void tapDown() override;
    void tapReleased() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class _OptionCardRow;
    void applyScale();
    void syncGlow();

    QString m_label;
    Color m_accent;
    bool m_selected;
    bool m_wasSelected;
    AnimationController *m_look;
    AnimationController *m_indicator;
    AnimationController *m_press;
    AnimationController *m_pulse;
    TransformEffect *m_effect;
    QWidget *m_row;
    AnimatedHeightBox *m_detail;
};

// One question: its icon tile, title and subtitle entering one after the other, then one
// option card per label entering in turn, on a scrolling column at most 480 wide.
class DevotionalSetupQuestion : public QWidget
{
    Q_OBJECT

public:
    DevotionalSetupQuestion(const QString &icon, const QString &title, const QString &subtitle, const QStringList &options,
        int selectedIndex, std::function<void(int)> onSelected, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QStringList options() const { return m_options; }
    int selectedIndex() const { return m_selected; }
    // Selects in place, so that the card that became selected pulses.
    void setSelectedIndex(int index);
    const QList<DevotionalSetupOptionCard *> &cards() const { return m_cards; }
    QList<DevotionalSetupReveal *> reveals() const;

private:
    QString m_title;
    QString m_subtitle;
    QStringList m_options;
    int m_selected;
    QList<DevotionalSetupOptionCard *> m_cards;
};

// Under the questions: the page dots, the main button in a gradient ring that turns on the
// last page ("Continue", or "Start my journey" there; a spinner while busy) and "Skip for
// now". While busy neither button takes a press.
class DevotionalSetupFooter : public QWidget
{
    Q_OBJECT

public:
    class _Dot;

    DevotionalSetupFooter(int pageCount, int currentPage, bool busy, std::function<void()> onNext, std::function<void()> onSkip,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~DevotionalSetupFooter() override;

    void setCurrentPage(int page);
    void setBusy(bool busy);
    int currentPage() const { return m_current; }
    bool busy() const { return m_busy; }

    QString buttonLabel() const;
    bool ringSpinning() const;
    const QList<_Dot *> &dots() const { return m_dots; }
    AnimatedGradientBorder *ring() const { return m_ring; }
    PaintedPressable *mainButton() const { return m_button; }
    PaintedPressable *skipButton() const { return m_skip; }
    CircularProgress *spinner() const { return m_spinner; }

private:
    void sync();

    int m_count;
    int m_current;
    bool m_busy;
    QList<_Dot *> m_dots;
    AnimatedGradientBorder *m_ring;
    PaintedPressable *m_button;
    PaintedPressable *m_skip;
    CircularProgress *m_spinner;
};

// A page dot of the footer: a bar 8 high, 24 wide when active, 8 otherwise, its width and
// colour moving over 340 ms (ease-out back); the active one glows.
class DevotionalSetupFooter::_Dot : public QWidget
{
public:
    _Dot(bool active, bool done, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~_Dot() override;

    void setState(bool active, bool done);
    bool active() const { return m_active; }
    bool done() const { return m_done; }
    double widthNow() const;
    Color colorNow() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color targetColor() const;

    bool m_active;
    bool m_done;
    double m_fromWidth;
    Color m_fromColor;
    AnimationController *m_move;
};
