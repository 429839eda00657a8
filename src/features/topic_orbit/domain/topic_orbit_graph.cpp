/*
 * Builds the graph around one topic, with passages, letters, hymns and related topics as
 * satellites of a root node. Passages are chosen first because letters citing them are preferred;
 * letters and hymns are settled before the related topics, which link back to them. Node ids are a
 * kind prefix plus the index in the chosen list, so these lists must keep their order once ids are
 * handed out. The finished graph is laid out before it is returned read-only.
 */
#include "features/topic_orbit/domain/topic_orbit_graph.h"

#include "features/topic_orbit/domain/orbit_layout.h"
#include "features/topic_orbit/domain/orbit_passages.h"
#include "services/topics/topic_scripture_queries.h"
#include "utils/count_label.h"

#include <algorithm>

namespace {

const QString kTopicOrbitRoot = QStringLiteral("t");
constexpr int kUndatedYear = 3000;

// Lower ranks sort first: the word itself, then a definition, then everything else, including a
// missing kind.
int attestationRank(const std::optional<QString> &kind)
{
    if (kind == QLatin1String("word")) {
        return 0;
    }
    if (kind == QLatin1String("definition")) {
        return 1;
    }
    return 2;
}

int sortYear(const TopicLetterSummary &letter)
{
    return letter.yearWritten.value_or(kUndatedYear);
}

QString taggedTogether(int count)
{
    return QStringLiteral("Tagged together on ") + countLabel(count, QStringLiteral("letter or hymn"), QStringLiteral("letters and hymns"));
}

QString hymnLabel(const QString &title)
{
    constexpr qsizetype kWhole = 20;
    // A title of 20 characters stays whole; one of 21 becomes its first 19 plus the ellipsis, so
    // the label never exceeds 20.
    return title.size() <= kWhole ? title : title.left(kWhole - 1) + QStringLiteral("\u2026");
}

QString letterWhy(const TopicLetterSummary &letter, const QString &topicName)
{
    if (letter.attestationKind == QLatin1String("word")) {
        return QStringLiteral("Uses the word \u201C") + topicName + QStringLiteral("\u201D.");
    }
    if (letter.attestationKind == QLatin1String("definition")) {
        return QStringLiteral("Teaches the idea without the word.");
    }
    // Also covers letters with no attestation kind.
    return QStringLiteral("Tagged with this topic.");
}

// Gathers the candidates with author citations first, then scan results, then suggestions. Only
// the suggestions are flagged as AI-tagged, and that flag ends up on the passage's edge to the
// root.
QList<OrbitPassageCandidate> topicPassageCandidates(const TopicScriptureSources &sources)
{
    QList<OrbitPassageCandidate> candidates;
    for (const TopicVerseRef &ref : sources.citations) {
        const QString label = QStringLiteral("Cited by ") + countLabel(ref.authorCount, QStringLiteral("author"));
        candidates.append(OrbitPassageCandidate{ref, label, false});
    }
    for (const TopicVerseRef &ref : sources.scanLetters) {
        candidates.append(OrbitPassageCandidate{ref, QStringLiteral("From your AI scan"), false});
    }
    for (const TopicVerseRef &ref : sources.suggested) {
        candidates.append(OrbitPassageCandidate{ref, QStringLiteral("AI-tagged"), true});
    }
    return candidates;
}

bool citesPassage(const QList<LetterScriptureRef> &references, const QString &letterId, const TopicVerseRef &passage)
{
    return std::any_of(references.begin(), references.end(), [&](const LetterScriptureRef &reference) {
        return reference.letterId == letterId && reference.covers(passage.bookId, passage.chapter, passage.verse);
    });
}

// Picks at most one letter per author, up to the limit. Sorting by preference first means the
// first letter met for an author is the best one; the picks are then put in order of year for
// display.
QList<TopicLetterSummary> placeLetters(const QList<TopicLetterSummary> &letters, const QSet<QString> &citing)
{
    QList<TopicLetterSummary> sorted = letters;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const TopicLetterSummary &a, const TopicLetterSummary &b) {
        const bool aCites = citing.contains(a.id);
        const bool bCites = citing.contains(b.id);
        if (aCites != bCites) {
            // Citing a chosen passage outweighs the attestation: a merely tagged letter that cites
            // one beats a letter by the same author that uses the word but cites none.
            return aCites;
        }
        const int aRank = attestationRank(a.attestationKind);
        const int bRank = attestationRank(b.attestationKind);
        if (aRank != bRank) {
            return aRank < bRank;
        }
        return sortYear(a) < sortYear(b);
    });
    QList<TopicLetterSummary> placed;
    QSet<QString> authors;
    for (const TopicLetterSummary &letter : sorted) {
        if (placed.size() == kTopicOrbitLetterLimit) {
            break;
        }
        if (!authors.contains(letter.author)) {
            authors.insert(letter.author);
            placed.append(letter);
        }
    }
    // Stable, so letters of the same year, undated ones included, keep their order of preference.
    std::stable_sort(
        placed.begin(), placed.end(), [](const TopicLetterSummary &a, const TopicLetterSummary &b) { return sortYear(a) < sortYear(b); });
    return placed;
}

