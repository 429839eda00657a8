/*
 * Forwards the scope calls on widgets to the study language lookup in l10n.
 */
#include "shared/widgets/study_language_scope.h"

#include "l10n/study_language_lookup.h"

#include <QWidget>

void setStudyLanguageScope(QWidget *scope, StudyLanguage language)
{
    setStudyLanguageOn(scope, language);
}

StudyLanguage studyLanguageInScope(const QWidget *view)
{
    return studyLanguageAbove(view);
}
