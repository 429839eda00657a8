/*
 * Prepares an interpretive result for display: shares per sense, tinted text runs, radar and
 * legend labels, tradition bars and the pieces of the evidence texts. `sensePercents` takes the
 * shares from the rows of the emphasised tradition, and `tintFor` looks a sense up in that list to
 * choose its tint. Highlights go from phrases to sorted spans that do not overlap, and from there
 * to runs that cover the text from its start to its end.
 */
#include "features/study/application/analysis/interpretive_display.h"

#include "features/study/application/analysis/interpretive_sense_colors.h"
#include "shared/state/card_decoration.h"

#include <QRegularExpression>

#include <algorithm>

namespace InterpretiveDisplay {

namespace {

// Opacity of the tint for a sense with a share, and below it for one at 0 % or without an entry.
const double kTintAlpha = 0.32;
const double kFaintTintAlpha = 0.08;

Color senseColorIn(const QString &key, const AppColorSlots &palette)
{
    // A key without a listed colour takes the palette's primary colour.
    return InterpretiveSenseColors::listed(key).value_or(palette.primary);
}

} // namespace

// Sense and row are paired by position, so `rows` has to return a row for each sense in the order
// of `senses`; another order would give shares to the wrong keys.
InterpretiveSensePercents sensePercents(const InterpretiveWeight &weight)
{
    const QList<InterpretiveRow> rows = weight.rows(kEmphasisedTradition);
    InterpretiveSensePercents out;
    out.reserve(weight.senses.size());
    for (qsizetype i = 0; i < weight.senses.size(); ++i) {
        out.append({weight.senses.at(i).key, rows.at(i).percent});
    }
    return out;
}

// None means that the key is not listed, which a caller can tell apart from a listed share of 0.
std::optional<int> shareOf(const InterpretiveSensePercents &percents, const QString &key)
{
    for (const auto &[sense, share] : percents) {
        if (sense == key) {
            return share;
        }
    }
    return std::nullopt;
}

// Without a result the radar still gets four axes, all at 0, so that its shape can be drawn before
// there is data.
QList<InterpretiveRow> radarRows(const InterpretiveWeight *weight)
{
    if (weight) {
        return weight->rows(kEmphasisedTradition);
    }
    return {
        {QStringLiteral("Literal / Historical"), 0, {}},
        {QStringLiteral("Metaphorical"), 0, {}},
        {QStringLiteral("Typological"), 0, {}},
        {QStringLiteral("Allegorical"), 0, {}},
    };
}

// Looks for the first occurrence of each phrase, in its exact case first and then ignoring case,
// sorts the hits by start and keeps those that do not overlap an earlier kept one. Blank phrases
// and phrases not found are dropped, so the result can be shorter than the input.
QList<HighlightSpan> placeHighlights(const QString &text, const QList<PassageHighlight> &highlights)
{
    QList<HighlightSpan> found;
    // Filled at first need and then reused, so a text whose phrases all match exactly is never
    // lowered.
    std::optional<QString> lowered;
    for (const PassageHighlight &highlight : highlights) {
        const QString phrase = highlight.text.trimmed();
        if (phrase.isEmpty()) {
            continue;
        }
        qsizetype start = text.indexOf(phrase);
        if (start < 0) {
            if (!lowered) {
                lowered = text.toLower();
            }
            start = lowered->indexOf(phrase.toLower());
        }
        if (start < 0) {
            continue;
        }
        found.append({int(start), int(start + phrase.size()), highlight.sense});
    }
    // Stable, so of two phrases starting together the one listed first wins.
    std::stable_sort(found.begin(), found.end(), [](const HighlightSpan &a, const HighlightSpan &b) { return a.start < b.start; });
    QList<HighlightSpan> kept;
    int cursor = 0;
    for (const HighlightSpan &span : found) {
        // Ends are exclusive. After a kept span 0 to 10, one from 5 to 20 is dropped whole and not
        // trimmed, while one from 10 to 15 stays.
        if (span.start < cursor) {
            continue;
        }
        kept.append(span);
        cursor = span.end;
    }
    return kept;
}

// Sets the look only; the caller has to fill in start and end. A share of 0 and a sense missing
// from the list both give the faint tint without semi-bold.
AnalysisTextRun tintFor(const QString &sense, const InterpretiveSensePercents &percents, const AppColorSlots &palette)
{
    const bool faint = shareOf(percents, sense).value_or(0) == 0;
    AnalysisTextRun run;
    run.background = textHighlightColor(senseColorIn(sense, palette), faint ? kFaintTintAlpha : kTintAlpha, palette);
    run.semiBold = !faint;
    return run;
}

// Relies on the spans being sorted and free of overlap. A text of 20 units with one span 5 to 9
// gives 0 to 5 plain, 5 to 9 tinted and 9 to 20 plain.
AnalysisTextRuns highlightRuns(
    const QString &text, const QList<PassageHighlight> &highlights, const InterpretiveSensePercents &percents, const AppColorSlots &palette)
{
    AnalysisTextRuns runs;
    int cursor = 0;
    for (const HighlightSpan &span : placeHighlights(text, highlights)) {
        // No plain run is added when a span begins right at the cursor, which keeps empty runs out
        // of the list.
        if (span.start > cursor) {
            runs.append({cursor, span.start, std::nullopt, false});
        }
        AnalysisTextRun tinted = tintFor(span.sense, percents, palette);
        tinted.start = span.start;
        tinted.end = span.end;
        runs.append(tinted);
        cursor = span.end;
    }
    if (cursor < text.size()) {
        runs.append({cursor, int(text.size()), std::nullopt, false});
    }
    return runs;
}

// Keeps the order of the result's senses. A highlight counts even when its phrase is not found in
// the text, so a legend entry may have no tinted run.
QList<SenseWeight> legendSenses(const InterpretiveWeight &weight)
{
    QList<SenseWeight> out;
    for (const SenseWeight &sense : weight.senses) {
        const bool named = std::any_of(weight.highlights.begin(), weight.highlights.end(),
            [&](const PassageHighlight &highlight) { return highlight.sense == sense.key; });
        if (named) {
            out.append(sense);
        }
    }
    return out;
}

double swatchOpacity(int share)
{
    return share == 0 ? 0.18 : 0.85;
}

QString legendText(const QString &label, int share)
{
    return QStringLiteral("%1 · %2%").arg(label).arg(share);
}

QString radarLabel(const InterpretiveRow &row, bool hasData)
{
    // "Literal / Historical" is shortened to "Literal"; a label without the spaced slash stays
    // whole.
    const qsizetype cut = row.label.indexOf(QStringLiteral(" / "));
    const QString label = cut < 0 ? row.label : row.label.left(cut);
    if (!hasData) {
        return label;
    }
    return QStringLiteral("%1\n%2%").arg(label).arg(row.percent);
}

// Each bar measures one and the same sense, the first of the result, across the traditions. The
// share is 0 when there are no senses or the tradition does not list that one, and a tradition
// without a known label shows its key.
QList<TraditionBar> traditionBars(const InterpretiveWeight &weight)
{
    const QString firstSense = weight.senses.isEmpty() ? QString() : weight.senses.first().key;
    QList<TraditionBar> bars;
    for (const QString &key : weight.traditionKeys()) {
        QString label = key;
        for (const InterpretiveTraditionLabel &entry : interpretiveTraditionLabels()) {
            if (entry.key == key) {
                label = entry.label;
                break;
            }
        }
        const InterpretiveSensePercents *percents = weight.tradition(key);
        const int share = percents ? shareOf(*percents, firstSense).value_or(0) : 0;
        bars.append({key, label, share, key == kEmphasisedTradition});
    }
    return bars;
}

// Names the first sense because that is the one the bars measure; without senses the primary
// reading stands in.
QString traditionCaption(const InterpretiveWeight &weight)
{
    const QString reading = weight.senses.isEmpty() ? weight.primaryReading : weight.senses.first().label;
    return QStringLiteral("How strongly each tradition reads this as \u201C%1\u201D. The graphs above follow the Reformation reading.")
        .arg(reading);
}

std::optional<GenreSplit> splitGenre(const QString &value)
{
    // "Hebrew poetry (a lament)." splits into "Hebrew poetry" and "A lament". The head needs 2 to
    // 40 characters without an opening bracket, and after the closing bracket only one full stop
    // may follow; other values are not split.
    static const QRegularExpression pattern(QStringLiteral("^([^(]{2,40}?)\\s*\\((.+)\\)\\.?$"));
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QString explanation = match.captured(2).trimmed();
    // A value such as "Poem ( )" matches the pattern but trims to nothing. Returning here also
    // keeps the access to the first character below within range.
    if (explanation.isEmpty()) {
        return std::nullopt;
    }
    explanation[0] = explanation.at(0).toUpper();
    return GenreSplit{match.captured(1).trimmed(), explanation};
}

// "Gen 1:1; John 1:1." gives "Gen 1:1" and "John 1:1". Blank parts, as after a closing semicolon,
// are left out, and a piece loses at most one full stop.
QStringList crossReferencePieces(const QString &value)
{
    QStringList pieces;
    for (const QString &raw : value.split(QLatin1Char(';'))) {
        QString piece = raw.trimmed();
        if (piece.isEmpty()) {
            continue;
        }
        if (piece.endsWith(QLatin1Char('.'))) {
            piece.chop(1);
        }
        pieces.append(piece);
    }
    return pieces;
}

// The label has to match exactly, case included; any other one gets "notes".
QString evidenceIcon(const QString &label)
{
    if (label == QLatin1String("Genre")) {
        return QStringLiteral("book");
    }
    if (label == QLatin1String("Grammar")) {
        return QStringLiteral("spellcheck");
    }
    if (label == QLatin1String("Context")) {
        return QStringLiteral("timeline");
    }
    if (label == QLatin1String("Cross-references")) {
        return QStringLiteral("link");
    }
    if (label == QLatin1String("OT / NT usage")) {
        return QStringLiteral("compare_arrows");
    }
    return QStringLiteral("notes");
}

} // namespace InterpretiveDisplay
