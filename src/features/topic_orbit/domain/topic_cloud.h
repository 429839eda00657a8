#pragma once

#include "features/topic_orbit/domain/vec3.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The built-in topics as one 3-D cloud: a sphere per topic the user has, sized by the
// verses linked to it, placed where the shipped asset put it, and a bow between every
// two topics that share verses. Immutable once built and shared read-only by the
// camera, the painter, the labels and the view, which tell clouds apart by identity.

inline const QString kTopicCloudAsset = QStringLiteral("assets/topics/topic_cloud.json");

// An example verse of a connection, its book named through the asset's book table.
struct TopicCloudVerse
{
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;

    bool operator==(const TopicCloudVerse &) const = default;
};

// One side's view of a connection: the verses the two topics share, how many of those
// are cited rather than AI-tagged, and a few of them.
struct TopicCloudLink
{
    QString targetId;
    int sharedVerses = 0;
    int citedVerses = 0;
    QList<TopicCloudVerse> examples;
};

struct TopicCloudNode
{
    QString id;
    QString name;
    int verseCount = 0;
    int citedCount = 0;
    Vec3 position;
    // Neighbours that are in the cloud, strongest first as the asset lists them.
    std::vector<TopicCloudLink> links;
    // World units, 2.6 (no verses) to 11.6 (the most verses of the cloud).
    double radius = 2.6;
};

// One connected pair, drawn as a quadratic bow from `from` through `control` to `to`.
// The pointers point into the cloud's own nodes.
struct TopicCloudEdge
{
    const TopicCloudNode *from = nullptr;
    const TopicCloudNode *to = nullptr;
    Vec3 control;
};

class TopicCloud
{
public:
    static constexpr double kMinRadius = 2.6;
    static constexpr double kRadiusSpan = 9.0;

    // Keeps the asset's topics whose id is a key of `names` (the user's topic names,
    // which win over the asset's "name"). Throws JsonDecodeError when a kept topic, one
    // of its neighbour entries naming a kept topic or a book row is missing a required
    // key or has one of the wrong type: no partial cloud. Topics the user lacks,
    // entries that are no objects, neighbours outside the cloud and malformed example
    // strings are left out silently.
    static std::shared_ptr<const TopicCloud> fromJson(const Json &json, const QHash<QString, QString> &names);

    TopicCloud(const TopicCloud &) = delete;
    TopicCloud &operator=(const TopicCloud &) = delete;

    // The kept topics in asset order.
    const std::vector<TopicCloudNode> &nodes() const { return m_nodes; }
    const TopicCloudNode *byId(const QString &id) const { return m_byId.value(id, nullptr); }
    const std::vector<TopicCloudEdge> &edges() const { return m_edges; }
    const TopicCloudEdge *edgeFor(const QString &a, const QString &b) const;
    // The 95th-percentile distance of the topics from the origin, at least 1.
    double extent() const { return m_extent; }
    const QList<QPair<QString, QString>> &books() const { return m_books; }
    int verses() const { return m_verses; }

    // `a`'s own link to `b`; a pair may be listed by one side only, so a caller that does
    // not know which side lists it asks both ways round.
    const TopicCloudLink *linkBetween(const QString &a, const QString &b) const;
    // The nodes the node's links point to, in link order.
    std::vector<const TopicCloudNode *> neighboursOf(const TopicCloudNode &node) const;

    // The two ids ordered by plain comparison and joined by "|".
    static QString pairKey(const QString &a, const QString &b);
    // "bookIndex:chapter:verse" through the book table; none for anything else.
    static std::optional<TopicCloudVerse> verseOf(const QString &text, const QList<QPair<QString, QString>> &books);

private:
    TopicCloud() = default;

    std::vector<TopicCloudNode> m_nodes;
    QHash<QString, const TopicCloudNode *> m_byId;
    std::vector<TopicCloudEdge> m_edges;
    QHash<QString, int> m_edgesByPair;
    double m_extent = 1.0;
    QList<QPair<QString, QString>> m_books;
    int m_verses = 0;
};
