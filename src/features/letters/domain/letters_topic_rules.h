#pragma once

#include "models/letters/letter.h"
#include "models/study_records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The letters' topics without widgets: the Topics view's groups over the room's shown
// letters and their search, and the counts of the topics rail and sheet over the whole
// library.
namespace LettersTopicRules {

// The first built-in topic with exactly that id (a linear scan of `defaultTopics`).
std::optional<Topic> topicById(const QString &id);

// The id split at every "-", each piece's first character upper-cased, the pieces joined
// by single blanks: "end-times" is "End Times", "a--b" is "A", two blanks, "B".
QString humanize(const QString &id);

struct Group
{
    QString topicId;
    // Every listing of the topic by a shown letter (a letter listing it twice counts twice).
    int letters = 0;
};

// The map walked in its own order, letters not in `shown` skipped, each listed topic's
// group growing by one (groups made on first sight), then sorted by size, largest first.
QList<Group> groups(const QList<Letter> &shown, const QHash<QString, QStringList> &topicsByLetter);
// With a query (trimmed, lower-cased): the groups whose lower-cased table name, or
// lower-cased id when the table lacks it, or id holds it; the humanized name is not searched.
QList<Group> searchGroups(const QList<Group> &groups, const QString &query);
// The card's name: the table's, else the humanized id.
QString groupName(const QString &topicId);

struct Count
{
    Topic topic;
    int letters = 0;
};

// Every listing of a built-in topic in the whole map (ids the table lacks never count),
// the most used first, equal counts by name in code-unit order (upper case first); for an
// id the table holds twice, the later topic.
QList<Count> orderedTopicCounts(const QHash<QString, QStringList> &topicsByLetter);
// The sheet's search: names only, lower-cased.
QList<Count> searchCounts(const QList<Count> &counts, const QString &query);

// "1 topic", "3 topics"; "1 letter", "8 letters".
QString topicsLine(int topics);
QString lettersLine(int letters);
// The sheet's line when nothing shows: the query between quotation marks, else the
// library has no topics.
QString sheetEmptyLine(const QString &query);

inline const QString kViewIntro
    = QStringLiteral("Tap a topic to see letters tagged with it. Topics are shared with passages and notes — the same taxonomy lights up "
                     "cross-content study.");
inline const QString kSearchHint = QStringLiteral("Search topics…");
inline const QString kViewNoMatch = QStringLiteral("No topics match the current search.");
inline const QString kSheetNoTopics = QStringLiteral("No letter topics are available yet.");

} // namespace LettersTopicRules
