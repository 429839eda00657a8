/*
 * Sorts an orbit graph into the lists of the connections tab and words the row for folded
 * renderings. One walk over the nodes fills all lists, so each keeps the graph's order. Passages
 * are not collected by that walk but reached through a rendering's edges, so a verse tied to two
 * renderings appears under both, and one tied to none appears nowhere.
 */
#include "features/lexicon/domain/lexeme_connections.h"

#include "features/lexicon/application/lexeme_orbit.h"

#include <algorithm>

namespace {

const QChar kTimes(0x00D7);

} // namespace

QString ConnectionOtherRenderings::label() const
{
    return QLatin1Char('+') + QString::number(renderings.size()) + QStringLiteral(" other");
}

QString ConnectionOtherRenderings::detail() const
{
    int total = 0;
    for (const WordRenderingStat &stat : renderings) {
        total += stat.count;
    }
    return QString::number(total) + kTimes;
}

QStringList ConnectionOtherRenderings::lines() const
{
    QStringList lines{QStringLiteral("Also in your Bible:")};
    for (qsizetype i = 0; i < renderings.size() && i < 12; ++i) {
        lines.append(QChar(0x201C) + renderings[i].rendering + QStringLiteral("” — ") + lexemeTimes(renderings[i].count));
    }
    // Only the excess over twelve is counted here: 14 renderings give the heading, twelve lines
    // and "and 2 more.", while exactly 12 end without this line.
    if (renderings.size() > 12) {
        lines.append(QStringLiteral("and ") + QString::number(renderings.size() - 12) + QStringLiteral(" more."));
    }
    return lines;
}

LexemeConnections LexemeConnections::from(const OrbitGraph &graph)
{
    LexemeConnections connections;
    for (const OrbitNode &node : graph.nodes()) {
        // The centre is skipped before its kind is looked at; otherwise a Greek or Hebrew centre
        // would be listed as related to itself.
        if (node.id == graph.rootId()) {
            continue;
        }
        switch (node.kind) {
        case OrbitNodeKind::rendering:
            // The folded node shares its kind with ordinary renderings, so only its id tells them
            // apart. It must be tested first, or it would become a rendering row of its own.
            if (node.id == kMoreId) {
                connections.more = node;
            } else {
                ConnectionRendering rendering{node, {}};
                for (const OrbitEdge &edge : graph.linksOf(node.id)) {
                    const OrbitNode *verse = graph.byId(edge.other(node.id));
                    // A rendering's edges can also lead to nodes that are not verses, so the kind
                    // is checked, and an end the graph cannot find is passed over.
                    if (verse && verse->kind == OrbitNodeKind::passage) {
                        rendering.verses.append(*verse);
                    }
                }
                connections.renderings.append(std::move(rendering));
            }
            break;
        case OrbitNodeKind::greek:
        case OrbitNodeKind::hebrew:
            connections.related.append(node);
            break;
        case OrbitNodeKind::collocate:
            connections.collocates.append(node);
            break;
        default:
            break;
        }
    }
    return connections;
}
