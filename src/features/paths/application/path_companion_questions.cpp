/*
 * Builds quiz questions for a study path: one on the original word behind a verse, one on a topic.
 * The word question aligns a verse, keeps its tagged words, resolves some of them to lexeme chips
 * and returns the first chip that yields an exercise, moving to the next verse when none does. The
 * topic question draws one item from a pool, preferring items that cite the path's verses. Both
 * take their choices from a seed made of the path id and the run count, so the same path, run and
 * data give the same question.
 */
#include "features/paths/application/path_companion_questions.h"

#include "features/bible/application/word_study/word_study_stop_list.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_quiz_exercise.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/paths/application/path_questions.h"
#include "features/topics/application/topic_quiz_engine.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "services/word_study/word_study_service.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/seeded_random.h"

#include <algorithm>

const QStringList kPathLexiconStopWords = wordStudyStopNumbers();

namespace {

constexpr int kLexiconVerses = 3;
// With three verses at most, this bounds a question to 24 chip lookups.
constexpr int kLexiconNumbersPerVerse = 8;
// From four chips on, a verse supplies its own wrong answers: one chip is asked about and at least
// three others remain.
constexpr int kOwnBankSize = 4;

// Fills in only the loaders that are not set, so a caller's own are kept and a second pass changes
// nothing. The helpers below apply it again because they can also be called on their own.
PathLexiconDeps withDefaults(PathLexiconDeps deps)
{
    if (!deps.loadIndex) {
        deps.loadIndex = [] { return LexemeIndex::load(); };
    }
    if (!deps.loadCopy) {
        deps.loadCopy = [] { return LexemeCopy::load(); };
    }
    if (!deps.loadFinder) {
        deps.loadFinder = [] { return LexiconFinderIndex::load(); };
    }
    if (!deps.align) {
        deps.align = [](QString bookId, int chapter, QString translationId, int verse) {
            return WordStudyService::instance().alignVerseTokens(std::move(bookId), chapter, std::move(translationId), verse);
        };
    }
    if (!deps.loadPool) {
        deps.loadPool = [] { return loadLexiconQuizPool(); };
    }
    return deps;
}

// The finder index, or none when it fails: the chips then stay as they resolved.
Task<std::shared_ptr<const LexiconFinderIndex>> tolerantFinder(PathLexiconDeps deps)
{
    try {
        auto loading = deps.loadFinder();
        co_return co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[PathQuestions] the finder index did not load: %1").arg(errorMessage(error)));
    }
    co_return std::shared_ptr<const LexiconFinderIndex>();
}

// The chip a number resolves to, polished, when it has a quiz meaning.
Task<std::optional<LexemeChip>> quizChipOf(
    QString strong, LexemeChipSources sources, std::shared_ptr<const LexiconFinderIndex> finder)
{
    auto resolving = resolveChip(std::move(strong), sources);
    const std::optional<LexemeChip> resolved = co_await resolving;
    if (!resolved) {
        co_return std::nullopt;
    }
    // The meaning is tested after polishing, because the polished chip is the one the question
    // shows. The finder may be null here.
    LexemeChip chip = polishQuizChip(*resolved, finder.get());
    if (lexemeQuizMeaning(chip).isEmpty()) {
        co_return std::nullopt;
    }
    co_return chip;
}

// A verse that fails to align gives an empty map, hence no words, and the question builder goes on
// to the next verse.
Task<VerseAlignmentMap> tolerantAlignment(PathVerse verse, QString translationId, PathLexiconDeps deps)
{
    try {
        auto aligning = deps.align(verse.bookId, verse.chapter, translationId, verse.verse);
        co_return co_await aligning;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[PathQuestions] %1 did not align: %2").arg(verse.citation, errorMessage(error)));
    }
    co_return VerseAlignmentMap{};
}

Task<std::optional<LexiconQuizPool>> tolerantPool(PathLexiconDeps deps)
{
    try {
        auto loading = deps.loadPool();
        co_return co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[PathQuestions] the lexicon quiz pool did not load: %1").arg(errorMessage(error)));
    }
    co_return std::nullopt;
}

// The dots keep references apart that would otherwise run together: chapter 1 verse 12 ends in
// "1.12", chapter 11 verse 2 in "11.2".
QString topicItemKey(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char('.') + QString::number(chapter) + QLatin1Char('.') + QString::number(verse);
}

} // namespace

