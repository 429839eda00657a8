/*
 * Builds the map of nodes and edges around one word and lays it out on rings. The centre comes
 * first, then the most frequent renderings with their verses, one node for the remaining
 * renderings, peers from the word group, and words found near it. Ids come from list positions or
 * verse references, and edges name nodes by those ids. The verses collected in the rendering step
 * are used again in the last one, so that order must stay. Layout runs once, when the graph is
 * complete.
 */
#include "features/lexicon/domain/lexeme_orbit_graph.h"

#include "features/lexicon/domain/lexeme_connections.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/topic_orbit/domain/orbit_layout.h"
#include "services/bible/reference_format.h"

#include <QSet>

#include <algorithm>

namespace {

const QChar kOrbitTimes(0x00D7);
const QString kOrbitLexiconAction = QStringLiteral("Open in Lexicon");

QString orbitQuoted(const QString &text)
{
    return QChar(0x201C) + text + QChar(0x201D);
}

// Only a capital H at the start counts as Hebrew; any other id, an empty one too, is treated as
// Greek. The result picks the node kind and the text direction of its card.
bool orbitIsHebrew(const QString &id)
{
    return id.startsWith(QLatin1Char('H'));
}

// "agapē · G26", leaving out an empty part.
QString orbitIdentityLine(const QString &transliteration, const QString &id)
{
    // Empty parts are skipped before joining, so no separator is left dangling when the
    // transliteration is missing.
    QStringList parts;
    for (const QString &part : {transliteration, LexiconExplorerService::displayStrong(id)}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QStringLiteral(" · "));
}

// Works on its own copy, so the caller's list keeps its order. The stable sort leaves renderings
// with equal counts in the order they came, which keeps the "r:" ids the same from one build to
// the next.
QList<WordRenderingStat> orbitRenderingsByCount(QList<WordRenderingStat> renderings)
{
    std::stable_sort(renderings.begin(), renderings.end(),
        [](const WordRenderingStat &a, const WordRenderingStat &b) { return a.count > b.count; });
    return renderings;
}

QString orbitVerseKey(const LexemeOccurrence &verse)
{
    // The key holds nothing about the rendering, so the same verse reached from two renderings
    // gets the same id and can be recognised as one node.
    return QStringLiteral("v:%1:%2:%3").arg(verse.bookId).arg(verse.chapter).arg(verse.verse);
}

} // namespace

// The label, detail and card lines all come from ConnectionOtherRenderings; only the card's title
// is counted here. The id is fixed, so a graph can hold just one such node.
OrbitNode otherRenderingsNode(const QList<WordRenderingStat> &renderings)
{
    const ConnectionOtherRenderings other{renderings};
    OrbitInfoPayload info;
    info.title = QString::number(renderings.size()) + QStringLiteral(" other renderings");
    info.lines = other.lines();
    return OrbitNode(LexemeConnections::kMoreId, OrbitNodeKind::rendering, other.label(), other.detail(), info);
}

