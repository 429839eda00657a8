/*
 * Decodes a topic cloud from JSON into nodes, their links and one curved edge per linked pair,
 * then answers lookups on it. Decoding first settles which topics are kept, then builds the nodes,
 * then the id index, then the edges, and each stage relies on the one before. Links stay directed,
 * as each topic lists them, while edges are shared by both directions. Nodes and edges are handed
 * out as pointers into the cloud, so they must not outlive it.
 */
#include "features/topic_orbit/domain/topic_cloud.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const Json &topicCloudItem(const Json &list, size_t index)
{
    // Static, so the reference returned for an index past the end stays valid after the call.
    static const Json missing;
    return index < list.size() ? list[index] : missing;
}

Vec3 topicCloudPosition(const Json &entry)
{
    const Json &p = JsonRead::requiredList(entry, "p");
    // Further numbers after the third are ignored.
    if (p.size() < 3) {
        throw JsonDecodeError(QStringLiteral("p"), QStringLiteral("expected a list of three numbers"));
    }
    return {JsonRead::asNumber(p[0], "p"), JsonRead::asNumber(p[1], "p"), JsonRead::asNumber(p[2], "p")};
}

QList<TopicCloudVerse> topicCloudExamples(const Json &examples, const QList<QPair<QString, QString>> &books)
{
    QList<TopicCloudVerse> verses;
    // A value that is no list fails the decoding, whereas an example that verseOf cannot resolve
    // is merely left out.
    if (!examples.is_array()) {
        throw JsonDecodeError(QStringLiteral("nb"), QStringLiteral("expected a list of example verses"));
    }
    for (const Json &example : examples) {
        if (auto verse = TopicCloud::verseOf(JsonRead::asString(example, "nb"), books)) {
            verses.append(*verse);
        }
    }
    return verses;
}

std::vector<TopicCloudLink> topicCloudLinks(const Json &entry, const QSet<QString> &kept, const QList<QPair<QString, QString>> &books)
{
    std::vector<TopicCloudLink> links;
    for (const Json &neighbour : JsonRead::requiredList(entry, "nb")) {
        // An entry that names no topic of the cloud cannot be drawn: skipped, not checked.
        if (!neighbour.is_array() || neighbour.empty() || !neighbour[0].is_string()) {
            continue;
        }
        TopicCloudLink link;
        // A neighbour is read by position: target id, shared verses, cited verses and, optionally,
        // a list of examples.
        link.targetId = qs(neighbour[0].get<std::string>());
        // Checked against the ids of all kept topics, so a link may point to a topic that comes
        // later in the list.
        if (!kept.contains(link.targetId)) {
            continue;
        }
        link.sharedVerses = int(JsonRead::asTruncatedInt(topicCloudItem(neighbour, 1), "nb"));
        link.citedVerses = int(JsonRead::asTruncatedInt(topicCloudItem(neighbour, 2), "nb"));
        if (neighbour.size() >= 4) {
            link.examples = topicCloudExamples(neighbour[3], books);
        }
        links.push_back(std::move(link));
    }
    return links;
}

} // namespace

