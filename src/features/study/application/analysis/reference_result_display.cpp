/*
 * Turns decoded reference results into values a view can draw: tinted text runs, bar and tab
 * proportions, wash animation tokens and heights, and icon names. The functions keep no state
 * between calls, so each result depends only on the arguments.
 */
#include "features/study/application/analysis/reference_result_display.h"

#include "shared/state/card_decoration.h"

#include <cmath>
#include <numeric>

namespace {

const double kRwTintAlpha = 0.34;

} // namespace

// The cursor marks the end of the text already covered, which relies on the ranges arriving in
// ascending order. With ten characters and one range 2 to 5, the runs are plain 0 to 2, tinted 2
// to 5 and plain 5 to 10.
AnalysisTextRuns rwSpans(const QString &text, const QList<ReferenceHighlight> &highlights, const RwColorOf &colorOf, RwOverlap overlap,
    const AppColorSlots &palette)
{
    AnalysisTextRuns runs;
    int cursor = 0;
    for (const HighlightRange &range : rwHighlightRanges(text, highlights, overlap)) {
        if (range.start > cursor) {
            runs.append({cursor, range.start, std::nullopt, false});
        }
        runs.append({range.start, range.end, textHighlightColor(colorOf(range.dim), kRwTintAlpha, palette), true});
        cursor = range.end;
    }
    if (cursor < text.size()) {
        runs.append({cursor, int(text.size()), std::nullopt, false});
    }
    return runs;
}

QList<RwBarSegment> rwStackedBarSegments(const QList<ReferenceWeightDimension> &dimensions)
{
    const int total = std::accumulate(
        dimensions.begin(), dimensions.end(), 0, [](int sum, const ReferenceWeightDimension &d) { return sum + d.percent; });
    // Tested on the raw percents, before zeros are raised to 1; otherwise a list of only zeros
    // would draw as equal segments.
    if (total < 1) {
        return {};
    }
    double weights = 0;
    for (const ReferenceWeightDimension &dimension : dimensions) {
        // Must use the same floor of 1 as the loop below, or the fractions would not add up to 1.
        // Percents 60, 40 and 0 give a sum of 101 and shares of about 0.594, 0.396 and 0.010.
        weights += dimension.percent <= 0 ? 1 : dimension.percent;
    }
    QList<RwBarSegment> segments;
    segments.reserve(dimensions.size());
    for (const ReferenceWeightDimension &dimension : dimensions) {
        const double weight = dimension.percent <= 0 ? 1 : dimension.percent;
        segments.append({referenceDimensionColor(dimension.key), weight / weights});
    }
    return segments;
}

QList<double> rwTabShares(const QStringList &labels)
{
    double total = 0;
    for (const QString &label : labels) {
        // The added 4 keeps an empty label from getting no width. Labels of 2 and 6 characters
        // weigh 6 and 10, giving shares of 0.375 and 0.625.
        total += label.size() + 4;
    }
    QList<double> shares;
    for (const QString &label : labels) {
        shares.append((label.size() + 4) / total);
    }
    return shares;
}

QStringList rwWashTokens(const QString &text)
{
    QStringList tokens;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        // The loop runs one step past the last character to flush the final token, and the end
        // test must come first so that this step does not read beyond the text.
        if (i == text.size() || text.at(i).isSpace() != text.at(start).isSpace()) {
            tokens.append(text.mid(start, i - start));
            start = i;
        }
    }
    return tokens;
}

bool rwIsWashWord(const QString &token)
{
    return !token.trimmed().isEmpty();
}

double rwWashCrest(int word, int words, double value)
{
    const double n = words <= 0 ? 1 : words;
    double phase = std::fmod(2.0 * word / n - value, 1.0);
    // The remainder keeps the sign of its dividend, so it is negative once the value passes 2k/n.
    // Word 0 at value 0.25 gives -0.25, which becomes 0.75 and a crest of 0.5.
    if (phase < 0) {
        phase += 1.0;
    }
    const double c = std::abs(phase * 2 - 1);
    const double rise = 1 - c;
    return rise * rise * (3 - 2 * rise);
}

QString rwTranslationNoteText(const QString &requested, const QString &analysed)
{
    // Both names go in through one call, so a placeholder-like sequence in the first is not
    // replaced by the second.
    return QStringLiteral("%1 isn't available for word-level analysis — shown in %2.").arg(requested.toUpper(), analysed.toUpper());
}

QString rwEvidenceIcon(const QString &key)
{
    if (key == QLatin1String("lexical")) {
        return QStringLiteral("translate");
    }
    if (key == QLatin1String("structural")) {
        return QStringLiteral("account_tree_outlined");
    }
    if (key == QLatin1String("intertextual")) {
        return QStringLiteral("link");
    }
    if (key == QLatin1String("theological")) {
        return QStringLiteral("menu_book_outlined");
    }
    if (key == QLatin1String("historical")) {
        return QStringLiteral("history_edu_outlined");
    }
    return QStringLiteral("fact_check_outlined");
}

// Percents and labels do not count, so a bar keeps its identity while only its numbers change; a
// dimension added or moved to another place changes it.
QString rwDimensionsIdentity(const QList<ReferenceWeightDimension> &dimensions)
{
    QStringList keys;
    keys.reserve(dimensions.size());
    for (const ReferenceWeightDimension &dimension : dimensions) {
        keys.append(dimension.key);
    }
    return keys.join(QLatin1Char('|'));
}
