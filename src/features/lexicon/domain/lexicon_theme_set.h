#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A small group of Greek and Hebrew words that English flattens into one word.
//
// The quiz of a set is opened with its id ("bespoke:love").
struct LexiconThemeSet
{
    QString id;
    QString title;
    // The one-line subtitle.
    QString sub;
    // Empty for the sets of the optional asset: the screens then show the derived blurb.
    QString blurb;
    // As given, in order; never normalised.
    QStringList strongs;

    // Ids beginning with "G", and with "H"; an id of any other letter counts in neither.
    int greekCount() const;
    int hebrewCount() const;

    bool operator==(const LexiconThemeSet &) const = default;
};

// The five sets the app always has, in catalog order.
const QList<LexiconThemeSet> &builtInLexiconThemeSets();

// The sets of "assets/lexicons/theme_sets.json", in asset order: {"sets": [{"id", "title",
// "sub", "strongs": [...]}]}. A set without text "id", "title" and "sub" or a list
// "strongs" is skipped, as is one left with fewer than three non-empty text ids; a
// document of another shape has no sets. Throws FormatError on text that is not JSON.
// Touches nothing but its input, so it runs on a worker.
QList<LexiconThemeSet> parseLexiconThemeSets(const QByteArray &utf8);

// One word of a theme set as chips and quizzes show it.
struct LexemeChip
{
    // As listed in its set: an id beginning with "H" is a Hebrew word, any other Greek.
    QString strong;
    QString lemma = {};
    QString transliteration = {};
    QString pronunciation = {};
    QString gloss = {};
    // Occurrences in its corpus; 0 when the lemma index has no record.
    int count = 0;
    // A short English label: the lexeme copy's, or a title told apart from a namesake.
    std::optional<QString> label = {};
    // Where and how often the word is used, in one sentence.
    std::optional<QString> usageLine = {};

    bool isHebrew() const { return strong.startsWith(QLatin1Char('H')); }
    // The first non-empty of label, gloss, transliteration and lemma (untrimmed), else
    // the Strong's id.
    QString title() const;
    // Itself when its transliteration (else its id) already reads as its title; otherwise a
    // copy labelled "title (transliteration)", or "title (id)" without a transliteration.
    LexemeChip disambiguated() const;

    bool operator==(const LexemeChip &) const = default;
};

// A theme set with the chips its ids resolved to, in the set's order (unresolvable ids
// left out). The lists below are worked out afresh on each call.
class ResolvedThemeSet
{
public:
    ResolvedThemeSet(LexiconThemeSet set, QList<LexemeChip> chips);

    const LexiconThemeSet &set() const { return m_set; }
    const QList<LexemeChip> &chips() const { return m_chips; }

    // One language's chips, most frequent first (set order among equal counts), where two
    // share a title (ignoring case) both told apart with `disambiguated`.
    QList<LexemeChip> greek() const { return sorted(false); }
    QList<LexemeChip> hebrew() const { return sorted(true); }
    // The set's own blurb, else a sentence made from its chips: "Four different originals
    // arrive in English as one word — three Greek and one Hebrew. The commonest of them
    // occurs 320 times; the rarest, 1."
    QString blurbText() const;
    // `themeSetSummary` of its Greek and Hebrew chips.
    QString summary() const;

    bool operator==(const ResolvedThemeSet &) const = default;

private:
    QList<LexemeChip> sorted(bool hebrew) const;

    LexiconThemeSet m_set;
    QList<LexemeChip> m_chips;
};

// The line under a theme set: "No words", "1 Greek word", "3 Greek words", "2 Greek and 1
// Hebrew words".
QString themeSetSummary(int greekCount, int hebrewCount);

// "zero" … "ten" (the first letter upper-cased with `capitalise`), any other number in
// digits.
QString lexiconCountWord(int n, bool capitalise = false);
