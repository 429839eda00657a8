/*
 * Builds the strings a card shows and shares, with the presence of a lexeme choosing between the
 * verse form and the word-study form. shareText() extends plainText(), which takes its parts from
 * referenceLine() for verses and from gloss() and sourceLine() for words.
 */
#include "features/share_card/application/share_card_content.h"

QString ShareCardLexeme::sourceLine() const
{
    if (!strongs.isEmpty() && !source.isEmpty()) {
        return strongs + QStringLiteral(" · ") + source;
    }
    // At least one part is empty here, so no separator is needed; two empty parts give an empty
    // string.
    return strongs.isEmpty() ? source : strongs;
}

bool ShareCardLexeme::isHebrew() const
{
    return strongs.toUpper().startsWith(QLatin1Char('H'));
}

QString ShareCardLexeme::gloss() const
{
    const QString trimmedSense = sense.trimmed();
    return trimmedSense.isEmpty() ? word.trimmed() : trimmedSense;
}

int ShareCardContent::length() const
{
    return int(text.trimmed().size());
}

QString ShareCardContent::referenceLine() const
{
    if (lexeme) {
        // A word card puts its lexicon number where a verse card has the translation, which is
        // ignored here.
        return lexeme->strongs.isEmpty() ? reference : reference + QStringLiteral(" · ") + lexeme->strongs;
    }
    return translation.isEmpty() ? reference : reference + QLatin1Char(' ') + translation;
}

QString ShareCardContent::plainText() const
{
    if (!lexeme) {
        return QLatin1Char('"') + text.trimmed() + QStringLiteral("\" - ") + referenceLine();
    }
    QString first = lexeme->lemma;
    if (!lexeme->transliteration.isEmpty()) {
        first += QStringLiteral(" (") + lexeme->transliteration + QLatin1Char(')');
    }
    const QString gloss = lexeme->gloss();
    if (!gloss.isEmpty()) {
        first += QStringLiteral(" — ") + gloss;
    }
    return first + QLatin1Char('\n') + reference + QStringLiteral(" · ") + lexeme->sourceLine();
}

QString ShareCardContent::shareText(bool includeLink) const
{
    if (includeLink && !link.isEmpty()) {
        return plainText() + QLatin1Char('\n') + link;
    }
    return plainText();
}
