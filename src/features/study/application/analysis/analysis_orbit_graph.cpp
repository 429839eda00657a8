/*
 * Turns an analysis into a laid-out graph and leads from a node back to its record. The centre
 * passage is the root; dimensions and other passages hang from it, and phrases hang from a
 * dimension or a passage, each edge carrying a sentence that says why it is there. Node ids
 * consist of a kind prefix and a key or list index, and the lookup takes them apart again, so
 * building and lookup have to agree on that form.
 */
#include "features/study/application/analysis/analysis_orbit_graph.h"

#include "features/study/application/analysis/analysis_text.h"
#include "features/topic_orbit/domain/orbit_layout.h"
#include "services/bible/reference_format.h"

#include <QSet>

#include <vector>

namespace {

// Prefixes have to stay two characters long, because analysisOrbitRecord cuts them off with
// mid(2).
const QString kOrbitPhrasePrefix = QStringLiteral("w:");
const QString kOrbitDimensionPrefix = QStringLiteral("d:");

QString orbitDimensionNodeId(const QString &key)
{
    return kOrbitDimensionPrefix + key;
}

QString orbitQuoted(const QString &text)
{
    return QStringLiteral("\u201C%1\u201D").arg(analysisClip(text, 60));
}

} // namespace

// The prefix is written out again in analysisOrbitRecord, so the two have to change together.
QString analysisPassageNodeId(const QString &passageId)
{
    return QStringLiteral("p:") + passageId;
}

// Nodes and edges are collected in lists first, and edges name their ends by id. The graph is made
// and laid out only once both lists are complete.
std::shared_ptr<const OrbitGraph> buildAnalysisOrbitGraph(const AnalysisOrbitSpec &spec)
{
    std::vector<OrbitNode> nodes;
    std::vector<OrbitEdge> edges;
    const QString rootId = analysisPassageNodeId(spec.center.id);
    nodes.emplace_back(rootId, OrbitNodeKind::passage, abbreviateReferenceLabel(spec.center.ref), spec.center.role);

    for (const ReferenceWeightDimension &dimension : spec.dimensions) {
        const QString id = orbitDimensionNodeId(dimension.key);
        // Without a colour function the node gets no colour of its own.
        nodes.emplace_back(id, OrbitNodeKind::dimension, dimension.label, QStringLiteral("%1%").arg(dimension.percent), OrbitPayload{},
            spec.colorFor ? std::optional<Color>(spec.colorFor(dimension.key)) : std::nullopt);
        edges.emplace_back(rootId, id, false, analysisWeightWhy(dimension, spec.weightNoun));
    }

    for (const AnalysisOrbitPassage &passage : spec.passages) {
        const QString id = analysisPassageNodeId(passage.id);
        nodes.emplace_back(
            id, OrbitNodeKind::reference, abbreviateReferenceLabel(passage.ref), passage.type.isEmpty() ? passage.role : passage.type);
        // The edge's reason is the summary's first sentence; when there is none, the link type,
        // and failing that a general phrase.
        QString why = analysisFirstSentence(passage.summary);
        if (why.isEmpty()) {
            why = passage.type.isEmpty() ? QStringLiteral("Weighed against this passage") : QStringLiteral("Linked as ") + passage.type;
        }
        edges.emplace_back(rootId, id, false, why);
    }

    for (qsizetype j = 0; j < spec.phrases.size(); ++j) {
        const AnalysisOrbitPhrase &phrase = spec.phrases.at(j);
        const AnalysisOrbitPassage *own = spec.passage(phrase.passageId);
        // A phrase needs visible text and a passage the spec knows; otherwise it gets neither node
        // nor edges.
        if (!own || phrase.text.trimmed().isEmpty()) {
            continue;
        }
        // Numbered by its place in the full list, not by a count of nodes. If phrase 1 is skipped,
        // the others are still "w:0" and "w:2", and the lookup finds the right record.
        const QString id = kOrbitPhrasePrefix + QString::number(j);
        nodes.emplace_back(id, OrbitNodeKind::phrase, analysisPhrasePillLabel(phrase.text), phrase.caption, OrbitPayload{},
            spec.colorFor ? std::optional<Color>(spec.colorFor(phrase.dimension)) : std::nullopt);
        // A phrase with a known dimension hangs from that; one without hangs from its own passage.
        if (const ReferenceWeightDimension *dimension = spec.dimension(phrase.dimension)) {
            edges.emplace_back(
                orbitDimensionNodeId(dimension->key), id, false, orbitQuoted(phrase.text) + QStringLiteral(" carries ") + dimension->label);
        } else {
            edges.emplace_back(analysisPassageNodeId(own->id), id, false, QStringLiteral("From ") + own->ref);
        }
        // Starts with the phrase's own passage and drops repeats, so a passage listed twice as a
        // carrier adds one edge in the loop below.
        QStringList touching{phrase.passageId};
        for (const QString &carrier : phrase.carriedBy) {
            if (!touching.contains(carrier)) {
                touching.append(carrier);
            }
        }
        for (const QString &passageId : touching) {
            const AnalysisOrbitPassage *passage = spec.passage(passageId);
            if (!passage || passageId == spec.center.id) {
                continue;
            }
            const QString label = passageId == phrase.passageId
                ? QStringLiteral("From ") + passage->ref
                : abbreviateReferenceLabel(passage->ref) + QStringLiteral(" touches ") + orbitQuoted(phrase.text);
            edges.emplace_back(analysisPassageNodeId(passage->id), id, false, label);
        }
    }

    for (const AnalysisOrbitPassage &passage : spec.passages) {
        for (const ReferenceWeightDimension &dimension : passage.dimensions) {
            // A dimension the spec does not list has no node, so an edge to it would lead nowhere.
            if (!spec.dimension(dimension.key)) {
                continue;
            }
            // The percentage is this passage's own share, which may differ from the one shown on
            // the dimension's node.
            edges.emplace_back(analysisPassageNodeId(passage.id), orbitDimensionNodeId(dimension.key), false,
                QStringLiteral("%1 · %2% of %3\u2019s link")
                    .arg(dimension.label)
                    .arg(dimension.percent)
                    .arg(abbreviateReferenceLabel(passage.ref)));
        }
    }

    auto graph = std::make_shared<OrbitGraph>(rootId, std::move(nodes), std::move(edges));
    // The seed comes from the layout key, so the same key starts the layout from the same seed.
    // Positions are set while the graph can still be changed; callers receive it as const.
    layoutOrbitGraph(*graph, stableSeed(spec.layoutKey), {0, 250, 360});
    return graph;
}

// At most one field is filled, chosen by the id's prefix; an unknown prefix leaves the record as
// constructed. The phrase pointer leads into `spec`, so the record must not outlive it or a change
// to its phrase list.
AnalysisOrbitRecord analysisOrbitRecord(const AnalysisOrbitSpec &spec, const QString &nodeId)
{
    AnalysisOrbitRecord record;
    if (nodeId.startsWith(QStringLiteral("p:"))) {
        record.passage = spec.passage(nodeId.mid(2));
    } else if (nodeId.startsWith(kOrbitDimensionPrefix)) {
        record.dimension = spec.dimension(nodeId.mid(2));
    } else if (nodeId.startsWith(kOrbitPhrasePrefix)) {
        bool ok = false;
        const int index = nodeId.mid(2).toInt(&ok);
        // Guards against an id whose rest is no number or lies outside the list: "w:2" gives the
        // third phrase, and with only two phrases it gives none.
        if (ok && index >= 0 && index < spec.phrases.size()) {
            record.phrase = &spec.phrases.at(index);
        }
    }
    return record;
}
