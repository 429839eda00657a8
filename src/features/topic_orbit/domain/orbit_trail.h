#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The way the user walked through one map: node ids from the root on, at most 12. A host
// keeps one for its map's life, syncs it with each graph it shows and visits every node
// its map reports as selected.
class OrbitTrail
{
public:
    static constexpr int kLimit = 12;

    const QStringList &ids() const { return m_ids; }
    const std::shared_ptr<const OrbitGraph> &graph() const { return m_graph; }

    // A graph other than the very object last synced (even an equal one) starts the trail
    // again at its root; the same object keeps it.
    void syncWith(const std::shared_ptr<const OrbitGraph> &graph);
    // An id already on the trail cuts everything after it (a step back); a new one is
    // appended, dropping the oldest after the root beyond the limit.
    void visit(const QString &id);

private:
    QStringList m_ids;
    std::shared_ptr<const OrbitGraph> m_graph;
};

// The name of a node kind as cards (in upper case) and the trail show it ("This verse",
// "Church letter").
QString orbitKindLabel(OrbitNodeKind kind);
// As the legend names it: the same, except that the verse kind reads "Verse".
QString orbitLegendLabel(OrbitNodeKind kind);

// The kinds a graph's nodes have, each once, in order of first occurrence: what a host's
// legend names.
std::vector<OrbitNodeKind> orbitGraphKinds(const OrbitGraph &graph);
// Whether any link is only AI-tagged: the legend then shows the dashed line.
bool orbitGraphHasAiTagged(const OrbitGraph &graph);
