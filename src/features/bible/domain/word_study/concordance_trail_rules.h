#pragma once

#include "features/lexicon/application/concordance_trail_store.h"

#include <QString>

#include <optional>

// What the concordance trail's bar, list and sheet say and do, apart from the widgets:
// the count and position texts, when Previous and Next may be pressed, where a verse and
// the trail's origin lead, and the list's paging and reveal arithmetic over rows of 76 px.
namespace ConcordanceTrailRules {

inline constexpr int kRowExtent = 76;
// Space below the last row.
inline constexpr int kTailSpace = 24;
// The list asks for the next page once its offset is within this many rows of the end.
inline constexpr int kPrefetchRows = 4;
inline constexpr int kRevealMs = 220;
// The sheet's share of the window: where it opens and how far it may be dragged.
inline constexpr double kSheetInitialExtent = 0.6;
inline constexpr double kSheetMinExtent = 0.3;
inline constexpr double kSheetMaxExtent = 0.92;

// What the store holds that the texts read.
struct Progress
{
    int loaded = 0;
    int index = 0;
    bool exhausted = true;
    bool loading = false;

    static Progress of(const ConcordanceTrailStore &store);
};

// The trail's total when known and not below the loaded count, else the loaded count.
int count(const ConcordanceTrail &trail, int loaded);
// "+" while more may come and no total is known; else empty.
QString plusMark(const ConcordanceTrail &trail, bool exhausted);
// The title, or "title · subtitle".
QString titleLine(const ConcordanceTrail &trail);
// "3 of 50+".
QString barPosition(const ConcordanceTrail &trail, const Progress &progress);
// "3 of 50+ verses in John"; the position only `withPosition` (a list that steps).
QString listHeaderLine(const ConcordanceTrail &trail, const Progress &progress, bool withPosition);

bool previousEnabled(const Progress &progress);
// Off while a page loads and at the last verse of an exhausted trail; on at the last
// loaded verse while more may come.
bool nextEnabled(const Progress &progress);

// "/bible?book=john&chapter=3&verse=16", then "&translation=kjv" when given; the values
// percent-encoded; without the flash.
QString verseLocation(const ConcordanceTrailVerse &verse, const std::optional<QString> &translation);

// How the trail's origin route is reached: a reader route replaces the location with its
// flash renewed, any other app route is pushed, and a text that is no app route ("/…")
// goes nowhere.
struct OriginNavigation
{
    enum class Kind { none, replace, push };
    Kind kind = Kind::none;
    QString location;
};
OriginNavigation originNavigation(const QString &route);

// The list's item count: the loaded verses and, while more may come, the spinner row.
int itemCount(const Progress &progress);
// Whether a scroll to `offset` asks for the next page: within four rows of `maxExtent`.
bool nearEnd(double offset, double maxExtent);
// Where a reveal of row `selected` scrolls a list at `offset` showing `viewport` px of
// `maxExtent`: none when the row is wholly shown already (unless `jump`: the first reveal
// always places it); else the row above it at the top, within 0 and `maxExtent`.
std::optional<double> revealOffset(int selected, double offset, double viewport, double maxExtent, bool jump);

} // namespace ConcordanceTrailRules
