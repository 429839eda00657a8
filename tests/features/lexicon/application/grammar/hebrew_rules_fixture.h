#pragma once

// Hebrew verses for the tests of the Hebrew rule families: small verses written word by
// word in the tagged text's own shape, and verses of the generated tagged Hebrew Bible.

#include "features/lexicon/application/grammar/grammar_reading.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace HebrewRulesFixture {

// A word as the tagged text writes it: "/" between morphemes, a backslash before
// punctuation.
struct Word
{
    const char *raw;
    const char *strong;
    const char *morph;
    const char *gloss;
};

// Word k stands at position k, where the structure facts name it.
GrammarVerse verse(const QList<Word> &words, std::optional<VerseStructure> structure = std::nullopt);

// The matches the rule's own matcher finds, in its order.
QList<GrammarMatch> matches(const char *ruleId, const GrammarVerse &verse);
// Each match of the rule's matcher as "<rule id>:<word indexes joined by ,>".
QStringList finds(const char *ruleId, const GrammarVerse &verse);
// "LABEL:0,1" for each slot.
QStringList slotLines(const GrammarMatch &match);
// "+ text" for a met check, "- text" for one not met.
QStringList checkLines(const GrammarMatch &match);

enum class Structure { none, generated };

// The verse of the generated tagged Hebrew Bible, with the generated sentence structure
// when asked; none when the book was not generated.
std::optional<GrammarVerse> generatedVerse(const char *book, int chapter, int verse, Structure structure = Structure::none);
// Whether the generated sentence-structure asset is there.
bool structureGenerated();
// A verse of the generated text and what a rule finds there, as `foundOver` gives it.
struct Place
{
    const char *book;
    int chapter;
    int verse;
    const char *rule;
    QStringList found;
};

// Expects each place's rule to find what the place says over `GrammarReading::of` the
// generated verse; fails for a verse the generated text lacks.
void expectFoundAt(const QList<Place> &places, Structure structure = Structure::none);

// The Hebrew consonants alone: points, accents, the maqaf and the rest dropped.
QString consonants(const QString &text);
// For each match of the rule in the reading, the consonants of its words joined by spaces.
QStringList foundOver(const GrammarReading &reading, const char *ruleId);

} // namespace HebrewRulesFixture