struct RelatedCount
{
    QString topicId;
    int count = 0;
};

// Topic ids in order of first appearance with how many letters and hymns list them.
QList<RelatedCount> relatedTopics(const TopicOrbitInputs &in)
{
    QList<RelatedCount> counts;
    // Position of each topic in the list of counts, so a repeated topic is found without a search.
    QHash<QString, qsizetype> indexOf;
    const auto countItem = [&](const QStringList &topicIds) {
        QSet<QString> seen;
        for (const QString &id : topicIds) {
            // Skips the topic itself, ids without a known topic and repeats within one item, so a
            // letter listing a topic twice adds only 1.
            if (id == in.topic.id || !in.topicsById.contains(id) || seen.contains(id)) {
                continue;
            }
            seen.insert(id);
            const auto found = indexOf.constFind(id);
            if (found == indexOf.constEnd()) {
                indexOf.insert(id, counts.size());
                counts.append(RelatedCount{id, 1});
            } else {
                ++counts[found.value()].count;
            }
        }
    };
    for (const TopicLetterSummary &letter : in.letters) {
        countItem(in.letterTopicIds.value(letter.id));
    }
    for (const TopicHymnSummary &hymn : in.hymns) {
        countItem(in.hymnTopicIds.value(hymn.id));
    }
    // Runs before the cut so that the most shared topics survive; ties keep their order of first
    // appearance, letters before hymns.
    std::stable_sort(counts.begin(), counts.end(), [](const RelatedCount &a, const RelatedCount &b) { return a.count > b.count; });
    if (counts.size() > kTopicOrbitRelatedLimit) {
        counts.resize(kTopicOrbitRelatedLimit);
    }
    return counts;
}

} // namespace

