#pragma once

#include "features/atlas/application/atlas_data.h"
#include "features/atlas/application/atlas_selection.h"

#include <QList>
#include <QString>

// The atlas panel's words, GUI-free.
namespace AtlasPanelTexts {

inline const QString kTitle = QStringLiteral("Places");
inline const QString kHint = QStringLiteral("Tap a place");
inline const QString kLoading = QStringLiteral("Opening the map…");
inline const QString kNotOnDevice = QStringLiteral("The places map is not on this device yet.");
inline const QString kShowTen = QStringLiteral("Show the ten most named");
// The source line: the place set's makers when the generated places ship, else only the
// map's own sources.
inline const QString kSourceWithPlaces = QStringLiteral("Theographic · OpenBible.info · Natural Earth · SRTM30");
inline const QString kSourceMapOnly = QStringLiteral("Natural Earth · SRTM30");

// "This book names no place or people." / "This chapter …".
QString namesNothing(bool chapterScope);
// "Show all 23 places".
QString showAll(qsizetype count, const QString &noun);
// "Map of 12 places".
QString mapLabel(qsizetype pins);

// "chapters 1, 2, 3, 4, 5 +3" in a book scope; "verses 4, 5" in a chapter scope.
QString whereText(const AtlasMention &mention);
// The row's meta line: the where text with what a people's homeland or a place's
// position adds.
QString metaLine(const AtlasMention &mention);

// The book's name through the canon; for an id it does not know, the id's pieces with
// capital initials ("1-kings" → "1 Kings").
QString bookName(const QString &bookId);
// "Acts 13:4–14:26"; "Acts 16:11–40" within one chapter.
QString rangeLabel(const AtlasRange &range);
// The ranges joined " · ", then " · " and the note when there is one.
QString journeyMeta(const AtlasJourney &journey);
// The stops' names joined " → ", a name repeating the one before left out.
QString routeLine(const AtlasJourney &journey);

} // namespace AtlasPanelTexts

// The names the views use.
inline QString atlasRangeLabel(const AtlasRange &range)
{
    return AtlasPanelTexts::rangeLabel(range);
}
inline QString atlasBookName(const QString &bookId)
{
    return AtlasPanelTexts::bookName(bookId);
}
