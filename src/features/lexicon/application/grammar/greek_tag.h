#pragma once

#include <QString>

// One Greek word's TAGNT tag ("V-PAI-3S", "V-2AAP-NSM", "N-GSM-P", "P-1NS", "CONJ") read into
// the one-letter codes the grammar rules compare. Every field is one character, or empty
// when the tag does not give it, except the part of speech and the suffix, which may be
// words; parsing never fails.
struct GreekTag
{
    // "V", "N", "A", "T", a pronoun letter, or a word for indeclinables ("CONJ", "PRT").
    QString partOfSpeech;
    // The third piece of a tag that is not a verb's ("P", "L", "PG", "LG", "LI": names).
    QString suffix;
    QString tense;
    QString voice;
    QString mood;
    QString person;
    QString nounCase;
    QString number;
    QString gender;

    static GreekTag parse(const QString &tag);

    bool isVerb() const { return partOfSpeech == QLatin1String("V"); }
    bool isNoun() const { return partOfSpeech == QLatin1String("N"); }
    bool isArticle() const { return partOfSpeech == QLatin1String("T"); }
    bool isParticiple() const { return isVerb() && mood == QLatin1String("P"); }
    bool isInfinitive() const { return isVerb() && mood == QLatin1String("N"); }
    bool isFinite() const;
    bool isProperName() const;
    // Case, number and gender all equal (two empty values are equal).
    bool agrees(const GreekTag &other) const { return nounCase == other.nounCase && number == other.number && gender == other.gender; }

    bool operator==(const GreekTag &) const = default;
};
