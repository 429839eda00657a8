/*
 * Builds the day's two quiz rounds, one of lexicon cards and one of topic cards. Both builders
 * take the same path: load a pool, make sure the review store is loaded, split the candidates into
 * cards from the day's passage and the rest, then pick with the passage cards first. After
 * picking, they start one question per card and collect the results by card id. Each source goes
 * through a small helper that prefers the function given in the deps and otherwise uses the
 * process's own. The seed drives the shuffles, the fill-up picks and the per-card seeds.
 */
#include "features/devotional/application/devotional_quiz_rounds.h"

#include "features/devotional/domain/devotional_stop_words.h"
#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/lexicon/domain/lexicon_quiz_exercise.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/review/application/review_store.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "services/word_study/word_study_service.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/seeded_random.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {

ReviewStore &quizRoundReview(const DevotionalQuizRoundDeps &deps)
{
    return deps.review ? *deps.review : ReviewStore::instance();
}

// Both builders await this before asking for due cards, so the answer comes from loaded review
// data. A store that is already loaded is left alone, which makes repeated calls cheap. The
// pointer must stay valid until the task ends.
Task<> quizRoundReviewReady(ReviewStore *review)
{
    if (!review->isLoaded()) {
        auto initializing = review->initialize();
        co_await initializing;
    }
}

// The deps come by value, so the coroutine frame keeps its own copy of the injected function while
// the pool it started is still loading.
Task<LexiconQuizPool> quizRoundLexiconPool(DevotionalQuizRoundDeps deps)
{
    if (deps.loadLexiconPool) {
        auto injected = deps.loadLexiconPool();
        co_return co_await injected;
    }
    auto loading = loadLexiconQuizPool();
    co_return co_await loading;
}

Task<VerseAlignmentMap> quizRoundAlignment(
    DevotionalQuizRoundDeps deps, QString bookId, int chapter, QString translationId, int verse)
{
    if (deps.alignVerseTokens) {
        auto injected = deps.alignVerseTokens(bookId, chapter, translationId, verse);
        co_return co_await injected;
    }
    auto aligning = WordStudyService::instance().alignVerseTokens(bookId, chapter, translationId, verse);
    co_return co_await aligning;
}

Task<std::optional<SentenceExercise>> quizRoundExercise(DevotionalQuizRoundDeps deps, LexemeChip chip,
    std::shared_ptr<const LexiconFinderIndex> finder, LexiconQuizPool pool, int seed, QString translationId)
{
    if (deps.buildExercise) {
        auto injected = deps.buildExercise(std::move(chip), std::move(finder), std::move(pool), seed, std::move(translationId));
        co_return co_await injected;
    }
    // One static instance serves every call that has no injected builder, so it outlives each task
    // started from it.
    static LexiconQuizExercises exercises;
    auto building = exercises.buildLexiconQuizExercise(std::move(chip), std::move(finder), std::move(pool), seed, std::move(translationId));
    co_return co_await building;
}

Task<TopicQuizPool> quizRoundTopicPool(DevotionalQuizRoundDeps deps, std::int64_t seed, QList<Topic> topics)
{
    if (deps.loadTopicPool) {
        auto injected = deps.loadTopicPool(seed, std::move(topics));
        co_return co_await injected;
    }
    auto loading = loadTopicQuizPool(seed, std::move(topics));
    co_return co_await loading;
}

// Gathers the ids into a set once, so the `isDue` predicates built on it are plain lookups instead
// of a store query per card.
QSet<QString> quizRoundDueIds(const ReviewStore &review, const QList<ReviewCard> &cards)
{
    QSet<QString> ids;
    for (const ReviewCard &card : review.dueCards(cards)) {
        ids.insert(card.id);
    }
    return ids;
}

