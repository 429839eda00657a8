#pragma once

#include "features/lexicon/application/grammar/grammar_verse.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The six families the rules are grouped in, in the order the palette lists them.
enum class GrammarFamily { article, nouns, verbs, clauses, nonfinite, emphasis };

// How sure the grammars are of what a rule says, firmest first.
enum class GrammarStrength { firm, tendency, debated };

// A grammar rule of the fixed Greek and Hebrew tables; built once and never changed.
struct GrammarRule
{
    // "greek." or "hebrew." and a short kebab-case name; unique across both tables.
    QString id;
    // The rule's title ("Story sequence").
    QString name;
    GrammarFamily family = GrammarFamily::article;
    GrammarStrength strength = GrammarStrength::firm;
    // A short capitalised line of the construction ("PRONOUN + VERB").
    QString pattern = {};
    // The rule in plain words.
    QString explanation = {};
    // Where a reference grammar states the rule.
    QString citation = {};
    // The readings a debated form allows, one sentence each; empty for most rules.
    QStringList readings = {};

    bool operator==(const GrammarRule &) const = default;
};

// A word outside the verse that a match relies on.
struct GrammarOutsideWord
{
    QString form;
    QString gloss;
    int verse = 0;

    bool operator==(const GrammarOutsideWord &) const = default;
};

// A labelled part of a construction ("VERB", "NOUN 1") and the word indexes it covers.
struct GrammarSlot
{
    QString label;
    QList<int> words;
    std::optional<GrammarOutsideWord> outside = {};

    bool operator==(const GrammarSlot &) const = default;
};

// One line of evidence shown with a match, and whether it is met.
struct GrammarCheck
{
    QString text;
    bool ok = false;

    bool operator==(const GrammarCheck &) const = default;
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
    QList<GrammarCheck> checks = {};
    // Overrides the rule's strength for this occurrence.
    std::optional<GrammarStrength> strength = {};
    // The match's roles: word index -> the word's part in it ("the infinitive absolute").
    QMap<int, QString> wordNotes = {};

    // The match's own strength, else its rule's.
    GrammarStrength strengthShown() const { return strength.value_or(rule.strength); }

    // The word indexes of every slot, each once, ascending.
    QList<int> words() const;
    // The first of `words`, or kNoWord.
    int first() const;

    bool operator==(const GrammarMatch &) const = default;
};

// The matches of the verse's rule table over one verse, sorted and numbered from 1.
struct GrammarReading
{
    GrammarVerse verse;
    QList<GrammarMatch> matches;
    // Word index -> the ascending numbers of the matches covering it; every word has an
    // entry.
    QMap<int, QList<int>> numbers;

    // Runs every rule of the verse's table (Hebrew or Greek) over it, keeps one match per
    // rule and set of words (the first found, in table order), drops matches that cover
    // no word and lean on nothing outside the verse, and sorts them by first word, then by
    // size, keeping the found order among equals.
    static GrammarReading of(const GrammarVerse &verse);
    // The reading of `matches`, in the order given, with every word's numbers filled in.
    static GrammarReading withMatches(const GrammarVerse &verse, QList<GrammarMatch> matches);

    QList<int> numbersFor(int wordIndex) const { return numbers.value(wordIndex); }
    bool isEmpty() const { return matches.isEmpty(); }

    bool operator==(const GrammarReading &) const = default;
};
