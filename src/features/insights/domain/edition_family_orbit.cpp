/*
 * Builds the map of how far a chapter's editions read apart and words the sentences shown with it.
 * The comparison's rows are first split into those that can be placed and those merely named; the
 * placed ones become nodes and edges, and the layout then moves the nodes of the finished graph.
 * Payloads, edges and layout all take their distances from one memo of verse disagreements, so
 * what the cards say and where the nodes sit rest on the same numbers. The text functions at the
 * end read only the finished payloads, rows and profiles.
 */
#include "features/insights/domain/edition_family_orbit.h"

#include "features/insights/domain/readings_agree.h"

#include <algorithm>
#include <cmath>

namespace {

// Kept outside the palette, so it is the same in the dark and the light theme.
constexpr Color kOtherFamilyColor = Color::argb(0xFF7F8C8D);

double familySector(EditionFamily family)
{
    switch (family) {
    case EditionFamily::critical:
        return 0.35;
    case EditionFamily::byzantine:
        return 2.4;
    case EditionFamily::received:
        return 4.3;
    case EditionFamily::masoretic:
        return 1.4;
    case EditionFamily::other:
        break;
    }
    return 3.4;
}

bool attests(const EditionWitness &row)
{
    // For a presence-only row, differing still means that the verse is there; for a full-text row
    // that state does not count here.
    return std::any_of(row.readings.cbegin(), row.readings.cend(), [&row](WitnessReading state) {
        return state == WitnessReading::present || state == WitnessReading::notExtant
            || (row.presenceOnly && state == WitnessReading::differs);
    });
}

// The verses two rows read apart, each pair compared once per build and each row's text
// of a verse folded once.
class EditionDisagreement
{
public:
    explicit EditionDisagreement(const QList<int> &verses)
        : m_verses(verses)
    { }

    const QList<int> &of(const EditionWitness &a, const EditionWitness &b)
    {
        // The smaller id goes first, so both orders of a pair find the same entry: "sblgnt" and
        // "tr" give "sblgnt|tr" either way.
        const QString key = a.id < b.id ? a.id + QLatin1Char('|') + b.id : b.id + QLatin1Char('|') + a.id;
        auto found = m_memo.constFind(key);
        if (found == m_memo.constEnd()) {
            const QList<QStringList> &first = tokensOf(a);
            const QList<QStringList> &second = tokensOf(b);
            // Holds verse numbers, not indexes, in compared order; its size is the distance used
            // all over the map.
            QList<int> apart;
            for (qsizetype i = 0; i < m_verses.size(); ++i) {
                if (!readingTokensAgree(first.at(i), second.at(i))) {
                    apart.append(m_verses.at(i));
                }
            }
            found = m_memo.insert(key, apart);
        }
        // The result refers into the memo, so callers copy it or take its size at once.
        return *found;
    }

private:
    // The row's folded words at each compared verse; a missing text is the empty one.
    const QList<QStringList> &tokensOf(const EditionWitness &row)
    {
        // Found by row id alone, so two rows with the same id would share one set of words.
        auto found = m_tokens.constFind(row.id);
        if (found == m_tokens.constEnd()) {
            QList<QStringList> tokens;
            tokens.reserve(m_verses.size());
            for (const int verse : m_verses) {
                tokens.append(editionReadingTokens(row.texts.value(verse)));
            }
            found = m_tokens.insert(row.id, tokens);
        }
        return *found;
    }

    // Only a reference: the caller's verse list must outlive this object and stay unchanged, since
    // both memos are built by its positions.
    const QList<int> &m_verses;
    QHash<QString, QList<int>> m_memo;
    QHash<QString, QList<QStringList>> m_tokens;
};

} // namespace

QString editionFamilyLabel(EditionFamily family)
{
    switch (family) {
    case EditionFamily::critical:
        return QStringLiteral("Critical editions");
    case EditionFamily::byzantine:
        return QStringLiteral("Byzantine text");
    case EditionFamily::received:
        return QStringLiteral("Received Text");
    case EditionFamily::masoretic:
        return QStringLiteral("Masoretic editions");
    case EditionFamily::other:
        break;
    }
    return QStringLiteral("Other witnesses");
}

EditionMapPalette editionMapPalette(bool dark)
{
    if (dark) {
        return {Color::argb(0xFF3F7FDF), Color::argb(0xFFC4852A), Color::argb(0xFF9B60D8), Color::argb(0xFF2F9C62)};
    }
    // The order is critical, byzantine, received, masoretic, as editionFamilyColor picks by
    // position.
    return {Color::argb(0xFF2563EB), Color::argb(0xFFB45309), Color::argb(0xFF7E22CE), Color::argb(0xFF15803D)};
}

