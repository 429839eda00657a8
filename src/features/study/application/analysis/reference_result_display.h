#pragma once

#include "features/study/application/analysis/analysis_text_runs.h"
#include "features/study/application/analysis/reference_weight.h"
#include "features/study/application/highlight_ranges.h"
#include "shared/state/app_colors.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The colour a highlight's key is tinted in (a dimension colour, a sense colour…).
using RwColorOf = std::function<Color(const QString &key)>;

// `text` cut into plain and tinted runs, end to end: the ranges of rwHighlightRanges, each
// at 34 % of colorOf(key) over the surface and semi-bold; plain runs carry no style. No
// highlight placed: one plain run (none for an empty text).
AnalysisTextRuns rwSpans(const QString &text, const QList<ReferenceHighlight> &highlights, const RwColorOf &colorOf,
    RwOverlap overlap = RwOverlap::skip, const AppColorSlots &palette = AppColors::current());

// One segment of the stacked weight bar: its colour and share of the width (0..1).
struct RwBarSegment
{
    Color color;
    double fraction = 0;

    bool operator==(const RwBarSegment &) const = default;
};

// The bar's segments in list order, widths proportional to the percents with 0 or less
// counting as 1, coloured by the dimension table (grey for an unknown key). None when the
// percents add up to less than 1.
QList<RwBarSegment> rwStackedBarSegments(const QList<ReferenceWeightDimension> &dimensions);

// The share of the width (0..1) of each tab: proportional to its label's length + 4.
QList<double> rwTabShares(const QStringList &labels);

// The verse card's tokens: maximal runs of white space and of everything else, in order,
// joining back to the text.
QStringList rwWashTokens(const QString &text);
bool rwIsWashWord(const QString &token);

// The crest of the wash over word k of n (n taken as 1 when 0) at animation value v:
// c = |((2k/n − v) mod 1) × 2 − 1|, s = (1 − c)² × (3 − 2(1 − c)); 0 in a trough, 1 at a
// crest. The one wash of every analysis card that waits for highlights.
double rwWashCrest(int word, int words, double value);
// How far a word at crest `s` is raised, in logical pixels (negative: lowered).
inline double rwWashRise(double crest)
{
    return 2 * crest - 1;
}

// "<REQUESTED> isn't available for word-level analysis — shown in <ANALYSED>."
QString rwTranslationNoteText(const QString &requested, const QString &analysed);

// The evidence row's icon by its key (a Material icon name).
QString rwEvidenceIcon(const QString &key);

// What the streaming bar is identified by: the dimensions' keys joined with "|".
QString rwDimensionsIdentity(const QList<ReferenceWeightDimension> &dimensions);
