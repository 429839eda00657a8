#pragma once

#include "models/confession_document.h"
#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The built-in confession documents, converted from the public-domain texts staged in
// the shared data folder into the application's confession document format: creeds,
// confessions and catechisms from Creeds.json, reformed_standards_api and the reformed
// standards compendium, the Book of Concord's Augsburg Confession and Small Catechism, and
// the 1662 Book of Common Prayer's services and collects. Besides the documents
// themselves, the local backend's "confession_catalog" row of each and the
// "confession_proof_index" rows of their proof texts.

// How an input lays out its text.
enum class ConfessionInputShape {
    // Creeds.json "Data": [{"Chapter", "Title", "Sections": [{"Section", "Content", "Proofs"?}]}]
    chapters,
    // The same with heads of doctrine as chapters ("1", "2", "3&4", ...) and articles and
    // rejections of errors ("A1", "R1") as sections: the Canons of Dort.
    heads,
    // "Data": [{"Number", "Question", "Answer", "Proofs"?}]
    questions,
    // "Data": [{"Article", "Title", "Content"}]; an article lettered "P", "I" or "C" is the
    // preface, introduction or conclusion, and a title that only repeats the number ("Art. I")
    // is left out.
    articles,
    // The same, each article's "Title" being the heading it stands under: the articles of one
    // heading form a chapter (the Irish Articles).
    headedArticles,
    // "Data": {"Content"}: paragraphs separated by blank lines.
    creed,
    // The 1662 collects: {"collects": [{"slug", "title", "collect", "rubrics", "epistle", "gospel"}]}
    collects,
    // The reformed standards compendium's YAML: "chapters" of numbered "articles" (or one
    // "text" each), proof texts in OSIS under "verses", either a list or lettered groups
    // marked "[a]" in the text (confession_compendium.h).
    compendium,
    // A capture of a Book of Concord web page in markdown: "### " headings for the preface,
    // the articles and the conclusion (confession_markdown.h).
    concordMarkdown,
    // The Small Catechism's TOML: [[part]] with [[part.item]] (confession_small_catechism.h).
    smallCatechism,
    // The services of the 1662 prayer book in markdown, one file each (confession_markdown.h).
    prayerBookServices,
};

// One built-in document made here: its row of the built-in table and the project's choice
// of the metadata the inputs do not give.
struct ConfessionDocumentSpec
{
    int row = 0; // 1-based row of the table of 28 built-in documents
    QString id;
    QString assetName; // below "assets/confessions/": the id with underscores, ".json"
    QString title;
    QString kind;
    int version = 1;
    QString abbreviation;
    QString tradition;
    QString period;
    QString description;
    QString source;
    QString sourceUrl;
    QString input; // below the shared data folder: a file, or the folder of `parts`
    ConfessionInputShape shape = ConfessionInputShape::chapters;
    QString sectionPrefix; // "wcf": section ids "wcf-1.1"
    // The files below `input`, in the order the document reads them, for a folder input.
    QStringList parts = {};
    // Below the shared data folder: a compendium catechism whose proof texts are joined to
    // the questions by number, or empty.
    QString proofInput = {};
};

// One input file of a document: its path below the shared data folder and its bytes.
struct ConfessionInputFile
{
    QString path;
    QByteArray bytes;
};

// A row of the built-in table that no input here gives a text for, and why.
struct ConfessionDocumentWithoutText
{
    QString id;
    QString assetName;
    QString why;
};

// The verse counts of a book's chapters in the common English numbering, first chapter
// first; empty for a book it does not know.
using ConfessionVerseCounts = std::function<QList<int>(const QString &bookId)>;

struct ConfessionConversion
{
    ConfessionDocument document;
    // References the reference reader could not read, as given; each is kept as a proof
    // text that holds only its citation.
    QStringList unparsed;
    QStringList notes;

    // No chapter holds a section: such a document is left out, never shipped empty.
    bool isEmpty() const;
};

