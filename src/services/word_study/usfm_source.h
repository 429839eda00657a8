#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

// The word-study source format: an English Bible in USFM whose words carry Strong's
// numbers ("\w loved|strong="G0025"\w*"), one file per book under
// "assets/bible/sources/<source id>/", named "<number>-<BOOK CODE>...usfm".
//
// Everything here is pure and may run on any thread.
//
// White space: wherever the format speaks of white space (the patterns' "\s", line and
// surface trimming, collapsing display text) it means what QChar::isSpace means, the
// no-break space included. The patterns are not in Unicode mode, so their "\s" is written
// out as that set.

// One word of a verse. `normalized` is never empty. Untagged words (from verses without
// any "\w") have neither a number nor an x-src.
struct UsfmWordToken
{
    QString surface;
    QString normalized;
    // "H430", "G0025" as written; empty when the word has none.
    QString strong;
    // The x-src value ("none": the English word has no source word); empty when absent.
    QString xSrc;

    bool operator==(const UsfmWordToken &) const = default;
};

struct ParsedUsfmVerse
{
    int chapter = 0;
    int verse = 0;
    // The verse's USFM text, its lines joined by single spaces, trimmed.
    QString text;
    QList<UsfmWordToken> tokens;

    bool operator==(const ParsedUsfmVerse &) const = default;
};

// One parsed book file: its verses in file order. Shared, never changed once built.
using ParsedUsfmFile = std::shared_ptr<const QList<ParsedUsfmVerse>>;
// A verse of a parsed file; keeps its file alive.
using ParsedUsfmVersePtr = std::shared_ptr<const ParsedUsfmVerse>;

namespace UsfmSource {

// The lookup form of a word, possibly empty: a word with Greek or Hebrew letters folded
// as tagged text folds it; any other loses its leading and trailing punctuation, is
// lower-cased and loses every character that is not a letter of A-Z, a-z, the Latin-1
// letters À-ÿ (but × and ÷), or a digit ("Lord's," -> "lords", "—" -> "").
QString normalizeWord(QStringView word);

// The word without its leading and trailing runs of characters outside that class
// (apostrophes included), then trimmed: how a surface is shown as a rendering.
QString stripEdgePunctuation(QStringView word);

struct SuperscriptionSplit
{
    QString text;
    std::optional<QString> superscription;
};

// Splits a leading bracketed superscription off a verse text: when the text, with
// leading white space removed, begins with "[" and holds a "]" later on, the
// superscription is the trimmed text between them and the text is what follows the "]"
// with leading white space removed, provided both are non-empty. Otherwise the text comes
// back unchanged with no superscription.
SuperscriptionSplit splitSuperscription(const QString &text);

// The plain text of a USFM verse as readers see it, in this order: a leading
// superscription split off, each footnote ("\f ...\f*") replaced by a space, tagged words
// reduced to their trimmed surface, "\add" and then every other marker replaced by a
// space, asterisks replaced by spaces, white space collapsed and trimmed.
QString cleanDisplayText(const QString &text);

// The words of one verse: one token per tagged word when the verse has any (plain words
// around them give none), else the plain word runs of its display text, untagged.
QList<UsfmWordToken> extractWordTokens(const QString &verseText);

// The verses of a book file in file order. Lines are trimmed and empty ones skipped;
// "\c N" sets the chapter, "\v N text" opens a verse, any other line continues the open
// verse. Verses before the first chapter other than 0, and verses without text, are
// dropped. Never fails.
QList<ParsedUsfmVerse> parseUsfm(const QString &text);

// The book id of a source file's name (its last path segment): the name must end in
// ".usfm" and begin with digits, a hyphen and a book code of the word-study table
// ("73-JHNeng-kjv2006.usfm" -> "john"). None for any other name.
std::optional<QString> bookIdForFileName(const QString &path);

// The book-code table of the word-study sources (80 codes, the apocrypha included).
std::optional<QString> bookIdForCode(const QString &code);

} // namespace UsfmSource
