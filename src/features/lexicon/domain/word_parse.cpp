/*
 * Words the parse of a single tagged word from its decoded morphology and an optional gender from
 * the lexicon. The decoded value is kept as it came and the lexical gender is applied afresh by
 * shown, which lets genderNote compare the two.
 */
#include "features/lexicon/domain/word_parse.h"

ParsedMorphology WordParse::shown() const
{
    return LexicalGenderLookup::apply(morphology, lexicalGender);
}

QString WordParse::posLabel(MorphPos pos)
{
    // Without a default case, compilers can warn when a new part of speech is not handled here.
    switch (pos) {
    case MorphPos::noun:
        return QStringLiteral("Noun");
    case MorphPos::verb:
        return QStringLiteral("Verb");
    case MorphPos::adjective:
        return QStringLiteral("Adjective");
    case MorphPos::article:
        return QStringLiteral("Article");
    case MorphPos::pronoun:
        return QStringLiteral("Pronoun");
    case MorphPos::preposition:
        return QStringLiteral("Preposition");
    case MorphPos::conjunction:
        return QStringLiteral("Conjunction");
    case MorphPos::particle:
        return QStringLiteral("Particle");
    case MorphPos::adverb:
        return QStringLiteral("Adverb");
    case MorphPos::other:
        break;
    }
    return QStringLiteral("Word");
}

QString WordParse::line() const
{
    const ParsedMorphology s = shown();
    const QString summary = s.summary();
    const QString label = posLabel(s.pos);
    // A summary that only repeats the code is dropped, leaving for example just "Noun".
    return !summary.isEmpty() && summary != s.code ? label + QStringLiteral(" · ") + summary : label;
}

std::optional<QString> WordParse::genderNote() const
{
    const ParsedMorphology s = shown();
    // Equal genders mean the lexicon changed nothing, so there is nothing to explain.
    if (s.gender == morphology.gender) {
        return std::nullopt;
    }
    return s.gender == QLatin1String("Masculine") ? QStringLiteral("A masculine noun; its plural takes the feminine-looking ‑ôt ending.")
                                                  : QStringLiteral("A feminine noun; its plural takes the masculine-looking ‑îm ending.");
}

// Works on a copy and leaves this parse as it is; passing no gender clears an earlier one.
WordParse WordParse::withLexicalGender(std::optional<LexicalGender> gender) const
{
    WordParse copy = *this;
    copy.lexicalGender = gender;
    return copy;
}
