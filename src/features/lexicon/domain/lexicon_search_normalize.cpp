/*
 * Builds search keys by comparing scripts character by character. query is the entry point: one
 * Greek or Hebrew character is enough to send the whole text to script, and other text goes to
 * translit. Both strip invisible characters first. The has… tests and looksEnglish classify a text
 * without changing it.
 */
#include "features/lexicon/domain/lexicon_search_normalize.h"

#include "services/bible/tagged_text_service.h"

namespace LexiconSearchNormalize {

namespace {

bool isInvisible(char32_t c)
{
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF || c == 0x00AD;
}

bool isHebrewScript(char32_t c)
{
    // The whole Hebrew block, points and accents included, so it is wider than isHebrewLetter,
    // which decides what stays in a key.
    return c >= 0x0590 && c <= 0x05FF;
}

bool isGreekScript(char32_t c)
{
    return (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF);
}

bool isHebrewLetter(char32_t c)
{
    return (c >= 0x05D0 && c <= 0x05EA) || (c >= 0x05F0 && c <= 0x05F2);
}

bool isApostropheLike(char32_t c)
{
    switch (c) {
    case 0x02BC:
    case 0x02BB:
    case 0x02BE:
    case 0x02BF:
    case 0x0027:
    case 0x2019:
    case 0x2018:
    case 0x0060:
    case 0x00B4:
        return true;
    default:
        return false;
    }
}

// Maps the five final letters to their ordinary forms, so a word matches whether or not its last
// letter is typed as a final.
char32_t withoutFinalForm(char32_t c)
{
    switch (c) {
    case U'ך':
        return U'כ';
    case U'ם':
        return U'מ';
    case U'ן':
        return U'נ';
    case U'ף':
        return U'פ';
    case U'ץ':
        return U'צ';
    default:
        return c;
    }
}

template<typename Test>
bool any(const QString &text, Test test)
{
    // Goes through code points rather than code units, so a surrogate pair is tested as one
    // character.
    for (const char32_t c : text.toUcs4()) {
        if (test(c)) {
            return true;
        }
    }
    return false;
}

} // namespace

QString withoutInvisibles(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // None of the invisible characters is a surrogate, so code units will do.
    for (const QChar c : text) {
        if (!isInvisible(c.unicode())) {
            out.append(c);
        }
    }
    return out;
}

bool hasHebrew(const QString &text)
{
    return any(text, isHebrewScript);
}

bool hasGreek(const QString &text)
{
    return any(text, isGreekScript);
}

bool hasOriginalScript(const QString &text)
{
    return any(text, [](char32_t c) { return isHebrewScript(c) || isGreekScript(c); });
}

bool looksEnglish(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || hasOriginalScript(trimmed)) {
        return false;
    }
    // Lower-casing first lets one range test cover capitals; digits or punctuation alone do not
    // count as English.
    return any(trimmed.toLower(), [](char32_t c) { return c >= U'a' && c <= U'z'; });
}

QString query(const QString &text, const FoldTable &fold)
{
    return hasOriginalScript(text) ? script(text) : translit(text, fold);
}

QString translit(const QString &text, const FoldTable &fold)
{
    const QString lower = withoutInvisibles(text).toLower();
    QString out;
    out.reserve(lower.size());
    for (const char32_t c : lower.toUcs4()) {
        // Plain letters skip the table, so an entry for one of them would have no effect; the same
        // holds for the apostrophe-like marks below.
        if (c >= U'a' && c <= U'z') {
            out.append(QChar(char16_t(c)));
        } else if (!isApostropheLike(c) && !fold.isEmpty()) {
            const auto it = fold.constFind(QString::fromUcs4(&c, 1));
            if (it != fold.constEnd()) {
                // A replacement may be longer than one letter, as with "ß" to "ss", so the key can
                // outgrow the text.
                out.append(*it);
            }
        }
    }
    // Runs after folding, so pairs that arise from replaced letters are caught too. The order
    // matters for "ckh": it becomes "ch" here and "h" in the next step.
    out.replace(QLatin1String("kh"), QLatin1String("h"));
    out.replace(QLatin1String("ch"), QLatin1String("h"));
    return out;
}

QString script(const QString &text)
{
    const QString visible = withoutInvisibles(text);
    // Text without Hebrew is done after normalizeAncient. Mixed text takes the Hebrew path, where
    // the letter test below drops its Greek letters and its spaces.
    if (!hasHebrew(visible)) {
        return TaggedTextService::normalizeAncient(visible);
    }
    QString out;
    const QString consonants = TaggedTextService::normalizeAncient(visible);
    out.reserve(consonants.size());
    for (const QChar c : consonants) {
        // Final forms are replaced before the letter test, and what is appended is the ordinary
        // form.
        const char32_t letter = withoutFinalForm(c.unicode());
        if (isHebrewLetter(letter)) {
            out.append(QChar(char16_t(letter)));
        }
    }
    return out;
}

} // namespace LexiconSearchNormalize
