/*
 * Keeps the study language code as a dynamic property on a QObject and finds it by climbing the
 * parents, so the nearest scope wins.
 */
#include "l10n/study_language_lookup.h"

#include <QObject>
#include <QVariant>

namespace {

const char *const kStudyLanguage = "vellumarStudyLanguage";

} // namespace

void setStudyLanguageOn(QObject *scope, StudyLanguage language)
{
    scope->setProperty(kStudyLanguage, language.code());
}

StudyLanguage studyLanguageAbove(const QObject *view)
{
    for (const QObject *object = view; object; object = object->parent()) {
        const QVariant value = object->property(kStudyLanguage);
        // An object without the property gives an invalid QVariant, and the climb goes on.
        if (value.isValid()) {
            return StudyLanguage::fromCode(value.toString());
        }
    }
    return StudyLanguage::en;
}
