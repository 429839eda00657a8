#pragma once

#include "models/plate_entry.h"
#include "utils/task.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <chrono>
#include <memory>

class QPainter;
class QWidget;
class ReaderPlateBlock;
class ReaderPlateMotion;
class TickerProvider;

// What other features show of the plates (features/plates), filled by `installFeatureViews`.

// The plate viewer over `plates`, opened at `index`; completes when it closes.
struct PlateViewerSheetView
{
    static constexpr const char *name = "plate viewer sheet";
    using Signature = Task<>(QWidget *context, QList<PlateEntry> plates, int index);
};

// A plate's thumbnail cropped to cover the box it is given, placed by `alignment` (−1 … 1),
// with `placeholder` (taken by the view; null: the built-in one) while it loads or where it
// cannot be shown.
struct PlateThumbView
{
    static constexpr const char *name = "plate thumbnail";
    using Signature = QWidget *(PlateEntry plate, QPointF alignment, QWidget *placeholder);
};

// The motion of a verse's artwork block, unfolding at once when `expanded`.
struct InlinePlateMotionView
{
    static constexpr const char *name = "inline plate motion";
    using Signature = std::shared_ptr<ReaderPlateMotion>(TickerProvider *ticker, std::chrono::milliseconds duration, bool expanded);
};

// The artwork block of a verse's plates, shaped by `motion` (null: unfolded), its
// pictures decoded for `devicePixelRatio`.
struct InlinePlateBlockView
{
    static constexpr const char *name = "inline plate block";
    using Signature = std::shared_ptr<const ReaderPlateBlock>(
        QList<PlateEntry> plates, std::shared_ptr<const ReaderPlateMotion> motion, double devicePixelRatio);
};

// The plate mark's chip painted into `box`; `active` while the artwork is open.
struct PlateMarkGlyphView
{
    static constexpr const char *name = "plate mark glyph";
    using Signature = void(QPainter *painter, QRectF chip, bool active);
};

// The plate mark's chip size for a reading text size (without its side space).
struct PlateMarkChipView
{
    static constexpr const char *name = "plate mark chip";
    using Signature = QSizeF(double fontSize);
};
