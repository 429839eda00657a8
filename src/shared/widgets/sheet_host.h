#pragma once

#include "shared/widgets/popup_result.h"
#include "shared/widgets/route.h"
#include "utils/color.h"
#include "utils/task.h"

// A modal bottom sheet on the root navigator: the content on the surface colour under a
// drag handle, rising from the bottom edge. It is as tall as its content wants
// (heightForWidth when the content has one, else its size hint) up to 85 % of the window,
// and no wider than 640 px, centred, on wide windows. Dragging it down by more than a
// third of its height, or flicking it down, dismisses it; a shorter drag snaps back. A
// shape can fix its height to a share of the window, round it less and paint it in
// another colour.
struct SheetShape
{
    // The sheet's height as a share of the window's, whatever its content wants.
    std::optional<double> heightFraction;
    // With a height share, the shares between which drags grow and shrink it (the
    // concordance trail's list: 30 % to 92 %); a drag on past the smallest dismisses it.
    // None keeps the share fixed. Without a height share, maxHeightFraction is the most of
    // the window's height the content may take (default kMaxHeightFraction).
    std::optional<double> minHeightFraction;
    std::optional<double> maxHeightFraction;
    double radius = 20.0;
    // Default: the surface colour.
    std::optional<Color> fill;
    // The content paints its own grab handle at its top: the sheet keeps no handle area
    // above it and paints none.
    bool contentDrawsHandle = false;
    // False: no drag or flick dismisses the sheet (one that guards what it holds and
    // closes only through its own actions); a share-sized sheet still resizes.
    bool dismissOnDrag = true;
};

class SheetRoute final : public PopupRoute
{
    Q_OBJECT

public:
    static constexpr double kMaxWidth = 640.0;
    static constexpr double kMaxHeightFraction = 0.85;
    static constexpr double kRadius = 20.0;
    static constexpr double kHandleArea = 28.0;
    static constexpr int kTransitionMs = 250;

    SheetRoute(QWidget *content, const PopupRoute::Options &options, SheetShape shape = {});

    const SheetShape &shape() const { return m_shape; }
    // The share of the window the sheet takes now; none for a sheet of its content's height.
    std::optional<double> heightShare() const { return m_share; }

    // The sheet itself (handle and content); null before the push.
    QWidget *panel() const { return content(); }
    // The sheet's rectangle in an area of `area`, fully shown and not dragged.
    QRect restingGeometry(const QSize &area) const;

    void dragBy(double dy);
    void endDrag(double velocity);

private:
    void place(QWidget *panel, const QSize &area);

    bool resizesOnDrag() const;

    QWidget *m_body;
    SheetShape m_shape;
    std::optional<double> m_share;
    double m_dragOffset = 0.0;
};

namespace SheetHost {

inline PopupRoute::Options defaultOptions()
{
    return modalPopupOptions(std::chrono::milliseconds(SheetRoute::kTransitionMs));
}

// Pushes `content` (taken over) as a sheet on the root navigator of `context`; null
// without a navigator (the content is then deleted).
SheetRoute *open(QWidget *context, QWidget *content, const PopupRoute::Options &options, SheetShape shape = {});

template<typename T>
Task<std::optional<T>> show(QWidget *context, QWidget *content, PopupRoute::Options options)
{
    return awaitPopup<T>(open(context, content, options));
}

template<typename T>
Task<std::optional<T>> show(QWidget *context, QWidget *content, PopupRoute::Options options, SheetShape shape)
{
    return awaitPopup<T>(open(context, content, options, shape));
}

template<typename T>
Task<std::optional<T>> show(QWidget *context, QWidget *content)
{
    return show<T>(context, content, defaultOptions());
}

// Whether a sheet is open on the root navigator of `context`.
bool isSheetOpen(const QWidget *context);

} // namespace SheetHost