std::shared_ptr<const OrbitGraph> buildTopicOrbitGraph(const TopicOrbitInputs &in)
{
    const QString &topicName = in.topic.name;
    std::vector<OrbitNode> nodes;
    std::vector<OrbitEdge> edges;
    nodes.emplace_back(
        kTopicOrbitRoot, OrbitNodeKind::topic, topicName, QStringLiteral("This topic"), OrbitTopicPayload{in.topic.id, QString()});

    // The index in this list becomes the number in the "p:" ids, which the letter edges further
    // down rebuild.
    const QList<OrbitPassageCandidate> passages = pickSpreadPassages(topicPassageCandidates(in.sources), kTopicOrbitPassageLimit);
    for (qsizetype i = 0; i < passages.size(); ++i) {
        const OrbitPassageCandidate &passage = passages[i];
        const QString id = QStringLiteral("p:") + QString::number(i);
        nodes.push_back(orbitPassageNode(id, passage.reference, passage.sourceLabel));
        edges.emplace_back(
            kTopicOrbitRoot, id, passage.aiTagged, whyPassageTopic(passage.sourceLabel, passageLabel(passage.reference), topicName));
    }

    // Ids of letters with a reference covering at least one chosen passage. Measured against the
    // chosen passages, not all candidates, so a preferred letter has something in the graph to
    // connect to.
    QSet<QString> citing;
    for (const LetterScriptureRef &reference : in.letterReferences) {
        const bool coversOne = std::any_of(passages.begin(), passages.end(), [&](const OrbitPassageCandidate &passage) {
            return reference.covers(passage.reference.bookId, passage.reference.chapter, passage.reference.verse);
        });
        if (coversOne) {
            citing.insert(reference.letterId);
        }
    }

    const QList<TopicLetterSummary> letters = placeLetters(in.letters, citing);
    QStringList letterAuthors;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const TopicLetterSummary &letter = letters[i];
        // The short title wins over the full one, and an empty tradition is passed on as none.
        const OrbitLetterPayload payload{letter.id, letter.shortTitle.value_or(letter.title), letter.author, letter.yearWritten,
            letter.tradition.isEmpty() ? std::nullopt : std::optional<QString>(letter.tradition), letterWhy(letter, topicName)};
        const QString author = payload.shortAuthor();
        const QString year = payload.yearLabel();
        const QString id = QStringLiteral("l:") + QString::number(i);
        // Kept parallel to the letters, as the related-topic edges look up the author by the same
        // index.
        letterAuthors.append(author);
        nodes.emplace_back(id, OrbitNodeKind::letter, author, year.isEmpty() ? QStringLiteral("Letter") : year, payload);
        edges.emplace_back(kTopicOrbitRoot, id, false, whyLetterTopic(author, topicName, letter.attestationKind));
        for (qsizetype j = 0; j < passages.size(); ++j) {
            // A letter gets one edge per chosen passage it cites, besides its edge to the root, so
            // it may have several or none of these.
            if (citesPassage(in.letterReferences, letter.id, passages[j].reference)) {
                edges.emplace_back(id, QStringLiteral("p:") + QString::number(j), false,
                    author + QStringLiteral(" cites ") + passageLabel(passages[j].reference) + QStringLiteral(" in this letter"));
            }
        }
    }

    // A sorted copy, as the inputs are read-only. Hymns of equal rank keep their given order, and
    // the cut keeps those with the strongest attestation.
    QList<TopicHymnSummary> hymns = in.hymns;
    std::stable_sort(hymns.begin(), hymns.end(), [](const TopicHymnSummary &a, const TopicHymnSummary &b) {
        return attestationRank(a.attestationKind) < attestationRank(b.attestationKind);
    });
    if (hymns.size() > kTopicOrbitHymnLimit) {
        hymns.resize(kTopicOrbitHymnLimit);
    }
    for (qsizetype i = 0; i < hymns.size(); ++i) {
        const TopicHymnSummary &hymn = hymns[i];
        const QString id = QStringLiteral("h:") + QString::number(i);
        // The node shows the shortened title while the payload keeps the full one.
        nodes.emplace_back(id, OrbitNodeKind::hymn, hymnLabel(hymn.title), QStringLiteral("Hymn"),
            OrbitHymnPayload{hymn.id, hymn.title, hymn.author, hymn.firstLine});
        edges.emplace_back(kTopicOrbitRoot, id, false,
            hymn.attestationKind == QLatin1String("word")
                ? QStringLiteral("This hymn uses the word \u201C") + topicName + QStringLiteral("\u201D")
                : QStringLiteral("This hymn is tagged ") + topicName);
    }

    const QList<RelatedCount> related = relatedTopics(in);
    for (qsizetype i = 0; i < related.size(); ++i) {
        // The lookup finds an entry because the counting step kept only ids present in this table.
        const Topic &other = in.topicsById[related[i].topicId];
        // Counted over all letters and hymns of the topic, not just the placed ones, so a node may
        // say "5 shared" and have fewer edges to letters and hymns.
        const int count = related[i].count;
        const QString id = QStringLiteral("r:") + QString::number(i);
        nodes.emplace_back(id, OrbitNodeKind::related, other.name, QString::number(count) + QStringLiteral(" shared"),
            OrbitTopicPayload{other.id, taggedTogether(count) + QLatin1Char('.')});
        edges.emplace_back(kTopicOrbitRoot, id, false, taggedTogether(count));
        for (qsizetype j = 0; j < letters.size(); ++j) {
            // Ties the related topic to each placed letter that lists it; "l:" plus the index must
            // match the id given to that letter above.
            if (in.letterTopicIds.value(letters[j].id).contains(other.id)) {
                edges.emplace_back(QStringLiteral("l:") + QString::number(j), id, false, whyLetterTopic(letterAuthors[j], other.name));
            }
        }
        for (qsizetype j = 0; j < hymns.size(); ++j) {
            if (in.hymnTopicIds.value(hymns[j].id).contains(other.id)) {
                edges.emplace_back(
                    QStringLiteral("h:") + QString::number(j), id, false, QStringLiteral("This hymn is tagged ") + other.name);
            }
        }
    }

    // The lists are moved into the graph, so nothing may read them after this.
    auto graph = std::make_shared<OrbitGraph>(kTopicOrbitRoot, std::move(nodes), std::move(edges));
    // Done while the graph is still mutable. The seed comes from the topic's id, so it does not
    // depend on how many satellites were found.
    layoutOrbitGraph(*graph, stableSeed(in.topic.id), {0, 250, 360});
    return graph;
}
