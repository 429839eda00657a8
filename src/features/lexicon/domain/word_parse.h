#pragma once

#include "features/lexicon/application/morphology_decoder.h"
#include "features/lexicon/domain/lexicon_source_selection.h"

#include <QString>

#include <optional>

// The parse of one tagged source-language word as the word-study parse line shows it: its
// code decoded by `MorphologyDecoder`, with the lexicon's gender in place of a plural's
// ending.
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
