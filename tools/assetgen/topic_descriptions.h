#pragma once

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

struct BuiltInTopicName;

// Descriptions of the built-in topics, taken verbatim from two public-domain sources: a
// chapter of the Westminster Confession of Faith (1647) whose title names the topic, or a
// section the table below names, else the definition of the Easton's Bible Dictionary
// headword of the same name. A topic neither names keeps no description.
namespace TopicDescriptions {

inline constexpr int kMaxChars = 685;
inline constexpr int kMinChars = 125;

inline const QString kEastonsSource = QStringLiteral("Easton's Bible Dictionary (1897)");

// Topic id -> "chapter.section" of the Confession, for topics no chapter title names.
const QList<QPair<QString, QString>> &confessionSections();

struct Output
{
    // {topic id: {"source": ..., "text": ...}}, ids sorted.
    Json descriptions = Json::object();
    int fromConfession = 0;
    int fromEastons = 0;
    int without = 0;
    // Table rows whose id is no built-in topic or whose section gives no text.
    QStringList unusedSections;
};

Output build(const QList<BuiltInTopicName> &topics, const QByteArray &confessionJson, const QList<QByteArray> &eastonsLetterFiles);

// The longest run of whole sentences from the start of `text` (trimmed) that stays within
// kMaxChars; none when it is shorter than kMinChars or the first sentence is already too long.
std::optional<QString> leadingSentences(const QString &text);

// Names compared: lower-case, each run of characters other than a-z and 0-9 one space.
QString foldName(const QString &name);

} // namespace TopicDescriptions
