#pragma once

#include "utils/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

struct BuiltInTopicName;

// The topic cloud asset, from Nave's Topical Bible: each built-in topic that names a
// Nave's entry (by its exact folded name, "Moses, Life of" naming MOSES; else by the
// alias table below; else a sub-entry, "Blood of Christ" naming BLOOD's "OF CHRIST")
// becomes a sphere with the verses the entry and its subtopics cite, its twelve
// strongest neighbours by shared verses and a position from a seeded force layout over
// that graph. An entry that cites nothing but "See JESUS" takes the verses of what it
// names. A topic that names nothing in Nave's but an Easton's Bible Dictionary headword
// takes the verses that article cites. Both cite; neither tags anything by machine, so
// every link counts as cited. A topic with no source, or whose source cites no verse,
// stays out.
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

// The verses Easton's articles cite, by folded headword, from the dictionary's letter
// files (objects keyed by upper-case headword, each with "scripture_refs": [{"reference":
// "Romans 5:1"}]); a reference the app's parser cannot read, or a book outside the
// canon, is dropped. A whole chapter ("Psalm 23") counts each of its verses.
QHash<QString, QList<VerseKey>> eastonsVerses(
    const QList<QByteArray> &letterFiles, const std::function<QList<int>(const QString &)> &verseCounts);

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
    // "topic id → ENTRY, SUB-ENTRY"
    QStringList bySubEntry;
    // Topics placed from Easton's headword of their name.
    QStringList byEastons;
    // "topic id → TARGET; TARGET, SUB-ENTRY": matched entries that cite nothing themselves
    // and took the verses of the entries their "See" names.
    QStringList bySee;
    QStringList unmatched;
    // Aliases naming no entry or no built-in topic.
    QStringList unusedAliases;
};

Output build(const QList<BuiltInTopicName> &topics, const QList<NavesEntry> &entries,
    const std::function<QList<int>(const QString &)> &verseCounts, const QList<QByteArray> &eastonsLetterFiles = {});

} // namespace TopicCloudGenerator
