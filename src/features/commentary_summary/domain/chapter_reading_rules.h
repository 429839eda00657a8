#pragma once

#include "models/chapter_summary_records.h"

#include "utils/color.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the chapter summary's reading views, without painting: the dwell bar's
// parts, weights, colours and texts, a press's verses label, a quote's highlighted span,
// the writing view's progress texts and placeholders, and a portrait's initials.
namespace ChapterReadingRules {

// Each share over the total; equal parts when the total is not above zero.
QList<double> normalisedShares(const QList<double> &shares);
// round(part × 1000) clamped to 1 … 1000: a zero part keeps a sliver.
QList<int> flexWeights(const QList<double> &parts);
// Segment i of n: `primary` blended towards itself at 45 % opacity by i / (n − 1).
Color segmentColor(int index, int count, Color primary);
// "Share of their words: 75 percent on vv. 1–3, 25 percent on part 2".
QString dwellAccessibleLabel(const QList<double> &parts, const QStringList &labels);
// The legend's entry texts: as many as the parts when given, else as the labels; each
// the whole percent and the label joined with " · ".
QStringList legendTexts(const QStringList &labels, const std::optional<QList<double>> &parts);

// "v. 4", "vv. 1, 4, 6"; empty without verses.
QString pressVersesLabel(const QList<int> &verses);
// The point, ". " and the verses label.
QString pressAccessibleLabel(const ChapterPress &press);

// The quoted words inside a quote's line, in UTF-16 offsets: start clamped to 0 … length,
// end to start … length.
struct QuoteSpan
{
    int start = 0;
    int end = 0;
    // Verified and not empty.
    bool highlighted = false;
};
QuoteSpan quoteSpan(const ChapterQuote &quote);

// "Gathering their comments"; "Reading their 12 comments"; "Writing from their 3,400 words".
QString progressTitle(const std::optional<ChapterSummaryStatus> &status, bool hasPreview);
// "3,400 words" beside the title once there is a status.
std::optional<QString> progressWords(const std::optional<ChapterSummaryStatus> &status);
// Placeholder cards under the streamed movements, so that at least three cards stand.
int placeholderCards(int movements);

} // namespace ChapterReadingRules
