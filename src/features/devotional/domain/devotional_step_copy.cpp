/*
 * Picks the Scripture step's heading from the faith stage, in Spanish or English as
 * DevotionalStrings reports for the language.
 */
#include "features/devotional/domain/devotional_step_copy.h"

#include "l10n/devotional_strings.h"

QString DevotionalStepCopy::scriptureTitle(FaithStage stage, StudyLanguage language)
{
    const bool spanish = DevotionalStrings::forLanguage(language).isSpanish();
    switch (stage) {
    case FaithStage::seeker:
        return spanish ? QStringLiteral("Un pasaje para considerar") : QStringLiteral("A Passage to Consider");
    case FaithStage::newBeliever:
        return spanish ? QStringLiteral("Lectura de hoy") : QStringLiteral("Today's Reading");
    // Both later stages leave the switch and share the neutral heading of the final return.
    case FaithStage::growing:
    case FaithStage::mature:
        break;
    }
    return spanish ? QStringLiteral("Escritura") : QStringLiteral("Scripture");
}
