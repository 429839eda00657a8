#pragma once

#include "features/paths/domain/trivia_node_state.h"
#include "features/paths/domain/trivia_progress.h"
#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class TickerProvider;
class TriviaChapterDisc;

// Paints the current node's two pulsing rings for one beat value.
class TriviaHaloPainter
{
public:
    TriviaHaloPainter(double beat, Color colour)
        : m_beat(beat)
        , m_colour(colour)
    { }

    void paint(QPainter &painter, const QSizeF &size) const;
    // The beat's ticks repaint on their own; a new painter only when its colour differs.
    bool shouldRepaint(const TriviaHaloPainter &previous) const { return previous.m_colour != m_colour; }

private:
    double m_beat;
    Color m_colour;
};

// Paints the tap burst's disc and ring for one value of its run (nothing outside it).
class TriviaBurstPainter
{
public:
    TriviaBurstPainter(double value, Color colour)
        : m_value(value)
        , m_colour(colour)
    { }

    void paint(QPainter &painter, const QSizeF &size) const;
    bool shouldRepaint(const TriviaBurstPainter &previous) const { return previous.m_colour != m_colour; }

private:
    double m_value;
    Color m_colour;
};

// The halo of the chapter to play next: a square 1.8 × the disc, its own widget so a beat
// repaints only it, deaf to the pointer. Its 1,800 ms beat repeats while it is shown and
// the desktop allows animations, and stops otherwise.
class TriviaNodeHalo : public QWidget
{
    Q_OBJECT

public:
    TriviaNodeHalo(double size, Color colour, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~TriviaNodeHalo() override;

    double discSize() const { return m_size; }
    Color colour() const { return m_colour; }
    void setColour(Color colour);
    // The beat, made on first use.
    AnimationController &beat();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double m_size;
    Color m_colour;
    TickerProvider *m_ticker;
    AnimationController *m_beat = nullptr;
};

// The ring a tap bursts out of a node: a square 2.2 × the disc, drawn from the node's burst
// controller while it runs, deaf to the pointer.
class TriviaTapBurst : public QWidget
{
    Q_OBJECT

public:
    TriviaTapBurst(AnimationController &burst, double size, Color colour, QWidget *parent = nullptr);

    Color colour() const { return m_colour; }
    void setColour(Color colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController &m_burst;
    double m_size;
    Color m_colour;
};

// The white "Play" pill over the chapter to play next, its pointer below, bobbing 2 px up
// and down on a 900 ms ease-in-out while animating; still at the middle of its travel when
// not, or while the desktop disables animations.
class TriviaPlayBubble : public QWidget
{
    Q_OBJECT

public:
    TriviaPlayBubble(Color colour, bool animate, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~TriviaPlayBubble() override;

    Color colour() const { return m_colour; }
    bool animate() const { return m_animate; }
    void setColour(Color colour);
    void setAnimate(bool animate);
    // How far the bubble stands below its place now (2 up … 2 down).
    double offset() const;
    // The bob, made on first use.
    AnimationController &bob();
    // The height of pill and pointer, the room a node leaves above its disc.
    static double contentHeight();
    // Where the pill and pointer stand inside the widget, at rest.
    QRectF contentRect() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Applies the animate flag to the bob.
    void sync();
    QString text() const;

    Color m_colour;
    bool m_animate;
    TickerProvider *m_ticker;
    AnimationController *m_bob = nullptr;
};

// One chapter on a trivia map: the coin disc with its number, with a box `size` wide and
// `size` + `headroom` high whose layers stand on its bottom centre: the halo (current node,
// animations allowed), the tap burst, the disc, and at the top the play bubble (current
// node with headroom). The widget is that box grown on every side by boxMargin(), so the
// effects and shadows reaching past the box are not cut off; place it by boxRect().
// Press and hover (only over the disc and the bubble) bounce it about the disc's centre;
// a tap bursts a ring out of the disc and calls `onTap` with the disc's rectangle in the
// navigator, none while it is not laid out. Screen readers hear one button, its label.
class TriviaChapterNode : public QWidget
{
    Q_OBJECT

public:
    using TapAction = std::function<void(std::optional<QRectF>)>;

