#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/path_question.h"
#include "features/paths/domain/study_path.h"
#include "models/confession_document.h"
#include "models/study_records.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ConfessionLibraryService;
class ConfessionSpanishOverlay;

// The questions of one run of a study path: a catechism question per section of the path,
// between them up to three companions drawn from the path's proof verses (a topic quiz, a
// lexicon word, a section of a creed or confession citing the same verses) and, last, an
// interpretive-analysis board. Every draw is seeded by the path's id and its completed
// runs, each from its own generator, so reopening a run asks the same questions and each
// completion draws anew.

using PathTopicBuilder = std::function<Task<std::optional<PathQuestion>>(
    StudyPath path, int runs, QList<Topic> topics, PathVerseText verseText, QList<PathVerse> verses)>;
using PathLexiconBuilder
    = std::function<Task<std::optional<PathQuestion>>(StudyPath path, int runs, QString translationId, QList<PathVerse> verses)>;

struct PathQuestionDeps
{
    ConfessionLibraryService *library = nullptr; // default: ConfessionLibraryService::instance()
    ConfessionSpanishOverlay *overlay = nullptr; // default: ConfessionSpanishOverlay::instance()
    PathTopicBuilder topic; // default: buildPathTopicQuestion
    PathLexiconBuilder lexicon; // default: buildPathLexiconQuestion
};

// The seed of a draw: the fixed text hash (`stableSeed`) of the path id, "#" and the salt,
// in [0, 2^31). The salts are "verses#", "confession#", "analysis#", "lexicon#" and
// "topic#" followed by the path's runs.
int pathSeed(const QString &pathId, const QString &salt);
// The salt of a draw for the runs: "verses" and 2 give "verses#2".
QString pathSalt(const QString &draw, int runs);

// The verses the proofs of the path's sections cite: each section's proofs with repeated
// citations dropped, a proof without a start verse or a book id skipped, a range by its
// first verse, each verse once under its first citation; shuffled by "verses#" and runs.
QList<PathVerse> pathProofVerses(const StudyPath &path, int runs);

// A catechism question for every section of the path that has a quiz card in the path's
// own document ("catechism:<set>:<section>"), in section order.
QList<PathQuestion> pathCatechismQuestions(const StudyPath &path, const ConfessionDocument &document);

// A question from a section of the creed or confession `confessionId` that cites one of
// the verses (any section when none does), the first of a shuffle by "confession#" and
// runs that has a quiz card. None for the path's own set, and in Spanish for a document
// without a Spanish text. Fails when the document cannot be loaded.
Task<std::optional<PathQuestion>> buildPathConfessionQuestion(
    StudyPath path, QString confessionId, StudyLanguage language, int runs, QList<PathVerse> verses, PathQuestionDeps deps = {});

// The interpretive-analysis board of the verse at "analysis#" and runs modulo the verse
// count; none without verses.
std::optional<PathQuestion> buildPathAnalysisQuestion(const StudyPath &path, int runs, const QList<PathVerse> &verses);

// C1, X1, C2, X2 … Cn, Xn, then the slots beyond the n-th, then the analysis board; an
// absent companion leaves no gap.
QList<PathQuestion> interleavePathQuestions(const QList<PathQuestion> &catechism, const QList<std::optional<PathQuestion>> &companions,
    const std::optional<PathQuestion> &analysis);

using PathQuestionBuilder = std::function<Task<std::optional<PathQuestion>>()>;

namespace PathQuestionRun {
// The builder's question, or none when it fails in any way (logged).
Task<std::optional<PathQuestion>> _guard(PathQuestionBuilder builder);
} // namespace PathQuestionRun

// The run. `document` is the one the path was cut from, already in the Paths language.
// English starts the topic, lexicon and confession builders at once, in that slot order,
// and closes with the analysis board; Spanish asks only the confession builder and has no
// board. A failing companion leaves no question; the call itself never fails for one.
Task<QList<PathQuestion>> buildPathQuestions(
    StudyPath path, ConfessionDocument document, int runs, PathQuestionSources sources, PathQuestionDeps deps = {});
