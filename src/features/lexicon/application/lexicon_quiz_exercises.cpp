/*
 * Builds one quiz exercise for a lexicon word, trying the three kinds in an order shuffled by the
 * seed until one can be made. Two of the kinds need a Bible verse that contains the word: the
 * lemma index names the books, the concordance gives an occurrence, and the alignment tells which
 * translated word stands for it. The seed drives the order of kinds, the book and the occurrence,
 * so the same seed over the same data gives the same card. A word without a usable verse can still
 * get a meaning exercise.
 */
#include "features/lexicon/application/lexicon_quiz_exercises.h"

#include "features/lexicon/application/lexicon_quiz_alignments.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "models/bible_models.h"
#include "services/bible/bible_json_service.h"
#include "utils/log.h"
#include "utils/seeded_random.h"

#include <algorithm>

std::optional<QuizVerseRef> LexemeQuizVerse::ref() const
{
    if (bookId.isEmpty()) {
        return std::nullopt;
    }
    return QuizVerseRef{bookId, chapter, verse, verse};
}

LexiconQuizExercises::LexiconQuizExercises()
    : LexiconQuizExercises(LexiconQuizExerciseDeps{})
{ }

LexiconQuizExercises::LexiconQuizExercises(LexiconQuizExerciseDeps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.concordance) {
        m_deps.concordance = &LexiconConcordance::instance();
    }
    if (!m_deps.alignVerseTokens) {
        m_deps.alignVerseTokens = [](QString bookId, int chapter, QString translationId, int verse) {
            return LexiconQuizAlignments::instance().align(bookId, chapter, translationId, verse);
        };
    }
    if (!m_deps.bookIndex) {
        m_deps.bookIndex = [](const QString &translationId) { return BibleJsonService::instance().bibleIndexPointer(translationId); };
    }
}

QString LexiconQuizExercises::bookName(const QString &bookId, const QString &translationId) const
{
    std::shared_ptr<const BibleIndex> index;
    try {
        index = m_deps.bookIndex(translationId);
    } catch (const std::exception &) {
        // A name is only for display, so a failed index, a null one or an unlisted book falls back
        // to the book id instead of costing the card its verse.
        return bookId;
    }
    if (index) {
        for (const BibleBookMeta &book : index->books) {
            if (book.id == bookId) {
                // The name goes in front of a single chapter, so a reference reads "Psalm 23:1"
                // and not "Psalms 23:1".
                return book.name == QStringLiteral("Psalms") ? QStringLiteral("Psalm") : book.name;
            }
        }
    }
    return bookId;
}

LexemeQuizRenderings LexiconQuizExercises::renderingsFor(
    const LexemeChip &chip, const LexiconFinderIndex *finder, const QList<LexemeChip> &siblings, const QString &translationId)
{
    LexemeQuizRenderings renderings;
    if (!finder) {
        return renderings;
    }
    for (const LexemeChip &sibling : siblings) {
        // Leaves out the word itself and words of the other language, so each entry is another
        // word of the same language.
        if (sibling.strong == chip.strong || sibling.isHebrew() != chip.isHebrew()) {
            continue;
        }
        const std::optional<QString> top = finder->topRenderingFor(normalizeStrongId(sibling.strong, QLatin1Char('G')), translationId);
        if (!top || top->trimmed().isEmpty()) {
            continue;
        }
        const QString text = top->trimmed();
        // Two siblings can share a top rendering. The first in sibling order keeps it: if both
        // give "love", the list has one "love" entry, which points to the first. The comparison is
        // case-sensitive and made after trimming.
        const bool mapped = std::any_of(renderings.cbegin(), renderings.cend(), [&text](const auto &entry) { return entry.first == text; });
        if (!mapped) {
            renderings.append({text, sibling});
        }
    }
    return renderings;
}