// The order of the tests decides when a tradition holds several of the words: "Critical Byzantine
// text" is byzantine. An empty tradition, as for an edition without a profile, ends as other.
EditionFamily editionFamilyOf(const QString &tradition)
{
    const QString lower = tradition.toLower();
    if (lower.contains(QLatin1String("byzantine"))) {
        return EditionFamily::byzantine;
    }
    if (lower.contains(QLatin1String("received"))) {
        return EditionFamily::received;
    }
    if (lower.contains(QLatin1String("masoretic"))) {
        return EditionFamily::masoretic;
    }
    if (lower.contains(QLatin1String("critical")) || lower.contains(QLatin1String("alexandrian"))
        || lower.contains(QLatin1String("statistical"))) {
        return EditionFamily::critical;
    }
    return EditionFamily::other;
}

Color editionFamilyColor(EditionFamily family, const EditionMapPalette &palette)
{
    switch (family) {
    case EditionFamily::critical:
        return palette[0];
    case EditionFamily::byzantine:
        return palette[1 % palette.size()];
    case EditionFamily::received:
        return palette[2 % palette.size()];
    case EditionFamily::masoretic:
        return palette[3 % palette.size()];
    case EditionFamily::other:
        break;
    }
    return kOtherFamilyColor;
}

QList<EditionWitness> editionFamilyCandidates(const EditionWitnesses &comparison)
{
    QList<EditionWitness> candidates;
    for (const EditionWitness &row : comparison.rows) {
        if (row.isSynthetic || row.presenceOnly || row.texts.isEmpty()) {
            continue;
        }
        if (std::any_of(row.readings.cbegin(), row.readings.cend(),
                [](WitnessReading state) { return state == WitnessReading::agrees || state == WitnessReading::differs; })) {
            candidates.append(row);
        }
    }
    return candidates;
}

// Runs in a fixed order: split the rows, choose the base, build payloads and nodes, join the
// pairs, then lay out the graph. The list of placed rows must not change once the base is chosen,
// because the base reference and the layout's id lookup point into it.
EditionFamilyOrbit buildEditionFamilyOrbit(const EditionWitnesses &comparison, const EditionMapPalette &palette)
{
    EditionFamilyOrbit orbit;
    orbit.placed = editionFamilyCandidates(comparison);
    QSet<QString> placedIds;
    for (const EditionWitness &row : orbit.placed) {
        placedIds.insert(row.id);
    }
    for (const EditionWitness &row : comparison.rows) {
        if (!placedIds.contains(row.id) && attests(row)) {
            orbit.unplaced.append(row);
        }
    }
    // One edition has nothing to be compared with, but the graph is still set, so callers get an
    // empty graph and not a null pointer. The unplaced rows are already filled in and stay usable.
    if (orbit.placed.size() < 2) {
        orbit.graph = std::make_shared<const OrbitGraph>(QStringLiteral("none"), std::vector<OrbitNode>(), std::vector<OrbitEdge>());
        return orbit;
    }

    const QList<EditionWitness> &candidates = orbit.placed;
    const int verseCount = int(comparison.verses.size());
    EditionDisagreement disagree(comparison.verses);
    const auto baseAt = std::find_if(
        candidates.cbegin(), candidates.cend(), [&comparison](const EditionWitness &row) { return row.id == comparison.baseEdition; });
    // The comparison's base may itself be unplaceable, for example when it is presence-only; the
    // first candidate then becomes the root, and every label and distance to the base refers to
    // it.
    const EditionWitness &base = baseAt == candidates.cend() ? candidates.first() : *baseAt;

    std::vector<OrbitNode> nodes;
    QHash<QString, EditionFamily> families;
    for (const EditionWitness &candidate : candidates) {
        auto payload = std::make_shared<EditionFamilyPayload>();
        payload->witness = candidate;
        if (const EditionProfile *profile = editionProfileFor(candidate.id)) {
            payload->profile = *profile;
        }
        payload->family = editionFamilyOf(payload->profile ? payload->profile->tradition : QString());
        payload->isBase = candidate.id == base.id;
        payload->baseLabel = base.abbreviation;
        payload->differing = payload->isBase ? QList<int>() : disagree.of(base, candidate);
        payload->verseCount = verseCount;
        for (const EditionWitness &other : candidates) {
            if (other.id != candidate.id) {
                payload->nearest.append({other.id, other.abbreviation, int(disagree.of(candidate, other).size())});
            }
        }
        // Stable, so editions equally far away keep row order: distances 5, 2, 2, 9 leave the two
        // 2s in row order and then the 5.
        std::stable_sort(payload->nearest.begin(), payload->nearest.end(),
            [](const EditionFamilyPayload::Near &a, const EditionFamilyPayload::Near &b) { return a.apart < b.apart; });
        payload->nearest = payload->nearest.mid(0, 3);
        const QString detail = payload->isBase
            ? QStringLiteral("base")
            : QStringLiteral("%1 of %2 with %3").arg(verseCount - payload->differing.size()).arg(verseCount).arg(base.abbreviation);
        // Family and colour are read before the payload pointer is moved into the node; after that
        // it must not be used.
        families.insert(candidate.id, payload->family);
        const Color color = editionFamilyColor(payload->family, palette);
        nodes.emplace_back(
            candidate.id, OrbitNodeKind::reference, candidate.abbreviation, detail, OrbitHostPayload(std::move(payload)), color);
    }
    std::vector<OrbitEdge> edges;
    for (qsizetype j = 0; j < candidates.size(); ++j) {
        for (qsizetype k = j + 1; k < candidates.size(); ++k) {
            const int d = int(disagree.of(candidates.at(j), candidates.at(k)).size());
            // Pairs that differ in more than two fifths of the verses get no edge. Of 51 verses
            // the limit is 20.4, so 20 apart are still joined and 21 are not.
            if (d > 0.4 * verseCount) {
                continue;
            }
            // Weak means agreement below 70 %: of 51 verses, 15 apart is 36/51 or about 0.71 and
            // strong, 16 apart is 35/51 or about 0.69 and weak. The test for zero verses keeps the
            // division defined.
            const bool weak = verseCount > 0 && double(verseCount - d) / double(verseCount) < 0.7;
            edges.emplace_back(candidates.at(j).id, candidates.at(k).id, weak,
                QStringLiteral("Agree on %1 of %2 verses").arg(verseCount - d).arg(verseCount));
        }
    }
    auto graph = std::make_shared<OrbitGraph>(base.id, std::move(nodes), std::move(edges));
    QHash<QString, const EditionWitness *> byId;
    for (const EditionWitness &candidate : candidates) {
        byId.insert(candidate.id, &candidate);
    }
    // The lookup has no fallback: each id the layout asks for must belong to a candidate, which
    // holds because every node was made from one. Most distances are already in the memo by now.
    layoutEditionFamily(
        *graph, [&](const QString &a, const QString &b) { return int(disagree.of(*byId.value(a), *byId.value(b)).size()); }, families,
        verseCount);
    orbit.graph = std::move(graph);
    return orbit;
}

