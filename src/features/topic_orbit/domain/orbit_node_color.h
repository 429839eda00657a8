#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/color.h"

// The colour every orbit surface (map, card, trail, legend) draws a node kind in.
Color orbitKindColor(OrbitNodeKind kind);

// The node's own colour when it has one, else its kind's.
Color orbitNodeColor(const OrbitNode &node);