namespace PathLexiconDraw {

// The entries are normalised because `_taggedWords` looks numbers up by exact match; both sides
// must have the same form or a stop word slips through.
QSet<QString> _stopSet()
{
    QSet<QString> stop;
    for (const QString &entry : kPathLexiconStopWords) {
        stop.insert(LexiconExplorerService::normalizeStrong(entry));
    }
    return stop;
}

// The arguments are taken by value so that the coroutine's frame owns them; a reference could
// outlive its target while the task is suspended.
Task<QList<std::pair<QString, QString>>> _taggedWords(
    PathVerse verse, QString translationId, QSet<QString> stopSet, PathLexiconDeps deps)
{
    deps = withDefaults(std::move(deps));
    auto aligning = tolerantAlignment(verse, translationId, deps);
    const VerseAlignmentMap alignment = co_await aligning;
    // The alignment is a hash; its keys are taken sorted so that the first word kept for a
    // number is the same in every run.
    QStringList keys = alignment.keys();
    std::sort(keys.begin(), keys.end());
    QList<std::pair<QString, QString>> words;
    QSet<QString> seen;
    for (const QString &key : keys) {
        const QString number = normalizeStrongId(alignment.value(key), QLatin1Char('G'));
        // The word is the part of the key before the first bar, so "love|2" gives "love".
        const QString word = key.section(QLatin1Char('|'), 0, 0).trimmed();
        // For a number seen twice the first key in sorted order wins. "loved|1" sorts before
        // "love|2", as "d" comes before the bar, so "loved" would be the word kept.
        if (number.isEmpty() || word.isEmpty() || stopSet.contains(number) || seen.contains(number)) {
            continue;
        }
        seen.insert(number);
        words.append({number, word});
    }
    co_return words;
}

Task<QList<LexemeChip>> _distractorBank(QList<LexemeChip> chips, PathLexiconDeps deps)
{
    if (chips.size() >= kOwnBankSize) {
        co_return chips;
    }
    deps = withDefaults(std::move(deps));
    auto loading = tolerantPool(deps);
    const std::optional<LexiconQuizPool> pool = co_await loading;
    QList<LexemeChip> bank = chips;
    if (pool) {
        // The pool may repeat a number the verse already has; the caller drops entries for the
        // number being asked. If the pool fails to load, the verse's own chips are all there is.
        bank.append(pool->chips);
    }
    co_return bank;
}

std::optional<SentenceExercise> _exercise(
    const LexemeChip &chip, const QString &englishWord, const QList<LexemeChip> &distractors, const QString &citation, int seed)
{
    // The coin is seeded afresh on each call, so all chips tried for one question prefer the same
    // kind of exercise. The other kind is the fallback, and the result is empty only when both
    // builders decline.
    SeededRandom coin{std::uint64_t(seed)};
    const bool meaningFirst = coin.nextBelow(2) == 1;
    const auto meaning = [&] { return buildLexemeMeaningExercise(chip, distractors, {}, seed); };
    const auto original = [&] { return buildLexemeOriginalExercise(chip, englishWord, distractors, {}, citation, seed); };
    if (meaningFirst) {
        if (std::optional<SentenceExercise> exercise = meaning()) {
            return exercise;
        }
        return original();
    }
    if (std::optional<SentenceExercise> exercise = original()) {
        return exercise;
    }
    return meaning();
}

} // namespace PathLexiconDraw