OrbitGraph buildLexemeOrbitGraph(const LexemeOrbitInputs &in)
{
    const QString &id = in.strongId;
    const bool hebrew = orbitIsHebrew(id);
    std::vector<OrbitNode> nodes;
    std::vector<OrbitEdge> edges;
    const QString centre = QStringLiteral("w");

    // Centre.
    std::optional<QString> groupLabel;
    // The word looks for itself among the group's chips to offer its label there as a meaning.
    // Without a group, or when it is not listed, groupLabel stays empty and lexemeMeaning gets the
    // gloss and transliteration alone.
    if (in.groupChips) {
        for (const LexemeChip &chip : *in.groupChips) {
            if (chip.strong == id) {
                groupLabel = chip.label;
                break;
            }
        }
    }
    const std::optional<QString> meaning = lexemeMeaning(groupLabel, in.gloss, in.transliteration);
    QString detail = LexiconExplorerService::displayStrong(id);
    // An unknown total leaves the count out, while a known total of 0 is still shown as 0.
    if (in.totalOccurrences) {
        detail += QStringLiteral(" · ") + QString::number(*in.totalOccurrences) + kOrbitTimes;
    }
    OrbitInfoPayload centreInfo;
    centreInfo.title = in.headword;
    centreInfo.rightToLeft = hebrew;
    centreInfo.lines.append(orbitIdentityLine(in.transliteration, id));
    if (meaning) {
        centreInfo.lines.append(*meaning);
    }
    if (in.totalOccurrences) {
        centreInfo.lines.append(QStringLiteral("Occurs ") + lexemeTimes(*in.totalOccurrences) + QLatin1Char('.'));
    }
    nodes.emplace_back(centre, hebrew ? OrbitNodeKind::hebrew : OrbitNodeKind::greek,
        in.transliteration.isEmpty() ? in.headword : in.transliteration, detail, centreInfo);

    // Renderings and their verses.
    const QList<WordRenderingStat> ordered = orbitRenderingsByCount(in.renderings);
    // Spans all the renderings, not one. A verse node is made on first sight and so carries the
    // text of the most frequent rendering that reaches it; later renderings add only an edge.
    QSet<QString> verseKeys;
    // Keeps each verse node's id with its occurrence, whose tokens the collocate step searches
    // below.
    QList<std::pair<QString, LexemeOccurrence>> verseNodes;
    for (qsizetype i = 0; i < ordered.size() && i < 4; ++i) {
        const WordRenderingStat &rendering = ordered[i];
        const QString nodeId = QStringLiteral("r:") + QString::number(i);
        // The share is left out for a total below 1, which also avoids dividing by zero.
        // Multiplying as double keeps the fraction for rounding: 1 of 3 gives 33%, 2 of 3 gives
        // 67%.
        const QString share = in.renderingTotal >= 1
            ? QStringLiteral(" (") + QString::number(qRound(double(rendering.count) * 100.0 / in.renderingTotal)) + QStringLiteral("%)")
            : QString();
        OrbitInfoPayload info;
        info.title = orbitQuoted(rendering.rendering);
        info.lines.append(QStringLiteral("Rendered this way ") + lexemeTimes(rendering.count) + QStringLiteral(" in your Bible") + share
            + QLatin1Char('.'));
        nodes.emplace_back(nodeId, OrbitNodeKind::rendering, orbitQuoted(rendering.rendering),
            QString::number(rendering.count) + kOrbitTimes, info);
        edges.emplace_back(centre, nodeId, false,
            QStringLiteral("Rendered “") + rendering.rendering + QStringLiteral("” ") + lexemeTimes(rendering.count));

        for (const LexemeOccurrence &verse : versesRenderedAs(rendering.rendering, in.renderedVerses)) {
            const QString key = orbitVerseKey(verse);
            if (!verseKeys.contains(key)) {
                verseKeys.insert(key);
                // A book missing from the table is shown by its id.
                const QString bookName = in.bookNames.value(verse.bookId, verse.bookId);
                OrbitVersePayload payload{verse.bookId, bookName, verse.chapter, verse.verse,
                    QStringLiteral("Rendered “") + rendering.rendering + QStringLiteral("” here.")};
                nodes.emplace_back(key, OrbitNodeKind::passage,
                    abbreviateBookName(bookName) + QLatin1Char(' ') + QString::number(verse.chapter) + QLatin1Char(':')
                        + QString::number(verse.verse),
                    orbitQuoted(rendering.rendering), payload);
                verseNodes.append({key, verse});
            }
            // Stands outside the duplicate check, so a verse shared by two renderings is tied to
            // both.
            edges.emplace_back(nodeId, key, false, QStringLiteral("Rendered “") + rendering.rendering + QStringLiteral("” in this verse"));
        }
    }

    // The renderings beyond the four shown.
    if (ordered.size() > 4) {
        // Starts where the loop above stopped: of seven renderings, indexes 0 to 3 have their own
        // nodes and 4 to 6 are folded. Both places must use the same limit, or renderings are lost
        // or shown twice.
        const QList<WordRenderingStat> rest = ordered.mid(4);
        int restTotal = 0;
        for (const WordRenderingStat &r : rest) {
            restTotal += r.count;
        }
        nodes.push_back(otherRenderingsNode(rest));
        // Uses the id that otherRenderingsNode gives its node; the edge would point nowhere if the
        // two differed.
        edges.emplace_back(centre, LexemeConnections::kMoreId, false,
            QStringLiteral("Rendered ") + QString::number(rest.size()) + QStringLiteral(" other ways, ") + lexemeTimes(restTotal)
                + QStringLiteral(" in all"));
    }

    // Word group.
    if (in.groupChips) {
        QList<LexemeChip> peers;
        for (const LexemeChip &chip : *in.groupChips) {
            // The word is in its own group, so it is dropped here; otherwise it would appear a
            // second time as its own peer.
            if (chip.strong != id) {
                peers.append(chip);
            }
        }
        std::stable_sort(peers.begin(), peers.end(), [](const LexemeChip &a, const LexemeChip &b) { return a.count > b.count; });
        // An untitled group still gets a readable edge text, while the peer's card below simply
        // omits the line.
        const QString groupEdge = QStringLiteral("Word group — ") + (in.groupTitle.isEmpty() ? QStringLiteral("the same word group") : in.groupTitle);
        for (qsizetype j = 0; j < peers.size() && j < 3; ++j) {
            const LexemeChip &peer = peers[j];
            const QString nodeId = QStringLiteral("p:") + QString::number(j);
            OrbitInfoPayload info;
            info.title = peer.lemma;
            info.lines.append(orbitIdentityLine(peer.transliteration, peer.strong));
            if (const auto peerMeaning = lexemeMeaning(peer.label, peer.gloss, peer.transliteration)) {
                info.lines.append(*peerMeaning);
            }
            if (!in.groupTitle.isEmpty()) {
                info.lines.append(QStringLiteral("Word group — ") + in.groupTitle);
            }
            // The route takes the id as stored; displayStrong is for shown text only.
            info.route = QStringLiteral("/lexicon/") + peer.strong;
            info.actionLabel = kOrbitLexiconAction;
            info.rightToLeft = orbitIsHebrew(peer.strong);
            nodes.emplace_back(nodeId, orbitIsHebrew(peer.strong) ? OrbitNodeKind::hebrew : OrbitNodeKind::greek,
                peer.transliteration.isEmpty() ? peer.lemma : peer.transliteration,
                LexiconExplorerService::displayStrong(peer.strong) + QStringLiteral(" · ") + QString::number(peer.count) + kOrbitTimes,
                info);
            edges.emplace_back(centre, nodeId, false, groupEdge);
        }
    }

    // Words found near it, each also tied to the verses shown where it stands.
    for (qsizetype k = 0; k < in.collocates.size() && k < 4; ++k) {
        const Collocate &collocate = in.collocates[k];
        const QString nodeId = QStringLiteral("c:") + QString::number(k);
        const QString label = collocate.transliteration.isEmpty() ? collocate.lemma : collocate.transliteration;
        OrbitInfoPayload info;
        info.title = collocate.lemma;
        info.lines.append(orbitIdentityLine(collocate.transliteration, collocate.id));
        // A gloss that only repeats the transliteration, whatever its case, is not listed a second
        // time.
        if (!collocate.gloss.isEmpty() && collocate.gloss.compare(collocate.transliteration, Qt::CaseInsensitive) != 0) {
            info.lines.append(collocate.gloss);
        }
        info.lines.append(QStringLiteral("Appears near this word ") + lexemeTimes(collocate.count) + QLatin1Char('.'));
        info.route = QStringLiteral("/lexicon/") + collocate.id;
        info.actionLabel = kOrbitLexiconAction;
        info.rightToLeft = orbitIsHebrew(collocate.id);
        // Eighteen characters fit whole; a longer gloss keeps 17 and an ellipsis, so the result is
        // never longer than 18.
        const QString shortGloss = collocate.gloss.size() <= 18 ? collocate.gloss : collocate.gloss.left(17) + QChar(0x2026);
        nodes.emplace_back(nodeId, OrbitNodeKind::collocate, label, shortGloss, info);
        edges.emplace_back(centre, nodeId, false, QStringLiteral("Appears near it ") + lexemeTimes(collocate.count));
        // Looks only at verses already on the map, so this step adds edges between existing nodes
        // and never a new verse. One token with the collocate's id is enough.
        for (const auto &[key, verse] : std::as_const(verseNodes)) {
            const bool near = std::any_of(
                verse.tokens.cbegin(), verse.tokens.cend(), [&collocate](const LexemeToken &token) { return token.strong == collocate.id; });
            if (near) {
                edges.emplace_back(nodeId, key, false, label + QStringLiteral(" appears in this verse too"));
            }
        }
    }

    OrbitGraph graph(centre, std::move(nodes), std::move(edges));
    // Needs the finished graph, since it places the nodes in it. The seed depends on the word's id
    // alone, and the radii run outward from 0 for the centre.
    layoutOrbitGraph(graph, stableSeed(id), {0.0, 250.0, 360.0});
    return graph;
}
