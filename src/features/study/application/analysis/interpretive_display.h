#pragma once

#include "features/study/application/analysis/analysis_text_runs.h"
#include "features/study/application/analysis/interpretive_weight.h"
#include "shared/state/app_colors.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the interpretive result views show of a result (or of a partial one still
// streaming in). Every share on screen is read through the Reformation weighting: when the
// result holds the "reformation" tradition a sense's share is that tradition's for the
// sense (0 when it lacks the sense), otherwise the sense's own percentage.
namespace InterpretiveDisplay {

inline const QString kEmphasisedTradition = QStringLiteral("reformation");

// Sense key → displayed share, in the result's sense order.
InterpretiveSensePercents sensePercents(const InterpretiveWeight &weight);
// The share of `key` in `percents`, or nullopt when it is not listed there.
std::optional<int> shareOf(const InterpretiveSensePercents &percents, const QString &key);

// The radar's rows: the result's rows for the Reformation tradition, or, without a
// result, "Literal / Historical", "Metaphorical", "Typological" and "Allegorical" at 0.
QList<InterpretiveRow> radarRows(const InterpretiveWeight *weight);

// A placed highlight phrase: [start, end) in UTF-16 units with its sense key.
struct HighlightSpan
{
    int start = 0;
    int end = 0;
    QString sense;

    bool operator==(const HighlightSpan &) const = default;
};

// Where the highlights stand in `text`: each phrase trimmed (blank ones skipped) at its
// first exact occurrence, else its first one ignoring case, else skipped; sorted by start;
// a span starting inside an earlier one dropped, even when the later one is longer.
QList<HighlightSpan> placeHighlights(const QString &text, const QList<PassageHighlight> &highlights);

// The background of a tinted phrase: the sense's colour at 32 % over the surface,
// semi-bold; at 8 % and normal weight when the sense's displayed share is 0 or missing.
AnalysisTextRun tintFor(
    const QString &sense, const InterpretiveSensePercents &percents, const AppColorSlots &palette = AppColors::current());

// The passage cut into plain and tinted runs, end to end.
AnalysisTextRuns highlightRuns(const QString &text, const QList<PassageHighlight> &highlights, const InterpretiveSensePercents &percents,
    const AppColorSlots &palette = AppColors::current());

// The senses named by at least one highlight, in the result's sense order.
QList<SenseWeight> legendSenses(const InterpretiveWeight &weight);

// The legend swatch's opacity: 85 %, or 18 % for a share of 0.
double swatchOpacity(int share);
// "<label> · <share>%".
QString legendText(const QString &label, int share);

// The radar's label for a row: its label up to the first " / ", with a second line
// "<share>%" when the radar has data.
QString radarLabel(const InterpretiveRow &row, bool hasData);

// One bar of the tradition card.
struct TraditionBar
{
    QString key;
    QString label;
    int percent = 0;
    bool emphasised = false;

    bool operator==(const TraditionBar &) const = default;
};

// One bar per key of `traditionKeys()`, in that order: the tradition's share of the first
// sense (0 when missing), "reformation" emphasised.
QList<TraditionBar> traditionBars(const InterpretiveWeight &weight);
// "How strongly each tradition reads this as “<first sense label>”. The graphs above
// follow the Reformation reading." (the primary reading when there are no senses).
QString traditionCaption(const InterpretiveWeight &weight);

// A genre value of a short name and its explanation in parentheses ("Gospel narrative
// (a saying of Jesus)."): the name trimmed and the explanation with its first letter in
// capitals. Nullopt when the value is not of that form or the explanation is blank.
struct GenreSplit
{
    QString name;
    QString explanation;

    bool operator==(const GenreSplit &) const = default;
};
std::optional<GenreSplit> splitGenre(const QString &value);

// A cross-reference value cut at ";", pieces trimmed, blank ones dropped, one trailing "."
// taken off each. The views list them only when there are two or more.
QStringList crossReferencePieces(const QString &value);

// The evidence row's icon by its label (a Material icon name).
QString evidenceIcon(const QString &label);

} // namespace InterpretiveDisplay
