#pragma once

#include "features/topic_orbit/domain/orbit_payloads.h"
#include "features/topic_orbit/domain/vec3.h"
#include "utils/color.h"

#include <QHash>
#include <QString>

#include <optional>
#include <ranges>
#include <vector>

// The kinds of item an orbit map shows. A kind carries no data; its colour and its
// place around the centre come from the painter and the layout.
enum class OrbitNodeKind {
    topic,
    related,
    passage,
    verse,
    hymn,
    letter,
    phrase,
    reference,
    rendering,
    dimension,
    collocate,
    greek,
    hebrew,
    note,
};

// "OrbitNodeKind." and the kind's name ("OrbitNodeKind.topic").
QString orbitNodeKindText(OrbitNodeKind kind);

// One node of a map. Everything but `position` is fixed once built; the layout (or a
// builder that places nodes itself) writes the position before the graph is shown.
struct OrbitNode
{
    // Unique within its graph; builders use short prefixed ids ("t:grace").
    QString id;
    OrbitNodeKind kind = OrbitNodeKind::topic;
    // The main line of the node's pill.
    QString label;
    // A second, smaller line; empty for none.
    QString detail;
    OrbitPayload payload;
    // Replaces the kind's colour everywhere the node is drawn.
    std::optional<Color> color;
    Vec3 position;

    OrbitNode(QString id, OrbitNodeKind kind, QString label, QString detail, OrbitPayload payload = {},
        std::optional<Color> color = std::nullopt, Vec3 position = {});
};

// A link between two nodes. Direction means nothing to drawing, layout or lookup.
struct OrbitEdge
{
    QString from;
    QString to;
    // Made by automatic topic tagging rather than a citation: drawn dashed and thinner.
    bool aiTagged = false;
    // A sentence explaining the link, for the node card and the trail.
    std::optional<QString> label;

    OrbitEdge(QString from, QString to, bool aiTagged = false, std::optional<QString> label = std::nullopt)
        : from(std::move(from))
        , to(std::move(to))
        , aiTagged(aiTagged)
        , label(std::move(label))
    { }

    bool touches(const QString &id) const { return from == id || to == id; }
    // The end that is not `id`: `to` when `from` is the id, otherwise `from` (also for an
    // id at neither end).
    const QString &other(const QString &id) const { return from == id ? to : from; }
};

// One map: a centre node and the items around it. Built once, then laid out; views hold
// it as a shared_ptr<const OrbitGraph>, and a different object is a different map, even
// with equal contents.
class OrbitGraph
{
public:
    // Keeps an edge only when its ends differ, both name nodes and no earlier kept edge
    // joins the same pair (in either direction), in the given order. A later node with an
    // id already seen replaces the earlier one in the id index; both stay in `nodes()`.
    // The root id is not checked: a graph without nodes is legal and empty.
    OrbitGraph(QString rootId, std::vector<OrbitNode> nodes, std::vector<OrbitEdge> edges);

    const QString &rootId() const { return m_rootId; }
    // In the builder's order; the layout indexes nodes in it and breaks ties by it.
    const std::vector<OrbitNode> &nodes() const { return m_nodes; }
    const std::vector<OrbitEdge> &edges() const { return m_edges; }

    // The place in `nodes()` of the node the id names (the last of a repeated id), or -1.
    qsizetype indexOf(const QString &id) const { return m_byId.value(id, -1); }
    // The node the id names, or null.
    const OrbitNode *byId(const QString &id) const;
    // The centre node. Callers ask only once `isEmpty()` is false; a graph whose root id
    // names no node answers an empty node.
    const OrbitNode &root() const;
    // Fewer than two nodes: a root alone has nothing to orbit.
    bool isEmpty() const { return m_nodes.size() < 2; }

    // The edges that touch the id, in edge order, evaluated as they are walked.
    auto linksOf(const QString &id) const
    {
        return m_edges | std::views::filter([id](const OrbitEdge &edge) { return edge.touches(id); });
    }
    // The first edge joining the two ids in either direction, or null.
    const OrbitEdge *edgeBetween(const QString &a, const QString &b) const;

    // The one change a built graph allows: where the layout put a node.
    void setPosition(qsizetype index, const Vec3 &position) { m_nodes[std::size_t(index)].position = position; }

private:
    QString m_rootId;
    std::vector<OrbitNode> m_nodes;
    std::vector<OrbitEdge> m_edges;
    QHash<QString, qsizetype> m_byId;
};

// The seed every builder lays its map out with, from a key of its subject: h = 7, then
// h = (h·31 + c) mod 2^31 for each UTF-16 code unit c; 0 becomes 1. The same text gives
// the same seed on every run and machine.
int stableSeed(const QString &text);
