#pragma once

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/domain/lexicon_quiz_exercise.h"
#include "features/lexicon/domain/lexicon_quiz_round.h"
#include "services/word_study/word_study_models.h"
#include "utils/task.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class LexemeIndex;
class LexiconFinderIndex;
struct BibleIndex;

// The verse a verse exercise is made from.
struct LexemeQuizVerse
{
    // "Psalm 23:1": the book's name in the translation, chapter and verse.
    QString reference;
    QString text;
    // The English word aligned with the lemma, as the alignment spells it.
    QString word;
    // Which occurrence of `word` in the verse it is, from 0.
    int occurrence = 0;
    QString bookId;
    int chapter = 0;
    int verse = 0;

    // None without a book id.
    std::optional<QuizVerseRef> ref() const;

    bool operator==(const LexemeQuizVerse &) const = default;
};

struct LexiconQuizExerciseDeps
{
    // Default: the process's concordance.
    LexiconConcordance *concordance = nullptr;
    // English word "|" occurrence -> aligned Strong's id. Default: the word-study service's,
    // through the verses the quiz keeps aligned (LexiconQuizAlignments::instance()).
    std::function<Task<VerseAlignmentMap>(QString bookId, int chapter, QString translationId, int verse)> alignVerseTokens;
    // The translation's loaded book index; throws when it is not loaded. Default: the text
    // service's.
    std::function<std::shared_ptr<const BibleIndex>(const QString &translationId)> bookIndex;
};

// Builds the exercise of one lexicon quiz card. Holds no state of its own (the default
// alignment keeps the verses of the last cards for the process).
class LexiconQuizExercises
{
public:
    LexiconQuizExercises();
    explicit LexiconQuizExercises(LexiconQuizExerciseDeps deps);

    // The card's exercise: the three kinds tried in an order drawn from `seed` until one can
    // be built; none when none can.
    Task<std::optional<SentenceExercise>> buildLexiconQuizExercise(
        LexemeChip chip, std::shared_ptr<const LexiconFinderIndex> finder, LexiconQuizPool pool, int seed, QString translationId);

    // A verse of one of the word's three busiest books with the English word aligned to it;
    // none when the index, the concordance or the alignment has none.
    Task<std::optional<LexemeQuizVerse>> findLexemeQuizVerse(
        LexemeChip chip, std::shared_ptr<const LexemeIndex> index, int seed, QString translationId);

    // The siblings' top renderings in the translation (else the KJV), each mapped to the
    // sibling it first came from; the chip's own id and the other language left out.
    static LexemeQuizRenderings renderingsFor(const LexemeChip &chip, const LexiconFinderIndex *finder,
        const QList<LexemeChip> &siblings, const QString &translationId);

    // The book's name in the translation, "Psalms" read as "Psalm"; the id when the
    // translation's index is not loaded or lacks the book.
    QString bookName(const QString &bookId, const QString &translationId) const;

private:
    Task<std::optional<LexemeQuizVerse>> verseFor(LexemeChip chip, LexiconQuizPool pool, int seed, QString translationId);

    LexiconQuizExerciseDeps m_deps;
};
