#pragma once

#include "services/word_study/word_study_models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A verse where the studied word is rendered a given way.
struct ConnectionVerse
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    // "John 3:16" with the book's standard abbreviation ("Jn 3:16").
    QString label;

    bool operator==(const ConnectionVerse &) const = default;
};

// One way the reader's Bible renders the word, with up to two verses from different books.
struct ConnectionRendering
{
    QString rendering;
    int count = 0;
    QList<ConnectionVerse> verses;

    // The rendering in curly quotes: “love”.
    QString label() const;
    // "143×".
    QString detail() const;
    bool operator==(const ConnectionRendering &) const = default;
};

// The renderings beyond the first four, folded into one row.
struct ConnectionOtherRenderings
{
    QList<WordRenderingStat> renderings;

    // "+2 other".
    QString label() const;
    // Their summed count and "×".
    QString detail() const;
    // "Also in your Bible:", then "“a” — 3 times" for the first twelve, then "and N more.".
    QStringList lines() const;
};

// What surrounds a studied word in the reader's Bible: its renderings with their verses,
// most frequent first. (Other original words of the same English name and the words near
// it need the lexicon's word groups and collocations.)
struct LexemeConnections
{
    QList<ConnectionRendering> renderings;
    std::optional<ConnectionOtherRenderings> otherRenderings;

    bool isEmpty() const { return renderings.isEmpty() && !otherRenderings; }

    // The first four renderings of the result by count; each gets at most two of the
    // occurrences rendered that way (compared without case), each from another book.
    static LexemeConnections fromWordStudy(const WordStudyResult &result, const QList<WordStudyOccurrence> &occurrences);
};

// "once" for 1, else the number and " times".
QString lexemeTimes(int count);
