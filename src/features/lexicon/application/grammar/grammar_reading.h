#pragma once

#include "features/lexicon/application/grammar/grammar_verse.h"

#include <QList>
#include <QMap>
#include <QString>

// A grammar rule of the fixed Greek and Hebrew tables.
struct GrammarRule
{
    // "greek." or "hebrew." and a short kebab-case name; unique across both tables.
    QString id;
    QString name;

    bool operator==(const GrammarRule &) const = default;
};

// A labelled part of a construction ("VERB", "NOUN 1") and the word indexes it covers.
struct GrammarSlot
{
    QString label;
    QList<int> words;

    bool operator==(const GrammarSlot &) const = default;
};

// One place where a rule holds in a verse.
struct GrammarMatch
{
    // Past every word index: a match without words sorts last.
    static constexpr int kNoWord = 0x100000;

    GrammarRule rule;
    // `slots` in the grammar's own terms; that word is a Qt keyword.
    QList<GrammarSlot> grammarSlots;
    // What the rule finds in this verse.
    QString note;

    // The word indexes of every slot, each once, ascending.
    QList<int> words() const;
    // The first of `words`, or kNoWord.
    int first() const;

    bool operator==(const GrammarMatch &) const = default;
};

// The matches of the verse's rule table over one verse, sorted and numbered from 1.
//
// Stand-in: no rule table is built yet, so `of` finds no match.
struct GrammarReading
{
    GrammarVerse verse;
    QList<GrammarMatch> matches;
    // Word index -> the ascending numbers of the matches covering it; every word has an
    // entry.
    QMap<int, QList<int>> numbers;

    static GrammarReading of(const GrammarVerse &verse);

    QList<int> numbersFor(int wordIndex) const { return numbers.value(wordIndex); }
    bool isEmpty() const { return matches.isEmpty(); }

    bool operator==(const GrammarReading &) const = default;
};
