#include "services/bible/bible_ids.h"

#include "constants/bible_translations.h"

#include <QRegularExpression>

namespace BibleIds {

bool isValidBookId(const QString &bookId)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9][a-z0-9-]{0,47}")));
    return pattern.match(bookId).hasMatch();
}

bool isTranslationIdShape(const QString &translationId)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9][a-z0-9-]{0,31}")));
    return pattern.match(translationId).hasMatch();
}

bool isKnownTranslationId(const QString &translationId)
{
    return bool(translationById(translationId));
}

bool isServableTranslationId(const QString &translationId)
{
    return isKnownTranslationId(translationId) || isTranslationIdShape(translationId);
}

} // namespace BibleIds
