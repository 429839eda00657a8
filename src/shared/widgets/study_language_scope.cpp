#include "shared/widgets/study_language_scope.h"

#include <QVariant>
#include <QWidget>

namespace {

const char *const kStudyLanguage = "vellumarStudyLanguage";

} // namespace

void setStudyLanguageScope(QWidget *scope, StudyLanguage language)
{
    scope->setProperty(kStudyLanguage, language.code());
}

StudyLanguage studyLanguageInScope(const QWidget *view)
{
    for (const QWidget *widget = view; widget; widget = widget->parentWidget()) {
        const QVariant value = widget->property(kStudyLanguage);
        if (value.isValid()) {
            return StudyLanguage::fromCode(value.toString());
        }
    }
    return StudyLanguage::en;
}
