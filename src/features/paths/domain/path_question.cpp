/*
 * Maps question kinds to their label in the study language and gives the kinds a path's card
 * lists.
 */
#include "features/paths/domain/path_question.h"

#include "l10n/paths_strings.h"

QString pathQuestionKindLabel(PathQuestionKind kind, StudyLanguage language)
{
    const PathsStrings &strings = PathsStrings::forLanguage(language);
    switch (kind) {
    case PathQuestionKind::catechism:
        return strings.catechism;
    case PathQuestionKind::topic:
        return strings.topicQuiz;
    case PathQuestionKind::lexicon:
        return strings.lexicon;
    case PathQuestionKind::confession:
        return strings.creedAndConfession;
    case PathQuestionKind::analysis:
        return strings.interpretiveAnalysis;
    }
    // Each enumerator returns inside the switch, so this serves only a value outside the enum.
    return strings.catechism;
}

QList<PathQuestionKind> pathKindsFor(StudyLanguage language)
{
    if (language == StudyLanguage::es) {
        return {PathQuestionKind::catechism, PathQuestionKind::confession};
    }
    // Any language other than Spanish gets this list; neither list contains the analysis kind.
    return {PathQuestionKind::catechism, PathQuestionKind::topic, PathQuestionKind::lexicon, PathQuestionKind::confession};
}
