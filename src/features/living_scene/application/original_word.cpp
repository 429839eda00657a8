/*
 * Joins language, transliteration and gloss into one spoken sentence, leaving out the lemma.
 */
#include "features/living_scene/application/original_word.h"

QString OriginalWord::semanticsLabel() const
{
    return (isHebrew ? QStringLiteral("Hebrew") : QStringLiteral("Greek")) + QStringLiteral(": ") + transliteration + QStringLiteral(", ")
        + gloss + QStringLiteral(".");
}
