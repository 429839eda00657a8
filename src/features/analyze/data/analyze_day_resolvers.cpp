#include "features/analyze/data/analyze_day_resolvers.h"

#include "data/default_topics.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace {

const quint32 kAnalyzeTopicFallbackColor = 0xFF7D9BF0;
const int kAnalyzeTopicsShown = 6;

} // namespace

bool AnalyzeTopicMerge::operator<(const AnalyzeTopicMerge &other) const
{
    return std::make_tuple(rank, -confessions, -authors, -letters, first)
        < std::make_tuple(other.rank, -other.confessions, -other.authors, -other.letters, other.first);
}

FeaturedVerse analyzeAsKind(const FeaturedVerse &verse, FeaturedAnalysisKind kind, const QList<PassageRef> &companions)
{
    FeaturedVerse made;
    made.passage = verse.passage;
    made.hook = verse.hook;
    made.kind = kind;
    made.companions = companions;
    switch (kind) {
    case FeaturedAnalysisKind::verse:
        made.kindLabel = QStringLiteral("Interpretive Analysis");
        made.distribution = verse.distribution;
        break;
    case FeaturedAnalysisKind::reference:
        made.kindLabel = QStringLiteral("Reference Weight");
        break;
    case FeaturedAnalysisKind::multiReference:
        made.kindLabel = QStringLiteral("Multi-Reference Analysis");
        break;
    }
    return made;
}

std::optional<Topic> catalogTopicOf(const QString &id)
{
    static const QHash<QString, Topic> catalog = [] {
        QHash<QString, Topic> byId;
        for (const Topic &topic : defaultTopics()) {
            byId.insert(topic.id, topic);
        }
        return byId;
    }();
    const auto found = catalog.constFind(id);
    if (found == catalog.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

quint32 analyzeTopicColor(const QString &color)
{
    QString hex = color.trimmed();
    if (hex.startsWith(QLatin1Char('#'))) {
        hex.remove(0, 1);
    }
    bool ok = false;
    const uint value = hex.size() == 6 ? hex.toUInt(&ok, 16) : 0;
    return ok ? (0xFF000000u | value) : kAnalyzeTopicFallbackColor;
}

std::optional<FeaturedTopicVerse> buildFeaturedTopicVerse(
    const FeaturedVerse &verse, const QList<AnalyzeAttestationRow> &rows, const AnalyzeStudyTopicLookup &lookup)
{
    QList<QString> order;
    QHash<QString, AnalyzeTopicMerge> merged;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const AnalyzeAttestationRow &row = rows.at(i);
        int rank = -1;
        if (row.source == QLatin1String("confessional")) {
            rank = 0;
        } else if (row.source == QLatin1String("corpus-citation")) {
            rank = 1;
        }
        if (rank < 0) {
            continue;
        }
        const auto found = merged.find(row.topicId);
        if (found == merged.end()) {
            merged.insert(row.topicId, AnalyzeTopicMerge{rank, row.confessions, row.authors, row.letters, int(i)});
            order.append(row.topicId);
            continue;
        }
        found->rank = std::min(found->rank, rank);
        found->confessions = std::max(found->confessions, row.confessions);
        found->authors = std::max(found->authors, row.authors);
        found->letters = std::max(found->letters, row.letters);
    }
    std::stable_sort(order.begin(), order.end(), [&](const QString &a, const QString &b) { return merged.value(a) < merged.value(b); });

    FeaturedTopicVerse topicVerse;
    topicVerse.passage = verse.passage;
    topicVerse.hook = verse.hook;
    for (const QString &id : order) {
        std::optional<Topic> topic = lookup ? lookup(id) : std::nullopt;
        if (!topic) {
            topic = catalogTopicOf(id);
        }
        if (!topic) {
            continue;
        }
        ++topicVerse.total;
        if (topicVerse.topics.size() < kAnalyzeTopicsShown) {
            topicVerse.topics.append(FeaturedTopic{id, topic->name, analyzeTopicColor(topic->color), merged.value(id).rank == 0});
        }
    }
    if (topicVerse.topics.isEmpty()) {
        return std::nullopt;
    }
    return topicVerse;
}
