/*
 * Paints the ribbons of bookmarked verses, behind a verse number or beside a drop cap, in a shade
 * worked out against the app background.
 */
#include "features/bible/presentation/widgets/marks/verse_bookmark_flags.h"

#include "features/bible/domain/marks/bookmark_colors.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/ribbon_mark.h"
#include "theme/color_conversion.h"

#include <QPainter>

void paintVerseNumberRibbon(QPainter &painter, const QRectF &number, int color)
{
    // A little room around the digits; the foot reaches below them.
    const QRectF area = number.adjusted(-3.0, -2.0, 3.0, 0.0);
    paintSwallowTail(painter, area, toQColor(bookmarkFlagColorOn(color, AppColors::background())), 0.25, kVerseRibbonOverhang, 2.0);
}

QColor verseNumberOnRibbon(int color)
{
    // Starts from the same shade the ribbon is filled with, so the two must change together to
    // keep the number readable.
    return toQColor(legibleOn(bookmarkFlagColorOn(color, AppColors::background())));
}

QRectF dropCapBookmarkFlagRect(const QRectF &numeral, bool rightToLeft)
{
    // Both directions leave a gap of 2: a numeral starting at 100 has its flag from 91 to 98, and
    // right to left one ending at 140 has it from 142 to 149.
    const double x = rightToLeft ? numeral.right() + 9.0 - 7.0 : numeral.left() - 9.0;
    return QRectF(x, numeral.top() + 6.0, 7.0, 13.0);
}

void paintDropCapBookmarkFlag(QPainter &painter, const QRectF &numeral, bool rightToLeft, int color)
{
    paintSwallowTail(painter, dropCapBookmarkFlagRect(numeral, rightToLeft), toQColor(bookmarkFlagColorOn(color, AppColors::background())));
}
