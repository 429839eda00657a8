/*
 * Turns what was gathered about one verse into a laid-out graph. The topic picks come first, and
 * the builder then matches each pick to its passage candidates by index, so both lists must keep
 * the same order. Nodes and links refer to each other by prefixed string ids, which is why topics
 * and passages are in place before the letters that link to them. The layout runs last, over the
 * complete graph.
 */
#include "features/topic_orbit/domain/verse_orbit_graph.h"

#include "features/topic_orbit/domain/orbit_layout.h"
#include "services/bible/reference_format.h"

#include <algorithm>

namespace {

const QString kVerseOrbitRoot = QStringLiteral("v");
const QString kYourTopic = QStringLiteral("Your topic");
// The builder compares a pick's label with this text to shorten the node's detail to "Cited", so
// picks must carry it unchanged.
const QString kReformersCite = QStringLiteral("Cited by the Reformers");
const QString kAiTaggedTopic = QStringLiteral("AI-tagged");

// Keeps a placed passage's reference beside its node id, so that the letter loop can test
// citations without unpacking the node again.
struct VerseOrbitPassageNode
{
    QString id;
    TopicVerseRef reference;
};

} // namespace

QString VerseOrbitVerse::key() const
{
    return verseKey(bookId, chapter, verse);
}

QString VerseOrbitVerse::reference() const
{
    return bookLabel + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

QString VerseOrbitVerse::shortReference() const
{
    return abbreviateBookName(bookLabel) + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

QList<VerseOrbitTopicPick> pickVerseOrbitTopics(
    const QList<Topic> &userTopics, const VerseTopicSources &sources, const QHash<QString, Topic> &topicsById)
{
    QList<VerseOrbitTopicPick> picks;
    QSet<QString> placed;
    // Both sources go through this one gate, so they share the limit and the duplicate check.
    // Whoever adds a topic first settles its label: a topic of the user's that is also tagged
    // "llm" stays "Your topic" and is not marked as AI-tagged.
    const auto add = [&](const Topic &topic, const QString &label, bool ai) {
        if (picks.size() < kVerseOrbitTopicLimit && !placed.contains(topic.id)) {
            placed.insert(topic.id);
            picks.append(VerseOrbitTopicPick{topic, label, ai});
        }
    };
    for (const Topic &topic : userTopics) {
        add(topic, kYourTopic, false);
    }
    // Two passes over the same entries put the "llm" topics last while keeping first-seen order
    // within each group. With four user topics, three cited and two "llm" ones, all different, the
    // first two cited topics fill the six slots and the rest are dropped.
    for (const bool llm : {false, true}) {
        for (const VerseTopicSources::Entry &entry : sources.entries()) {
            if ((entry.source == QLatin1String("llm")) != llm) {
                continue;
            }
            // A pick needs the full topic record, so an id the store does not know is passed over
            // without using up a slot.
            const auto topic = topicsById.constFind(entry.topicId);
            if (topic != topicsById.constEnd()) {
                add(topic.value(), llm ? kAiTaggedTopic : kReformersCite, llm);
            }
        }
    }
    return picks;
}

VerseOrbitResult buildVerseOrbitGraph(const VerseOrbitVerse &verse, const QList<VerseOrbitTopicPick> &picks,
    const QList<QList<OrbitPassageCandidate>> &passages, const VerseCitingLetters &letters)
{
    std::vector<OrbitNode> nodes;
    std::vector<OrbitEdge> edges;
    nodes.emplace_back(kVerseOrbitRoot, OrbitNodeKind::verse, verse.reference(), QStringLiteral("This verse"),
        OrbitVersePayload{verse.bookId, verse.bookLabel, verse.chapter, verse.verse, QString()});
    const QString shortReference = verse.shortReference();

    QList<VerseOrbitPassageNode> passageNodes;
    QSet<QString> passageIds;
    for (qsizetype i = 0; i < picks.size(); ++i) {
        const VerseOrbitTopicPick &pick = picks[i];
        const QString topicId = QStringLiteral("t:") + pick.topic.id;
        nodes.emplace_back(topicId, OrbitNodeKind::topic, pick.topic.name,
            pick.sourceLabel == kReformersCite ? QStringLiteral("Cited") : pick.sourceLabel, OrbitTopicPayload{pick.topic.id, pick.sourceLabel});
        edges.emplace_back(kVerseOrbitRoot, topicId, pick.aiTagged, whyPassageTopic(pick.sourceLabel, shortReference, pick.topic.name));
        // `value` gives an empty list past the end, so a topic without candidates still gets its
        // node and its link to the root.
        for (const OrbitPassageCandidate &candidate : passages.value(i)) {
            const QString passageId = QStringLiteral("p:") + verseKey(candidate.reference);
            // A passage reached from several topics has one node but a link from each. If "Grace"
            // and then "Love" both lead to Rom 5:8, the node's detail names "Grace" and two links
            // point at it.
            if (!passageIds.contains(passageId)) {
                passageIds.insert(passageId);
                passageNodes.append(VerseOrbitPassageNode{passageId, candidate.reference});
                nodes.push_back(orbitPassageNode(passageId, candidate.reference, candidate.sourceLabel + QStringLiteral(" · ") + pick.topic.name));
            }
            edges.emplace_back(topicId, passageId, candidate.aiTagged,
                whyPassageTopic(candidate.sourceLabel, passageLabel(candidate.reference), pick.topic.name));
        }
    }

    for (qsizetype i = 0; i < letters.letters.size(); ++i) {
        const Letter &letter = letters.letters[i];
        // Built before the node because the payload also supplies the node's label and detail
        // through its author and year texts.
        const OrbitLetterPayload payload{letter.id, letter.shortTitle.value_or(letter.title), letter.author, letter.yearWritten,
            letter.tradition.isEmpty() ? std::nullopt : std::optional<QString>(letter.tradition),
            QStringLiteral("This letter cites ") + verse.reference() + QLatin1Char('.')};
        const QString author = payload.shortAuthor();
        const QString year = payload.yearLabel();
        // Numbered by position in the list; the letter's own id is kept in the payload and is the
        // key for the lookups below.
        const QString letterId = QStringLiteral("l:") + QString::number(i);
        nodes.emplace_back(letterId, OrbitNodeKind::letter, author, year.isEmpty() ? QStringLiteral("Letter") : year, payload);
        edges.emplace_back(letterId, kVerseOrbitRoot, false, author + QStringLiteral(" cites ") + shortReference + QStringLiteral(" in this letter"));
        // A letter with no entry here gets an empty set, and so no topic links.
        const QSet<QString> topicIds = letters.topicsByLetter.value(letter.id);
        for (const VerseOrbitTopicPick &pick : picks) {
            // Going through the picks rather than the letter's own topics means that a link is
            // added only to a topic that has a node.
            if (topicIds.contains(pick.topic.id)) {
                edges.emplace_back(letterId, QStringLiteral("t:") + pick.topic.id, false, whyLetterTopic(author, pick.topic.name));
            }
        }
        const QList<LetterScriptureRef> references = letters.referencesByLetter.value(letter.id);
        for (const VerseOrbitPassageNode &passage : passageNodes) {
            const TopicVerseRef &ref = passage.reference;
            // One covering reference is enough, so a letter that cites a passage several times
            // still gets a single link to it.
            const bool cited = std::any_of(references.begin(), references.end(),
                [&](const LetterScriptureRef &reference) { return reference.covers(ref.bookId, ref.chapter, ref.verse); });
            if (cited) {
                edges.emplace_back(
                    letterId, passage.id, false, author + QStringLiteral(" cites ") + passageLabel(ref) + QStringLiteral(" in this letter"));
            }
        }
    }

    // `nodes` and `edges` are moved from here and must not be read afterwards.
    auto graph = std::make_shared<OrbitGraph>(kVerseOrbitRoot, std::move(nodes), std::move(edges));
    // Works on the graph in place, so it has to run before the result hands the graph out as
    // const.
    layoutOrbitGraph(*graph, stableSeed(verse.key()), {0, 250, 360});
    return VerseOrbitResult{std::move(graph), int(picks.size()), letters.total};
}