// The first draw takes the state from 7 to 117649, about 0.00005; the second to 1977326743, about
// 0.92. The state never becomes 0, so results lie strictly between 0 and 1, and the product stays
// far within 64 bits.
double ParkMillerRandom::next()
{
    m_state = (m_state * 16807) % 2147483647;
    return double(m_state) / 2147483647.0;
}

// Repeatable for the same nodes in the same order: the only random input is a generator started
// afresh on each call. Positions are worked out in a local list and written to the graph once at
// the end.
void layoutEditionFamily(OrbitGraph &graph, const std::function<int(const QString &, const QString &)> &distance,
    const QHash<QString, EditionFamily> &familyOf, int verseCount)
{
    // At least 1, so that an empty verse list does not divide by zero.
    const double span = std::max(verseCount, 1);
    const std::vector<OrbitNode> &nodes = graph.nodes();
    const qsizetype count = qsizetype(nodes.size());
    const QString &rootId = graph.rootId();
    ParkMillerRandom random;
    std::vector<Vec3> positions(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        // The root keeps its default position at the origin and uses up no draws.
        if (nodes[size_t(i)].id == rootId) {
            continue;
        }
        // Two draws for each node, angle first and then depth. One draw more or less, or another
        // node order, would shift the start of every later node.
        const double u1 = random.next();
        const double u2 = random.next();
        const double angle = familySector(familyOf.value(nodes[size_t(i)].id, EditionFamily::other)) + (u1 - 0.5) * 1.1;
        // Identical to the base starts at 130, apart in every verse at 390; 3 of 51 verses apart
        // gives about 145.
        const double radius = 130.0 + 260.0 * distance(rootId, nodes[size_t(i)].id) / span;
        // The depth starts between -130 and -70, inside the range the rounds hold it to.
        positions[size_t(i)] = Vec3(std::cos(angle) * radius, std::sin(angle) * radius, (u2 * 0.6 + 0.2) * 100.0 - 150.0);
    }
    // The pair distances do not change between rounds.
    std::vector<double> rest(static_cast<size_t>(count * count), 0.0);
    for (qsizetype j = 0; j < count; ++j) {
        for (qsizetype k = j + 1; k < count; ++k) {
            rest[size_t(j * count + k)] = 130.0 + 260.0 * distance(nodes[size_t(j)].id, nodes[size_t(k)].id) / span;
        }
    }
    std::vector<Vec3> moves(static_cast<size_t>(count));
    for (int round = 0; round < 420; ++round) {
        // Moves are gathered for all pairs and applied afterwards, so each pair in a round sees
        // the positions the round began with.
        std::fill(moves.begin(), moves.end(), Vec3());
        for (qsizetype j = 0; j < count; ++j) {
            for (qsizetype k = j + 1; k < count; ++k) {
                const Vec3 delta = positions[size_t(k)] - positions[size_t(j)];
                double length = delta.length();
                // Keeps the divisions below defined. The offset of two coinciding nodes is zero,
                // so they add no move to each other.
                if (length == 0.0) {
                    length = 1.0;
                }
                // Positive draws the pair together, negative pushes it apart. At length 200 with
                // rest length 145 the spring moves each end by about 1.65 before damping.
                double f = (length - rest[size_t(j * count + k)]) * 0.03 / length;
                // A second, stronger push below 165 keeps nodes from crowding. It outweighs short
                // springs: two identical editions, with rest length 130, would alone balance at
                // about 155.
                if (length < 165.0) {
                    f -= (165.0 - length) * 0.08 / length;
                }
                moves[size_t(j)] = moves[size_t(j)] + delta * f;
                moves[size_t(k)] = moves[size_t(k)] - delta * f;
            }
        }
        for (qsizetype i = 0; i < count; ++i) {
            // The root pulls and pushes the others but never moves itself.
            if (nodes[size_t(i)].id == rootId) {
                continue;
            }
            Vec3 &p = positions[size_t(i)];
            const Vec3 &d = moves[size_t(i)];
            // The depth is clamped in every round, since springs to the root at depth 0 would
            // otherwise draw nodes forward out of the range.
            p = Vec3(p.x + 0.9 * d.x, p.y + 0.9 * d.y, std::clamp(p.z + 0.9 * d.z, -150.0, -50.0));
        }
    }
    for (qsizetype i = 0; i < count; ++i) {
        graph.setPosition(i, positions[size_t(i)]);
    }
}

