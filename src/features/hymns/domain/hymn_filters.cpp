/*
 * Narrows and orders the hymn list, counts hymns per topic and reads topic colours. passingHymns
 * combines the index's playable test with the four match functions, where an unset criterion lets
 * every hymn through; the toggle, select and clear methods change the state that those functions
 * read. The tally and the topic names share one table of built-in topics, made on first use.
 */
#include "features/hymns/domain/hymn_filters.h"

#include "data/default_topics.h"
#include "features/hymns/domain/hymn_index.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Missing text gives false. matchesSearch has already let an empty query through, so a missing
// author and an empty one behave alike here.
bool containsQuery(const std::optional<QString> &text, const QString &query)
{
    return text && text->toLower().contains(query);
}

// Built once, on the first call, and kept unchanged for the rest of the program, so iterators into
// it stay valid between calls.
const QHash<QString, Topic> &builtInTopicsById()
{
    static const QHash<QString, Topic> byId = [] {
        QHash<QString, Topic> table;
        // The first row of an id names it, as hymnTopicNameFor answers.
        for (const Topic &topic : defaultTopics()) {
            if (!table.contains(topic.id)) {
                table.insert(topic.id, topic);
            }
        }
        return table;
    }();
    return byId;
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

QString hymnKindLabel(HymnKind kind)
{
    switch (kind) {
    case HymnKind::hymn:
        return QStringLiteral("Hymn");
    case HymnKind::psalm:
        return QStringLiteral("Psalm");
    case HymnKind::canticle:
        return QStringLiteral("Canticle");
    case HymnKind::doxology:
        return QStringLiteral("Doxology");
    }
    return QStringLiteral("Hymn");
}

bool HymnFilterState::matchesSearch(const Hymn &hymn) const
{
    if (query.isEmpty()) {
        return true;
    }
    return hymn.title.toLower().contains(query) || containsQuery(hymn.author, query) || containsQuery(hymn.firstLine, query)
        || containsQuery(hymn.meter, query);
}

bool HymnFilterState::matchesKind(const Hymn &hymn) const
{
    return selectedKinds.empty() || selectedKinds.contains(hymn.kind);
}

bool HymnFilterState::matchesTradition(const Hymn &hymn, const HymnIndex &index) const
{
    if (selectedTraditions.isEmpty()) {
        return true;
    }
    const QStringList traditions = index.traditionsFor(hymn.id);
    // One shared name is enough. Names are compared exactly, case included, so the selection must
    // spell them as the index does.
    return std::any_of(traditions.cbegin(), traditions.cend(), [&](const QString &name) { return selectedTraditions.contains(name); });
}

bool HymnFilterState::matchesTopic(const Hymn &hymn) const
{
    if (!selectedTopicId) {
        return true;
    }
    const auto topics = hymnTopicIds.constFind(hymn.id);
    return topics != hymnTopicIds.cend() && topics->contains(*selectedTopicId);
}

QList<Hymn> HymnFilterState::passingHymns(const QList<Hymn> &hymns, const HymnIndex &index) const
{
    // The sort keys are made once per passing hymn rather than twice per comparison: the
    // home rebuilds this list on every keystroke.
    std::vector<std::pair<QString, const Hymn *>> passing;
    passing.reserve(std::size_t(hymns.size()));
    for (const Hymn &hymn : hymns) {
        if (index.isPlayable(hymn.id) && matchesSearch(hymn) && matchesKind(hymn) && matchesTradition(hymn, index) && matchesTopic(hymn)) {
            // The pointer leads into the caller's list, which must stay unchanged until the hymns
            // are copied out below.
            passing.emplace_back(hymn.title.toLower(), &hymn);
        }
    }
    // The same order as compareHymnTitles, applied to the ready-made keys; a change to one has to
    // be made in the other.
    std::sort(passing.begin(), passing.end(), [](const auto &a, const auto &b) { return QString::compare(a.first, b.first) < 0; });
    QList<Hymn> out;
    out.reserve(qsizetype(passing.size()));
    for (const auto &[key, hymn] : passing) {
        out.append(*hymn);
    }
    return out;
}

void HymnFilterState::toggleTradition(const QString &tradition)
{
    if (selectedTraditions.contains(tradition)) {
        selectedTraditions.clear();
    } else {
        // Replaces rather than adds: with A chosen, choosing B leaves only B, and choosing B again
        // leaves none.
        selectedTraditions = {tradition};
    }
}

void HymnFilterState::toggleKind(HymnKind kind)
{
    // erase returns the number of elements removed, so 0 means the kind was not selected and has
    // to be added.
    if (!selectedKinds.erase(kind)) {
        selectedKinds.insert(kind);
    }
}

void HymnFilterState::selectTopic(const QString &topicId)
{
    selectedTopicId = topicId;
}

void HymnFilterState::clearTopic()
{
    selectedTopicId.reset();
}

void HymnFilterState::clearFilters()
{
    selectedTraditions.clear();
    selectedKinds.clear();
}

bool compareHymnTitles(const Hymn &a, const Hymn &b)
{
    return QString::compare(a.title.toLower(), b.title.toLower()) < 0;
}

QList<HymnTopicCount> hymnTopicTally(const QHash<QString, QStringList> &hymnTopicIds, HymnTopicTallyShape shape)
{
    const QHash<QString, Topic> &table = builtInTopicsById();
    QHash<QString, int> counts;
    for (const QStringList &topicIds : hymnTopicIds) {
        for (const QString &id : topicIds) {
            if (table.contains(id)) {
                // A new id starts at 0 here, so a topic that no hymn carries never enters the
                // tally.
                ++counts[id];
            }
        }
    }
    QList<HymnTopicCount> tally;
    tally.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        tally.append({table.value(it.key()), it.value()});
    }
    if (shape == HymnTopicTallyShape::exploreBand) {
        constexpr qsizetype kExploreBandTopics = 14;
        const auto byCount = [](const HymnTopicCount &a, const HymnTopicCount &b) { return a.count > b.count; };
        // Only the front 14 need sorting when there are more. Of 20 topics, the 14 with the
        // highest counts are sorted and kept and 6 are dropped. A shorter tally has no 14th
        // position to sort up to, so it takes the plain sort.
        if (tally.size() > kExploreBandTopics) {
            std::partial_sort(tally.begin(), tally.begin() + kExploreBandTopics, tally.end(), byCount);
            tally.resize(kExploreBandTopics);
        } else {
            std::sort(tally.begin(), tally.end(), byCount);
        }
        return tally;
    }
    // The tally was filled from a QHash, whose order is not fixed; comparing names keeps topics
    // with equal counts in a steady order.
    std::sort(tally.begin(), tally.end(), [](const HymnTopicCount &a, const HymnTopicCount &b) {
        return a.count != b.count ? a.count > b.count : QString::compare(a.topic.name, b.topic.name) < 0;
    });
    return tally;
}

QString hymnTopicNameFor(const QString &topicId)
{
    const auto topic = builtInTopicsById().constFind(topicId);
    return topic != builtInTopicsById().cend() ? topic->name : topicId;
}

// The sign goes before the trim, and the trim before the length test, so that only digits are
// counted. " #7E9CD8" becomes " 7E9CD8", then "7E9CD8", then "FF7E9CD8", an opaque colour. "#FFF"
// leaves three digits and gives none.
std::optional<Color> parseHymnHexColor(const QString &text)
{
    QString hex = text;
    const qsizetype sign = hex.indexOf(QLatin1Char('#'));
    if (sign >= 0) {
        hex.remove(sign, 1);
    }
    hex = hex.trimmed();
    if (hex.size() == 6) {
        hex.prepend(QStringLiteral("FF"));
    }
    // Each character is checked because toUInt is more lenient by itself, for example about a
    // leading plus sign. Eight hexadecimal digits always fit into 32 bits.
    if (hex.size() != 8 || !std::all_of(hex.cbegin(), hex.cend(), isHexDigit)) {
        return std::nullopt;
    }
    bool ok = false;
    const uint argb = hex.toUInt(&ok, 16);
    return ok ? std::optional(Color::argb(argb)) : std::nullopt;
}
