/*
 * Picks and orders trivia questions and chapters. Sampling and dealing are separate steps:
 * sampleTriviaChapters turns book ids into shuffled chapter references, and dealTriviaRound draws
 * from the question lists it is handed, in their order. For a single chapter, chapterTriviaRound
 * gives the order and applyTriviaRoundSettings the level and length. No state outlives a call, and
 * a seed repeats its result only while the number and order of random draws stay the same.
 */
#include "features/paths/domain/trivia_deal.h"

#include "utils/seeded_random.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// No value covers two cases: any has no target at all, while ramp works out its own for each
// question. Callers that need to tell them apart must look at the level too.
std::optional<TriviaDifficulty> triviaStrictDifficulty(TriviaLevel level)
{
    switch (level) {
    case TriviaLevel::easy:
        return TriviaDifficulty::easy;
    case TriviaLevel::medium:
        return TriviaDifficulty::medium;
    case TriviaLevel::hard:
        return TriviaDifficulty::hard;
    case TriviaLevel::any:
    case TriviaLevel::ramp:
        break;
    }
    return std::nullopt;
}

} // namespace

QList<TriviaQuestion> dealTriviaRound(const QList<QList<TriviaQuestion>> &chapters, TriviaLevel level, int count, qint64 seed)
{
    SeededRandom random{std::uint64_t(seed)};
    const std::optional<TriviaDifficulty> strict = triviaStrictDifficulty(level);
    QList<TriviaQuestion> dealt;
    for (const QList<TriviaQuestion> &chapter : chapters) {
        // Also guards the division below: past this test count is greater than dealt.size(), so it
        // is at least 1.
        if (dealt.size() >= count) {
            break;
        }
        if (chapter.isEmpty()) {
            continue;
        }
        std::optional<TriviaDifficulty> target = strict;
        if (level == TriviaLevel::ramp) {
            // Follows the questions dealt, not the chapters visited, so a skipped chapter does not
            // advance the ramp. For a count of 10, 0 to 3 dealt give place 0, 4 to 6 give 1 (4 * 3
            // / 10) and 7 to 9 give 2. The cast needs the difficulties numbered in that order.
            const int place = std::min(2, int(dealt.size()) * 3 / count);
            target = static_cast<TriviaDifficulty>(place);
        }
        QList<const TriviaQuestion *> candidates;
        for (const TriviaQuestion &question : chapter) {
            if (!target || question.difficulty == *target) {
                candidates.append(&question);
            }
        }
        if (!candidates.isEmpty()) {
            dealt.append(*candidates[qsizetype(random.nextBelow(std::uint64_t(candidates.size())))]);
            continue;
        }
        if (strict || !target) {
            continue;
        }
        // Only ramp comes here: the chapter's question nearest the difficulty it aims at.
        const TriviaQuestion *nearest = nullptr;
        int nearestDistance = 0;
        for (const TriviaQuestion &question : chapter) {
            const int distance = std::abs(triviaDifficultyPlace(question.difficulty) - triviaDifficultyPlace(*target));
            // Strictly less keeps the earliest question on a tie, and no random draw is made. An
            // empty chapter was skipped above, so nearest is set by the end of the loop.
            if (!nearest || distance < nearestDistance) {
                nearest = &question;
                nearestDistance = distance;
            }
        }
        dealt.append(*nearest);
    }
    return dealt;
}

QList<TriviaQuestion> chapterTriviaRound(const QList<TriviaQuestion> &questions)
{
    QList<TriviaQuestion> sorted = questions;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TriviaQuestion &a, const TriviaQuestion &b) {
        return triviaDifficultyPlace(a.difficulty) < triviaDifficultyPlace(b.difficulty);
    });
    return sorted;
}

QList<TriviaChapterRef> sampleTriviaChapters(const TriviaIndex &index, const QStringList &bookIds, int n, qint64 seed)
{
    QList<TriviaChapterRef> pairs;
    for (const QString &book : bookIds) {
        const auto found = index.books.constFind(book);
        if (found == index.books.constEnd()) {
            continue;
        }
        for (const auto &[chapter, count] : *found) {
            // Pairs are gathered in the order of bookIds, not of the hash, whose iteration order
            // can differ between runs and would change what a seed yields.
            pairs.append({book, chapter});
        }
    }
    SeededRandom random{std::uint64_t(seed)};
    // Shuffling before the cut lets the first n come from any of the books. A negative n is
    // treated as 0.
    seededShuffle(pairs, random);
    if (n < pairs.size()) {
        pairs.resize(std::max(0, n));
    }
    return pairs;
}

QStringList triviaScopeBooks(TriviaScopeKind scope, const QStringList &canonBookIds)
{
    qsizetype matthew = canonBookIds.indexOf(QStringLiteral("matthew"));
    // With the length as the split, both mid() calls work unchanged: one returns the whole list,
    // the other an empty one.
    if (matthew < 0) {
        matthew = canonBookIds.size();
    }
    switch (scope) {
    case TriviaScopeKind::bible:
        return canonBookIds;
    case TriviaScopeKind::oldTestament:
        return canonBookIds.mid(0, matthew);
    case TriviaScopeKind::newTestament:
        return canonBookIds.mid(matthew);
    case TriviaScopeKind::gospels: {
        QStringList gospels;
        for (const QString &id : canonBookIds) {
            if (id == QLatin1String("matthew") || id == QLatin1String("mark") || id == QLatin1String("luke")
                || id == QLatin1String("john")) {
                gospels.append(id);
            }
        }
        return gospels;
    }
    case TriviaScopeKind::chapter:
    case TriviaScopeKind::missed:
        break;
    }
    return {};
}

QList<TriviaQuestion> applyTriviaRoundSettings(const QList<TriviaQuestion> &questions, int count, TriviaLevel level, qint64 seed)
{
    QList<TriviaQuestion> kept = questions;
    if (const std::optional<TriviaDifficulty> strict = triviaStrictDifficulty(level)) {
        QList<TriviaQuestion> ofDifficulty;
        for (const TriviaQuestion &question : questions) {
            if (question.difficulty == *strict) {
                ofDifficulty.append(question);
            }
        }
        if (!ofDifficulty.isEmpty()) {
            kept = ofDifficulty;
        }
    }
    // No other level uses the seed. The shuffle must precede the cut, or a short count would play
    // the same front questions every time. Ramp leaves the incoming order as it is.
    if (level == TriviaLevel::any) {
        SeededRandom random{std::uint64_t(seed)};
        seededShuffle(kept, random);
    }
    if (count >= 1 && count < kept.size()) {
        kept.resize(count);
    }
    return kept;
}
