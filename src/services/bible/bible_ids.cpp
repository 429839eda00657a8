/*
 * Checks book and translation ids against fixed shapes or the translation table, and lower-cases
 * translation ids for use as cache keys. The shape checks accept lower case only, so mixed-case
 * input has to be folded before it is tested.
 */
#include "services/bible/bible_ids.h"

#include "constants/bible_translations.h"

#include <QRegularExpression>

namespace BibleIds {

bool isValidBookId(const QString &bookId)
{
    // Anchoring makes the whole id match, so a slash, a dot or a capital anywhere fails it. The
    // length runs from 1 to 48 characters.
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

QString foldedTranslationId(const QString &translationId)
{
    bool lower = true;
    for (const QChar ch : translationId) {
        const char16_t c = ch.unicode();
        // A character outside ASCII also leaves the quick path, because this range test cannot
        // tell whether it has a lower-case form; "É" has to reach toLower.
        if (c >= 0x80 || (c >= u'A' && c <= u'Z')) {
            lower = false;
            break;
        }
    }
    if (lower) {
        return translationId;
    }
    // One remembered pair per thread, so no lock is needed. Two mixed-case ids used in turn push
    // each other out and are folded each time.
    thread_local QString lastGiven;
    thread_local QString lastFolded;
    if (translationId != lastGiven) {
        lastGiven = translationId;
        lastFolded = translationId.toLower();
    }
    return lastFolded;
}

} // namespace BibleIds
