#pragma once

#include "asset_writer.h"
#include "commentary_assets.h"
#include "confession_documents.h"

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// The per-book insights files, "assets/insights/<book id>.json": which built-in topics
// the confessions' proof texts tie each verse to (every link confessional, code "c"),
// and which hosted commentators comment on which verses, with the century each wrote in.
// Every one of the 66 books is written, an empty valid object when nothing covers it.
namespace InsightsAssets {

// A confession document as its converter made it, with the shape its input had: chapter
// titles name topics in confessions, questions in catechisms.
struct Document
{
    ConfessionDocumentSpec spec;
    ConfessionDocument document;
};

struct Inputs
{
    QList<Document> documents; // in the order of the built-in table
    QList<BuiltCommentary> commentaries; // in the order of the hosted commentaries
    ConfessionVerseCounts verseCounts; // the common English numbering
};

struct MatchedTitle
{
    QString document;
    QString title;
    QString topicId;
};

struct Output
{
    QList<QPair<QString, QByteArray>> files; // path below the output root, bytes; canon order
    QList<MatchedTitle> matched;
    QStringList unmatched; // "<document>: <title>"
    Json linksPerDocument = Json::object(); // document id -> links it gave, before merging
    Json perBook = Json::object(); // book id -> {"links", "verses", "commentators"}
    QStringList notes; // proofs outside the common numbering
};

// The project's own aliases: a chapter title or catechism subject, folded, and the
// built-in topic name it stands for. Each was checked against the chapter's sense.
const QList<QPair<QString, QString>> &aliases();

// The built-in topic id a confession chapter title names ("Of Justification" gives
// "justification"), empty for none. A leading "Of the", "Of" or "The" is dropped.
QString topicForChapterTitle(const QString &title);
// The same for a catechism question "What is …?" or "What are …?" ("What is the Lord's
// supper?" gives "lords-supper"); empty for another question or a subject naming none.
QString topicForQuestion(const QString &question);
// Whether the question has the form "What is …?" / "What are …?".
bool isDefiningQuestion(const QString &question);

// Builds every book's file and checks each by reading it back through the application's
// decoder: a file that does not come back equal throws std::runtime_error.
Output build(const Inputs &inputs);

// Converts the confession documents from the shared data folder (none when it is absent),
// builds, writes the files and the manifest section "insights"; answers skipped lines.
QStringList generate(const QString &dataFolder, const QList<BuiltCommentary> &commentaries, const ConfessionVerseCounts &verseCounts,
    AssetWriter &writer, const std::function<void(const QString &)> &print);

} // namespace InsightsAssets
