#pragma once

#include "utils/color.h"

#include <QConicalGradient>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AnimationController;
class QPainter;
class TickerProvider;

// A sweep gradient over `colors`, evenly spaced clockwise from 3 o'clock (as the screen
// shows it, y down) and turned clockwise by `rotation` (a fraction of a turn) about
// `centre`, each colour's alpha multiplied by `alpha`. Qt's conical gradient runs
// counter-clockwise, so the stops are mirrored.
QConicalGradient sweepGradient(QPointF centre, const std::vector<Color> &colors, double rotation, double alpha = 1.0);

// What one frame of a gradient ring needs.
struct GradientRingSpec
{
    std::vector<Color> colors;
    double rotation = 0;
    double radius = 12;
    double width = 2;
    double glow = 0;
    std::optional<Color> edgeColor;
};

// Paints a gradient ring on a box of `size` at the origin: the blurred glow (when glow >
// 0), the edge line under the ring (when an edge colour is given), then the ring. Every
// shape and each pixel's angle about the centre are kept between frames, so a turning
// ring only looks its colours up again: one pass over the pixels the ring, glow or edge
// touch (not the empty middle) and one draw. The shapes (the blurred glow among them) are
// made once per size, radius, widths, edge colour and pixel ratio for every ring of the
// process: a card built again, or a second pill of the same size, starts from them.
class GradientRingPainter
{
public:
    void paint(QPainter &painter, const QSizeF &size, const GradientRingSpec &ring);
    // How far the glow and edge reach beyond the box.
    static double glowReach(const GradientRingSpec &ring);
    // How many rings' shapes are kept for reuse (a few: each is the size of its ring).
    static int keptShapeCount();
    static void forgetKeptShapes();

    // How far into the box the ring painted last reaches from its edges; 0 before.
    double inwardReach() const;

    // What a ring of one look covers.
    struct Shapes;

private:
    // True when the colours changed.
    bool prepareColors(const std::vector<Color> &colors);

    QString m_shapeKey;
    std::shared_ptr<const Shapes> m_shapes;
    // Transparent wherever nothing covers it; only covered pixels are drawn again.
    QImage m_frame;
    // The turn `m_frame` shows, none when it must be drawn again.
    std::optional<std::uint32_t> m_frameShift;
    std::vector<Color> m_colors;
    std::vector<std::uint32_t> m_lut;
};

// A rotating sweep-gradient ring, with an optional glow and edge line, drawn in front of
// its content, which is inset by the ring's width. With `animate` off, or while the
// desktop has animations off, the ring stands still (keeping its angle); off, it is also
// flat: the primary colour at 40 %. The ring is painted by a view over the content and,
// for a glow or edge that reaches beyond the box, by a sibling just above the border: no
// graphics effect, so a turn repaints only the band the ring covers, never the content
// under the rest.
class AnimatedGradientBorder : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        double radius = 12;
        double width = 2;
        double glow = 0;
        std::optional<Color> edgeColor;
        // None: the palette's primary and accent.
        std::optional<std::vector<Color>> colors;
        std::chrono::milliseconds period{3600};
        bool animate = true;

        // The rainbow ring, one turn every 3.6 s.
        static Options rainbow(double radius, double width, double glow, std::optional<Color> edgeColor = std::nullopt);
    };

    AnimatedGradientBorder(QWidget *child, Options options, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AnimatedGradientBorder() override;

    const Options &options() const { return m_options; }
    void setOptions(const Options &options);
    void setAnimate(bool animate);
    QWidget *child() const { return m_child; }

    // The ring's turn now (0..1) and whether it is turning.
    double rotation() const;
    bool spinning() const;
    // The ring as it would be painted now.
    GradientRingSpec ringNow() const;
    // Paints the ring now on the border's box at the painter's origin.
    void paintRing(QPainter &painter);

protected:
    bool event(QEvent *event) override;

private:
    friend class GradientRingLayer;
    void syncSpin();
    void relayout();
    // Keeps the ring's views over the box and around it in place.
    void placeRing();
    void updateRing();
    // How far into the box the ring paints.
    double ringReach() const;

    Options m_options;
    TickerProvider &m_ticker;
    QPointer<QWidget> m_child;
    GradientRingPainter m_ring;
    class GradientRingLayer *m_inside = nullptr;
    QPointer<class GradientRingLayer> m_around;
    AnimationController *m_spin = nullptr;
};

// A box filled with a linear gradient over `colors` whose axis swings slowly (14 s each
// way, eased) between the two diagonals; still on the top-left to bottom-right diagonal
// while animations are off.
class AnimatedGradient : public QWidget
{
    Q_OBJECT

public:
    explicit AnimatedGradient(
        std::vector<Color> colors, QWidget *child = nullptr, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AnimatedGradient() override;

    void setColors(std::vector<Color> colors);
    // The axis as fractions of the box, as painted now.
    std::pair<QPointF, QPointF> axisNow() const;
    bool drifting() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void syncDrift();

    std::vector<Color> m_colors;
    AnimationController *m_controller;
};

// The palette's gradient behind the whole app, when the palette paints one behind its
// pages: nothing (zero size, hidden) unless the page gradient has two colours or more.
class AnimatedGradientBackdrop : public QWidget
{
    Q_OBJECT

public:
    explicit AnimatedGradientBackdrop(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // Reads the palette again (after the root view applied a new one).
    void refresh();
    AnimatedGradient *gradient() const { return m_gradient; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TickerProvider *m_ticker;
    QPointer<AnimatedGradient> m_gradient;
};

// The framed card of the analyze hub's featured analyses: the body on the background (or
// the chrome gradient) with the stained-glass overlay, ringed by the turning rainbow with
// a glow, a kicker label over the ring's top edge, the whole pressable.
class AnalyzeFeaturedShell : public QWidget
{
    Q_OBJECT

public:
    AnalyzeFeaturedShell(
        const QString &kicker, std::function<void()> onTap, QWidget *body, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    AnimatedGradientBorder *border() const { return m_border; }
    QWidget *kicker() const { return m_kicker; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    AnimatedGradientBorder *m_border;
    QWidget *m_kicker;
    QWidget *m_frame;
};
