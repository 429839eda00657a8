/*
 * Works out which topics occur together on passages and turns that into a ring of nodes, weighted
 * edges, a filtered passage list and a draw list. PassageTopicIndex is the shared base: it
 * translates each passage's topic ids into places in the store's topic list and caches the answer,
 * so that the counting and filtering steps of one build reuse it. buildTopicNetwork runs the steps
 * in order, since the pairs give the connection counts, the counts choose the nodes, and the nodes
 * decide which pairs remain as edges. topicNetworkFrame is a separate step that takes nodes and
 * edges and adds the selection, canvas size and inks.
 */
#include "features/analytics/application/topic_network.h"

#include "data/passage_topic_map.h"
#include "features/analytics/application/reference_patterns.h"
#include "services/bible/reference_format.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// Keeps references to both arguments, not copies, so they must outlive the index and stay
// unchanged while it is in use; the positions taken here would otherwise point at the wrong
// topics. If two topics had the same id, the later position would win.
PassageTopicIndex::PassageTopicIndex(const QList<Topic> &topics, const PassageTopicMap &passageTopics)
    : m_topics(topics)
    , m_passageTopics(passageTopics)
{
    m_position.reserve(topics.size());
    m_passagePositions.reserve(passageTopics.size());
    for (qsizetype i = 0; i < topics.size(); ++i) {
        m_position.insert(topics.at(i).id, i);
    }
}