QString editionUnplacedSentence(const QList<EditionWitness> &unplaced)
{
    if (unplaced.isEmpty()) {
        return {};
    }
    QStringList names;
    for (const EditionWitness &row : unplaced) {
        names.append(row.abbreviation);
    }
    const bool one = unplaced.size() == 1;
    // Verb and pronoun must agree in number: one name gives "carries" and "it is", several give
    // "carry" and "they are".
    return names.join(QStringLiteral(", ")) + QStringLiteral(" carr") + (one ? QStringLiteral("ies") : QStringLiteral("y"))
        + QStringLiteral(" the verses in another language or as scrolls, so ")
        + (one ? QStringLiteral("it is") : QStringLiteral("they are")) + QStringLiteral(" not placed.");
}

QString editionFamilyStanding(const EditionFamilyPayload &payload, int chapter)
{
    if (payload.isBase) {
        return QStringLiteral("The base for this map. Every other edition sits as far away as the number of verses it reads differently.");
    }
    QString sentence = QStringLiteral("Reads with %1 in %2 of %3 verses")
                           .arg(payload.baseLabel)
                           .arg(payload.verseCount - payload.differing.size())
                           .arg(payload.verseCount);
    // Full agreement ends the sentence after the count, as there are no places to list.
    if (payload.differing.isEmpty()) {
        return sentence + QLatin1Char('.');
    }
    QStringList places;
    for (const int verse : payload.differing) {
        places.append(QStringLiteral("%1:%2").arg(chapter).arg(verse));
    }
    return sentence + QStringLiteral(" — departs at ") + places.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString editionFamilyMeta(const EditionProfile &profile)
{
    QStringList parts;
    for (const QString &part : {profile.year, profile.editor}) {
        // Skipping empty parts avoids a stray separator when only the year or only the editor is
        // known.
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QStringLiteral(" · "));
}

QString editionNearLabel(const EditionFamilyPayload::Near &near)
{
    return near.abbreviation + QStringLiteral(" · ")
        + (near.apart == 0 ? QStringLiteral("identical") : QStringLiteral("%1 apart").arg(near.apart));
}

QList<EditionFamily> editionFamiliesShown(const OrbitGraph &graph)
{
    QList<EditionFamily> families;
    for (const OrbitNode &node : graph.nodes()) {
        // Nodes without a family payload are passed over. The order follows the nodes and not the
        // enum.
        if (const auto payload = editionFamilyPayloadOf(node); payload && !families.contains(payload->family)) {
            families.append(payload->family);
        }
    }
    return families;
}

std::shared_ptr<const EditionFamilyPayload> editionFamilyPayloadOf(const OrbitNode &node)
{
    return orbitHostPayloadAs<EditionFamilyPayload>(node.payload);
}
