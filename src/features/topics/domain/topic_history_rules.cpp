/*
 * Reduces a topic's letters, century buckets and scripture references to the counts and wording
 * shown with its history chart. topicHistoryTiles reuses the tradition and reference counters and
 * takes letters and buckets separately, so undated letters in its list are counted while the
 * century span comes from the buckets alone. The functions share no state and can be called in any
 * order.
 */
#include "features/topics/domain/topic_history_rules.h"

#include <QHash>
#include <QSet>

#include <algorithm>

QList<TopicLetterSummary> topicDatedLetters(const QList<TopicLetterSummary> &letters)
{
    QList<TopicLetterSummary> dated;
    for (const TopicLetterSummary &letter : letters) {
        if (boundedLetterYear(letter)) {
            dated.append(letter);
        }
    }
    return dated;
}

QStringList topicTopTraditions(const QList<TopicLetterSummary> &letters)
{
    QHash<QString, int> counts;
    QStringList order;
    for (const TopicLetterSummary &letter : letters) {
        // operator[] adds an unseen tradition with count 0, and that old value marks the first
        // meeting, so each name enters the order once.
        if (counts[letter.tradition]++ == 0) {
            order.append(letter.tradition);
        }
    }
    // The list is in first-met order here, and a stable sort is what keeps it for ties: B, A, C
    // with counts 1, 3, 1 become A, B, C.
    std::stable_sort(order.begin(), order.end(), [&](const QString &a, const QString &b) { return counts.value(a) > counts.value(b); });
    return order;
}

int topicDistinctRefCount(const QList<LetterScriptureRef> &refs)
{
    // A missing number becomes an empty part, so the five places stay fixed: chapter 3 without
    // verses gives "john|3|||", while verse 16 of it gives "john|3|16||".
    auto part = [](const std::optional<int> &n) { return n ? QString::number(*n) : QString(); };
    QSet<QString> keys;
    for (const LetterScriptureRef &ref : refs) {
        keys.insert(
            QStringList{ref.bookId, QString::number(ref.chapterStart), part(ref.verseStart), part(ref.chapterEnd), part(ref.verseEnd)}.join(
                QLatin1Char('|')));
    }
    return int(keys.size());
}

namespace {

TopicStatTileValue countTile(qsizetype n, const QString &one, const QString &many)
{
    return {QString::number(n), n == 1 ? one : many};
}

} // namespace

QList<TopicStatTileValue> topicHistoryTiles(
    const QList<TopicLetterSummary> &letters, const QList<CenturyBucket> &buckets, const QList<LetterScriptureRef> &refs)
{
    // first() and last() below need at least one bucket, so this return has to come before them.
    if (buckets.isEmpty()) {
        return {};
    }
    QSet<QString> authors;
    for (const TopicLetterSummary &letter : letters) {
        authors.insert(letter.author);
    }
    // The span is read by position, not by searching for the extremes, so the buckets must come in
    // ascending century order.
    const int first = buckets.first().century;
    const int last = buckets.last().century;
    const TopicStatTileValue span = first == last
        ? TopicStatTileValue{QString::number(first) + QLatin1Char('c'), QStringLiteral("century")}
        : TopicStatTileValue{
            QString::number(first) + QStringLiteral("c–") + QString::number(last) + QLatin1Char('c'), QStringLiteral("centuries")};
    return {
        countTile(letters.size(), QStringLiteral("letter"), QStringLiteral("letters")),
        countTile(authors.size(), QStringLiteral("author"), QStringLiteral("authors")),
        countTile(topicTopTraditions(letters).size(), QStringLiteral("tradition"), QStringLiteral("traditions")),
        span,
        countTile(topicDistinctRefCount(refs), QStringLiteral("ref"), QStringLiteral("refs")),
    };
}

std::optional<QString> topicUndatedNote(int undated)
{
    if (undated <= 0) {
        return std::nullopt;
    }
    if (undated == 1) {
        return QStringLiteral("+ 1 undated letter not shown on chart");
    }
    return QStringLiteral("+ ") + QString::number(undated) + QStringLiteral(" undated letters not shown on chart");
}

TopicAttestationCounts topicAttestationCounts(const QList<TopicLetterSummary> &letters)
{
    TopicAttestationCounts counts;
    for (const TopicLetterSummary &letter : letters) {
        // A letter of another kind adds to neither count, so the two can sum to less than the
        // number of letters.
        if (letter.attestationKind == QLatin1String("word")) {
            ++counts.words;
        } else if (letter.attestationKind == QLatin1String("definition")) {
            ++counts.definitions;
        }
    }
    return counts;
}

QList<int> topicHistoryTileRows(double cardWidth)
{
    // Both layouts add up to the five tiles topicHistoryTiles builds; adding or removing a tile
    // there means changing these rows too.
    return cardWidth >= kTopicHistoryOneRowWidth ? QList<int>{5} : QList<int>{3, 2};
}
