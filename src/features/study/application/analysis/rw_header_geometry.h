#pragma once

#include "utils/scheduler.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>

#include <array>
#include <chrono>
#include <optional>

// The arithmetic of the weighed pair's header: the two passage boxes and the edge between
// them, the edge's pulsing dots and arrowheads, the toast's caret, and when the toast shows.

// The two boxes and the edge for a graph of `width` × `height`: each box as wide as half
// of what the 6-pixel margin and a 44-pixel edge leave, held to 80..150, 34 high and
// centred; the source at the left, the target ending 6 pixels from the right. On a very
// narrow graph the boxes keep their 80 pixels and the edge runs right to left.
struct RwTwoNodeLayout
{
    static constexpr double kMinNode = 80;
    static constexpr double kMaxNode = 150;
    static constexpr double kNodeHeight = 34;

    double nodeWidth = 0;
    QRectF source;
    QRectF target;
    QPointF edgeFrom; // the source box's right edge
    QPointF edgeTo; // the target box's left edge

    static RwTwoNodeLayout of(double width, double height);
};

// A triangle as its three corners.
using RwTriangle = std::array<QPointF, 3>;

// One frame of the edge from `a` to `b` at animation value `t` (0..1, one 2800 ms pulse):
// nothing when shorter than a pixel; else the dots at a quarter, half and three quarters
// in the pulse's alpha (0.3..0.9, easing in and out over the pulse's rise and fall) and the
// arrowheads at both ends pointing out of the edge.
struct RwEdgeFrame
{
    static constexpr double kDotRadius = 2.8;

    bool drawn = false;
    double dotAlpha = 0;
    QList<QPointF> dots;
    RwTriangle atTarget{};
    RwTriangle atSource{};

    static RwEdgeFrame of(QPointF a, QPointF b, double t);
};

// The arrowhead with tip `tip` pointing along the unit vector `direction`: the tip and the
// two corners 4 pixels either side of the point 7 pixels back.
RwTriangle rwArrowhead(QPointF tip, QPointF direction);
// The toast's caret in a box of `width` × `height`: apex at the top middle when pointing
// up, at the bottom middle otherwise.
RwTriangle rwCaretTriangle(double width, double height, bool up);

// When the "Reference Type" toast shows: each show() makes it visible and (re)starts the
// 2600 ms after which it hides; destroying it cancels the pending hide.
class RwToastTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kVisible{2600};

    explicit RwToastTimer(Scheduler *scheduler = nullptr, QObject *parent = nullptr);
    ~RwToastTimer() override;

    bool isVisible() const { return m_visible; }
    void show();

Q_SIGNALS:
    void visibleChanged(bool visible);

private:
    void setVisible(bool visible);

    Scheduler &m_scheduler;
    std::optional<Scheduler::TimerId> m_hide;
    bool m_visible = false;
};