Task<std::optional<PathQuestion>> buildPathLexiconQuestion(
    StudyPath path, int runs, QString translationId, QList<PathVerse> verses, PathLexiconDeps deps)
{
    // Checked first, so that an empty path loads nothing.
    if (verses.isEmpty()) {
        co_return std::nullopt;
    }
    deps = withDefaults(std::move(deps));
    const int seed = pathSeed(path.id(), pathSalt(QStringLiteral("lexicon"), runs));
    // One generator serves all the verses, so the shuffle for a later verse depends on the draws
    // made for earlier ones.
    SeededRandom random{std::uint64_t(seed)};

    // The lemma index and the copy must load; the finder may fail.
    auto indexing = deps.loadIndex();
    std::shared_ptr<const LexemeIndex> index = co_await indexing;
    auto copying = deps.loadCopy();
    std::shared_ptr<const LexemeCopy> copy = co_await copying;
    auto finding = tolerantFinder(deps);
    const std::shared_ptr<const LexiconFinderIndex> finder = co_await finding;
    const LexemeChipSources sources{index, copy, deps.lexicons};
    const QSet<QString> stopSet = PathLexiconDraw::_stopSet();

    const qsizetype tried = std::min<qsizetype>(verses.size(), kLexiconVerses);
    for (qsizetype v = 0; v < tried; ++v) {
        const PathVerse verse = verses.at(v);
        auto tagging = PathLexiconDraw::_taggedWords(verse, translationId, stopSet, deps);
        const QList<std::pair<QString, QString>> words = co_await tagging;
        if (words.isEmpty()) {
            continue;
        }
        QStringList numbers;
        for (const auto &[number, word] : words) {
            numbers.append(number);
        }
        // Shuffling before the cut makes the eight a sample of the whole verse. Of twelve numbers,
        // four are never resolved, even if none of the eight gives a chip.
        seededShuffle(numbers, random);
        numbers = numbers.mid(0, kLexiconNumbersPerVerse);

        QList<LexemeChip> chips;
        // Grows in step with `chips`. Numbers that do not resolve are left out of both, so index c
        // means the same word in each list.
        QStringList chipNumbers;
        for (const QString &number : numbers) {
            auto resolving = quizChipOf(number, sources, finder);
            const std::optional<LexemeChip> chip = co_await resolving;
            if (chip) {
                chips.append(*chip);
                chipNumbers.append(number);
            }
        }
        if (chips.isEmpty()) {
            continue;
        }
        auto banking = PathLexiconDraw::_distractorBank(chips, deps);
        const QList<LexemeChip> bank = co_await banking;

        for (qsizetype c = 0; c < chips.size(); ++c) {
            const LexemeChip &chip = chips.at(c);
            const QString &number = chipNumbers.at(c);
            QList<LexemeChip> distractors;
            for (const LexemeChip &other : bank) {
                // Leaves out every entry for the number being asked, so the right answer cannot
                // also turn up among the wrong ones.
                if (LexiconExplorerService::normalizeStrong(other.strong) != number) {
                    distractors.append(other);
                }
            }
            QString englishWord;
            for (const auto &[tagged, word] : words) {
                if (tagged == number) {
                    englishWord = word;
                    // `_taggedWords` lists a number once, so the first match is the only one.
                    break;
                }
            }
            std::optional<SentenceExercise> exercise = PathLexiconDraw::_exercise(chip, englishWord, distractors, verse.citation, seed);
            // A chip that fits neither kind of exercise is passed over; the next one is tried,
            // then the next verse.
            if (!exercise) {
                continue;
            }
            PathQuestion question;
            question.kind = PathQuestionKind::lexicon;
            question.card = lexiconQuizCard(chip, QStringLiteral("A word from ") + verse.citation);
            question.exercise = exercise->copyWith({QuizVerseRef{verse.bookId, verse.chapter, verse.verse, verse.verse}});
            co_return question;
        }
    }
    co_return std::nullopt;
}

Task<std::optional<PathQuestion>> buildPathTopicQuestion(
    StudyPath path, int runs, QList<Topic> topics, PathVerseText verseText, QList<PathVerse> verses, PathTopicDeps deps)
{
    // The salt differs from the lexicon question's, so the two draws of one run do not share a
    // salt.
    const int seed = pathSeed(path.id(), pathSalt(QStringLiteral("topic"), runs));
    TopicQuizPool pool;
    // Unlike the lexicon pool, this one is essential: a failed load is not caught and passes to
    // the awaiting caller.
    if (deps.loadPool) {
        auto loading = deps.loadPool(seed, topics);
        pool = co_await loading;
    } else {
        auto loading = loadTopicQuizPool(seed, topics);
        pool = co_await loading;
    }
    const QList<TopicQuizItem> items = topicQuizItems(pool);
    if (items.isEmpty()) {
        co_return std::nullopt;
    }
    // A set of keys makes the test below one lookup per item instead of a pass over all the
    // verses.
    QSet<QString> verseKeys;
    for (const PathVerse &verse : verses) {
        verseKeys.insert(topicItemKey(verse.bookId, verse.chapter, verse.verse));
    }
    QList<TopicQuizItem> citing;
    for (const TopicQuizItem &item : items) {
        if (verseKeys.contains(topicItemKey(item.verse.bookId, item.verse.chapter, item.verse.verse))) {
            citing.append(item);
        }
    }
    // Falls back to the whole pool when nothing cites the path. With 12 items of which 2 cite it,
    // the draw is between those 2; with none, it is among all 12. `items` is known not to be empty
    // by now, so the random bound is at least 1 and the index is in range.
    const QList<TopicQuizItem> &drawn = citing.isEmpty() ? items : citing;
    SeededRandom random{std::uint64_t(seed)};
    const TopicQuizItem item = drawn.at(qsizetype(random.nextBelow(std::uint64_t(drawn.size()))));
    TopicVerseFetch fetch = verseText;
    auto building = buildTopicQuizQuestion(item, pool, seed, fetch);
    const TopicQuizQuestion built = co_await building;
    PathQuestion question;
    question.kind = PathQuestionKind::topic;
    question.card = built.card;
    question.exercise = built.exercise;
    co_return question;
}
