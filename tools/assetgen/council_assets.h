#pragma once

#include "council_pages.h"

#include "models/confession_document.h"
#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The seven councils of the shared data's ecumenical_councils/ set (The Seven Ecumenical
// Councils, NPNF II vol. 14, 1900) as the app reads them: the council index
// "assets/councils/index.json" and each staged page as a confession-library document.
// The inputs are read strictly: anything the converter cannot place stops the run with the
// file named.

// One row of documents.tsv: a staged document of a council.
struct CouncilDocumentRow
{
    QString council; // "nicaea-325"
    QString file; // below the set's folder: "hcf/Council of Nicaea of 325/The Canons.html"
    QString fileTitle; // the upstream file name without its extension
    QString editionHeading; // the page's own heading, footnote numbers removed; empty for a line edition
    QString series; // "NPNF II vol. 14", "ANF vol. 7"
    QString editionPage; // the mirrored edition page; empty for a line edition
    int line = 0; // in documents.tsv

    bool isLineEdition() const { return !file.startsWith(QLatin1String("hcf/")); }
};

struct CouncilCanonRecord
{
    int number = 0;
    QStringList text; // the canon's paragraphs
    QString textFile;
    std::optional<QString> epitome; // the edition's ancient epitome, where it has one
    QString epitomeFile;
};

// A council of canons.json.
struct CouncilCanonList
{
    QString council;
    QString name;
    int year = 0;
    QList<CouncilCanonRecord> canons;
};

// A council as the set names it: its folder's metadata.toml.
struct CouncilFolderMeta
{
    int year = 0; // "default_year"
    QString name; // the title of the page its "wiki" address names: "First Council of Nicaea"
};

// A council of the index, worked out from the set.
struct CouncilIdentity
{
    QString id; // the set's id: "nicaea-325"
    QString name;
    int year = 0;
    int ordinal = 0; // by year, from 1
    QString numeral; // the ordinal as a Roman numeral
    QString city; // the place its name ends on: "Nicaea"
    // The place in lower case and, where the name counts the meetings there ("First
    // Council of Nicaea"), that count as a numeral: "nicaea-i", "ephesus",
    // "constantinople-iii". Its documents' ids begin with it.
    QString slug;
    QString shortName; // the place and that numeral: "Nicaea I", "Ephesus"
};

// A statement the edition makes in its own words that fills a field of the dossier, with
// the page that makes it and the words that say it (checked against the page's text, so
// that a changed input cannot leave a field the edition no longer supports).
struct CouncilEditionStatement
{
    QString council;
    QString field; // "convener", "bishops", "condemned", or "by" of the document `documentFile`
    QStringList values; // one for every field but "condemned"
    QString file; // the page, below the set's folder
    QStringList quotes; // as the page's text reads
    QString documentFile = {}; // for "by"
};

// What a document is made from.
struct CouncilDocumentInput
{
    QString id;
    QString title;
    QString kind; // the index's kind
    CouncilIdentity council;
    CouncilDocumentRow row;
    QString sourceUrl;
};

namespace CouncilAssets {

inline constexpr const char *kEditionCredit = "The Seven Ecumenical Councils, ed. H. R. Percival, NPNF II vol. 14, 1900";

// The rows of documents.tsv; stops the run on a wrong header, a row without its seven
// columns, an unknown council id or a second row for one file.
QList<CouncilDocumentRow> readDocumentTable(const QString &path, const QByteArray &tsv);
// The councils of canons.json; stops the run when a council's canon numbers do not run
// 1, 2, 3 ... or disagree with its "canon_count", or a canon has no text.
QList<CouncilCanonList> readCanons(const QString &path, const QByteArray &json);
// Stops the run when "default_year" or "wiki" is missing.
CouncilFolderMeta readFolderMeta(const QString &path, const QByteArray &toml);
// Ordinals, numerals, places and slugs of the councils, by year.
QList<CouncilIdentity> identities(const QList<QPair<QString, CouncilFolderMeta>> &councils);

// The statements of the edition the index takes its convener, bishops, condemned and some
// authors from, each with its page.
const QList<CouncilEditionStatement> &editionStatements();

// The kind of a staged document, as the index writes it ("definition", "canons", "letter",
// "edict", "sentence", "treatise"), from its file title; the extracts from the acts, which
// none of the kinds names, are "treatise".
QString documentKind(const CouncilDocumentRow &row);
// The document's title: the page's heading without its trailing stop or source note in
// brackets; the file title where the heading is only "Introductory Note" or another page
// of the council has the same heading. A line edition: its own title and "(line edition)".
QString documentTitle(const CouncilDocumentRow &row, const QList<CouncilDocumentRow> &councilRows, const QString &lineEditionTitle = {});
// Who wrote it, from the heading ("The Letter of Pope Coelestine to ..." gives Pope
// Coelestine, "... Sent by the Emperors Constantine and Irene ..." the Emperors Constantine
// and Irene); the council itself where the heading names the synod or no one.
QString documentBy(const CouncilDocumentRow &row, const CouncilIdentity &council);
// "<slug>-<part>": the council's creed, canons, capitula, definition and decree with the
// short parts the library knows them by ("nicaea-i-creed", "chalcedon-canons", ...),
// every other page by its file title ("ephesus-letter-of-the-synod-to-pope-celestine"),
// the Ante-Nicene pages with "anf-" before it, a line edition as "<slug>-line-edition".
QString documentId(const CouncilIdentity &council, const CouncilDocumentRow &row, bool isCanonPage);

// The page as a document: a chapter per heading of the edition ("Canon I.", "Notes."
// stays in the chapter it annotates), a section per paragraph titled with the short line
// over it. `supplied` are canons the page lacks (the canon page of a council whose canon
// texts come from the line edition): each becomes a chapter of its own after the page's
// last canon. Stops the run when the page's canon headings do not run 1, 2, 3 ...
ConfessionDocument pageDocument(const CouncilDocumentInput &input, const CouncilPage &page, const QList<CouncilCanonRecord> &supplied);
// A line edition as a document: a chapter per numbered chapter, titled with its first
// line where that is a heading ("Canon II."), its sentences as one section.
ConfessionDocument lineEditionDocument(const CouncilDocumentInput &input, const QList<CouncilPages::LineChapter> &chapters);

// The canon numbers of a document's chapters titled "Canon N", in order.
QList<int> canonChapters(const ConfessionDocument &document);

} // namespace CouncilAssets
