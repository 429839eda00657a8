#pragma once

#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/application/grammar/greek_tag.h"
#include "features/lexicon/application/grammar/hebrew_tag.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct LexemeVerse;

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
    // form when the token has none. Sentence ends are read from it.
    QString raw;
    // Normalised ("H0430", "G0025"), or empty.
    QString strong;
    QString morph;
    // The corpus gloss as the tagged text writes it ("/" between the parts' glosses,
    // supplied words in square brackets).
    QString gloss;

    bool operator==(const GrammarWord &) const = default;
};

// One verse of the source text made ready for the grammar rules: its words with their
// tags parsed once, at construction, its sentence structure, and the lookups and quoted
// glosses the rules' texts use. Nothing changes after construction but the two lookups,
// computed on their first use and kept (copies keep what was computed). Every accessor
// taking a word index answers the empty value for an index outside the verse.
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
    // The number of words when each carries its Hebrew tag, else 0: the Hebrew rules read
    // nothing of a verse whose tags do not line up with its words.
    int hebrewTaggedCount() const { return hebrewTags.size() == words.size() ? int(words.size()) : 0; }

    // A data position (`GrammarWord.position`) -> the index of the word there; a later
    // word of the same position wins. Structure facts go through it: a position without a
    // word is absent, and the fact that names it is skipped.
    const QHash<int, int> &byPosition() const;
    std::optional<int> wordAt(int position) const;
    // The word indexes cut into sentences after each word that closes one; words after
    // the last close are the last sentence. None for a verse without words.
    const QList<QList<int>> &sentences() const;

    // The word's gloss cleaned for a rule's text, else its form.
    QString gloss(int index) const;
    // `gloss` in curly quotes: “beginning”.
    QString q(int index) const;
    // The cleaned glosses of the words that have one, in the order given, in one pair of
    // curly quotes; when none has one, the words' forms so.
    QString qs(const QList<int> &indexes) const;
    // Whether the word's Strong's id is exactly `id` ("G2532").
    bool strong(int index, const QString &id) const;
    // The last character of the word's raw text once a trailing run of "¶", "]", "¬" and
    // white space is cut; null when nothing is left.
    QChar lastMark(int index) const;
    // The word ends a sentence: its `lastMark` is a full stop, a semicolon, a Greek
    // question mark, an ano teleia or a middle dot. The Hebrew sof pasuq is not among them.
    bool closes(int index) const;
    // The rules' look-ahead: the words from `first` to `last`, never past the verse's end,
    // tested in order; the first that passes is the hit, and one that fails and closes a
    // sentence ends the search without one.
    std::optional<int> lookAhead(int first, int last, const std::function<bool(int)> &passes) const;

    bool operator==(const GrammarVerse &other) const;

private:
    mutable std::optional<QHash<int, int>> m_byPosition;
    mutable std::optional<QList<QList<int>>> m_sentences;
};

// A corpus gloss cleaned for a rule's text: its plain text with "/" read as a space, runs
// of white space as one, and leading and trailing white space and , . ; : · ! ? cut; the
// fallback when nothing is left.
QString glossText(const QString &gloss, const QString &fallback);

// A verse of the tagged text as a grammar verse. With an edition mask, a Greek row keeps
// only the tokens of those editions; tokens without a shown form are left out. Positions
// are the tokens' places in the whole row, so they can have gaps where indexes have none.
GrammarVerse grammarVerseOfRow(
    const LexemeVerse &row, std::optional<int> editionMask, bool isHebrew, const std::optional<VerseStructure> &structure);
