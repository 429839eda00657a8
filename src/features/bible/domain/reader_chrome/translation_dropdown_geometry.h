#pragma once

#include <QRectF>
#include <QSizeF>

// Where the translation dropdown stands under the control it opens from, in the
// coordinates of the area it opens in: right edges aligned with the control and kept 8
// from the area's sides, a caret pointing up at the control's centre, the body directly
// under the caret (one pixel up, so the two meet without a seam).
struct TranslationDropdownGeometry
{
    static constexpr double kMargin = 16.0;
    static constexpr double kMaxWidth = 320.0;
    static constexpr double kEdge = 8.0;
    static constexpr double kGap = 8.0;
    static constexpr double kCaretWidth = 20.0;
    static constexpr double kCaretHeight = 9.0;
    static constexpr double kCaretInset = 16.0;
    static constexpr double kBottomRoom = 24.0;
    static constexpr double kMinHeight = 200.0;

    // The body's left and width; its top is caret.bottom() - 1.
    double x = 0.0;
    double width = 0.0;
    QRectF caret;
    double bodyTop = 0.0;
    // Never below kMinHeight, so on a short screen the body may reach past the bottom.
    double maxHeight = 0.0;
};

TranslationDropdownGeometry translationDropdownGeometry(const QSizeF &area, const QRectF &anchor);