// The id the church year gives the day of a source occasion's slug where the two differ
// ("christmas-day" → "christmas"); every other slug as it stands.
QString confessionCollectId(const QString &slug);

namespace ConfessionDocuments {

// The 25 documents, in the order of the built-in table.
const QList<ConfessionDocumentSpec> &specs();
// The 3 rows of the built-in table that have no public-domain text here.
const QList<ConfessionDocumentWithoutText> &documentsWithoutText();

// Whether the document's input is JSON in the Creeds.json manner (its "Metadata" and "Data").
bool readsCreedsJson(const ConfessionDocumentSpec &spec);
// The files a document is made from, below the shared data folder: its input (each of its
// parts for a folder input), then its proof input.
QStringList inputPaths(const ConfessionDocumentSpec &spec);
// Those files read from the shared data folder, in that order; nullopt when one is absent.
// A JSON input that does not parse stops the run with its path and place.
std::optional<QList<ConfessionInputFile>> readInputs(const ConfessionDocumentSpec &spec, const QString &dataFolder);

// Converts a document's input files (readInputs). Throws std::runtime_error, naming the
// file and, where the format tells it, the line, when an input does not parse or lacks what
// its shape needs. A document that decodes to no sections comes back empty.
ConfessionConversion convert(
    const ConfessionDocumentSpec &spec, const QList<ConfessionInputFile> &files, const ConfessionVerseCounts &verseCounts);
// The same for a document made from one file without a proof input.
ConfessionConversion convert(const ConfessionDocumentSpec &spec, const QByteArray &input, const ConfessionVerseCounts &verseCounts);

// A number in Roman numerals ("XIV"), as chapters carry it.
QString romanNumeral(int number);

// Reads one scripture reference as the inputs write them: "Ps.19.1-Ps.19.3", "Rev.2-Rev.3"
// (Creeds.json and the compendium), "EXO.20.5-6" (the Small Catechism's book codes),
// several of them joined by commas, or "Rom.14:7", "1 Cor.6:19", "John 8:34"
// (reformed_standards_api). Each reference becomes a proof text with the book
// id of the application's book table and its citation printed as "Psalms 19:1-3"; one
// that names no known book, no chapter of the book or no verse of the chapter comes back
// as a proof text holding only the text given, and is added to `unparsed`.
QList<ConfessionProofText> readReferences(const QString &text, const ConfessionVerseCounts &verseCounts, QStringList &unparsed);

// The document in the document format, checked by reading it back through the
// application's decoder: a document that does not come back equal stops the run.
QByteArray documentBytes(const ConfessionDocument &document);

// The "confession_catalog" row, every column written. No built-in document has narration of
// its own, so its narration size is 0 (the narration step writes the size of the clips it
// makes over the row of a document it narrates).
Json catalogRow(const ConfessionDocumentSpec &spec, const ConfessionDocument &document, const QString &dataUrl);
// The "confession_proof_index" rows of the documents, in document order: one per
// section and verse its proofs cite, whole chapters spread over their verses (the verses
// for which the proof's `matchesVerse` is true, so that the index and a scan of the
// documents agree). "sort_order" counts down to 1, so that the rows of one verse come
// back in document order, then section order.
Json proofIndexRows(const QList<ConfessionDocument> &documents, const ConfessionVerseCounts &verseCounts);

// The devotional's collect book of the 1662 collects input: {"meta": {"work"}, "collects":
// [{"id", "title", "text"}]} in the source's order, one entry per occasion that has a
// collect, ids through confessionCollectId, the collect's wording as the source writes it
// (rubrics, epistle and gospel left out). Checked by reading it back through the
// application's parser: a book that does not come back whole stops the run. `left` gets a
// line for each occasion left out.
QByteArray collectBookBytes(const QByteArray &input, QStringList &left);

} // namespace ConfessionDocuments
