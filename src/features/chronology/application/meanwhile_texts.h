#pragma once

#include "models/pericope.h"
#include "utils/color.h"

#include <QString>

#include <array>

// The words and book colours of the Meanwhile sheet, GUI-free so the lists' headings and
// the sheet's lines are one text each.
namespace MeanwhileTexts {

inline QString title()
{
    return QStringLiteral("Meanwhile");
}
inline QString alsoToldIn()
{
    return QStringLiteral("Also told in");
}
inline QString sameYears()
{
    return QStringLiteral("The same years");
}
// "Within 15 years" (the plural whatever the reach).
inline QString withinYears(int reach)
{
    return QStringLiteral("Within %1 years").arg(reach);
}
inline QString nothingDated()
{
    return QStringLiteral("Nothing else in Scripture is dated to these years.");
}
inline QString sameYearsByCount()
{
    return QStringLiteral("The same years, by the count");
}
inline QString recordBegins()
{
    return QStringLiteral("The record begins");
}
inline QString alsoBeforeRecord()
{
    return QStringLiteral("Also before the record");
}
inline QString toggleTitle()
{
    return QStringLiteral("Chronological Timeline");
}
inline QString toggleDetail()
{
    return QStringLiteral("The date strip beneath the book & chapter");
}
inline QString buttonLabel()
{
    return QStringLiteral("Meanwhile");
}
inline QString buttonAccessibleName()
{
    return QStringLiteral("Meanwhile — what else was happening");
}

// "Exodus 12 · 1446 BC", or "While Exodus 12 · 1446 BC · 3 passages" for a passage that
// can be dated or counted (nothing after the labels for no rows, " · 1 passage" for one).
QString subtitle(const Pericope &pericope, qsizetype rows);

// "3 years earlier" for -3, "1 year later" for 1; `apart` is never 0.
QString gapLabel(int apart);

// A whole-book row's second line: "The whole book", or "All 5 chapters".
QString wholeBook(int chapters);

// What the before-the-record view says first: for a passage without a count, that
// nothing can be dated beside it; for a counted one, where its years come from.
QString beforeRecordExplanation(const Pericope &pericope);

// The six book colours of each palette brightness, taken in turn by a book's place in the
// chronology's book order.
inline constexpr std::array<Color, 6> kLightShades{
    Color::rgb(0x1F6FB2), Color::rgb(0xC25A16), Color::rgb(0x00835F), Color::rgb(0x6A4FD0), Color::rgb(0x3B8C1E), Color::rgb(0xB03A8C)};
inline constexpr std::array<Color, 6> kDarkShades{
    Color::rgb(0x3E86C4), Color::rgb(0xC46C2E), Color::rgb(0x1E9877), Color::rgb(0x8069CE), Color::rgb(0x5FA43E), Color::rgb(0xBC5896)};

// The colour of the book at `canonIndex`; a negative index takes the first.
Color bookShade(int canonIndex, bool dark);
// In the current palette's brightness.
Color bookShade(int canonIndex);

} // namespace MeanwhileTexts
