/*
 * Turns author shares, book rates and collocate counts into bar sizes, orders and texts. Sizes
 * come out as fractions from 0 to 1 or as spans in the unit of the width passed in. The share bar
 * and the density rows show the same word's author groups in two orders, shareOrder and
 * densityOrder. Comparison rows are drawn against a maximum from the caller, so each row must be
 * given the same `sharedMax` for heights to compare.
 */
#include "features/lexicon/domain/lexeme_chart_views.h"

#include "features/lexicon/domain/lexicon_filter_items.h"
#include "utils/number_text.h"

#include <algorithm>
#include <cmath>

namespace LexemeChartViews {

QList<AuthorGroupStat> shareOrder(const AuthorShare &share)
{
    return share.byShare();
}

QList<AuthorGroupStat> densityOrder(const AuthorShare &share)
{
    QList<AuthorGroupStat> groups = share.attested();
    // The sort is stable, so groups with equal rates keep the order attested() gave them. It
    // compares unrounded rates, so two rows that both print "1.3" may still differ.
    std::stable_sort(groups.begin(), groups.end(), [](const AuthorGroupStat &a, const AuthorGroupStat &b) { return a.rate() > b.rate(); });
    return groups;
}

QString percentText(double share)
{
    return QString::number(wholePercent(share)) + QLatin1Char('%');
}

QList<ShareSegment> shareSegments(const AuthorShare &share, double width, const std::function<double(const QString &)> &labelWidth)
{
    const QList<AuthorGroupStat> groups = shareOrder(share);
    QList<ShareSegment> segments;
    double left = 0;
    for (int i = 0; i < groups.size(); ++i) {
        const AuthorGroupStat &stat = groups.at(i);
        const bool last = i == groups.size() - 1;
        ShareSegment segment;
        segment.stat = stat;
        const double full = stat.share() * width;
        // The gap is cut from the right end of each segment but the last, and a share narrower
        // than the gap ends at 0 rather than below. Shares of 0.75 and 0.25 over 200 start at 0
        // and 150, with widths of 150 less the gap and 50.
        segment.span = {left, std::max(0.0, full - (last ? 0.0 : kSegmentGap))};
        segment.roundLeft = i == 0;
        segment.roundRight = last;
        segment.label = percentText(stat.share());
        // `labelWidth` may be empty, and calling an empty std::function throws, so it is tested
        // first; no label is then shown. The label text is still filled in because the tooltip
        // uses it.
        segment.labelShown = labelWidth && segment.span.width >= labelWidth(segment.label) + kLabelRoom;
        segment.tooltip = QStringLiteral("%1 · %2 of %3 (%4)").arg(stat.group.name).arg(stat.count).arg(stat.total).arg(segment.label);
        segments.append(segment);
        // Advances by the full share, not the shortened span, so the gaps never push later
        // segments out of place.
        left += full;
    }
    return segments;
}

bool legendShown(const AuthorShare &share)
{
    return share.attested().size() >= 2;
}

QString legendEntry(const AuthorGroupStat &stat)
{
    return stat.group.name + QLatin1Char(' ') + percentText(stat.share());
}

QString densityHeadline(const AuthorShare &share)
{
    return share.orderFlips() ? QStringLiteral("…but by density, the order flips.")
                              : QStringLiteral("…and by density, the same group still leads.");
}

QList<DensityRow> densityRows(const AuthorShare &share)
{
    const QList<AuthorGroupStat> groups = densityOrder(share);
    // The groups are sorted by falling rate, so the first holds the maximum.
    const double highest = groups.isEmpty() ? 0.0 : groups.first().rate();
    QList<DensityRow> rows;
    for (const AuthorGroupStat &stat : groups) {
        // Against a highest rate of 4.0, a rate of 1.0 fills 0.25, and 0.04 is raised from 0.01 to
        // 0.02. When the highest rate is 0 the bars stay at 0, without that minimum.
        rows.append({stat, highest > 0 ? std::clamp(stat.rate() / highest, 0.02, 1.0) : 0.0, QString::number(stat.rate(), 'f', 1)});
    }
    return rows;
}

bool comparisonNarrow(double windowWidth)
{
    // A window exactly at the limit counts as wide.
    return windowWidth < kComparisonWideFrom;
}

QString comparisonCaption(const ComparisonRow &row)
{
    if (const std::optional<QString> caption = row.authorShare.caption()) {
        return *caption;
    }
    return QStringLiteral("%1 occurrences.").arg(row.stats.record.count);
}

QString comparisonCount(const ComparisonRow &row)
{
    return QString::number(row.stats.record.count) + QLatin1Char('x');
}

QList<BookBar> bookBars(const ComparisonRow &row, double sharedMax, const QList<QPair<QString, QString>> &bookNames)
{
    QList<BookBar> bars;
    for (const LexemeBookStat &book : row.stats.books) {
        BookBar bar;
        bar.bookId = book.bookId;
        // A rate above `sharedMax` is capped at full height, and a maximum of 0 gives no height
        // instead of a division by zero.
        bar.height = sharedMax > 0 ? std::clamp(book.ratePerThousand() / sharedMax, 0.0, 1.0) : 0.0;
        bar.shown = book.count > 0 && bar.height > 0;
        bar.tooltip = QStringLiteral("%1 · %2 per 1,000 words (%3)")
                          .arg(lexiconBookFilterLabel(book.bookId, bookNames), QString::number(book.ratePerThousand(), 'f', 1))
                          .arg(book.count);
        // Books that are not shown get an entry too, so the bars keep the indexes of
        // row.stats.books.
        bars.append(bar);
    }
    return bars;
}

QList<GroupPart> groupParts(const ComparisonRow &row)
{
    QList<GroupPart> parts;
    for (const AuthorGroupStat &stat : row.authorShare.attested()) {
        // Weights are thousandths of the share: 0.25 gives 250, and 0.0002 rounds to 0 and is
        // raised to 1 so the group keeps a part. Rounding can make the sum miss 1000, which
        // spansByWeight allows for by dividing by the real sum.
        const int weight = std::clamp(int(std::lround(stat.share() * 1000)), 1, 1000);
        parts.append({stat, weight, QStringLiteral("%1 · %2 (%3)").arg(stat.group.name, percentText(stat.share())).arg(stat.count)});
    }
    return parts;
}

QList<Span> spansByWeight(const QList<int> &weights, double width, double gap)
{
    double sum = 0;
    for (const int weight : weights) {
        sum += weight;
    }
    QList<Span> spans;
    // No weights, or a sum of 0, give an empty list, so a caller cannot count on one span per
    // weight.
    if (sum <= 0) {
        return spans;
    }
    double running = 0;
    double edge = 0;
    for (int i = 0; i < weights.size(); ++i) {
        // Rounds the running edges rather than each width, so rounding errors do not add up.
        // Weights 1, 1, 1 over 100 put the edges at 33, 67 and 100; with a gap of 2 the widths are
        // 31, 32 and 33.
        running += weights.at(i);
        // The last edge is the width itself, so rounding never loses the final pixel.
        const double next = i == weights.size() - 1 ? width : std::round(running / sum * width);
        const bool last = i == weights.size() - 1;
        spans.append({edge, std::max(0.0, next - edge - (last ? 0.0 : gap))});
        edge = next;
    }
    return spans;
}

QString comparisonFooter(bool narrow, double sharedMax)
{
    if (narrow) {
        return QStringLiteral("Each bar is one word, split across the five parts of the New Testament.");
    }
    return QStringLiteral("All rows share one scale, so the heights are directly comparable. Peak: %1 per 1,000 words.")
        .arg(QString::number(sharedMax, 'f', 1));
}

QString emptyTitle()
{
    return QStringLiteral("Add a second word");
}

QString emptyBody(const QString &headword, bool withSuggestions)
{
    if (!withSuggestions) {
        return QStringLiteral(
            "Open another word and tap Compare on it, and both will be laid out here across the same books on one scale.");
    }
    return QStringLiteral("Words that share a gloss are told apart by where they sit in the canon. Pick one to lay beside %1:")
        .arg(headword);
}

QString emptyHint()
{
    return QStringLiteral("Or open any word and tap Compare on its own page.");
}

QString chipTitle(const LexemeChip &chip)
{
    return chip.transliteration.isEmpty() ? chip.lemma : chip.transliteration;
}

QString chipSubtitle(const LexemeChip &chip)
{
    const QString count = QString::number(chip.count) + QLatin1Char('x');
    // Without a gloss the separator goes too, so the chip shows just the count, such as "12x".
    return chip.gloss.isEmpty() ? count : chip.gloss + QStringLiteral(" · ") + count;
}

QString collocationEmptyText()
{
    return QStringLiteral("No collocates — this word never shares a clause with another noun, verb or adjective.");
}

QString collocateLabel(const Collocate &collocate)
{
    return collocate.transliteration.isEmpty() ? collocate.lemma : collocate.transliteration;
}

double collocationFraction(int count, int maxCount)
{
    // The cast prevents integer division, which would turn each count below the maximum into 0. A
    // count of 1 against 200 is 0.005 and is raised to 0.03 to stay visible.
    return maxCount > 0 ? std::clamp(double(count) / maxCount, 0.03, 1.0) : 0.0;
}

} // namespace LexemeChartViews
