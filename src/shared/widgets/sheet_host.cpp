/*
 * Shows content as a sheet that rises from the bottom of the window and follows vertical drags.
 * SheetHost::open wraps the content in a SheetRoute and pushes it on the navigator; the route's
 * builder then makes the panel that paints the surface and holds the content. Mouse events on the
 * panel become dragBy and endDrag calls on the route. The route keeps two pieces of drag state,
 * the height share and the downward offset, and place() turns them and the opening animation into
 * the panel's geometry. Releasing a drag either pops the navigator or clears the offset.
 */
#include "shared/widgets/sheet_host.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/navigator.h"
#include "theme/color_conversion.h"
#include "utils/curves.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The sheet: paints the surface with rounded top corners and the handle, and takes the
// drags that its content leaves to it.
class ModalSheetPanel : public QWidget
{
public:
    ModalSheetPanel(SheetRoute *route, QWidget *body)
        : m_route(route)
    {
        auto *layout = new QVBoxLayout(this);
        // Keeps kHandleArea free above the content for the painted handle: 12 px, the 4 px bar and
        // 12 px more make 28.
        layout->setContentsMargins(0, route->shape().contentDrawsHandle ? 0 : int(SheetRoute::kHandleArea), 0, 0);
        layout->addWidget(body);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double r = m_route ? m_route->shape().radius : SheetRoute::kRadius;
        const QRectF box(rect());
        QPainterPath path;
        // The outline starts and ends 1 px below the widget, so smoothing at the bottom edge stays
        // out of sight. Each arc sweeps -90 degrees, which is clockwise in Qt: from left to top,
        // then from top to right.
        path.moveTo(box.left(), box.bottom() + 1);
        path.lineTo(box.left(), box.top() + r);
        path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
        path.lineTo(box.right() - r, box.top());
        path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
        path.lineTo(box.right(), box.bottom() + 1);
        path.closeSubpath();
        const std::optional<Color> fill = m_route ? m_route->shape().fill : std::nullopt;
        painter.fillPath(path, toQColor(fill.value_or(AppColors::surface())));
        if (m_route && m_route->shape().contentDrawsHandle) {
            return;
        }
        QColor handle = toQColor(AppColors::textMuted());
        handle.setAlphaF(0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(handle);
        painter.drawRoundedRect(QRectF(box.center().x() - 16, 12, 32, 4), 2, 2);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // Accepting stops Qt from passing the event on to the parent widget, for other buttons
        // too.
        event->accept();
        if (event->button() != Qt::LeftButton) {
            return;
        }
        m_dragging = true;
        m_lastY = event->globalPosition().y();
        m_lastTime.start();
        m_velocity = 0.0;
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!m_dragging || !m_route) {
            return;
        }
        const double y = event->globalPosition().y();
        // At least 1 ms, so two moves within the same millisecond do not divide by zero. The speed
        // is in pixels per second, positive downwards: 12 px in 16 ms gives 750.
        const qint64 ms = std::max<qint64>(1, m_lastTime.restart());
        m_velocity = (y - m_lastY) * 1000.0 / ms;
        m_route->dragBy(y - m_lastY);
        m_lastY = y;
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!m_dragging || !m_route) {
            return;
        }
        m_dragging = false;
        // A pause before letting go is no flick.
        m_route->endDrag(m_lastTime.elapsed() > 100 ? 0.0 : m_velocity);
    }

private:
    // Turns null if the route is destroyed before the panel, which is why the handlers and
    // paintEvent test it.
    QPointer<SheetRoute> m_route;
    bool m_dragging = false;
    double m_lastY = 0.0;
    double m_velocity = 0.0;
    QElapsedTimer m_lastTime;
};

} // namespace

// The builder reads m_body when it is called, not here. The base class is constructed before
// m_body is set, so the builder must not run until this constructor is past that point.
SheetRoute::SheetRoute(QWidget *body, const PopupRoute::Options &options, SheetShape shape)
    : PopupRoute([this](PopupRoute &) { return new ModalSheetPanel(this, m_body); }, options)
    , m_body(body)
    , m_shape(shape)
    , m_share(shape.heightFraction)
{
    setPlacement([this](PopupRoute &, QWidget *panel, const QSize &area) { place(panel, area); });
}

