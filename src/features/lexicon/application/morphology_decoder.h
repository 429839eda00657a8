#pragma once

#include "features/lexicon/domain/lexicon_source_selection.h"

#include <QString>

#include <optional>

enum class MorphPos { noun, verb, adjective, article, pronoun, preposition, conjunction, particle, adverb, other };

// The language that journal word data names for a word.
enum class LexemeLanguage { greek, hebrew, aramaic, unknown };

// One morphology code read into readable features. Each feature holds the display word of
// its code letter ("Genitive", "Aorist", "Hiphil", "name of a man"); a Hebrew verb's form
// ("Sequential imperfect", "Infinitive construct") is its `tense`.
struct ParsedMorphology
{
    // The code exactly as handed to the decoder; empty when it was blank.
    QString code;
    MorphPos pos = MorphPos::other;
    std::optional<QString> grammaticalCase;
    std::optional<QString> number;
    std::optional<QString> gender;
    std::optional<QString> state;
    std::optional<QString> tense;
    std::optional<QString> voice;
    std::optional<QString> mood;
    std::optional<QString> person;
    std::optional<QString> stem;
    // The sub-kind of names, nouns, pronouns and particles ("place name", "relative").
    std::optional<QString> kind;

    // One lower-case line: "aorist active indicative, 3rd person singular", "genitive
    // singular feminine"; the code itself when nothing was read.
    QString summary() const;
    ParsedMorphology withGender(const QString &genderWord) const;

    bool operator==(const ParsedMorphology &) const = default;
};

// Greek codes of the TAGNT scheme ("V-AAI-3S", "N-GSM-P", "P-1NS", "CONJ") and Hebrew or
// Aramaic codes of the TAHOT scheme ("HVqp3ms", "HC/Vqw3ms", "ANcmsd"). Pure functions:
// a code outside both schemes is `other` with the code kept, a letter missing from a table
// leaves its feature absent.
namespace MorphologyDecoder {
ParsedMorphology decode(const QString &code);
// A Hebrew or Aramaic code whose word is a common noun ("Nc...").
bool isHebrewCommonNoun(const QString &code);
} // namespace MorphologyDecoder

// The gender a lexicon gives a Hebrew noun, in place of the one its plural ending suggests.
namespace LexicalGenderLookup {
// "Masculine" or "Feminine", as the decoder writes `gender`.
QString label(LexicalGender gender);
// A Hebrew common noun in the plural: its tagged gender follows its ending and may be
// overruled by the lexicon.
bool endingTagged(const ParsedMorphology &morphology);
ParsedMorphology apply(const ParsedMorphology &morphology, std::optional<LexicalGender> gender);
} // namespace LexicalGenderLookup