QString quizRoundBookName(const QString &bookId)
{
    QStringList words;
    for (const QString &part : bookId.split(QLatin1Char('-'))) {
        // An empty part, as from a doubled hyphen, is kept and shows as an extra space.
        // "song-of-solomon" gives "Song of Solomon"; in "1-john" upper-casing leaves the digit as
        // it is, giving "1 John".
        if (part.isEmpty() || part == QLatin1String("of")) {
            words.append(part);
        } else {
            words.append(part.left(1).toUpper() + part.mid(1));
        }
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

QString verseCitation(const std::optional<QString> &bookId, std::optional<int> chapter, std::optional<int> verse)
{
    if (!bookId || !chapter || !verse) {
        return QStringLiteral("today's verse");
    }
    return QStringLiteral("%1 %2:%3").arg(quizRoundBookName(*bookId)).arg(*chapter).arg(*verse);
}

QList<ReviewCard> pickDevotionalLexiconCards(std::uint64_t seed, const std::function<bool(const ReviewCard &)> &isDue,
    const QList<ReviewCard> &reviewCards, const QList<ReviewCard> &verseCards)
{
    // Works on a copy, because the shuffle reorders the list in place and the caller's list is
    // const.
    QList<ReviewCard> shuffled = verseCards;
    SeededRandom random(seed);
    seededShuffle(shuffled, random);
    QList<ReviewCard> cards = shuffled.mid(0, DevotionalQuizRounds::kCards);
    // With two verse cards, `mid` returns both and one more is asked for below; with three or
    // more, the review cards are not looked at. This branch therefore runs only when every verse
    // card is already in the round, and `taken` keeps any of them from being drawn twice.
    if (cards.size() < DevotionalQuizRounds::kCards) {
        QSet<QString> taken;
        for (const ReviewCard &card : cards) {
            taken.insert(card.id);
        }
        QList<ReviewCard> others;
        for (const ReviewCard &card : reviewCards) {
            if (!taken.contains(card.id)) {
                others.append(card);
            }
        }
        cards += pickLexiconQuizRound(others, isDue, seed, DevotionalQuizRounds::kCards - int(cards.size()));
    }
    return cards;
}

// Aligns the verse, walks its Strong's ids in sorted key order and turns each into a polished
// chip. Ids are resolved one after another, so the order of the result follows the keys and not
// the speed of the lookups.
Task<QList<LexemeChip>> verseQuizChips(
    LexiconQuizPool pool, QString bookId, int chapter, QString translationId, int verse, DevotionalQuizRoundDeps deps)
{
    VerseAlignmentMap alignment;
    try {
        auto aligning = quizRoundAlignment(deps, bookId, chapter, translationId, verse);
        alignment = co_await aligning;
    } catch (const std::exception &error) {
        debugPrint(
            QStringLiteral("[DevotionalQuiz] %1 %2:%3 not aligned: %4").arg(bookId).arg(chapter).arg(verse).arg(errorMessage(error)));
        co_return QList<LexemeChip>();
    }
    // The alignment is a hash: its keys ("<word>|<occurrence>") sorted give one order on
    // every run, which the seeded shuffle needs.
    QStringList keys = alignment.keys();
    std::sort(keys.begin(), keys.end());

    LexemeChipSources sources = deps.chipSources;
    // An index set by the caller wins; otherwise the words are resolved against the index the pool
    // came with.
    if (!sources.index) {
        sources.index = pool.index;
    }
    auto loadingSources = loadedChipSources(sources);
    sources = co_await loadingSources;

    QList<LexemeChip> chips;
    QSet<QString> seen;
    for (const QString &key : std::as_const(keys)) {
        const QString strong = normalizeStrongId(alignment.value(key), QLatin1Char('G'));
        if (strong.isEmpty() || isDevotionalStopWord(strong) || seen.contains(strong)) {
            continue;
        }
        // Marked before resolving, so an id that turns out not to resolve is not tried again when
        // the verse repeats it.
        seen.insert(strong);
        auto resolving = resolveChip(strong, sources);
        const std::optional<LexemeChip> chip = co_await resolving;
        if (!chip) {
            continue;
        }
        LexemeChip polished = polishQuizChip(*chip, pool.finder.get());
        // The meaning is tested on the polished chip, since that is the one the card will be built
        // from.
        if (!lexemeQuizMeaning(polished).isEmpty()) {
            chips.append(std::move(polished));
        }
    }
    co_return chips;
}

// Verse cards are made first and pool cards second, with `chipOf` filled by both. It serves to
// drop duplicates while gathering and later to get from a picked card back to the chip its
// exercise needs.
Task<DevotionalLexiconQuizRound> buildDevotionalLexiconQuizRound(std::optional<QString> bookId, std::optional<int> chapter,
    std::int64_t seed, QString translationId, std::optional<int> verse, DevotionalQuizRoundDeps deps)
{
    auto loadingPool = quizRoundLexiconPool(deps);
    const LexiconQuizPool pool = co_await loadingPool;
    ReviewStore &review = quizRoundReview(deps);
    auto ready = quizRoundReviewReady(&review);
    co_await ready;

    QList<LexemeChip> verseChips;
    // All three parts are needed to align a verse. Without them the verse list stays empty and the
    // whole round comes from the review cards.
    if (bookId && chapter && verse) {
        auto gathering = verseQuizChips(pool, *bookId, *chapter, translationId, *verse, deps);
        verseChips = co_await gathering;
    }
    const QString citation = verseCitation(bookId, chapter, verse);

    QHash<QString, LexemeChip> chipOf;
    QList<ReviewCard> verseCards;
    for (const LexemeChip &chip : std::as_const(verseChips)) {
        ReviewCard card = lexiconQuizCard(chip, QStringLiteral("In ") + citation);
        chipOf.insert(card.id, chip);
        verseCards.append(std::move(card));
    }
    QList<ReviewCard> reviewCards;
    for (const LexemeChip &chip : pool.chips) {
        const auto set = pool.setsByStrong.constFind(chip.strong);
        const std::optional<QString> setTitle
            = set == pool.setsByStrong.constEnd() ? std::nullopt : std::optional<QString>(set->set().title);
        ReviewCard card = lexiconQuizCard(chip, setTitle);
        // A word of the verse that is also in the pool keeps its verse card, built with the
        // citation, and is left out of the review cards. A chip repeated within the pool is
        // dropped here too.
        if (chipOf.contains(card.id)) {
            continue;
        }
        chipOf.insert(card.id, chip);
        reviewCards.append(std::move(card));
    }
    // Only the review cards are checked for being due; a verse card can be drawn whether it is due
    // or not.
    const QSet<QString> due = quizRoundDueIds(review, reviewCards);
    const auto isDue = [&due](const ReviewCard &card) { return due.contains(card.id); };
    const QList<ReviewCard> cards = pickDevotionalLexiconCards(std::uint64_t(seed), isDue, reviewCards, verseCards);

    // Every exercise starts before the first is awaited.
    std::vector<Task<std::optional<SentenceExercise>>> building;
    building.reserve(cards.size());
    for (const ReviewCard &card : cards) {
        // Mixing the card id into the day's seed gives each card its own seed, which does not
        // depend on its place in the round.
        const int exerciseSeed = int(topicQuizSeed(card.id, seed));
        building.push_back(quizRoundExercise(deps, chipOf.value(card.id), pool.finder, pool, exerciseSeed, translationId));
    }
    DevotionalLexiconQuizRound round;
    round.cards = cards;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        std::optional<SentenceExercise> exercise = co_await building[size_t(i)];
        // A card whose exercise could not be built still gets an entry, holding no value, so the
        // hash has an entry for each card in the round.
        round.exercises.insert(cards[i].id, std::move(exercise));
    }
    co_return round;
}

// Sorts the pool's items into those whose verse lies in the linked chapter and the others. The
// shuffled chapter cards fill the round first and review picks take the places left.
Task<DevotionalTopicQuizRound> buildDevotionalTopicQuizRound(std::int64_t seed, std::optional<QString> bookId,
    std::optional<int> chapter, QList<Topic> topics, TopicVerseFetch resolver, DevotionalQuizRoundDeps deps)
{
    auto loadingPool = quizRoundTopicPool(deps, seed, std::move(topics));
    const TopicQuizPool pool = co_await loadingPool;
    ReviewStore &review = quizRoundReview(deps);
    auto ready = quizRoundReviewReady(&review);
    co_await ready;

    // By card id: a later item replaces an earlier one in the earlier one's place.
    QList<TopicQuizItem> items;
    QHash<QString, qsizetype> placeOf;
    for (TopicQuizItem &item : topicQuizItems(pool)) {
        const auto found = placeOf.constFind(item.card.id);
        if (found != placeOf.constEnd()) {
            items[*found] = std::move(item);
        } else {
            // The place is read before the append, when the list's size is the index the item is
            // about to get, and the id is read before the item is moved. Ids A, B, A leave two
            // items: the second A at place 0 and B at place 1.
            placeOf.insert(item.card.id, items.size());
            items.append(std::move(item));
        }
    }

    QList<ReviewCard> chapterCards;
    QList<ReviewCard> reviewCards;
    for (const TopicQuizItem &item : std::as_const(items)) {
        // Both the book and the chapter must be present and match; a link lacking either sends
        // every card to the review side.
        const bool inChapter = bookId && item.verse.bookId == *bookId && chapter && item.verse.chapter == *chapter;
        (inChapter ? chapterCards : reviewCards).append(item.card);
    }
    SeededRandom random{std::uint64_t(seed)};
    seededShuffle(chapterCards, random);

    const QSet<QString> due = quizRoundDueIds(review, reviewCards);
    const auto isDue = [&due](const ReviewCard &card) { return due.contains(card.id); };
    QList<ReviewCard> cards = chapterCards.mid(0, DevotionalQuizRounds::kCards);
    if (cards.size() < DevotionalQuizRounds::kCards) {
        // One chapter card leaves two to ask for. The two lists share no card, since each item
        // went to exactly one of them, so nothing has to be filtered out first.
        cards += pickTopicQuizRound(reviewCards, isDue, seed, DevotionalQuizRounds::kCards - int(cards.size()));
    }

    std::vector<Task<TopicQuizQuestion>> building;
    building.reserve(cards.size());
    for (const ReviewCard &card : std::as_const(cards)) {
        // Relies on each picked card having come from `items`: `value` yields 0 for an unknown id,
        // which would pair the card with the first item.
        building.push_back(buildTopicQuizQuestion(items[placeOf.value(card.id)], pool, topicQuizSeed(card.id, seed), resolver));
    }
    DevotionalTopicQuizRound round;
    round.cards = cards;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        // Awaited in card order, so the questions may finish in any order without being matched to
        // the wrong card.
        TopicQuizQuestion question = co_await building[size_t(i)];
        round.questions.insert(cards[i].id, std::move(question));
    }
    co_return round;
}