    struct Spec
    {
        int chapter = 1;
        TriviaNodeState state = TriviaNodeState::open;
        Color tint;
        TriviaChapterResult result;
        TapAction onTap;
        // 44 on a book band, 50 on a level path.
        double size = 44;
        // Room above the disc for the play bubble (0 on a book band).
        double headroom = 0;
    };

    explicit TriviaChapterNode(Spec spec, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~TriviaChapterNode() override;

    const Spec &spec() const { return m_spec; }
    void setState(TriviaNodeState state, const TriviaChapterResult &result);

    // What the node is heard as, in the language of the trivia texts in scope.
    QString label() const;
    // Runs a tap: the burst from 0 (unless animations are off), then `onTap`.
    void tap();
    // The disc with the press wrapper's flags applied.
    TriviaChapterDisc *discBox(bool pressed, bool hovered);

    // The box the map lays out, in the widget's coordinates.
    QRectF boxRect() const;
    QPointF discCentre() const;
    int boxMargin() const { return m_margin; }
    // The press wrapper's scale origin as a fraction of the widget.
    QPointF scaleAnchor() const;
    // The burst controller, made on first use.
    AnimationController &burst();

    PressBounce *bounce() const { return m_bounce; }
    TriviaChapterDisc *disc() const { return m_disc; }
    TriviaNodeHalo *halo() const { return m_halo; }
    TriviaTapBurst *tapBurst() const { return m_burst; }
    TriviaPlayBubble *bubble() const { return m_bubble; }

protected:
    bool event(QEvent *event) override;

private:
    bool isCurrent() const { return m_spec.state == TriviaNodeState::current; }
    Color effectColour() const;
    void rebuildLayers();
    void placeLayers();
    void refreshLabel();

    Spec m_spec;
    TickerProvider *m_ticker;
    int m_margin = 0;
    AnimationController *m_burstController = nullptr;
    PressBounce *m_bounce = nullptr;
    QWidget *m_body = nullptr;
    QPointer<TriviaNodeHalo> m_halo;
    TriviaTapBurst *m_burst = nullptr;
    TriviaChapterDisc *m_disc = nullptr;
    QPointer<TriviaPlayBubble> m_bubble;
};

// The nodes of `chapters` of book `bookId` as `store` has them, `size` across with
// `headroom` above, children of `parent`; a tap calls `*onPlay` (read at the tap, when set)
// with its chapter and where the disc is. `margin` grows to the widest node margin.
QList<TriviaChapterNode *> makeTriviaChapterNodes(const QList<int> &chapters, const QString &bookId, const TriviaChapterMap &store,
    std::optional<int> currentChapter, Color tint, double size, double headroom,
    const std::function<void(int, std::optional<QRectF>)> *onPlay, int &margin, QWidget *parent, TickerProvider *ticker);

// A path of chapter nodes standing in a box: the widget is the box grown by boxMargin() on
// every side so the nodes' effects are not cut. A path makes its nodes (growing the margin
// to theirs), sets their centres and, on each new box, places them.
class TriviaNodeBox : public QWidget
{
    Q_OBJECT

public:
    int boxMargin() const { return m_margin; }
    QRectF box() const { return m_box; }
    // The node centres in the box's coordinates, in chapter order.
    QList<QPointF> centres() const { return m_centres; }
    QList<TriviaChapterNode *> nodes() const { return m_nodes; }

protected:
    using QWidget::QWidget;

    // Keeps `box` (in the parent's coordinates) and grows the widget around it; answers the
    // box's corner in the widget's coordinates.
    QPointF takeBox(const QRectF &box);
    // Moves every node's disc onto its centre, the box's corner at `origin`; `shown` gets the
    // centres in the widget's coordinates and `done` whether each node is finished.
    void placeNodes(const QPointF &origin, QList<QPointF> &shown, QList<bool> &done) const;

    QRectF m_box;
    int m_margin = 0;
    QList<QPointF> m_centres;
    QList<TriviaChapterNode *> m_nodes;
};
