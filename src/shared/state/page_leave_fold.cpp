/*
 * Computes a fold frame from the animation value, the view size and the target, with no memory of
 * earlier frames. The eased progress drives the rectangle, radius, dim and elevation, while the
 * later fade drives the opacity of snapshot and shadow.
 */
#include "shared/state/page_leave_fold.h"

#include "utils/curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

} // namespace

PageLeaveFoldFrame pageLeaveFoldFrame(double value, const QSizeF &size, const std::optional<QRectF> &target)
{
    PageLeaveFoldFrame frame;
    const QRectF full(QPointF(0, 0), size);
    // Without a target progress stays at 0, whatever the value.
    const double v = target ? std::clamp(value, 0.0, 1.0) : 0.0;
    frame.e = Curves::easeInOutCubic().transform(v);
    // At v = 0.725 the curve's input is 0.225 / 0.45 = 0.5.
    frame.fade = Curves::easeIn().transform(std::clamp((v - 0.5) / 0.45, 0.0, 1.0));
    if (v >= 0.95) {
        frame.fade = 1.0;
    }
    frame.page = full;
    if (target) {
        frame.page = QRectF(QPointF(lerp(full.left(), target->left(), frame.e), lerp(full.top(), target->top(), frame.e)),
            QPointF(lerp(full.right(), target->right(), frame.e), lerp(full.bottom(), target->bottom(), frame.e)));
    }
    if (frame.e > 0) {
        frame.dimOpacity = (1.0 - frame.e) * 0.08;
        frame.shadowOpacity = 0.5 * (1.0 - frame.fade);
        frame.elevation = 10.0 * std::sin(std::numbers::pi * frame.e);
    }
    // Half the shorter side caps the radius, so opposite corners cannot overlap on a small target.
    frame.radius = std::min(12.0 * frame.e, std::min(frame.page.width(), frame.page.height()) / 2);
    const double height = frame.page.height();
    // A 400 × 800 view on a page 200 high gives a width of 100; a view without height would divide
    // by zero.
    const double width = size.height() > 0 ? size.width() * height / size.height() : frame.page.width();
    frame.snapshot = QRectF(frame.page.center().x() - width / 2, frame.page.top(), width, height);
    frame.opacity = 1.0 - frame.fade;
    return frame;
}
