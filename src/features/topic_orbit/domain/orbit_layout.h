#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"

#include <vector>

// The ring radii by depth most maps use; the verse, topic, word and analysis orbits pass
// the first three only, so that everything past the first ring shares the second.
inline const std::vector<double> &defaultOrbitRings()
{
    static const std::vector<double> rings{0, 250, 360, 450};
    return rings;
}

// Where the first ring's nodes of a kind start around the centre, in degrees: the first
// ring is sorted by it and its first sector starts at the smallest one present.
double orbitKindStartDegrees(OrbitNodeKind kind);

// Places every node of the graph in space and writes its position: the root at the
// origin, each other node on the sphere of its ring (its depth in links from the root;
// unreachable nodes count as depth 2, depths past the last ring share it) at a polar
// angle of 40° to 78° from −z, first-ring branches in sectors sized by their subtrees,
// then relaxed so that nodes keep apart and linked nodes draw together. The result
// depends only on the graph, the seed and the rings: builders seed with `stableSeed` of
// their subject, so a subject always shows the same arrangement. The root id must name
// a node; a graph without nodes is left alone. Empty `rings` count as the default.
void layoutOrbitGraph(OrbitGraph &graph, int seed, const std::vector<double> &rings = defaultOrbitRings());
