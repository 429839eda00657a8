/*
 * Maps the sheet views to their stored names and labels, and computes where the switch draws its
 * thumb. `all` fixes the order, and `fromName` searches it through `name`, so a view missing from
 * that list could not be read back.
 */
#include "features/hymns/application/hymn_sheet_view.h"

#include <QStringList>

#include <algorithm>

namespace HymnSheetViews {

const QList<HymnSheetView> &all()
{
    static const QList<HymnSheetView> views = {HymnSheetView::Sheet, HymnSheetView::Notes, HymnSheetView::Lyrics, HymnSheetView::Portrait};
    return views;
}

QString name(HymnSheetView view)
{
    switch (view) {
    case HymnSheetView::Sheet:
        return QStringLiteral("sheet");
    case HymnSheetView::Notes:
        return QStringLiteral("notes");
    case HymnSheetView::Lyrics:
        return QStringLiteral("lyrics");
    case HymnSheetView::Portrait:
        return QStringLiteral("portrait");
    }
    return QString();
}

QString label(HymnSheetView view)
{
    switch (view) {
    case HymnSheetView::Sheet:
        return QStringLiteral("Sheet");
    case HymnSheetView::Notes:
        return QStringLiteral("Notes");
    case HymnSheetView::Lyrics:
        return QStringLiteral("Lyrics");
    case HymnSheetView::Portrait:
        return QStringLiteral("Portrait");
    }
    return QString();
}

std::optional<HymnSheetView> fromName(const QString &text)
{
    // The match is exact and case-sensitive: "notes" is found, while "Notes" gives no value.
    for (HymnSheetView view : all()) {
        if (name(view) == text) {
            return view;
        }
    }
    return std::nullopt;
}

QString listKey(const QList<HymnSheetView> &views)
{
    QStringList names;
    for (HymnSheetView view : views) {
        names.append(name(view));
    }
    return names.join(QLatin1Char(' '));
}

} // namespace HymnSheetViews

// With width 306 and three segments, each is (306 - 6) / 3 = 100 wide, so position 1 starts at
// 103. Position 0 starts at 3, or in right-to-left at 306 - 3 - 100 = 203.
QRectF hymnSheetViewThumbRect(double position, int count, double inset, double width, double height, bool rightToLeft)
{
    if (count <= 0) {
        return QRectF();
    }
    const double segment = (width - 6) / count;
    double left = 3 + position * segment;
    if (rightToLeft) {
        left = width - left - segment;
    }
    const double top = inset + 3;
    // A height of 44 with inset 4 leaves 44 - 14 = 30; a switch too low for its margins gets zero,
    // not a negative height.
    const double thumbHeight = std::max(0.0, height - 2 * (inset + 3));
    return QRectF(left, top, segment, thumbHeight);
}
