#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct GrammarVerse;

// Plain-language sentences on a word's form, for a reader who knows no grammar terms: the
// word notes of the selected word and the notes under each clause card. Pure functions.

// A Greek verb's tense (or participle), voice and mood, in that order, at most one each;
// empty for a word that is not a verb.
QStringList greekFormNotes(const QString &morph);

// A Hebrew word's stem, verb form, construct state, object marker and directional ending, in
// that order, from its tag, its raw text and its Strong's id (`GrammarWord`'s `morph`, `raw`
// and `strong`).
QStringList hebrewFormNotes(const QString &morph, const QString &raw, const QString &strong);

// What a Greek preposition means by the case of the word it governs.
struct PrepositionSense
{
    // "genitive", "dative" or "accusative".
    QString caseName;
    QString sense;

    bool operator==(const PrepositionSense &) const = default;
};

// The sense of the preposition at `index`, read from the first word after it in `phrase`
// (the word indexes of the part that holds it, in order) that has a case; none in a Hebrew
// verse, for a preposition of one case only, or when another preposition, a verb or the
// end of the phrase comes first.
std::optional<PrepositionSense> prepositionSense(const GrammarVerse &verse, int index, const QList<int> &phrase);
