#pragma once

#include "features/lexicon/domain/lexicon_quiz_round.h"
#include "features/lexicon/domain/lexicon_theme_set.h"
#include "features/paths/domain/path_question.h"
#include "features/paths/domain/study_path.h"
#include "features/topics/domain/topic_quiz_records.h"
#include "models/study_records.h"
#include "services/word_study/word_study_models.h"
#include "utils/task.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class LexemeCopy;
class LexemeIndex;
class LexiconFinderIndex;
class LexiconService;

// The two companion questions a study path draws from its proof verses: a word of the
// original text and a topic whose confessional proofs cite one of them. Both are seeded by
// the path's id and runs, so a run asks the same questions until the path is completed
// again.

// The Strong's numbers a lexicon question never asks about (articles, conjunctions,
// prepositions, pronouns, negations), as written; compare them normalised.
extern const QStringList kPathLexiconStopWords;

// Where the lexicon question reads. Left empty: the process's lemma index, lexeme copy and
// finder index (each loaded once), the word-study alignment, the day's lexicon quiz pool
// and LexiconService::instance().
struct PathLexiconDeps
{
    std::function<Task<std::shared_ptr<const LexemeIndex>>()> loadIndex;
    std::function<Task<std::shared_ptr<const LexemeCopy>>()> loadCopy;
    std::function<Task<std::shared_ptr<const LexiconFinderIndex>>()> loadFinder;
    // Word-and-occurrence keys ("grace|1") to Strong's numbers of one verse.
    std::function<Task<VerseAlignmentMap>(QString bookId, int chapter, QString translationId, int verse)> align;
    std::function<Task<LexiconQuizPool>()> loadPool;
    LexiconService *lexicons = nullptr;
};

// Where the topic question reads its pool. Left empty: `loadTopicQuizPool` with the app's
// sources.
struct PathTopicDeps
{
    std::function<Task<TopicQuizPool>(std::int64_t seed, QList<Topic> topics)> loadPool;
};

// A topic-quiz question on an item whose verse is among the proof verses (any item when
// none is), drawn with the seed of "topic#" and `runs`; none when the pool is empty.
Task<std::optional<PathQuestion>> buildPathTopicQuestion(
    StudyPath path, int runs, QList<Topic> topics, PathVerseText verseText, QList<PathVerse> verses, PathTopicDeps deps = {});

// A lexicon question about a tagged word of one of the first three proof verses, drawn
// with the seed of "lexicon#" and `runs`; none without verses or a usable word. Fails when
// the lemma index or the lexeme copy cannot be loaded; a finder index that fails only
// leaves the words unpolished.
Task<std::optional<PathQuestion>> buildPathLexiconQuestion(
    StudyPath path, int runs, QString translationId, QList<PathVerse> verses, PathLexiconDeps deps = {});

// The steps of the lexicon question, named as the draw names them.
namespace PathLexiconDraw {

// The stop words normalised ("G846" and "G0846" are one entry).
QSet<QString> _stopSet();

// The verse's tagged words: Strong's number (normalised, "G" supplied) to the English word
// before the key's "|", the first word per number kept, in first-seen order; stop words,
// empty numbers and empty words left out. Empty when the alignment fails. The alignment's
// keys are read in sorted order so every run meets them alike.
Task<QList<std::pair<QString, QString>>> _taggedWords(
    PathVerse verse, QString translationId, QSet<QString> stopSet, PathLexiconDeps deps);

// The chips themselves from four on; fewer are followed by every chip of the day's pool
// (alone when the pool cannot be loaded).
Task<QList<LexemeChip>> _distractorBank(QList<LexemeChip> chips, PathLexiconDeps deps);

// The meaning exercise or the original-word exercise, whichever the seed's coin prefers
// first, else the other; none when neither can be built.
std::optional<SentenceExercise> _exercise(
    const LexemeChip &chip, const QString &englishWord, const QList<LexemeChip> &distractors, const QString &citation, int seed);

} // namespace PathLexiconDraw