Task<std::optional<LexemeQuizVerse>> LexiconQuizExercises::findLexemeQuizVerse(
    LexemeChip chip, std::shared_ptr<const LexemeIndex> index, int seed, QString translationId)
{
    // The record, the concordance query and the comparison with the alignment all use this
    // normalised id; a bare number is read as Greek.
    const QString id = normalizeStrongId(chip.strong, QLatin1Char('G'));
    if (!index || id.isEmpty()) {
        co_return std::nullopt;
    }
    const std::optional<LexemeRecord> record = index->record(id);
    if (!record || record->byBook.isEmpty()) {
        co_return std::nullopt;
    }
    QList<std::pair<QString, int>> books;
    for (auto it = record->byBook.cbegin(); it != record->byBook.cend(); ++it) {
        books.append({it.key(), it.value()});
    }
    // Equal counts keep the record's (book id) order, so a seed always lands on one book.
    std::stable_sort(books.begin(), books.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    books = books.mid(0, 3);
    // Picks among the three books with the most occurrences, or fewer if the record has fewer; the
    // list cannot be empty here. Seed 7 with three books gives 7 % 3 = 1, the second most
    // frequent. The unsigned casts keep the index from going negative when the seed is negative.
    const auto &[bookId, bookCount] = books.at(qsizetype(std::uint32_t(seed) % std::uint32_t(books.size())));

    const QString corpus = id.startsWith(QLatin1Char('H')) ? QStringLiteral("TAHOT") : QStringLiteral("TAGNT");
    // The same seed picks the occurrence within the book: with 5 occurrences, 7 % 5 = 2 skips two
    // and takes the third. A count of zero must not reach the modulo.
    const int offset = bookCount > 0 ? int(std::uint32_t(seed) % std::uint32_t(bookCount)) : 0;
    auto first = m_deps.concordance->load({corpus, id, {bookId}, translationId, offset, 1, true});
    QList<LexemeOccurrence> rows = co_await first;
    // The count comes from the lemma index and the rows from the concordance, so the offset can
    // lie past the last row. Starting again at 0 still gives the card a verse when the book has
    // one.
    if (rows.isEmpty()) {
        auto again = m_deps.concordance->load({corpus, id, {bookId}, translationId, 0, 1, true});
        rows = co_await again;
    }
    if (rows.isEmpty() || rows.first().text.trimmed().isEmpty()) {
        co_return std::nullopt;
    }
    const LexemeOccurrence occurrence = rows.first();

    auto aligning = m_deps.alignVerseTokens(occurrence.bookId, occurrence.chapter, translationId, occurrence.verse);
    const VerseAlignmentMap alignment = co_await aligning;
    // A hash has no order of its own: walk the keys sorted so a card always finds the same word.
    QStringList keys = alignment.keys();
    keys.sort();
    for (const QString &key : std::as_const(keys)) {
        // The first key whose id matches wins. The keys are sorted as text, so "love|10" comes
        // before "love|2" and the word found need not be the earliest in the verse.
        if (normalizeStrongId(alignment.value(key), QLatin1Char('G')) != id) {
            continue;
        }
        // "loved|2" splits into the word "loved" and occurrence 2. A key without a bar is the word
        // as a whole, and a missing or unreadable number becomes occurrence 0.
        const qsizetype bar = key.indexOf(QLatin1Char('|'));
        const QString word = bar < 0 ? key : key.left(bar);
        if (word.isEmpty()) {
            continue;
        }
        bool ok = false;
        const int nth = bar < 0 ? 0 : key.mid(bar + 1).toInt(&ok);
        LexemeQuizVerse found;
        found.reference = bookName(occurrence.bookId, translationId) + QLatin1Char(' ') + QString::number(occurrence.chapter)
            + QLatin1Char(':') + QString::number(occurrence.verse);
        found.text = occurrence.text.trimmed();
        found.word = word;
        found.occurrence = ok ? nth : 0;
        found.bookId = occurrence.bookId;
        found.chapter = occurrence.chapter;
        found.verse = occurrence.verse;
        co_return found;
    }
    co_return std::nullopt;
}

Task<std::optional<LexemeQuizVerse>> LexiconQuizExercises::verseFor(
    LexemeChip chip, LexiconQuizPool pool, int seed, QString translationId)
{
    try {
        auto finding = findLexemeQuizVerse(chip, pool.index, seed, translationId);
        // The await has to stay inside the try: returning the task itself would let its failure
        // pass this handler and end the whole exercise.
        co_return co_await finding;
    } catch (const std::exception &error) {
        // Only this card's two verse kinds are lost.
        debugPrint(QStringLiteral("[LexiconQuiz] verse for %1 failed: %2").arg(chip.strong, QString::fromUtf8(error.what())));
        co_return std::nullopt;
    }
}

Task<std::optional<SentenceExercise>> LexiconQuizExercises::buildLexiconQuizExercise(
    LexemeChip chip, std::shared_ptr<const LexiconFinderIndex> finder, LexiconQuizPool pool, int seed, QString translationId)
{
    QList<LexiconQuizKind> kinds{LexiconQuizKind::meaning, LexiconQuizKind::verse, LexiconQuizKind::original};
    SeededRandom random{std::uint64_t(seed)};
    seededShuffle(kinds, random);
    const QList<LexemeChip> siblings = siblingsOf(pool, chip);

    // Remembers that the search was made, even if it found nothing, so the two verse kinds share
    // one lookup. With the order original, meaning, verse and no verse found, original is skipped,
    // meaning is tried, and verse is skipped without a second search. When meaning comes first and
    // succeeds, no search runs.
    bool looked = false;
    std::optional<LexemeQuizVerse> verse;
    for (const LexiconQuizKind kind : std::as_const(kinds)) {
        if (kind == LexiconQuizKind::meaning) {
            if (auto exercise = buildLexemeMeaningExercise(chip, pool.chips, siblings, seed)) {
                co_return exercise;
            }
            continue;
        }
        if (!looked) {
            looked = true;
            auto finding = verseFor(chip, pool, seed, translationId);
            verse = co_await finding;
        }
        if (!verse) {
            continue;
        }
        std::optional<SentenceExercise> exercise = kind == LexiconQuizKind::verse
            ? buildLexemeVerseExercise(verse->occurrence, renderingsFor(chip, finder.get(), siblings, translationId), seed, verse->text, verse->word)
            : buildLexemeOriginalExercise(chip, verse->word, pool.chips, siblings, verse->reference, seed);
        // A builder may decline, for which the loop moves on to the next kind. Only exercises made
        // from a verse get a verse reference attached; the meaning exercise above is returned as
        // built.
        if (exercise) {
            QList<QuizVerseRef> refs;
            if (const auto ref = verse->ref()) {
                refs.append(*ref);
            }
            co_return exercise->copyWith(refs);
        }
    }
    // Reached when no kind could be built, so the caller must be ready for a word without a card.
    co_return std::nullopt;
}