// A height share wins over the content's wishes. Otherwise the content is asked at the final
// width, the handle area is added and the sum is capped: in an area 1000 × 800 the sheet is 640
// wide from x = 180 and at most 680 high by default.
QRect SheetRoute::restingGeometry(const QSize &area) const
{
    const int width = int(std::min<double>(area.width(), kMaxWidth));
    if (m_share) {
        const int height = int(std::floor(area.height() * *m_share));
        return QRect((area.width() - width) / 2, area.height() - height, width, height);
    }
    int wanted = m_body->hasHeightForWidth() ? m_body->heightForWidth(width) : m_body->sizeHint().height();
    if (!m_shape.contentDrawsHandle) {
        wanted += int(kHandleArea);
    }
    const int height = std::min(wanted, int(std::floor(area.height() * m_shape.maxHeightFraction.value_or(kMaxHeightFraction))));
    return QRect((area.width() - width) / 2, area.height() - height, width, height);
}

void SheetRoute::place(QWidget *panel, const QSize &area)
{
    QRect sheet = restingGeometry(area);
    const double shown = animation() ? Curves::easeOutCubic().transform(animation()->value()) : 1.0;
    // Both movements add up: a 400 px sheet that is 0.75 shown sits 100 px low, plus any drag
    // offset. Without an animation it counts as fully shown.
    sheet.translate(0, int(std::round((1.0 - shown) * sheet.height() + m_dragOffset)));
    panel->setGeometry(sheet);
}

bool SheetRoute::resizesOnDrag() const
{
    // True only with a share, and m_share starts from heightFraction and is never cleared, so
    // callers may read both without testing them again.
    return m_share && (m_shape.minHeightFraction || m_shape.maxHeightFraction);
}

void SheetRoute::dragBy(double dy)
{
    if (!isCurrent() || !view()) {
        return;
    }
    if (resizesOnDrag() && view()->height() > 0) {
        const double area = view()->height();
        const double least = m_shape.minHeightFraction.value_or(*m_shape.heightFraction);
        const double most = m_shape.maxHeightFraction.value_or(*m_shape.heightFraction);
        // Example in an area 1000 high, with share 0.35 and least 0.30: 80 px down would give
        // 0.27, so the share stops at 0.30 and the missing 30 px become offset. Moving 50 px up
        // then first uses 30 to clear the offset, and the other 20 grow the share to 0.32.
        if (dy > 0) {
            // Down shrinks the sheet to its smallest share, then moves it towards dismissal.
            double share = *m_share - dy / area;
            if (share < least) {
                if (m_shape.dismissOnDrag) {
                    m_dragOffset += (least - share) * area;
                }
                share = least;
            }
            m_share = share;
        } else {
            // Up first takes back what moved it down, then grows it to its largest share.
            double up = -dy;
            const double back = std::min(m_dragOffset, up);
            m_dragOffset -= back;
            up -= back;
            m_share = std::min(most, *m_share + up / area);
        }
        place(panel(), view()->size());
        return;
    }
    if (!m_shape.dismissOnDrag) {
        return;
    }
    // Never below zero, so an upward drag cannot lift the sheet off the bottom edge.
    m_dragOffset = std::max(0.0, m_dragOffset + dy);
    place(panel(), view()->size());
}

void SheetRoute::endDrag(double velocity)
{
    if (!isCurrent() || !view()) {
        return;
    }
    // The resting height leaves the drag offset out, so the limit does not move with the drag: a
    // 600 px sheet goes once it is more than 200 px down.
    const double height = restingGeometry(view()->size()).height();
    // A sheet that can still shrink takes a flick as a drag: only its smallest goes.
    const bool flickable = !resizesOnDrag() || *m_share <= m_shape.minHeightFraction.value_or(*m_shape.heightFraction);
    if (m_shape.dismissOnDrag && (m_dragOffset > height / 3.0 || (flickable && velocity > 700.0))) {
        navigator()->pop();
        return;
    }
    // Only the offset is reset. A share changed by the drag stays, so a resized sheet keeps its
    // new height.
    m_dragOffset = 0.0;
    place(panel(), view()->size());
}

// Takes over content in either case: after a null result the widget is already deleted and the
// caller must not use it.
SheetRoute *SheetHost::open(QWidget *context, QWidget *content, const PopupRoute::Options &options, SheetShape shape)
{
    Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        debugPrint(QStringLiteral("[SheetHost] no navigator holds the view that opened a sheet"));
        delete content;
        return nullptr;
    }
    auto *route = new SheetRoute(content, withMotion(options), shape);
    navigator->push(route);
    return route;
}

bool SheetHost::isSheetOpen(const QWidget *context)
{
    const Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        return false;
    }
    // Looks through the whole stack, so a sheet lying under another route counts as open too.
    for (Route *route : navigator->routes()) {
        if (qobject_cast<SheetRoute *>(route)) {
            return true;
        }
    }
    return false;
}
