/*
 * Places a sheet body inside insets, over the whole frame or in a bottom box whose share of the
 * frame's own height is animated. Construction, resizing, a new factor and the controller's steps
 * all go through place, which applies childGeometry; that rectangle is worked out afresh from the
 * current size and factor.
 */
#include "features/bible/presentation/widgets/inspector_surface_frame.h"

#include "shared/platform/motion_policy.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <cmath>

BibleInspectorSurfaceFrame::BibleInspectorSurfaceFrame(Options options, QWidget *child, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_options(options)
    , m_child(child)
    , m_factor(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kFactorMs),
          AnimationController::Options{std::nullopt, 0.0, 1.0, options.heightFactor}, this))
{
    if (m_child) {
        m_child->setParent(this);
    }
    connect(m_factor, &AnimationController::valueChanged, this, [this] {
        place();
        updateGeometry();
    });
    place();
}

BibleInspectorSurfaceFrame::~BibleInspectorSurfaceFrame() = default;

InspectorSurfaceInsets BibleInspectorSurfaceFrame::insets() const
{
    return inspectorSurfaceInsets(m_options.mode, m_options.systemBottomInset, m_options.bottomInsetAdjust);
}

double BibleInspectorSurfaceFrame::currentFactor() const
{
    return m_factor->value();
}

void BibleInspectorSurfaceFrame::setHeightFactor(double factor)
{
    // The last target is compared, not the moving value, so the same target set again in mid-run
    // leaves the animation as it is.
    if (factor == m_options.heightFactor) {
        return;
    }
    m_options.heightFactor = factor;
    MotionPolicy::animate(*m_factor, factor, std::chrono::milliseconds(kFactorMs), Curves::easeOutCubic());
    place();
}

// A frame 600 high at a factor of 0.62 gives a box 372 high from y 228, and the insets are taken
// off inside it. Outward rounding could pass the frame's edge by a pixel, hence the intersection.
QRect BibleInspectorSurfaceFrame::childGeometry() const
{
    const InspectorSurfaceInsets in = insets();
    const QRectF inner = QRectF(rect()).adjusted(in.left, in.top, -in.right, -in.bottom);
    if (m_options.mode == InspectorSurfaceMode::desktopPanel || m_options.hugContent) {
        return inner.toAlignedRect().intersected(rect());
    }
    // The box of the factor's height sits at the bottom; the body fills it inside the insets.
    const double box = std::round(height() * m_factor->value());
    const QRectF within(0, height() - box, width(), box);
    return within.adjusted(in.left, in.top, -in.right, -in.bottom).toAlignedRect().intersected(rect());
}

// Independent of the factor: it is the child's hint plus the insets, with a child's invalid -1
// raised to 0.
QSize BibleInspectorSurfaceFrame::sizeHint() const
{
    const InspectorSurfaceInsets in = insets();
    const QSize body = m_child ? m_child->sizeHint().expandedTo(QSize(0, 0)) : QSize();
    return QSize(int(std::ceil(body.width() + in.left + in.right)), int(std::ceil(body.height() + in.top + in.bottom)));
}

void BibleInspectorSurfaceFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void BibleInspectorSurfaceFrame::place()
{
    // The child is held by a QPointer, so one deleted elsewhere is skipped.
    if (m_child) {
        m_child->setGeometry(childGeometry());
    }
}