// The returned reference points into the cache, and a call for a passage not seen before inserts
// there and may move the entries. Finish with one result, or copy it, before asking for another
// passage. Although const, the method writes to the cache.
const QList<qsizetype> &PassageTopicIndex::topicPositionsOf(const QString &passageId) const
{
    const auto known = m_passagePositions.constFind(passageId);
    if (known != m_passagePositions.cend()) {
        return *known;
    }
    // The empty entry is created before the lookup, so a passage without topics is remembered too
    // and is answered from the cache next time.
    QList<qsizetype> &positions = m_passagePositions[passageId];
    const QStringList *ids = m_passageTopics.find(passageId);
    if (!ids) {
        return positions;
    }
    positions.reserve(ids->size());
    for (const QString &id : *ids) {
        const auto found = m_position.constFind(id);
        if (found != m_position.cend()) {
            positions.append(*found);
        }
    }
    // std::unique removes only neighbouring repeats, so the sort has to come first: positions 4,
    // 1, 4 become 1, 4, 4 and then 1, 4. buildCooccurrence also relies on the ascending order for
    // its pair keys.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

QList<Topic> PassageTopicIndex::topicsOf(const QString &passageId) const
{
    QList<Topic> topics;
    for (qsizetype position : topicPositionsOf(passageId)) {
        topics.append(m_topics.at(position));
    }
    return topics;
}

QList<Topic> topicsForPassages(const QList<BiblePassage> &passages, const PassageTopicIndex &store)
{
    // One flag per store position removes repeats across passages, and reading the flags back in
    // order gives store order without a sort.
    std::vector<bool> carried(std::size_t(store.topics().size()), false);
    for (const BiblePassage &passage : passages) {
        for (qsizetype position : store.topicPositionsOf(passage.id)) {
            carried[std::size_t(position)] = true;
        }
    }
    QList<Topic> topics;
    for (qsizetype i = 0; i < store.topics().size(); ++i) {
        if (carried[std::size_t(i)]) {
            topics.append(store.topics().at(i));
        }
    }
    return topics;
}

QList<TopicCooccurrence> buildCooccurrence(const QList<BiblePassage> &passages, const PassageTopicIndex &store, int minCooccurrence)
{
    // The pair table in the order pairs were first met. A pair is found by the two topics'
    // places in the store's list, which name the same pair as "smaller|larger" does, and it
    // keeps both ids, so no key is ever split.
    QList<TopicCooccurrence> table;
    QHash<quint64, qsizetype> rowOf;
    for (const BiblePassage &passage : passages) {
        const QList<qsizetype> &positions = store.topicPositionsOf(passage.id);
        // Each pair of a passage is visited once: positions 0, 2, 5 give (0, 2), (0, 5) and (2,
        // 5). A passage with fewer than two topics adds nothing.
        for (qsizetype j = 0; j < positions.size(); ++j) {
            for (qsizetype k = j + 1; k < positions.size(); ++k) {
                // The lower position fills the upper 32 bits and the higher one the lower 32.
                // Since positions ascend, a pair gives the same key on each passage; this needs
                // positions that fit in 32 bits.
                const quint64 key = (quint64(positions.at(j)) << 32) | quint64(positions.at(k));
                const auto found = rowOf.constFind(key);
                if (found != rowOf.cend()) {
                    ++table[*found].count;
                    continue;
                }
                const QString &a = store.topics().at(positions.at(j)).id;
                const QString &b = store.topics().at(positions.at(k)).id;
                // The size is read before the append, so it is the row the new pair is about to
                // take.
                rowOf.insert(key, table.size());
                // Ids are ordered by their text, which can differ from store order: "b" at
                // position 0 and "a" at position 1 are stored as a, b.
                table.append(a < b ? TopicCooccurrence{a, b, 1} : TopicCooccurrence{b, a, 1});
            }
        }
    }
    // Pairs can be dropped only after all passages are counted, and removal shifts the rows, so
    // the positions in `rowOf` no longer hold from here on. A limit of 1 or less needs no pass, as
    // each row starts at 1.
    if (minCooccurrence > 1) {
        table.removeIf([minCooccurrence](const TopicCooccurrence &pair) { return pair.count < minCooccurrence; });
    }
    return table;
}

// The result weighs shared passages rather than counting neighbours: pairs A-B with 3 and A-C with
// 2 give A 5, B 3 and C 2.
QHash<QString, int> buildConnectionCounts(const QList<TopicCooccurrence> &pairs)
{
    QHash<QString, int> counts;
    for (const TopicCooccurrence &pair : pairs) {
        counts[pair.firstTopicId] += pair.count;
        counts[pair.secondTopicId] += pair.count;
    }
    return counts;
}

QList<Topic> topConnectedTopics(const QList<Topic> &topics, const QHash<QString, int> &counts, int maxTopics)
{
    QList<QPair<Topic, int>> connected;
    for (const Topic &topic : topics) {
        const auto found = counts.constFind(topic.id);
        if (found != counts.cend()) {
            connected.append({topic, *found});
        }
    }
    // Ties keep store order, so the ring does not reshuffle between builds.
    std::stable_sort(
        connected.begin(), connected.end(), [](const QPair<Topic, int> &a, const QPair<Topic, int> &b) { return a.second > b.second; });
    QList<Topic> chosen;
    for (const auto &entry : connected) {
        // Checked before the append, so a limit of 0 or below gives an empty list.
        if (chosen.size() >= maxTopics) {
            break;
        }
        chosen.append(entry.first);
    }
    return chosen;
}

QList<CircularNode> layoutNodes(const QList<Topic> &topics)
{
    QList<CircularNode> nodes;
    nodes.reserve(topics.size());
    const auto n = double(topics.size());
    for (qsizetype i = 0; i < topics.size(); ++i) {
        // Subtracting π/2 puts the first node at the top, and with y growing downwards the rest
        // follow clockwise. Four topics land at (180, 90), (270, 180), (180, 270) and (90, 180).
        // An empty list never reaches the division by n.
        const double angle = double(i) / n * 2 * std::numbers::pi - std::numbers::pi / 2;
        nodes.append({topics.at(i).id, topics.at(i), angle, kNetworkRingCentre + kNetworkRingRadius * std::cos(angle),
            kNetworkRingCentre + kNetworkRingRadius * std::sin(angle)});
    }
    return nodes;
}

QList<BiblePassage> filterPassages(
    const QList<BiblePassage> &passages, const PassageTopicIndex &store, const QString &query, const QStringList &selectedIds)
{
    const QString needle = query.toLower();
    QList<BiblePassage> shown;
    for (const BiblePassage &passage : passages) {
        // Case-insensitive containment of the lower-cased query is containment in the
        // lower-cased text, without a lower-cased copy of every passage per keystroke.
        if (!needle.isEmpty() && !passage.text.contains(needle, Qt::CaseInsensitive)
            && !formatReference(passage).contains(needle, Qt::CaseInsensitive)) {
            continue;
        }
        if (!selectedIds.isEmpty()) {
            const QList<qsizetype> &positions = store.topicPositionsOf(passage.id);
            // Selected topics narrow the list together: a passage with only one of two selected
            // topics is left out. A selected id with no record in the store matches no position,
            // so it empties the list.
            const bool carriesAll = std::all_of(selectedIds.cbegin(), selectedIds.cend(), [&](const QString &id) {
                return std::any_of(positions.cbegin(), positions.cend(), [&](qsizetype p) { return store.topics().at(p).id == id; });
            });
            if (!carriesAll) {
                continue;
            }
        }
        shown.append(passage);
    }
    return shown;
}

TopicNetworkBuild buildTopicNetwork(const QList<BiblePassage> &passages, const QList<Topic> &topics, const PassageTopicMap &passageTopics,
    const TopicNetworkState &state, const TopicNetworkSettings &settings)
{
    TopicNetworkBuild build;
    const PassageTopicIndex store(topics, passageTopics);
    build.passageTopics = topicsForPassages(passages, store);
    // The minimum is applied before the connection counts are made, so a dropped pair neither
    // draws an edge nor helps a topic onto the ring.
    const QList<TopicCooccurrence> pairs = buildCooccurrence(passages, store, settings.minCooccurrence);
    const QHash<QString, int> counts = buildConnectionCounts(pairs);

    QList<Topic> nodeTopics;
    if (state.pinnedIds.isEmpty()) {
        nodeTopics = topConnectedTopics(build.passageTopics, counts, settings.maxTopics);
    } else {
        // A pinned topic needs only a passage that carries it, not a partner, so it can stand on
        // the ring without edges. `maxTopics` does not limit pinned topics.
        for (const Topic &topic : build.passageTopics) {
            if (state.pinnedIds.contains(topic.id)) {
                nodeTopics.append(topic);
            }
        }
    }
    // On this return only `passageTopics` is filled; the shown passages, the topic list and the
    // status stay empty.
    if (nodeTopics.isEmpty()) {
        return build;
    }
    build.nodes = layoutNodes(nodeTopics);
    QSet<QString> nodeIds;
    for (const CircularNode &node : build.nodes) {
        nodeIds.insert(node.id);
    }
    // Both ends must be on the ring. A pair with one end outside still counted towards the other
    // topic's connections above.
    for (const TopicCooccurrence &pair : pairs) {
        if (nodeIds.contains(pair.firstTopicId) && nodeIds.contains(pair.secondTopicId)) {
            build.edges.append(pair);
        }
    }
    build.passages = filterPassages(passages, store, state.passageQuery, state.selectedIds);
    // The positions added below are places in this list, so the two must be passed on together.
    // Row i of passageTopicPositions belongs to row i of `passages`.
    build.topics = topics;
    build.passageTopicPositions.reserve(build.passages.size());
    for (const BiblePassage &passage : build.passages) {
        build.passageTopicPositions.append(store.topicPositionsOf(passage.id));
    }
    build.status = topicNetworkStatus(build.nodes.size(), state.selectedIds.size(), build.passages.size());
    return build;
}

QString topicNetworkStatus(qsizetype nodeCount, qsizetype selectedCount, qsizetype shownPassages)
{
    if (selectedCount == 0) {
        return QStringLiteral("Top %1 most connected topics").arg(nodeCount);
    }
    // One selected topic with 5 passages gives "1 topic selected • 5 passages". The ring's node
    // count plays no part once something is selected.
    return QString::number(selectedCount) + QStringLiteral(" topic") + (selectedCount >= 2 ? QStringLiteral("s") : QString())
        + QStringLiteral(" selected • ") + QString::number(shownPassages) + QStringLiteral(" passages");
}

QList<Topic> topicSuggestions(const QList<Topic> &passageTopics, const QString &query)
{
    const QString needle = query.toLower();
    QList<Topic> matches;
    for (const Topic &topic : passageTopics) {
        // An empty query is contained in each name and would return the first five topics. Matches
        // keep the order of the incoming list, and the search stops at the limit.
        if (topic.name.toLower().contains(needle)) {
            matches.append(topic);
            if (matches.size() == kNetworkSuggestionLimit) {
                break;
            }
        }
    }
    return matches;
}

std::optional<QString> topicNodeAt(const QList<CircularNode> &nodes, QPointF point)
{
    for (const CircularNode &node : nodes) {
        // The first node in range wins, not the nearest. With 12 nodes, neighbours are about 46.6
        // apart, more than two hit radii, so the ranges do not overlap; from 16 nodes on they are
        // about 35.1 apart or less and the order decides.
        if (std::hypot(node.x - point.x(), node.y - point.y()) <= kNetworkHitRadius) {
            return node.id;
        }
    }
    return std::nullopt;
}

TopicNetworkFrame topicNetworkFrame(const QList<CircularNode> &nodes, const QList<TopicCooccurrence> &edges, const QStringList &selectedIds,
    QSizeF canvas, const TopicNetworkInks &inks)
{
    TopicNetworkFrame frame;
    const double w = canvas.width();
    const double h = canvas.height();
    // Edges are scaled against the strongest one in this frame, so the same count can look
    // different once other edges come or go. The fallback to 1 below keeps the divisor above zero.
    int largest = 0;
    for (const TopicCooccurrence &edge : edges) {
        largest = std::max(largest, edge.count);
    }
    if (largest <= 0) {
        largest = 1;
    }
    const auto nodeOf = [&nodes](const QString &id) -> const CircularNode * {
        for (const CircularNode &node : nodes) {
            if (node.id == id) {
                return &node;
            }
        }
        return nullptr;
    };
    for (const TopicCooccurrence &edge : edges) {
        const CircularNode *a = nodeOf(edge.firstTopicId);
        const CircularNode *b = nodeOf(edge.secondTopicId);
        // An edge whose topic has no node in this frame is skipped, as it has no end point to draw
        // to.
        if (!a || !b) {
            continue;
        }
        const double r = double(edge.count) / largest;
        const QPointF from(a->x, a->y);
        const QPointF to(b->x, b->y);
        const double distance = std::hypot(to.x() - from.x(), to.y() - from.y());
        QPointF control = (from + to) / 2;
        if (distance > 0) {
            // The edge's direction turned by 90° and scaled to length 1; dividing by the distance
            // is why coinciding ends are excluded. On a canvas 360 wide the control point moves
            // 18: from (90, 180) to (270, 180) it goes from (180, 180) to (180, 198). Swapping the
            // ends would bend the curve the other way.
            const QPointF normal(-(to.y() - from.y()) / distance, (to.x() - from.x()) / distance);
            control += normal * (0.05 * w);
        }
        // The strongest edge, r = 1, is 2.5 wide at opacity 0.55; one with half its count is 1.5
        // wide at 0.35. The added constants keep weak edges visible.
        frame.edges.append({from, control, to, r * 2 + 0.5, inks.primary.withOpacity(r * 0.4 + 0.15)});
    }
    for (const CircularNode &node : nodes) {
        const bool selected = selectedIds.contains(node.id);
        NetworkNodeMark mark;
        mark.id = node.id;
        mark.centre = QPointF(node.x, node.y);
        mark.radius = selected ? kNetworkSelectedNodeRadius : kNetworkNodeRadius;
        mark.fill = analyticsTopicColor(node.topic.color);
        mark.outlineWidth = selected ? 3 : 2;
        mark.outline = selected ? inks.text : inks.background;
        mark.label = node.topic.name;
        mark.selected = selected;
        // Both offsets use the width, so the labels lie on a circle even when the canvas is not
        // square. On a 360 × 360 canvas the circle's radius is 126, outside the node ring's 90,
        // and the first node's label is centred at (180, 54).
        mark.labelCentre
            = QPointF(w / 2 + kNetworkLabelRing * w * std::cos(node.angle), h / 2 + kNetworkLabelRing * w * std::sin(node.angle));
        frame.nodes.append(mark);
    }
    return frame;
}
