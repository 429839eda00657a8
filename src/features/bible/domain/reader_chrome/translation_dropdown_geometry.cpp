/*
 * Places the dropdown from the top down: width and left edge first, then the caret, then the body
 * and its height limit, each using the values before it.
 */
#include "features/bible/domain/reader_chrome/translation_dropdown_geometry.h"

#include <algorithm>

TranslationDropdownGeometry translationDropdownGeometry(const QSizeF &area, const QRectF &anchor)
{
    using G = TranslationDropdownGeometry;
    G geometry;
    geometry.width = std::min(area.width() - 2 * G::kMargin, G::kMaxWidth);
    // std::clamp needs low <= high; on an area narrower than the margins the left edge wins.
    geometry.x = std::max(G::kEdge, std::min(anchor.right() - geometry.width, area.width() - geometry.width - G::kEdge));
    const double caretTop = anchor.bottom() + G::kGap;
    // The caret follows the control's centre but stays 16 inside the body's sides; the outer max
    // lets the left inset win when the body is too narrow for both.
    const double caretLeft = std::max(geometry.x + G::kCaretInset,
        std::min(anchor.center().x() - G::kCaretWidth / 2, geometry.x + geometry.width - G::kCaretWidth - G::kCaretInset));
    geometry.caret = QRectF(caretLeft, caretTop, G::kCaretWidth, G::kCaretHeight);
    geometry.bodyTop = geometry.caret.bottom() - 1.0;
    geometry.maxHeight = std::max(G::kMinHeight, area.height() - caretTop - G::kCaretHeight - G::kBottomRoom);
    return geometry;
}
