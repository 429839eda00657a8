#include "services/bible/ai_safe_bible_text.h"

#include "constants/bible_translations.h"

namespace {

QString abbreviationOf(const QString &translationId)
{
    if (const BibleTranslation *entry = translationById(translationId)) {
        return entry->abbreviation;
    }
    return translationId.toUpper();
}

} // namespace

QString AiSafeBibleText::labelFor(const QString &translationId)
{
    return abbreviationOf(resolveAiTranslation(translationId));
}

QString AiSafeBibleText::provenanceNote(const QString &translationId)
{
    const QString sent = resolveAiTranslation(translationId);
    if (sent.compare(translationId, Qt::CaseInsensitive) == 0) {
        return QString();
    }
    return QStringLiteral("The reader is in ") + abbreviationOf(translationId)
           + QStringLiteral(", which we may not send; quoted here from ") + abbreviationOf(sent) + QLatin1Char('.');
}
