#include "features/paths/application/path_companion_questions.h"

QCoro::Task<std::optional<PathQuestion>> buildPathTopicQuestion(
    StudyPath path, int runs, QList<Topic> topics, PathVerseText verseText, QList<PathVerse> verses)
{
    Q_UNUSED(path);
    Q_UNUSED(runs);
    Q_UNUSED(topics);
    Q_UNUSED(verseText);
    Q_UNUSED(verses);
    co_return std::nullopt;
}

QCoro::Task<std::optional<PathQuestion>> buildPathLexiconQuestion(StudyPath path, int runs, QString translationId, QList<PathVerse> verses)
{
    Q_UNUSED(path);
    Q_UNUSED(runs);
    Q_UNUSED(translationId);
    Q_UNUSED(verses);
    co_return std::nullopt;
}
