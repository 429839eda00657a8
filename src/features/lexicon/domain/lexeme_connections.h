#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "services/word_study/word_study_models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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
