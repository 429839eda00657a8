#pragma once

#include "features/lexicon/application/author_share.h"
#include "features/lexicon/application/lexeme_collocation.h"
#include "features/lexicon/application/lexeme_comparison.h"
#include "features/lexicon/domain/lexicon_theme_set.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// What the lexeme page's author-share card, comparison card and collocation view draw:
// positions along a width, fractions of a track, and their texts. Measured text widths
// come in from the view, so the fit rules follow the painter's font.
namespace LexemeChartViews {

// A stretch of a band: where it starts and how wide it is drawn.
struct Span
{
    double left = 0;
    double width = 0;

    bool operator==(const Span &) const = default;
};

// ---- Author share -------------------------------------------------------------------

inline constexpr double kSegmentGap = 2;
inline constexpr double kLabelRoom = 12;

// The attested groups by share, largest first (group order among equals).
QList<AuthorGroupStat> shareOrder(const AuthorShare &share);
// The attested groups by density, highest first (group order among equals).
QList<AuthorGroupStat> densityOrder(const AuthorShare &share);

// One group of the stacked bar.
struct ShareSegment
{
    AuthorGroupStat stat;
    // share × width from the left; all but the last leave kSegmentGap of it empty.
    Span span;
    bool roundLeft = false;
    bool roundRight = false;
    // "44%", shown only when it fits.
    QString label;
    bool labelShown = false;
    // "Pauline · 12 of 40 (30%)", always.
    QString tooltip;
};
// The segments in share order. `labelWidth` measures a label in the painter's font.
QList<ShareSegment> shareSegments(const AuthorShare &share, double width, const std::function<double(const QString &)> &labelWidth);
// "30%".
QString percentText(double share);
// The legend shows with two attested groups or more; each entry "Pauline 30%".
bool legendShown(const AuthorShare &share);
QString legendEntry(const AuthorGroupStat &stat);
// "…but by density, the order flips." or "…and by density, the same group still leads.".
QString densityHeadline(const AuthorShare &share);

// One line of the density list.
struct DensityRow
{
    AuthorGroupStat stat;
    // density ÷ the highest, kept within 0.02..1; 0 when the highest is 0.
    double fraction = 0;
    // One decimal.
    QString value;
};
QList<DensityRow> densityRows(const AuthorShare &share);

// ---- Comparison ----------------------------------------------------------------------

// Narrow below this window width: a group bar per word instead of a strip of books.
inline constexpr double kComparisonWideFrom = 760;
bool comparisonNarrow(double windowWidth);

// The row's author-share caption, else "<total> occurrences.".
QString comparisonCaption(const ComparisonRow &row);
// "143x".
QString comparisonCount(const ComparisonRow &row);

// One book of the wide strip, in corpus order.
struct BookBar
{
    QString bookId;
    // rate ÷ the shared maximum within 0..1; 0 when that maximum is 0.
    double height = 0;
    // A book without the word has no bar.
    bool shown = false;
    // "Romans · 1.3 per 1,000 words (9)".
    QString tooltip;
};
QList<BookBar> bookBars(const ComparisonRow &row, double sharedMax, const QList<QPair<QString, QString>> &bookNames);

// One group of the narrow bar: the attested groups in group order.
struct GroupPart
{
    AuthorGroupStat stat;
    // share × 1,000 rounded, within 1..1,000.
    int weight = 1;
    // "Pauline · 30% (12)".
    QString tooltip;
};
QList<GroupPart> groupParts(const ComparisonRow &row);
// Widths by weight over `width`, cut at cumulatively rounded edges so they fill it
// exactly; each but the last leaves `gap` of its part empty.
QList<Span> spansByWeight(const QList<int> &weights, double width, double gap);

// The footer under the rows.
QString comparisonFooter(bool narrow, double sharedMax);

// The empty state's texts.
QString emptyTitle();
QString emptyBody(const QString &headword, bool withSuggestions);
QString emptyHint();
// A suggestion chip's lines: the transliteration (else the lemma), and "gloss · 12x" or "12x".
QString chipTitle(const LexemeChip &chip);
QString chipSubtitle(const LexemeChip &chip);

// ---- Collocation ---------------------------------------------------------------------

QString collocationEmptyText();
// The transliteration, else the lemma (the finder's lemma, else the id).
QString collocateLabel(const Collocate &collocate);
// count ÷ the largest count within 0.03..1; 0 when the largest is 0.
double collocationFraction(int count, int maxCount);

} // namespace LexemeChartViews
