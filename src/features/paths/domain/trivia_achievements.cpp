/*
 * Builds the fixed list of trivia badges, each with its texts in the chosen language and whether
 * the given counts reach its threshold.
 */
#include "features/paths/domain/trivia_achievements.h"

#include "l10n/trivia_strings.h"

// Nothing is remembered between calls: a badge is earned only while the passed counts reach its
// mark. Unearned badges are returned too, in the same order. With `chaptersDone` at 12, both
// chapter badges are earned.
QList<TriviaAchievement> triviaAchievements(int booksWalked, int chaptersDone, StudyLanguage language, const TriviaStats &stats)
{
    const bool es = TriviaStrings::forLanguage(language).isSpanish();
    // Takes both languages' texts and keeps one pair; decoding as UTF-8 preserves the Spanish
    // accents.
    const auto badge = [es](const char *enTitle, const char *enText, const char *esTitle, const char *esText, bool earned) {
        return TriviaAchievement{QString::fromUtf8(es ? esTitle : enTitle), QString::fromUtf8(es ? esText : enText), earned};
    };
    return {
        badge("First chapter", "Finish a chapter quiz", "Primer capítulo", "Termina el cuestionario de un capítulo", chaptersDone >= 1),
        badge("Ten chapters", "Finish ten chapter quizzes", "Diez capítulos", "Termina diez cuestionarios de capítulo", chaptersDone >= 10),
        badge("A whole book", "Finish every chapter of a book", "Un libro entero", "Termina todos los capítulos de un libro",
            booksWalked >= 1),
        badge("Medium run", "20 Medium questions in a row", "Racha media", "20 preguntas de dificultad media seguidas",
            stats.bestMediumRun >= 20),
        badge("Hard run", "10 Hard questions in a row", "Racha difícil", "10 preguntas difíciles seguidas", stats.bestHardRun >= 10),
        badge("Hundred answered", "Answer 100 questions", "Cien respondidas", "Responde 100 preguntas", stats.answered >= 100),
    };
}
