#pragma once

#include "utils/json.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

struct BuiltInTopicName;

// The topic cloud asset, from Nave's Topical Bible: each built-in topic that names a
// Nave's entry (by its exact folded name, else by the alias table below) becomes a
// sphere with the verses the entry and its subtopics cite, its twelve strongest
// neighbours by shared verses and a position from a seeded force layout over that
// graph. Nave's cites; it tags nothing by machine, so every link counts as cited.
namespace TopicCloudGenerator {

// One entry of the lexicon module: its key and raw text (the module's TEI).
struct NavesEntry
{
    QString key;
    QString text;
};

// Topic id → Nave's entry name, for built-in topics whose name is not an entry's name;
// each checked by hand against the entry's sense.
const QList<QPair<QString, QString>> &aliases();

// Lower case, a-z and 0-9 only.
QString fold(const QString &name);

// A verse as canonical book index (0-65), chapter and verse packed for sorting.
using VerseKey = qint64;
VerseKey verseKey(int bookIndex, int chapter, int verse);

// The verses an entry's osisRef attributes name, each end read with the app's reference
// parser, ranges spread over the KJV numbering that `verseCounts` gives per book id
// (verse count per chapter); references outside it are dropped.
QList<VerseKey> entryVerses(const QString &text, const std::function<QList<int>(const QString &)> &verseCounts);

struct Output
{
    Json asset = Json::object();
    QStringList byName;
    // "topic id → ENTRY"
    QStringList byAlias;
    QStringList unmatched;
    // Aliases naming no entry or no built-in topic.
    QStringList unusedAliases;
};

Output build(const QList<BuiltInTopicName> &topics, const QList<NavesEntry> &entries,
    const std::function<QList<int>(const QString &)> &verseCounts);

} // namespace TopicCloudGenerator
