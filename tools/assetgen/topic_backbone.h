#pragma once

#include "asset_writer.h"
#include "confession_documents.h"
#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

struct BuiltInTopicName;

// The built-in topic details ("assets/topics/detail/<topic id>.json"): for every built-in
// topic, the verses that the Reformed confessions and catechisms give as proof texts under
// a heading that names the topic. A heading is a chapter title of a confession (a head's
// title of the Canons of Dort) or a question of a catechism; it names a topic when every
// word of the topic's id is among its words (per word, never as a substring), and the
// Westminster chapter of the section the topic descriptions give for a topic names it too,
// so that a topic's description and its proof texts agree.
namespace TopicBackbone {

inline const QString kDetailFolder = QStringLiteral("assets/topics/detail");
inline const QString kManifest = QStringLiteral("assets/topics/backbone-manifest.json");

// A range within one chapter gives its verses up to this many.
inline constexpr int kMaxRangeVerses = 13;
// A topic is quizzable from this many verses on.
inline constexpr int kQuizzableRows = 3;

// How a document gives its headings.
enum class HeadingKind {
    chapterTitles, // each chapter's title names all the sections of the chapter
    questions, // each question (a section's title) names its own section
};

struct DocumentRole
{
    QString documentId;
    HeadingKind headings;
};

// The documents read, in the built-in table's order: the Westminster Confession, the
// Scots and Belgic Confessions, the Canons of Dort and the three catechisms.
const QList<DocumentRole> &documentRoles();
// The document whose chapter the topic descriptions' section table points into.
inline const QString kWestminsterConfessionId = QStringLiteral("westminster-confession");

// Lower-case; every run of characters other than a-z and 0-9 separates words; a word of
// more than three letters that ends in one "s" (not "ss") loses it.
QStringList foldWords(const QString &text);
// The folded pieces of a topic id without "of", "the", "and" and "a".
QStringList topicWords(const QString &topicId);

struct Output
{
    // Topic id -> {"hymns": [], "letters": [], "scripture": [rows]}, only topics with rows.
    QMap<QString, Json> details;
    // Proof references (each proof of each section of the documents read, once) that name
    // no verse of the canon: unread citations, unknown books, chapters or verses.
    int unresolvedReferences = 0;
    // Topic ids that leave no word.
    QStringList withoutWords;
    // Documents of documentRoles() that were not given.
    QStringList missingDocuments;
};

// `documents` in any order; those not in documentRoles() are ignored. `confessionSections`
// is the topic descriptions' table of topic id -> "chapter.section" of the Westminster
// Confession.
Output build(const QList<BuiltInTopicName> &topics, const QList<ConfessionDocument> &documents,
    const QList<QPair<QString, QString>> &confessionSections, const ConfessionVerseCounts &verseCounts);

// The rule above as the manifest states it.
Json ruleJson();

struct Inputs
{
    QString data; // the shared data folder
    ConfessionVerseCounts verseCounts;
    std::function<void(const QString &)> print;
};

// Converts the documents from the shared data through the confession converter, writes
// one detail file per topic with rows (the folder replaced as a whole) and kManifest with
// the rule, the inputs and the counts. Without the shared data, or without any of the
// documents, no detail is written and the manifest says why. Answers the lines for what
// was skipped.
QStringList generate(const Inputs &inputs, AssetWriter &writer);

} // namespace TopicBackbone
