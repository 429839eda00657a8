#pragma once

#include "features/lexicon/domain/lexicon_source_selection.h"

#include <QString>
#include <QStringList>

#include <optional>

enum class MorphPos { noun, verb, adjective, article, pronoun, preposition, conjunction, particle, adverb, other };

// A decoded morphology code of the tagged Greek (MorphGNT: part of speech, then person,
// tense, voice, mood, case, number, gender and degree, "V-3AAI-S--") or Hebrew and
// Aramaic text (OSHB: a language letter, then "/"-separated morphemes, "HC/Ncmpa"; the
// word's own morpheme is its last that is not a suffix). Feature names are capitalised
// ("Aorist", "Masculine"); the summary lower-cases them.
struct ParsedMorphology
{
    QString code;
    MorphPos pos = MorphPos::other;
    bool hebrew = false;
    // A Hebrew noun of the common kind (not proper, not gentilic).
    bool commonNoun = false;
    // The verb's stem, tense or conjugation, voice and mood, in reading order.
    QStringList verbal;
    std::optional<QString> person;
    std::optional<QString> grammaticalCase;
    std::optional<QString> gender;
    std::optional<QString> number;
    std::optional<QString> state;
    std::optional<QString> degree;

    // The features joined by spaces in groups joined by ", ", lower-case: "aorist active
    // indicative, third person singular"; the code itself when nothing was decoded.
    QString summary() const;
    ParsedMorphology withGender(std::optional<QString> gender) const;

    bool operator==(const ParsedMorphology &) const = default;
};

namespace MorphologyDecoder {
// Part of speech other when the code cannot be decoded (an empty code too).
ParsedMorphology decode(const QString &code);
} // namespace MorphologyDecoder

namespace LexicalGenderLookup {
QString label(LexicalGender gender);
// A Hebrew common noun in the plural: its tagged gender was read from its ending only.
bool endingTagged(const ParsedMorphology &morphology);
// The lexical gender in place of an ending-read gender that differs from it.
ParsedMorphology apply(const ParsedMorphology &morphology, std::optional<LexicalGender> gender);
} // namespace LexicalGenderLookup

// The parse of one tagged source-language word as the word-study parse line shows it.
struct WordParse
{
    ParsedMorphology morphology;
    QString displayForm;
    QString code;
    std::optional<LexicalGender> lexicalGender;

    // The morphology with the lexical gender applied.
    ParsedMorphology shown() const;
    // The part-of-speech label, then " · " and the summary when it says more than the code.
    QString line() const;
    // For a plural whose ending suggests the other gender than its lexicon gives.
    std::optional<QString> genderNote() const;
    bool needsLexicon() const { return LexicalGenderLookup::endingTagged(morphology); }
    WordParse withLexicalGender(std::optional<LexicalGender> gender) const;

    static QString posLabel(MorphPos pos);

    bool operator==(const WordParse &) const = default;
};
