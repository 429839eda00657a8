#pragma once

#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/application/grammar/greek_tag.h"
#include "features/lexicon/application/grammar/hebrew_tag.h"

#include <QList>
#include <QString>

#include <optional>

// One word of a verse as the grammar rules read it.
struct GrammarWord
{
    // Index in the verse's `words`, from 0 without gaps.
    int index = 0;
    // Index in the verse's full tagged token list, counted before any token was left out;
    // the structure and clause data name words by it.
    int position = 0;
    // As shown: the tagged form cut before its first backslash, without "/" and without
    // trailing characters that are neither letters nor marks.
    QString form;
    // The tagged form ("/" between morphemes, a backslash before punctuation); the shown
    // form when the token has none.
    QString raw;
    // Normalised ("H0430", "G0025"), or empty.
    QString strong;
    QString morph;
    QString gloss;

    bool operator==(const GrammarWord &) const = default;
};

// One verse of the source text made ready for the grammar rules: its words with their
// tags parsed once, at construction, and its sentence structure.
//
// Stand-in: the lookups the rules add (words by position, sentences, quoted glosses) come
// with the rules that read them.
struct GrammarVerse
{
    GrammarVerse() = default;
    GrammarVerse(int chapter, int verse, bool isHebrew, std::optional<VerseStructure> structure, QList<GrammarWord> words);

    int chapter = 0;
    int verse = 0;
    // The Hebrew Bible (Hebrew and Aramaic); false for the Greek New Testament.
    bool isHebrew = false;
    std::optional<VerseStructure> structure;
    QList<GrammarWord> words;
    // One per word at the same index: the Greek tags of a Greek verse, the Hebrew tags of
    // a Hebrew one; the other list is empty.
    QList<GreekTag> greekTags;
    QList<HebrewTag> hebrewTags;

    bool operator==(const GrammarVerse &) const = default;
};