std::shared_ptr<const TopicCloud> TopicCloud::fromJson(const Json &json, const QHash<QString, QString> &names)
{
    JsonRead::requireObject(json, "topic cloud");
    std::shared_ptr<TopicCloud> cloud(new TopicCloud());

    // The first pass only collects. Links need the full set of kept ids and radii need the largest
    // count, so no node can be built yet. The pointers refer into `json`, which outlives them.
    std::vector<const Json *> keptEntries;
    QSet<QString> kept;
    // Starting at 1 keeps the logarithm used as divisor below at log 2 or more, even without
    // topics or with zero counts.
    qint64 largest = 1;
    if (const Json *topics = JsonRead::optionalList(json, "topics")) {
        for (const Json &entry : *topics) {
            if (!entry.is_object()) {
                continue;
            }
            const QString id = JsonRead::requiredString(entry, "id");
            // Topics without an entry in `names` are dropped before their count is read, so they
            // do not affect the scale of the others.
            if (!names.contains(id)) {
                continue;
            }
            keptEntries.push_back(&entry);
            kept.insert(id);
            largest = std::max(largest, JsonRead::requiredTruncatedInt(entry, "n"));
        }
    }
    // Books must be read before the nodes, because example verses refer to them by index.
    if (const Json *books = JsonRead::optionalList(json, "books")) {
        for (const Json &book : *books) {
            if (!book.is_array() || book.size() < 2) {
                throw JsonDecodeError(QStringLiteral("books"), QStringLiteral("expected a list of two strings"));
            }
            cloud->m_books.append({JsonRead::asString(book[0], "books"), JsonRead::asString(book[1], "books")});
        }
    }

    const double logLargest = std::log(double(largest) + 1.0);
    cloud->m_nodes.reserve(keptEntries.size());
    for (const Json *entry : keptEntries) {
        TopicCloudNode node;
        node.id = JsonRead::requiredString(*entry, "id");
        node.position = topicCloudPosition(*entry);
        node.verseCount = int(JsonRead::requiredTruncatedInt(*entry, "n"));
        const QString ownName = names.value(node.id);
        // An empty name in `names` still keeps the topic; its label then comes from the entry, or
        // failing that from the id.
        node.name = !ownName.isEmpty() ? ownName : JsonRead::optionalString(*entry, "name").value_or(node.id);
        node.citedCount = int(JsonRead::requiredTruncatedInt(*entry, "g"));
        node.links = topicCloudLinks(*entry, kept, cloud->m_books);
        // Logarithmic, so that large topics do not dwarf small ones. With a largest count of 99, a
        // topic of 9 verses gets log 10 / log 100 = 0.5, half the span above the minimum; one of 0
        // verses gets the minimum.
        node.radius = std::log(double(node.verseCount) + 1.0) / logLargest * kRadiusSpan + kMinRadius;
        cloud->m_nodes.push_back(std::move(node));
    }
    // The vector is complete: pointers into it stay valid for the cloud's life.
    for (const TopicCloudNode &node : cloud->m_nodes) {
        cloud->m_byId.insert(node.id, &node);
    }

    for (const TopicCloudNode &node : cloud->m_nodes) {
        for (const TopicCloudLink &link : node.links) {
            const TopicCloudNode *target = cloud->byId(link.targetId);
            const QString key = pairKey(node.id, link.targetId);
            // When two topics list each other, the first link met makes the edge and the second
            // finds the key taken.
            if (!target || cloud->m_edgesByPair.contains(key)) {
                continue;
            }
            const Vec3 mid = (node.position + target->position) * 0.5;
            const double length = mid.length();
            // The curve bows away from the origin. A midpoint within 1 of it has no dependable
            // direction, so the bow goes along y instead. For (30, 40, 0) and (-30, 40, 0) the
            // midpoint is (0, 40, 0), the chord 60 and the offset 10.8, giving (0, 50.8, 0).
            const Vec3 bow = length > 1.0 ? mid * (1.0 / length) : Vec3(0, 1, 0);
            const double chord = (target->position - node.position).length();
            // Stores the index the edge is about to take, so the insert must come before the push;
            // an index also survives growth of the list.
            cloud->m_edgesByPair.insert(key, int(cloud->m_edges.size()));
            cloud->m_edges.push_back({&node, target, mid + bow * (0.18 * chord)});
        }
    }

    std::vector<double> distances;
    distances.reserve(cloud->m_nodes.size());
    for (const TopicCloudNode &node : cloud->m_nodes) {
        distances.push_back(node.position.length());
    }
    if (!distances.empty()) {
        std::sort(distances.begin(), distances.end());
        // Takes the distance at 95 percent of the sorted list so that a few outliers do not set
        // the extent. With 50 nodes the index is floor(47.5) = 47, which passes over the two
        // farthest. The result is at least 1.
        const auto index = std::clamp<size_t>(size_t(std::floor(double(distances.size()) * 0.95)), 0, distances.size() - 1);
        cloud->m_extent = std::max(1.0, distances[index]);
    }
    cloud->m_verses = int(JsonRead::truncatedIntOr(json, "verses", 0));
    return cloud;
}

const TopicCloudEdge *TopicCloud::edgeFor(const QString &a, const QString &b) const
{
    // The key ignores order, so both directions find the same edge, whose ends keep the order in
    // which it was built.
    const auto it = m_edgesByPair.constFind(pairKey(a, b));
    return it == m_edgesByPair.constEnd() ? nullptr : &m_edges[size_t(*it)];
}

const TopicCloudLink *TopicCloud::linkBetween(const QString &a, const QString &b) const
{
    const TopicCloudNode *node = byId(a);
    if (!node) {
        return nullptr;
    }
    // Searches only the links that `a` lists itself. If only `b` lists `a`, this gives null
    // although edgeFor finds an edge.
    for (const TopicCloudLink &link : node->links) {
        if (link.targetId == b) {
            return &link;
        }
    }
    return nullptr;
}

std::vector<const TopicCloudNode *> TopicCloud::neighboursOf(const TopicCloudNode &node) const
{
    std::vector<const TopicCloudNode *> out;
    out.reserve(node.links.size());
    // Follows the node's own links in their order; topics that link here without being listed are
    // not included.
    for (const TopicCloudLink &link : node.links) {
        if (const TopicCloudNode *target = byId(link.targetId)) {
            out.push_back(target);
        }
    }
    return out;
}

QString TopicCloud::pairKey(const QString &a, const QString &b)
{
    // Puts the smaller id first, so "hope" and "faith" give "faith|hope" either way round.
    return a < b ? a + QLatin1Char('|') + b : b + QLatin1Char('|') + a;
}

std::optional<TopicCloudVerse> TopicCloud::verseOf(const QString &text, const QList<QPair<QString, QString>> &books)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    bool okBook = false;
    bool okChapter = false;
    bool okVerse = false;
    const int book = parts[0].toInt(&okBook);
    const int chapter = parts[1].toInt(&okChapter);
    const int verse = parts[2].toInt(&okVerse);
    // The book number is a zero-based index into `books`: "1:3:14" means the second book, chapter
    // 3, verse 14. Only the book is range-checked; chapter and verse need only be integers.
    if (!okBook || !okChapter || !okVerse || book < 0 || book >= books.size()) {
        return std::nullopt;
    }
    return TopicCloudVerse{books[book].first, books[book].second, chapter, verse};
}
