#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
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
struct WordStudyRendering
{
    QString rendering;
    int count = 0;
    QList<ConnectionVerse> verses;

    // The rendering in curly quotes: “love”.
    QString label() const;
    // "143×".
    QString detail() const;
    bool operator==(const WordStudyRendering &) const = default;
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

// What surrounds a studied word in the reader's Bible, read from the word study alone: its
// renderings with their verses, most frequent first.
struct WordStudyConnections
{
    QList<WordStudyRendering> renderings;
    std::optional<ConnectionOtherRenderings> otherRenderings;

    bool isEmpty() const { return renderings.isEmpty() && !otherRenderings; }

    // The first four renderings of the result by count; each gets at most two of the
    // occurrences rendered that way (compared without case), each from another book.
    static WordStudyConnections fromWordStudy(const WordStudyResult &result, const QList<WordStudyOccurrence> &occurrences);
};

// One English rendering of the word's orbit map and the verses linked to it.
struct ConnectionRendering
{
    OrbitNode node;
    // The passage nodes at the other end of the rendering's edges, in edge order.
    QList<OrbitNode> verses;
};

// A word's own orbit map sorted into the lists of its connections tab.
struct LexemeConnections
{
    // The id of the node that folds the renderings beyond those shown.
    static inline const QString kMoreId = QStringLiteral("r:more");

    QList<ConnectionRendering> renderings;
    // The folded renderings' node ("r:more"), or none.
    std::optional<OrbitNode> more;
    // Other source-language words (Greek and Hebrew word nodes).
    QList<OrbitNode> related;
    // The nearby words.
    QList<OrbitNode> collocates;

    // The graph's nodes in order, its centre left out and kinds other than renderings,
    // passages, words and collocates ignored. The graph must hold its root.
    static LexemeConnections from(const OrbitGraph &graph);
};
