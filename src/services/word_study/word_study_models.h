#pragma once

#include "services/word_study/lexicon_sources.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The values word study hands to its views. All are immutable values; lists share their
// data when copied, so a cached occurrence list costs nothing to hand out.

// One verse a word occurs in.
struct WordStudyOccurrence
{
    QString bookId;
    // The book's name in the source's translation index.
    QString bookName;
    int chapter = 0;
    int verse = 0;
    // The verse's display text (WordStudyService::cleanDisplayText of the USFM verse).
    QString text;
    // "OT" or "NT" ("AP" sorts between them).
    QString testament;
    // The distinct surfaces of the matching words, edge punctuation removed, sorted by
    // code unit (capitals first).
    QStringList renderings;

    bool operator==(const WordStudyOccurrence &) const = default;
};

struct WordRenderingStat
{
    QString rendering;
    int count = 0;

    bool operator==(const WordRenderingStat &) const = default;
};

// How a selected word met the verse in the word-study source.
enum class WordAlignmentOutcome {
    // A token of the same normalised form was chosen, and it has a Strong's number.
    exact,
    // No token had the same form; the stem rule chose one, and it has a number.
    stem,
    // No token matched, or the chosen one has no number and its x-src is "none".
    absent,
    // The chosen token has no number, and its x-src is not "none".
    untagged,
    // The verse is missing from the word-study source.
    noSource,
};

// "WordAlignmentOutcome.exact", ...
QString wordAlignmentOutcomeText(WordAlignmentOutcome outcome);

// One word of a verse as the reader keys its word tokens: "<normalizedWord>|<occurrenceIndex>".
struct WordStudyAlignedVerseToken
{
    QString normalizedWord;
    // 0 for the verse's first word of that form, 1 for the second, ...
    int occurrenceIndex = 0;

    QString key() const { return normalizedWord + QLatin1Char('|') + QString::number(occurrenceIndex); }
    bool operator==(const WordStudyAlignedVerseToken &) const = default;
};

// The words of the studied verse that belong to the studied word. `tokens` is never empty.
struct WordStudyVerseAlignment
{
    QString sourceId;
    QList<WordStudyAlignedVerseToken> tokens;

    bool operator==(const WordStudyVerseAlignment &) const = default;
};

// Word key ("<normalised>|<occurrence>") -> Strong's number, for the words of one verse
// that have one.
using VerseAlignmentMap = QHash<QString, QString>;

// What word study knows of one selected word. Built in two steps (WordStudyService::lookupWord):
// the fast result names the number, the entry and the alignment; the full one adds the
// totals, renderings, testament counts and (when read) the occurrences. Views copy a
// result by building a new one with every field given.
struct WordStudyResult
{
    // The word as it was selected, and its WordStudyService::normalizeWord form.
    QString word;
    QString normalizedWord;
    // "H430", "G0025", ...; none for Latin and word-form results.
    std::optional<QString> strongNumber;
    std::optional<WordStudyVerseAlignment> alignment;
    std::optional<LexiconEntryRecord> lexiconEntry;
    // "Greek", "Hebrew", "Latin", "Original" or "Literal".
    QString languageLabel;
    // The text occurrences are counted in: a word-study source id ("kjv", "bsb", "web")
    // or "vulgate".
    QString sourceId;
    // True when the result is keyed by a Strong's number.
    bool hasStrongNumber = false;
    // The count shown for the word.
    int totalOccurrences = 0;
    // The most frequent renderings, at most eight.
    QList<WordRenderingStat> renderings;
    // The tagged words of the text that all its renderings share out (the eight above and
    // the rarer ones); 0 when not known.
    int renderedWords = 0;
    // Counts under "OT" and "NT".
    QMap<QString, int> testamentCounts = defaultTestamentCounts();
    QList<WordStudyOccurrence> occurrences;
    // Per-book counts; only Latin results have them.
    std::optional<QHash<QString, int>> bookCounts;
    // Set only on the word-study-source path.
    std::optional<WordAlignmentOutcome> alignmentOutcome;
    // The surface of the source word the stem rule matched (outcome stem only).
    std::optional<QString> stemMatchedWord;
    // The chosen source word's x-src: "none" for an English word without a source word,
    // otherwise the edition whose tag it carries over.
    std::optional<QString> xSrc;

    static QMap<QString, int> defaultTestamentCounts() { return {{QStringLiteral("OT"), 0}, {QStringLiteral("NT"), 0}}; }

    bool operator==(const WordStudyResult &) const = default;
};
