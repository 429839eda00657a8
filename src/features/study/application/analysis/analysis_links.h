#pragma once

#include "models/detected_verse.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct FinderLemma;
struct LetterLibrary;

// The mentions in an analysis's texts that open something in the app: a source-language
// word its lexicon page, a passage the verse actions, a confession or catechism its
// reader at the cited section, a letter author that author's letters. Offsets are UTF-16
// units into the text as given; a link's route is only ever built from the tables here,
// cited digits, a Strong's number or an author slug, never taken from the text.

enum class AnalysisLinkKind { lexeme, passage, confession, theologian };

struct AnalysisLink
{
    qsizetype start = 0; // inclusive
    qsizetype end = 0; // exclusive
    AnalysisLinkKind kind = AnalysisLinkKind::passage;
    DetectedVerse verse; // passage links only
    QString route; // the other kinds

    bool operator==(const AnalysisLink &) const = default;
};

// Every Bible reference the text names, over its span.
QList<AnalysisLink> analysisPassageLinks(const QString &text);

// The confessions and catechisms the text names (longest alias first, whole words, each
// span once), with the cited chapter, question or article as the reader's section where
// the document numbers its sections; none unless the text says "confession", "creed",
// "catechism", "articles", "dort" or "wcf". Sorted by start.
QList<AnalysisLink> analysisConfessionLinks(const QString &text);

// True when neither the character before `start` nor the one at `end` is a lower-case
// ASCII letter or a digit (the text's ends count as blanks). Callers pass lower-cased text.
bool analysisIsWholeWord(const QString &text, qsizetype start, qsizetype end);

// The text lower-cased unit by unit, so that its offsets stay those of the text as given.
QString analysisLowerUnits(const QString &text);

// What the lexeme and author scans read through; each left out is the app's.
struct AnalysisLinkDeps
{
    // The finder's original-language search; default: the app's lexicon finder.
    std::function<Task<QList<FinderLemma>>(QString word)> original;
    std::function<Task<LetterLibrary>()> catalog; // default: the full letter catalogue
};

// "Greek", "Hebrew" or "Aramaic" and the source-language word after it, as a link to the
// word's lexicon page when the finder knows it (Hebrew for Hebrew and Aramaic). Each word
// is looked up at most once per run and language, misses included; one after another.
Task<QList<AnalysisLink>> analysisLexemeLinks(QString text, AnalysisLinkDeps deps = {});

// The letter authors the text names (full name, or a distinctive surname), as links to
// their letters; none unless a capitalised name-shaped word stands inside the text. The
// author index is built once per run on first use, kept even when partial. Sorted by start.
Task<QList<AnalysisLink>> analysisTheologianLinks(QString text, AnalysisLinkDeps deps = {});

// Lower-cased name → "/letters/author/<slug>" for the library's authors: each full name,
// and the last word of a name of two words or more when it has five letters or more, is no
// listed biblical name and no earlier author has it.
QHash<QString, QString> analysisAuthorIndexOf(const LetterLibrary &library);
// "Ignatius of Antioch" → "ignatius_of_antioch".
QString analysisAuthorSlug(const QString &author);

// Empties the run's Strong's cache and author index (tests).
void analysisForgetLinkCachesForTesting();
