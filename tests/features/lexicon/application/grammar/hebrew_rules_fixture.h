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

GrammarVerse verse(const QList<Word> &words);

// The matches the rule's own matcher finds, in its order.
QList<GrammarMatch> matches(const char *ruleId, const GrammarVerse &verse);
// Each match of the rule's matcher as "<rule id>:<word indexes joined by ,>".
QStringList finds(const char *ruleId, const GrammarVerse &verse);
// "LABEL:0,1" for each slot.
QStringList slotLines(const GrammarMatch &match);
// "+ text" for a met check, "- text" for one not met.
QStringList checkLines(const GrammarMatch &match);

// The verse of the generated tagged Hebrew Bible; none when the book was not generated.
std::optional<GrammarVerse> generatedVerse(const char *book, int chapter, int verse);
// The Hebrew consonants alone: points, accents, the maqaf and the rest dropped.
QString consonants(const QString &text);
// For each match of the rule in the reading, the consonants of its words joined by spaces.
QStringList foundOver(const GrammarReading &reading, const char *ruleId);

} // namespace HebrewRulesFixture
