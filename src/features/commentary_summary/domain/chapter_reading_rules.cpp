/*
 * Pure functions that turn a chapter summary's records into the numbers, colours and phrases its
 * views show. flexWeights, dwellAccessibleLabel and legendTexts read parts on the scale
 * normalisedShares returns, where the whole is 1. No state is kept between calls, and label lists
 * may be shorter than the parts they describe.
 */
#include "features/commentary_summary/domain/chapter_reading_rules.h"

#include "features/commentary_summary/domain/rounded_words.h"

#include <algorithm>
#include <cmath>

QList<double> ChapterReadingRules::normalisedShares(const QList<double> &shares)
{
    double total = 0;
    for (const double share : shares) {
        total += share;
    }
    QList<double> parts;
    for (const double share : shares) {
        // Shares 3 and 1 give 0.75 and 0.25; 0 and 0 give 0.5 each. An empty list skips the loop,
        // so the division by size() never meets zero.
        parts.append(total > 0 ? share / total : 1.0 / double(shares.size()));
    }
    return parts;
}

QList<int> ChapterReadingRules::flexWeights(const QList<double> &parts)
{
    QList<int> weights;
    for (const double part : parts) {
        // A part of 0.0004 rounds to 0 and is lifted to 1, so the weights may add up to slightly
        // more than 1000.
        weights.append(std::clamp(int(std::lround(part * 1000)), 1, 1000));
    }
    return weights;
}

Color ChapterReadingRules::segmentColor(int index, int count, Color primary)
{
    // A single segment would divide by zero, so it takes t = 0; three segments get 0, 0.5 and 1.
    const double t = count > 1 ? double(index) / (count - 1) : 0.0;
    return lerpColor(primary, primary.withOpacity(0.45), t);
}

QString ChapterReadingRules::dwellAccessibleLabel(const QList<double> &parts, const QStringList &labels)
{
    QStringList spoken;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString label = i < labels.size() && !labels[i].isEmpty() ? labels[i] : QStringLiteral("part %1").arg(i + 1);
        // Each percent is rounded alone, so three equal parts read 33 each and sum to 99. The
        // label goes in last, so a "%1" inside it stays as written.
        spoken.append(QStringLiteral("%1 percent on %2").arg(std::lround(parts[i] * 100)).arg(label));
    }
    return QStringLiteral("Share of their words: ") + spoken.join(QStringLiteral(", "));
}

QStringList ChapterReadingRules::legendTexts(const QStringList &labels, const std::optional<QList<double>> &parts)
{
    const qsizetype count = parts ? parts->size() : labels.size();
    QStringList texts;
    for (qsizetype i = 0; i < count; ++i) {
        QStringList pieces;
        if (parts) {
            pieces.append(QStringLiteral("%1%").arg(std::lround(parts->at(i) * 100)));
        }
        if (i < labels.size() && !labels[i].isEmpty()) {
            pieces.append(labels[i]);
        }
        texts.append(pieces.join(QStringLiteral(" · ")));
    }
    return texts;
}

QString ChapterReadingRules::pressVersesLabel(const QList<int> &verses)
{
    if (verses.isEmpty()) {
        return QString();
    }
    if (verses.size() == 1) {
        return QStringLiteral("v. %1").arg(verses.first());
    }
    QStringList numbers;
    for (const int verse : verses) {
        numbers.append(QString::number(verse));
    }
    return QStringLiteral("vv. ") + numbers.join(QStringLiteral(", "));
}

QString ChapterReadingRules::pressAccessibleLabel(const ChapterPress &press)
{
    return press.point + QStringLiteral(". ") + pressVersesLabel(press.verses);
}

ChapterReadingRules::QuoteSpan ChapterReadingRules::quoteSpan(const ChapterQuote &quote)
{
    const int length = quote.line ? int(quote.line->size()) : 0;
    QuoteSpan span;
    span.start = std::clamp(quote.start, 0, length);
    // The lower bound is the start already clamped, which keeps the bounds in order for
    // std::clamp. In a line of 20, 5 to 99 becomes 5 to 20, and 30 to 40 collapses to 20 to 20,
    // without highlight.
    span.end = std::clamp(quote.end, span.start, length);
    span.highlighted = quote.verified && span.end > span.start;
    return span;
}

QString ChapterReadingRules::progressTitle(const std::optional<ChapterSummaryStatus> &status, bool hasPreview)
{
    if (!status) {
        return QStringLiteral("Gathering their comments");
    }
    if (hasPreview) {
        return QStringLiteral("Writing from their ") + roundedWords(status->words) + QStringLiteral(" words");
    }
    return QStringLiteral("Reading their %1 comments").arg(status->verses);
}

std::optional<QString> ChapterReadingRules::progressWords(const std::optional<ChapterSummaryStatus> &status)
{
    if (!status) {
        return std::nullopt;
    }
    return roundedWords(status->words) + QStringLiteral(" words");
}

int ChapterReadingRules::placeholderCards(int movements)
{
    // One movement leaves two placeholders; five would give -2, hence the floor at 0.
    return std::max(0, 3 - movements);
}
