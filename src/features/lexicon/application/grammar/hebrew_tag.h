#pragma once

#include <QString>
#include <QStringList>

// One Hebrew or Aramaic word's TAHOT tag ("HVqp3ms", "HC/Vqw3ms", "HR/Ncfsa") read into the
// one-letter codes the grammar rules compare. Every letter field is one character, or empty
// when the tag does not give it; parsing never fails.
struct HebrewTag
{
    // The tag without its language letter, split at "/": one segment code per morpheme.
    QStringList parts;
    // The word's raw text before its first "\", split at "/": one text per morpheme.
    QStringList pieces;
    QString stem;
    // "p" perfect, "q" sequential perfect, "i" imperfect, "w" sequential imperfect, "u"
    // conjunctive imperfect, "h" cohortative, "j" jussive, "v" imperative, "a" and "c"
    // infinitives, "r" and "s" participles.
    QString verbForm;
    QString person;
    QString number;
    QString state;
    // The letter after "N" of a noun segment; "p" is a proper noun.
    QString nounType;
    // The person of an independent personal pronoun ("Pp...").
    QString pronounPerson;

    static HebrewTag parse(const QString &tag, const QString &rawText);

    // One of `parts` is exactly the code.
    bool has(const QString &code) const { return parts.contains(code); }
    bool isNoun() const { return !nounType.isEmpty(); }
    bool isFinite() const;
    bool isConstruct() const { return isNoun() && state == QLatin1String("c"); }
    bool isProper() const { return nounType == QLatin1String("p"); }
    // The Hebrew letter of the word's first preposition ("ב" of בְּ/רֵאשִׁית), or empty.
    QString prepositionLetter() const;
    static bool isPronounSuffix(const QString &segment) { return segment.startsWith(QLatin1String("Sp")); }

    bool operator==(const HebrewTag &) const = default;
};
