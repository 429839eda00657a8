#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <memory>

class AnimationController;
class TickerProvider;
class TransformEffect;

// What the parts of a reader's listen pill do: stop, open the full player, play or pause.
struct NarrationPillActions
{
    std::function<void()> stop;
    std::function<void()> open;
    std::function<void()> playPause;
};

// Runs `actions`' entries (kept by the pill) from its stop, title and play buttons, each
// only while set and guarded: a throw is logged, not passed on.
void wireNarrationPillActions(
    QWidget *pill, const NarrationPillActions &actions, QAbstractButton *stop, QAbstractButton *title, QAbstractButton *play);

// The title inside a reader's listen pill: one line in `font`, cut with an ellipsis, at
// most `screenShare` of the screen's width, `inset` in from both sides; a tap opens the
// full player.
class NarrationPillTitle : public QAbstractButton
{
    Q_OBJECT

public:
    NarrationPillTitle(const QFont &font, double screenShare, int height, int inset, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_screenShare;
    int m_height;
    int m_inset;
};

// A reader's floating listen control: the round "Listen" button, or while the reader's
// narration is loaded, its pill. The control that arrives scales up from 60 % and fades in
// over 240 ms (easing out past its size into the pill, in back to the circle); both are
// placed at the top left and the switch is as large as the one shown.
class NarrationListenSwitch : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSwitchMs = 240;

    // Takes both over.
    NarrationListenSwitch(QWidget *circle, QWidget *pill, TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~NarrationListenSwitch() override;

    // Shows the pill or the circle; the first call, and a call that changes nothing, does
    // not animate.
    void showPill(bool pill);

    bool showsPill() const { return m_pillShown; }
    // How many times the control changed between the circle and the pill.
    int switches() const { return m_switches; }
    QSize sizeHint() const override;

private:
    void place();

    QWidget *m_circle;
    QWidget *m_pill;
    TransformEffect *m_fade;
    std::unique_ptr<AnimationController> m_switch;
    bool m_pillShown = false;
    bool m_built = false;
    int m_switches = 0;
};
