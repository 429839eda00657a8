#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

// One frame of the page-leave fold: the frozen page shrinks from the whole view into the
// closed tab's rectangle, rounding its corners and casting a shadow that rises at mid-fold,
// and fades out over the second half while the page beneath shows through a light dim.
struct PageLeaveFoldFrame
{
    // The eased progress and the fade of the snapshot (0 up to v = 0.5, 1 from v = 0.95).
    double e = 0.0;
    double fade = 0.0;
    // Opacity of the black dim over the page beneath; 0 when nothing is dimmed.
    double dimOpacity = 0.0;
    // The page's rectangle and its corner radius.
    QRectF page;
    double radius = 0.0;
    // The shadow of the rounded page: black at this opacity and elevation (none at e = 0).
    double shadowOpacity = 0.0;
    double elevation = 0.0;
    // Where the whole snapshot is drawn: centred on the page at its height, keeping the
    // view's proportions; the snapshot and its backing are drawn at this opacity.
    QRectF snapshot;
    double opacity = 1.0;
};

// `value` is the fold animation's value; without a target the page covers the whole view.
PageLeaveFoldFrame pageLeaveFoldFrame(double value, const QSizeF &size, const std::optional<QRectF> &target);
