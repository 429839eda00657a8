#pragma once

#include "features/lexicon/domain/lexicon_theme_set.h"
#include "features/review/application/sentence_exercise.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>
#include <optional>

class SeededRandom;

// Each rendering with the chip it renders, first mapping first; a map whose order a
// seeded shuffle can rely on.
using LexemeQuizRenderings = QList<std::pair<QString, LexemeChip>>;

// The kinds of lexicon quiz exercise, in the order a card's shuffle starts from.
enum class LexiconQuizKind { meaning, verse, original };

// The comparison key of a meaning or label: lower-cased, one leading "to", "a", "an" or
// "the" dropped, then only a–z and Greek, Greek Extended and Hebrew letters kept, so "to
// love", "Love!" and "love" are one key.
QString foldQuizKey(const QString &text);

// The lower-cased first four characters (the whole text when shorter): renderings that
// share it read as the same word.
QString lexemeQuizStem(const QString &text);

// Whether a verse's other rendering is worth offering against the answer: at least four
// ASCII letters only, no function or number word, not the answer's stem.
bool plausibleVerseDistractor(const QString &candidate, const QString &answer);

// How the quiz names the original word: the lemma, with " · " and the transliteration when
// that adds anything.
QString lexemeQuizLabel(const LexemeChip &chip);

// The short meaning the quiz asks for: the label, else the gloss up to its first ",", ";",
// ":" or "(" unless that only repeats the word or holds no English letter. May be empty.
QString lexemeQuizMeaning(const LexemeChip &chip);

// Exactly three distractors of the chip's language whose keys differ from the answer's and
// from each other (siblings first, then the pool, each shuffled with `random`), or none
// when fewer than three can be found.
QList<LexemeChip> pickLexemeDistractors(const LexemeChip &chip, const std::function<QString(const LexemeChip &)> &key,
    const QList<LexemeChip> &pool, const QList<LexemeChip> &siblings, SeededRandom &random);

// "<label> means ___."; none without a meaning or three distractors.
std::optional<SentenceExercise> buildLexemeMeaningExercise(
    const LexemeChip &chip, const QList<LexemeChip> &pool, const QList<LexemeChip> &siblings, int seed);

// "In <reference>, "<word>" translates ___."; none without word, reference or three
// distractors. The caller adds the verse.
std::optional<SentenceExercise> buildLexemeOriginalExercise(const LexemeChip &chip, const QString &englishWord,
    const QList<LexemeChip> &pool, const QList<LexemeChip> &siblings, const QString &reference, int seed);

// The verse with its `occurrence`-th whole-word match of `englishWord` blanked; the
// distractors are the siblings' renderings, filled up from a fixed list of Bible words.
// None when the word is not in the verse.
std::optional<SentenceExercise> buildLexemeVerseExercise(
    int occurrence, const LexemeQuizRenderings &renderings, int seed, const QString &verseText, const QString &englishWord);
