/*
 * Works out where the header of a weighed pair draws its boxes, edge, arrowheads and caret, and
 * times its toast. The layout gives the edge's two ends, which can be fed to the edge frame for
 * each animation step. The geometry functions keep no state; only the toast timer does, with one
 * pending hide at most.
 */
#include "features/study/application/analysis/rw_header_geometry.h"

#include "utils/curves.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRwGraphMargin = 6;
constexpr double kRwEdgeRoom = 44;

} // namespace

RwTwoNodeLayout RwTwoNodeLayout::of(double width, double height)
{
    RwTwoNodeLayout layout;
    // At width 300 each box is 125 wide, the target starts at 169 and the edge is 44 long. At 400
    // the boxes stop at 150 and the edge grows to 94.
    layout.nodeWidth = std::clamp((width - kRwGraphMargin - kRwEdgeRoom) / 2, kMinNode, kMaxNode);
    const double top = height / 2 - kNodeHeight / 2;
    const double targetLeft = width - kRwGraphMargin - layout.nodeWidth;
    layout.source = QRectF(0, top, layout.nodeWidth, kNodeHeight);
    layout.target = QRectF(targetLeft, top, layout.nodeWidth, kNodeHeight);
    layout.edgeFrom = QPointF(layout.nodeWidth, height / 2);
    layout.edgeTo = QPointF(targetLeft, height / 2);
    return layout;
}

RwTriangle rwArrowhead(QPointF tip, QPointF direction)
{
    // The lengths hold only for a unit direction. Tip (100, 20) pointing right gives the corners
    // (93, 24) and (93, 16).
    const QPointF back = tip - direction * 7;
    const QPointF normal(-direction.y(), direction.x());
    return {tip, back + normal * 4, back - normal * 4};
}

RwEdgeFrame RwEdgeFrame::of(QPointF a, QPointF b, double t)
{
    RwEdgeFrame frame;
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    // Also keeps the division below away from a zero length.
    if (length < 1) {
        return frame;
    }
    frame.drawn = true;
    const QPointF u = d / length;
    // Folds the pulse into a rise and a fall: t 0.25 and 0.75 both give 0.5, and t 0.5 gives the
    // peak of 1.
    const double p = std::clamp(t < 0.5 ? 2 * t : 2 * (1 - t), 0.0, 1.0);
    frame.dotAlpha = std::clamp(Curves::easeInOut().transform(p) * 0.6 + 0.3, 0.0, 1.0);
    for (int i = 1; i <= 3; ++i) {
        frame.dots.append(a + d * (i / 4.0));
    }
    frame.atTarget = rwArrowhead(b, u);
    frame.atSource = rwArrowhead(a, -u);
    return frame;
}

RwTriangle rwCaretTriangle(double width, double height, bool up)
{
    if (up) {
        return {QPointF(width / 2, 0), QPointF(width, height), QPointF(0, height)};
    }
    return {QPointF(0, 0), QPointF(width, 0), QPointF(width / 2, height)};
}

RwToastTimer::RwToastTimer(Scheduler *scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler ? *scheduler : Scheduler::system())
{ }

RwToastTimer::~RwToastTimer()
{
    // The pending callback captures this, so it must not fire after destruction.
    if (m_hide) {
        m_scheduler.cancel(*m_hide);
    }
}

void RwToastTimer::show()
{
    // Without this an earlier hide would cut the new showing short: shown at 0 and again at 1000
    // ms, the toast hides at 3600.
    if (m_hide) {
        m_scheduler.cancel(*m_hide);
    }
    setVisible(true);
    m_hide = m_scheduler.schedule(kVisible, [this] {
        // Cleared before the signal, so a slot that calls show() again keeps its new timer id.
        m_hide.reset();
        setVisible(false);
    });
}

void RwToastTimer::setVisible(bool visible)
{
    if (visible != m_visible) {
        m_visible = visible;
        Q_EMIT visibleChanged(visible);
    }
}
