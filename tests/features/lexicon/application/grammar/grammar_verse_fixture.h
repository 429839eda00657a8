#pragma once

#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/grammar/grammar_verse.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <initializer_list>

#include <optional>

// Verses for the grammar tests: small ones written for the case, and real ones rebuilt
// from the generated tagged text as the grammar places reader rebuilds them.

struct GrammarFixtureWord
{
    // The tagged form ("/" between morphemes, "\\" before punctuation).
    const char *raw;
    const char *strong;
    const char *morph;
    const char *gloss = "";
    // The word's data position; -1 is its index.
    int position = -1;
};

GrammarVerse grammarFixtureVerse(bool isHebrew, const QList<GrammarFixtureWord> &words, int chapter = 1, int verse = 1);
// The word with another tagged form, such as one that ends a sentence ("λόγος\.").
GrammarFixtureWord grammarFixtureRaw(GrammarFixtureWord word, const char *raw);

// A verse of the generated tagged Greek (critical text) or Hebrew text, without structure;
// none when the book was not generated or has no such verse.
std::optional<GrammarVerse> generatedGrammarVerse(const char *book, int chapter, int verse, bool isHebrew);

// UTF-8 literals as a list, for the expected texts of a table of cases.
QStringList grammarTexts(std::initializer_list<const char *> texts);

// The matches the rule's own matcher finds, in its order; none for an unknown id.
QList<GrammarMatch> grammarRuleMatches(const char *ruleId, const GrammarVerse &verse);
// Each match of the rule's matcher as "<rule id>:<word indexes joined by ,>".
QStringList grammarRuleFinds(const char *ruleId, const GrammarVerse &verse);
// `grammarRuleFinds` of each rule in turn.
QStringList grammarRulesFinds(const QList<const char *> &ruleIds, const GrammarVerse &verse);
// The first match of the rule's matcher, or an empty match when it finds none.
GrammarMatch grammarFirstMatch(const char *ruleId, const GrammarVerse &verse);
// "LABEL:0,1" for each slot.
QStringList grammarSlotLines(const GrammarMatch &match);
// "+ text" for a met check, "- text" for one not met.
QStringList grammarCheckLines(const GrammarMatch &match);
// For each match of the rule in the reading, the shown forms of its words, each as `shown`
// gives it, joined by spaces.
QStringList grammarFormsFound(
    const GrammarReading &reading, const char *ruleId, const std::function<QString(const QString &)> &shown = nullptr);
