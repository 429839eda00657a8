#pragma once

#include "features/study/application/analysis/analysis_orbit_map.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QString>

#include <memory>

// The orbit graph of an analysis's word map: the centre passage as root ("p:<id>"), a
// node per dimension ("d:<key>"), per other passage ("p:<id>") and per phrase of a known
// passage ("w:<index in the map's phrase list>"), laid out on the rings 0, 250 and 360 with
// the seed of the map's layout key. Nodes carry no payload; a card finds its record by the id
// (`analysisOrbitRecord`). Build it once per result or block: a new graph is a new map.
std::shared_ptr<const OrbitGraph> buildAnalysisOrbitGraph(const AnalysisOrbitSpec &spec);

// "p:" followed by the passage id.
QString analysisPassageNodeId(const QString &passageId);

// What a node of an analysis graph stands for in its spec.
struct AnalysisOrbitRecord
{
    const AnalysisOrbitPassage *passage = nullptr;
    const ReferenceWeightDimension *dimension = nullptr;
    const AnalysisOrbitPhrase *phrase = nullptr;
};
AnalysisOrbitRecord analysisOrbitRecord(const AnalysisOrbitSpec &spec, const QString &nodeId);
