/*
 * Counts letters per topic in two ways and searches and names the results. groups covers the shown
 * letters and accepts any topic id, while orderedTopicCounts covers the whole map it is given and
 * admits just the topics of the built-in table. Their results go to searchGroups and searchCounts,
 * which expect a lower-cased query and keep the order they receive. Ids missing from the table get
 * a name made from the id itself.
 */
#include "features/letters/domain/letters_topic_rules.h"

#include "data/default_topics.h"

#include <QSet>

#include <algorithm>

namespace LettersTopicRules {

std::optional<Topic> topicById(const QString &id)
{
    for (const Topic &topic : defaultTopics()) {
        if (topic.id == id) {
            return topic;
        }
    }
    return std::nullopt;
}

// "free-will" becomes "Free Will". Only first characters change, and an empty piece from a doubled
// or outer dash is kept, leaving an extra space; the emptiness test guards the access to its first
// character.
QString humanize(const QString &id)
{
    QStringList pieces = id.split(QLatin1Char('-'));
    for (QString &piece : pieces) {
        if (!piece.isEmpty()) {
            piece[0] = piece[0].toUpper();
        }
    }
    return pieces.join(QLatin1Char(' '));
}

QList<Group> groups(const QList<Letter> &shown, const QHash<QString, QStringList> &topicsByLetter)
{
    // A set makes the test for each map entry a single look-up instead of a walk through the shown
    // letters.
    QSet<QString> shownIds;
    shownIds.reserve(shown.size());
    for (const Letter &letter : shown) {
        shownIds.insert(letter.id);
    }
    QList<Group> found;
    // Maps a topic id to its index in `found`. An index stays valid while the list grows, where a
    // pointer to an element might not.
    QHash<QString, int> groupOf;
    for (auto it = topicsByLetter.cbegin(); it != topicsByLetter.cend(); ++it) {
        if (!shownIds.contains(it.key())) {
            continue;
        }
        for (const QString &topicId : it.value()) {
            const auto group = groupOf.constFind(topicId);
            if (group == groupOf.constEnd()) {
                groupOf.insert(topicId, int(found.size()));
                found.append(Group{topicId, 1});
            } else {
                ++found[*group].letters;
            }
        }
    }
    // Equal counts have no set order: the groups were collected in hash order and the comparison
    // looks at nothing else.
    std::sort(found.begin(), found.end(), [](const Group &a, const Group &b) { return a.letters > b.letters; });
    return found;
}

QList<Group> searchGroups(const QList<Group> &groups, const QString &query)
{
    if (query.isEmpty()) {
        return groups;
    }
    QList<Group> kept;
    for (const Group &group : groups) {
        const std::optional<Topic> topic = topicById(group.topicId);
        // A topic without a table entry is searched by its raw id, not by the name humanize would
        // give it.
        const QString name = topic ? topic->name.toLower() : group.topicId.toLower();
        if (name.contains(query) || group.topicId.contains(query)) {
            kept.append(group);
        }
    }
    return kept;
}

QString groupName(const QString &topicId)
{
    const std::optional<Topic> topic = topicById(topicId);
    return topic ? topic->name : humanize(topicId);
}

QList<Count> orderedTopicCounts(const QHash<QString, QStringList> &topicsByLetter)
{
    // Id → (the topic's place in the table, its count): one look-up per listed id.
    QHash<QString, std::pair<int, int>> tally;
    const QList<Topic> &table = defaultTopics();
    for (int i = 0; i < table.size(); ++i) {
        tally.insert(table[i].id, {i, 0}); // a later duplicate wins
    }
    for (const QStringList &ids : topicsByLetter) {
        for (const QString &id : ids) {
            // find, unlike operator[], adds nothing for an unknown id, so ids outside the table
            // are left out of the counts.
            const auto entry = tally.find(id);
            if (entry != tally.end()) {
                ++entry->second;
            }
        }
    }
    QList<Count> counts;
    for (auto it = tally.cbegin(); it != tally.cend(); ++it) {
        if (it->second > 0) {
            counts.append(Count{table[it->first], it->second});
        }
    }
    // The tally is walked in hash order, so the name decides between equal counts: topics with 5,
    // 9 and 5 letters come out as the 9, then the two 5s by name.
    std::sort(counts.begin(), counts.end(), [](const Count &a, const Count &b) {
        if (a.letters != b.letters) {
            return a.letters > b.letters;
        }
        return a.topic.name < b.topic.name;
    });
    return counts;
}

// Matches the topic's name alone; searchGroups also accepts a match in the id.
QList<Count> searchCounts(const QList<Count> &counts, const QString &query)
{
    if (query.isEmpty()) {
        return counts;
    }
    QList<Count> kept;
    for (const Count &count : counts) {
        if (count.topic.name.toLower().contains(query)) {
            kept.append(count);
        }
    }
    return kept;
}

QString topicsLine(int topics)
{
    return QString::number(topics) + (topics == 1 ? QStringLiteral(" topic") : QStringLiteral(" topics"));
}

QString lettersLine(int letters)
{
    return QString::number(letters) + (letters == 1 ? QStringLiteral(" letter") : QStringLiteral(" letters"));
}

QString sheetEmptyLine(const QString &query)
{
    // An empty query means no search caused the empty list, so the line quotes no text.
    if (query.isEmpty()) {
        return kSheetNoTopics;
    }
    return QStringLiteral("No topics match \"") + query + QStringLiteral("\".");
}

} // namespace LettersTopicRules
