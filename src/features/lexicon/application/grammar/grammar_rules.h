#pragma once

#include "features/lexicon/application/grammar/grammar_reading.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

// Finds a rule's construction in one verse. A pure function of the verse: it keeps no
// state, never throws, guards every index against the verse's word count and answers its
// matches in the order it finds them (`GrammarReading::of` alone drops repeats and sorts).
// It may build matches of other rules of its family; a definition whose matches another
// definition builds answers none.
using GrammarMatcher = std::function<QList<GrammarMatch>(const GrammarVerse &)>;

// A rule of a table and the matcher that finds it. A rule that reads the verse's sentence
// structure (`readsStructure`) finds nothing, and so has no places, where the structure
// data of its language is not on the device.
struct GrammarRuleDef
{
    GrammarRule rule;
    GrammarMatcher match;
    bool readsStructure = false;
};

// The Greek table (32 rules) and the Hebrew table (26), each the concatenation of its
// family lists in a fixed order, built on first use and never changed. Their order decides
// which of two equal matches a reading keeps and the order of matches with equal sort keys.
const std::vector<GrammarRuleDef> &kGreekGrammarRules();
const std::vector<GrammarRuleDef> &kHebrewGrammarRules();

// The first definition with the id, Greek table first; nullptr for an id in neither.
const GrammarRuleDef *grammarRuleDefOf(const QString &ruleId);
// True only for an id of the Hebrew table.
bool grammarRuleIsHebrew(const QString &ruleId);

// `GrammarReading::of` over the given table instead of the verse's own.
GrammarReading grammarReadingOver(const GrammarVerse &verse, const std::vector<GrammarRuleDef> &table);

// A matcher for a rule whose family has not been written yet, or whose matches another
// definition of its family builds.
QList<GrammarMatch> grammarNoMatches(const GrammarVerse &verse);

// The number of words a Greek matcher walks: the verse's word count, or 0 for a verse whose
// Greek tags do not stand one per word (a Hebrew verse), which the Greek rules never read.
int greekMatcherWordCount(const GrammarVerse &verse);
