#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// The faces a hymn can show, in the order they are offered: the engraved score, the
// note roll, the words and the author's portrait.
enum class HymnSheetView { Sheet, Notes, Lyrics, Portrait };

namespace HymnSheetViews {

// Every face in order.
const QList<HymnSheetView> &all();
// "sheet", "notes", "lyrics", "portrait": the name the preferences keep.
QString name(HymnSheetView view);
// "Sheet", "Notes", "Lyrics", "Portrait".
QString label(HymnSheetView view);
std::optional<HymnSheetView> fromName(const QString &name);
// The names of `views` joined by " ": a switch keeps its thumb in place when the list it
// offers is given again under the same key.
QString listKey(const QList<HymnSheetView> &views);

} // namespace HymnSheetViews

// The thumb of the sheet view switch: the segment at `position` (a real index, while it
// slides between two) of `count` equal segments 3 px in from the pill's ends, inside the
// pill that stands `inset` below the switch's top; mirrored in right-to-left text.
QRectF hymnSheetViewThumbRect(double position, int count, double inset, double width, double height, bool rightToLeft);
