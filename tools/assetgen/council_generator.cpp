/*
 * Turns the shared council set into an index, gzipped documents, seed rows and a manifest. The
 * table, the canon lists and the folder metadata are checked against one another first. The
 * documents are then built in memory, the dossier fields are matched against the words of the
 * pages, and the Leo letters join one council. The finished index is parsed back and counted
 * before the staged files are committed, so a failed check ends the run before that point. The
 * manifest comes last, with its totals drawn from the same prepared documents.
 */
#include "council_generator.h"

#include "commentary_assets.h"
#include "confession_documents.h"
#include "council_assets.h"
#include "generator_failure.h"
#include "letter_collections.h"
#include "source_files.h"
#include "staged_output.h"

#include "features/councils/application/council_index.h"
#include "services/downloads/gunzip.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>

namespace {

// Serves both as the folder below the shared data and as the prefix of the input paths in the
// manifest, so those paths are relative and do not depend on where the data lies.
const QString kCouncilDataFolder = QStringLiteral("ecumenical_councils");
const QString kCouncilIndexAsset = QStringLiteral("assets/councils/index.json");
// The index and the manifest both lie below this folder, which is also handed to commit. The
// manifest is therefore written after the commit, not staged with the rest.
const QString kCouncilAssetFolder = QStringLiteral("assets/councils");
const QString kCouncilManifest = QStringLiteral("assets/councils/generated-manifest.json");
const QString kCouncilBucketFolder = QStringLiteral("packs/confessions/councils");
// Lies outside the two folders handed to commit, so the run without the set has to remove it by
// name.
const QString kCouncilSeed = QStringLiteral("seed/councils.json");
// The emulator puts its own address in place of this when it loads a seed file.
const QString kCouncilBucketUrl = QStringLiteral("{{EMU_BASE_URL}}/storage/v1/object/public/confessions/councils/");
// The commits the set was taken at (its SOURCE.md; scripts/fetch-data.py fetches the same).
const QString kCouncilPagesRepository = QStringLiteral("HistoricalChristianFaith/Writings-Database");
// Used for the source links and the manifest; nothing is fetched here. It has to change together
// with the shared data, or the links would lead to another state of the text.
const QString kCouncilPagesCommit = QStringLiteral("9f0c3eba4f01134f390dccaf3982e242bdfe7d53");
const QString kCouncilLinesRepository = QStringLiteral("scrollmapper/bible_databases_deuterocanonical");
const QString kCouncilLinesCommit = QStringLiteral("e0e0e8fa4a45fc8d7ff405c29e43810d1c7b3324");
const char *const kCouncilLicence = "public domain: The Seven Ecumenical Councils, ed. H. R. Percival (Nicene and Post-Nicene Fathers, "
                                    "Series II, vol. 14, 1900) and three pages of the Ante-Nicene Fathers, vol. 7, as mirrored by "
                                    "HistoricalChristianFaith/Writings-Database (\"All works in this repo are in the public domain.\"); "
                                    "the canon texts of Nicaea I, Constantinople I and Ephesus from the same edition's line copy in "
                                    "scrollmapper/bible_databases_deuterocanonical";
const QString kCouncilTitle = QStringLiteral("The Seven Councils");
const QString kCouncilSubtitle = QStringLiteral("Creeds, definitions, canons, letters and acts");
// The letters of Leo the Great the set names as his on Ephesus 449 and on Chalcedon; the
// letter collections carry them, so the dossier opens them there.
const QStringList kCouncilLeoLetters = {QStringLiteral("leo-the-great--letter-33-to-the-synod-of-ephesus"),
    QStringLiteral("leo-the-great--letter-93-to-the-synod-of-chalcedon"),
    QStringLiteral("leo-the-great--letter-98-from-the-synod-of-chalcedon-to-leo"),
    QStringLiteral("leo-the-great--letter-114-to-the-bishops-assembled-in-synod-at-chalcedon")};
// Relative to the shared data folder, not to the council folder: the letters belong to a different
// set, which can be absent on its own.
const QString kCouncilLeoCollection = QStringLiteral("letters_early_church/collections/leo-the-great.json");
// The council whose dossier gets the letters, including the one marked 449. It must equal the id
// of a council in the set: if none matches, the loaded letters reach no dossier and the count of
// documents read back comes out too low.
const QString kCouncilLeoCouncil = QStringLiteral("chalcedon-451");

// One row of the table on its way through the run. The loop over the rows fills it; the index
// entry, the catalogue row, the staged file and the manifest entry are all drawn from it
// afterwards, which keeps their ids and counts in step.
struct PreparedCouncilDocument
{
    CouncilDocumentInput input;
    QString by;
    QString indexSource;
    // Path and SHA-256 of the source bytes as they were read, before any decoding or cleaning.
    SourceInput file;
    ConfessionDocument document;
    // The serialized document before compression, kept for the round trip check and for the size
    // in the manifest.
    QByteArray bytes;
    QByteArray gz;
    // This and the two Greek fields come from the page reader. For a line edition they keep their
    // defaults of zero and an empty list.
    int footnotes = 0;
    int greekConverted = 0;
    QStringList greekLeftOut;
};

// A letter that the index only points to by its id. No file is staged and no catalogue row is
// written for it, as the text is already held by the letter collections.
struct CouncilLetterDocument
{
    QString id;
    QString title;
    QString by;
    QString source;
};

QString councilKilobytes(qint64 bytes)
{
    // One decimal at 1024 bytes to the KB: 1536 bytes give "1.5 KB". The cast comes before the
    // division so that the fraction survives.
    return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

// An upstream file's address at the commit the set was taken at.
QString councilSourceUrl(const CouncilDocumentRow &row)
{
    if (row.isLineEdition()) {
        const QString stem = QFileInfo(row.file).completeBaseName();
        // The stem is both the folder and the file name, so a stem of "abc" gives
        // ".../nicene-2/abc/abc.md".
        return QStringLiteral("https://github.com/%1/blob/%2/etc/en/church_history/nicene-2/%3/%3.md")
            .arg(kCouncilLinesRepository, kCouncilLinesCommit, stem);
    }
    // Cuts the prefix by its length without comparing it, so a row that is not a line edition has
    // to have a path that begins with "hcf/".
    const QString upstream = row.file.mid(QStringLiteral("hcf/").size());
    // The slashes stay while a space becomes %20. The three values go in with a single arg call:
    // in a chain of calls, a %20 from the path could be taken for a place marker by a later one.
    return QStringLiteral("https://github.com/%1/blob/%2/%3")
        .arg(kCouncilPagesRepository, kCouncilPagesCommit, QString::fromLatin1(QUrl::toPercentEncoding(upstream, "/")));
}

QString councilIndexSource(const CouncilDocumentRow &row)
{
    // A line edition is labelled by its series alone, while a page also shows the base name of its
    // edition page, so that pages of one series can be told apart.
    if (row.isLineEdition()) {
        return row.series + QStringLiteral(" · line edition");
    }
    return row.series + QStringLiteral(" · ") + QFileInfo(row.editionPage).completeBaseName();
}

// The page's words as one text, for the statements checked against it.
QString councilPageWords(const CouncilPage &page)
{
    // Heading and blocks are joined by single spaces, so a quote may run across a paragraph
    // border. It is compared with the cleaned text: footnote marks are gone and converted Greek
    // stands in Unicode.
    QStringList words{page.heading};
    for (const CouncilPageBlock &block : page.blocks) {
        words.append(block.text);
    }
    return words.join(QLatin1Char(' '));
}

Json councilEmptyIndex()
{
    // Keeps the two top-level keys of the full index, so a reader finds the same shape with no
    // council in it.
    return Json{{"meta", Json{{"title", ss(kCouncilTitle)}, {"subtitle", ""}, {"source", ""}}}, {"councils", Json::array()}};
}

// Without the set the step's earlier outputs go and the index is the empty one, which the
// list shows as unreadable; the manifest says why.
QStringList writeNoCouncils(AssetWriter &writer, const char *why, QStringList skipped)
{
    // Only the index is staged here, yet commit gets both output folders, so that the documents of
    // an earlier run do not outlive the set they came from.
    StagedOutput staged(writer.root(), QStringLiteral("councils"));
    staged.add(kCouncilIndexAsset, toJsonBytes(councilEmptyIndex()));
    for (const StagedOutput::File &file : staged.commit({kCouncilAssetFolder, kCouncilBucketFolder})) {
        writer.record(file.path, file.bytes);
    }
    writer.removePath(kCouncilSeed);
    // Written after the commit because its folder is one of those handed to commit. The "source"
    // field carries the reason in place of the data path.
    writer.writeFile(kCouncilManifest, toJsonBytes(Json{{"source", why}, {"councils", Json::array()}, {"documents", Json::array()}}));
    return skipped;
}

// The Leo letters the letter collections hold, with their titles; none without that set.
QList<CouncilLetterDocument> councilLeoLetters(const QDir &data, QStringList &notes)
{
    const QString path = data.filePath(kCouncilLeoCollection);
    // An absent collection is only noted, and the councils are built without the letters. A
    // collection that is there but lacks one of the four letters, or is malformed, ends the run.
    if (!QFileInfo::exists(path)) {
        notes.append(QStringLiteral("the four letters of Leo the Great left out: shared data %1 absent").arg(kCouncilLeoCollection));
        return {};
    }
    QList<CouncilLetterDocument> letters;
    try {
        const Json collection = parseJsonObject(SourceFiles::readJson(path));
        const QString author = JsonRead::requiredString(collection, "author");
        // Lets the loop below look letters up by id. Should an id occur twice in the collection,
        // the later letter takes the place of the earlier.
        QHash<QString, Json> byId;
        for (const Json &letter : JsonRead::requiredList(collection, "letters")) {
            byId.insert(JsonRead::requiredString(letter, "id"), letter);
        }
        // Walks the fixed list and not the collection, so the letters appear in the order of the
        // constant whatever order the file has.
        for (const QString &id : kCouncilLeoLetters) {
            if (!byId.contains(id)) {
                failGeneration(QStringLiteral("%1: no letter \"%2\"").arg(path, id));
            }
            // The check above has to come first: on a QHash that is not const, this operator would
            // add an empty entry for an unknown id.
            const Json &letter = byId[id];
            QString title = JsonRead::requiredString(letter, "title").trimmed();
            // Takes off every full stop at the end, not just one: "To the Synod.." becomes "To the
            // Synod". This has to precede the year, which would otherwise follow a stop.
            while (title.endsWith(QLatin1Char('.'))) {
                title.chop(1);
            }
            // The set's notes place the letter to the synod of Ephesus in 449, not at the
            // council of 431; the title says so beside the others of Chalcedon.
            if (id == kCouncilLeoLetters.first()) {
                // Depends on the Ephesus letter being the first id in the constant; putting
                // another letter in front would give that one the year.
                title += QStringLiteral(" (449)");
            }
            letters.append({id, title, author,
                LetterCollections::editionOfPage(JsonRead::stringOr(letter, "upstream_source", QString()))});
        }
    } catch (const FormatError &error) {
        // Puts the file's path in front of the format error, so the message names the file as well
        // as the field.
        failGeneration(QStringLiteral("%1: %2").arg(path, error.message()));
    }
    return letters;
}

Json councilCatalogRow(const PreparedCouncilDocument &item)
{
    // The row is filled from the metadata and the chapters of the finished document, so the
    // catalogue and the hosted file give the same title, version and counts.
    const ConfessionMeta &meta = item.document.meta;
    // The address ends in the document id plus ".json.gz", the same name the staged file gets: an
    // id "abc" is hosted as "abc.json.gz". A change to one of them has to be made in the other, or
    // the download finds nothing.
    return Json{{"id", ss(meta.id)}, {"title", ss(meta.title)}, {"abbreviation", ss(meta.abbreviation)}, {"kind", ss(meta.kind)},
        {"tradition", jsonOrNull(meta.tradition)}, {"period", jsonOrNull(meta.period)}, {"source", ss(meta.source)},
        {"source_url", ss(meta.sourceUrl)}, {"description", ss(meta.description)},
        {"data_url", ss(kCouncilBucketUrl + meta.id + QStringLiteral(".json.gz"))},
        {"chapter_count", qint64(item.document.chapters.size())}, {"audio_size_bytes", nullptr},
        {"section_count", qint64(item.document.sections().size())}, {"proof_text_count", 0},
        // Below every confession: the library never lists them; the dossiers open them.
        {"sort_order", 0}, {"version", meta.version}};
}

} // namespace

// The answer is empty when the set was built. Absent Leo letters do not count as skipped: they are
// reported through the notes, which are printed and go into the manifest.
QStringList generateCouncils(const CouncilInputs &inputs, AssetWriter &writer)
{
    const QDir data(inputs.data);
    const QDir folder(data.filePath(kCouncilDataFolder));
    const QString tablePath = folder.filePath(QStringLiteral("documents.tsv"));
    // An empty path is tested separately because QDir takes it for the current folder, where a
    // table could be found by chance. The table alone decides whether the set counts as present.
    if (inputs.data.isEmpty() || !QFileInfo::exists(tablePath)) {
        inputs.print(QStringLiteral("[assetgen] councils: shared data %1 not found; skipped").arg(folder.path()));
        return writeNoCouncils(writer, "shared data absent", {QStringLiteral("councils: shared data absent")});
    }

    // Every input is read before the first file is written.
    const QByteArray tableBytes = SourceFiles::read(tablePath);
    const QList<CouncilDocumentRow> rows = CouncilAssets::readDocumentTable(tablePath, tableBytes);
    const QString canonsPath = folder.filePath(QStringLiteral("canons.json"));
    const QByteArray canonsBytes = SourceFiles::readJson(canonsPath);
    const QList<CouncilCanonList> canonLists = CouncilAssets::readCanons(canonsPath, canonsBytes);
    // The hashes are taken from the very bytes that are parsed. Metadata files join the list below
    // and the documents' inputs join near the end, so the manifest lists table, canons, metadata
    // and documents in that order.
    QList<SourceInput> sources{{kCouncilDataFolder + QStringLiteral("/documents.tsv"), SourceFiles::sha256(tableBytes)},
        {kCouncilDataFolder + QStringLiteral("/canons.json"), SourceFiles::sha256(canonsBytes)}};

    // The councils: each one's folder of pages and its metadata.
    QList<QString> order;
    // Council id to its folder of pages. A QHash has no order of its own, so the separate list
    // keeps the councils as the table first names them.
    QHash<QString, QString> folders;
    for (const CouncilDocumentRow &row : rows) {
        // The folder of a council is taken from its pages alone; a line edition says nothing about
        // where they lie.
        if (row.isLineEdition()) {
            continue;
        }
        // The first two parts of the path: "hcf/a/b.html" gives "hcf/a".
        const QString councilFolder = row.file.section(QLatin1Char('/'), 0, 1);
        if (!folders.contains(row.council)) {
            folders.insert(row.council, councilFolder);
            order.append(row.council);
        } else if (folders.value(row.council) != councilFolder) {
            // Only one metadata.toml is read for a council, so pages spread over two folders would
            // leave it open which one counts.
            failGeneration(QStringLiteral("%1: line %2: %3 has pages in %4 and %5")
                               .arg(tablePath)
                               .arg(row.line)
                               .arg(row.council, folders.value(row.council), councilFolder));
        }
    }
    QList<QPair<QString, CouncilFolderMeta>> metas;
    // Goes through the ordered list and not the hash, so that two runs over the same set read and
    // record the metadata in the same order.
    for (const QString &id : order) {
        const QString metaPath = folder.filePath(folders.value(id) + QStringLiteral("/metadata.toml"));
        const QByteArray metaBytes = SourceFiles::read(metaPath);
        sources.append({kCouncilDataFolder + QLatin1Char('/') + folders.value(id) + QStringLiteral("/metadata.toml"), SourceFiles::sha256(metaBytes)});
        metas.append({id, CouncilAssets::readFolderMeta(metaPath, metaBytes)});
    }
    const QList<CouncilIdentity> councils = CouncilAssets::identities(metas);
    QHash<QString, CouncilCanonList> canonsOf;
    for (const CouncilCanonList &list : canonLists) {
        const auto found = std::find_if(councils.cbegin(), councils.cend(), [&](const CouncilIdentity &c) { return c.id == list.council; });
        if (found == councils.cend()) {
            failGeneration(QStringLiteral("%1: canons of \"%2\", a council with no page").arg(canonsPath, list.council));
        }
        // The index takes name and year from the metadata and the canons from this list. If the
        // two disagree, the id may have been given to the wrong council, and its canons would
        // appear under another name.
        if (found->name != list.name || found->year != list.year) {
            failGeneration(QStringLiteral("%1: %2 is \"%3\" of %4 there but \"%5\" of %6 in its metadata.toml")
                               .arg(canonsPath, list.council, list.name)
                               .arg(list.year)
                               .arg(found->name)
                               .arg(found->year));
        }
        canonsOf.insert(list.council, list);
    }
    // A council's canon page: the page its epitomes are read from.
    QHash<QString, QString> canonPages;
    for (const CouncilCanonList &list : canonLists) {
        for (const CouncilCanonRecord &canon : list.canons) {
            // The epitome's page comes first. Without one, the text's file counts, but only if it
            // is a page: a canon with no epitome and a text from the line edition names no page
            // and is passed over.
            const QString page = canon.epitomeFile.isEmpty() ? (canon.textFile.startsWith(QLatin1String("hcf/")) ? canon.textFile : QString())
                                                             : canon.epitomeFile;
            if (page.isEmpty()) {
                continue;
            }
            // The row loop below compares a file with a single canon page for each council, so all
            // canons of a council that name a page have to agree on it.
            if (canonPages.contains(list.council) && canonPages.value(list.council) != page) {
                failGeneration(QStringLiteral("%1: %2's canons name two pages, %3 and %4").arg(canonsPath, list.council, canonPages.value(list.council), page));
            }
            canonPages.insert(list.council, page);
        }
    }

    QList<PreparedCouncilDocument> prepared;
    // Document id to the file that took it first, so that a clash can name both files.
    QHash<QString, QString> idFiles;
    // Cleaned words by table path, filled for pages only. A file that is missing from it is either
    // not listed or a line edition, and both cases fail the checks that look here.
    QHash<QString, QString> pageWords;
    for (const CouncilDocumentRow &row : rows) {
        const CouncilIdentity &council = *std::find_if(councils.cbegin(), councils.cend(), [&](const CouncilIdentity &c) { return c.id == row.council; });
        // The rows of the same council in table order, this row included, as the title is chosen
        // with the whole group at hand.
        QList<CouncilDocumentRow> councilRows;
        std::copy_if(rows.cbegin(), rows.cend(), std::back_inserter(councilRows), [&](const CouncilDocumentRow &r) { return r.council == row.council; });
        const QString path = folder.filePath(row.file);
        // Tested before reading so that the message can give the line of the table that names the
        // file.
        if (!QFileInfo::exists(path)) {
            failGeneration(QStringLiteral("%1: line %2: %3 is not in the set").arg(tablePath).arg(row.line).arg(row.file));
        }
        PreparedCouncilDocument item;
        const QByteArray bytes = SourceFiles::read(path);
        item.file = {kCouncilDataFolder + QLatin1Char('/') + row.file, SourceFiles::sha256(bytes)};
        // Being the canon page has three effects: it is passed to the choice of the id, it lets in
        // canon texts from other files, and it turns on the canon count check.
        const bool canonPage = canonPages.value(row.council) == row.file;
        item.input.council = council;
        item.input.row = row;
        item.input.kind = CouncilAssets::documentKind(row);
        item.input.id = CouncilAssets::documentId(council, row, canonPage);
        item.input.sourceUrl = councilSourceUrl(row);
        item.by = CouncilAssets::documentBy(row, council);
        item.indexSource = councilIndexSource(row);
        // The id becomes the file name in the bucket, so two rows with the same id would put two
        // documents in one place.
        if (idFiles.contains(item.input.id)) {
            failGeneration(QStringLiteral("%1: line %2: the document id \"%3\" of %4 is that of %5 too")
                               .arg(tablePath)
                               .arg(row.line)
                               .arg(item.input.id, row.file, idFiles.value(item.input.id)));
        }
        idFiles.insert(item.input.id, row.file);
        if (row.isLineEdition()) {
            const QList<CouncilPages::LineChapter> chapters = CouncilPages::readLineEdition(path, bytes);
            // The line reader skips the heading, so it is taken here from the first line: "# Some
            // Title" gives "Some Title". The trim also removes a carriage return.
            const QString heading = QString::fromUtf8(bytes).section(QLatin1Char('\n'), 0, 0).remove(QStringLiteral("# ")).trimmed();
            item.input.title = CouncilAssets::documentTitle(row, councilRows, heading);
            item.document = CouncilAssets::lineEditionDocument(item.input, chapters);
        } else {
            const CouncilPage page = CouncilPages::readPage(path, bytes);
            // The table repeats the heading and edition page it expects. A difference means that
            // the file and its row no longer describe the same page, and the row's kind and title
            // could then be wrong for this text.
            if (page.heading != row.editionHeading || page.editionPage != row.editionPage) {
                failGeneration(QStringLiteral("%1: its heading \"%2\" (%3) is not the one documents.tsv gives, \"%4\" (%5)")
                                   .arg(path, page.heading, page.editionPage, row.editionHeading, row.editionPage));
            }
            item.input.title = CouncilAssets::documentTitle(row, councilRows);
            QList<CouncilCanonRecord> supplied;
            if (canonPage) {
                // Gathers the canons whose text lies in another file; those with this page as
                // their text file are left for the page itself to provide.
                for (const CouncilCanonRecord &canon : canonsOf.value(row.council).canons) {
                    if (canon.textFile != row.file) {
                        supplied.append(canon);
                    }
                }
            }
            item.document = CouncilAssets::pageDocument(item.input, page, supplied);
            // If canons.json lists 20 canons and one has its text on this page, 19 are supplied,
            // and the finished document must still have 20 canon chapters. A canon lost or doubled
            // in the merge shows up here.
            if (canonPage && CouncilAssets::canonChapters(item.document).size() != canonsOf.value(row.council).canons.size()) {
                failGeneration(QStringLiteral("%1: %2 canons where canons.json has %3")
                                   .arg(path)
                                   .arg(CouncilAssets::canonChapters(item.document).size())
                                   .arg(canonsOf.value(row.council).canons.size()));
            }
            item.footnotes = page.footnotes;
            item.greekConverted = page.greekConverted;
            item.greekLeftOut = page.greekLeftOut;
            // Keyed by the path as the table writes it, the form that the canon pages and the
            // edition statements are looked up by.
            pageWords.insert(row.file, councilPageWords(page));
        }
        item.bytes = ConfessionDocuments::documentBytes(item.document);
        item.gz = CommentaryAssets::gzip(item.bytes);
        // Unpacks the copy with the same gunzip the app's download services hold and compares it
        // byte for byte, before anything is staged.
        if (gunzip(item.gz) != item.bytes) {
            failGeneration(item.input.id + QStringLiteral(": the gzip copy does not give back the document"));
        }
        prepared.append(std::move(item));
    }
    // If a canon page had no row, no document would be treated as one: the supplied texts and the
    // canon count check would drop out without a word. This turns that case into a failure.
    for (auto it = canonPages.cbegin(); it != canonPages.cend(); ++it) {
        if (!pageWords.contains(it.value())) {
            failGeneration(QStringLiteral("%1: %2's canon page %3 is not among the documents").arg(canonsPath, it.key(), it.value()));
        }
    }

    // The dossier's fields, each from the words of a page.
    QHash<QString, QHash<QString, QStringList>> filled;
    // The manifest's record of where each field came from. It also keeps the "by" statements,
    // which the map of filled fields leaves out.
    Json filledFrom = Json::array();
    for (const CouncilEditionStatement &statement : CouncilAssets::editionStatements()) {
        // A set without the council, or without the council whose page says it, leaves
        // the field empty; with both, the page must be there.
        const QString pageCouncil = folders.key(statement.file.section(QLatin1Char('/'), 0, 1));
        // The page's folder is looked up backwards to find its council, which may differ from the
        // council the field is for. An empty answer means that no council has that folder.
        if (!folders.contains(statement.council) || pageCouncil.isEmpty()) {
            continue;
        }
        if (!pageWords.contains(statement.file)) {
            failGeneration(QStringLiteral("%1: the page %2 a dossier field is read from is not listed").arg(tablePath, statement.file));
        }
        // Every quote must occur letter for letter, case included. Changed wording or changed
        // cleaning of the page therefore stops the run, so that no value stays in the index
        // without its evidence.
        for (const QString &quote : statement.quotes) {
            if (!pageWords.value(statement.file).contains(quote)) {
                failGeneration(QStringLiteral("%1: the page no longer says \"%2\" (%3 of %4)")
                                   .arg(folder.filePath(statement.file), quote, statement.field, statement.council));
            }
        }
        // Bylines belong to documents and are set in the loop over the rows; here they only have
        // their quotes checked. A second statement for the same council and field would replace
        // the first.
        if (statement.field != QLatin1String("by")) {
            filled[statement.council].insert(statement.field, statement.values);
        }
        // The search finds a row, because the check above proved that the file is a key of the
        // page words, and those keys are taken from the rows.
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const CouncilDocumentRow &r) { return r.file == statement.file; });
        filledFrom.push_back(Json{{"council", ss(statement.council)}, {"field", ss(statement.field)},
            {"values", jsonStringList(statement.values)}, {"page", ss(row->editionPage)}, {"file", ss(statement.file)},
            {"words", jsonStringList(statement.quotes)}});
    }
    QStringList notes;
    const QList<CouncilLetterDocument> letters = councilLeoLetters(data, notes);
    QStringList letterIds;
    for (const CouncilLetterDocument &letter : letters) {
        letterIds.append(letter.id);
    }

    Json councilsJson = Json::array();
    for (const CouncilIdentity &council : councils) {
        Json documents = Json::array();
        // Going through the prepared list keeps the documents of a council in table order.
        for (const PreparedCouncilDocument &item : prepared) {
            if (item.input.council.id == council.id) {
                // An entry has either a document id or a letter id and null for the other, which
                // tells a reader where to open it.
                documents.push_back(Json{{"kind", ss(item.input.kind)}, {"title", ss(item.input.title)}, {"by", ss(item.by)},
                    {"source", ss(item.indexSource)}, {"documentId", ss(item.input.id)}, {"letterId", nullptr}, {"pending", false}});
            }
        }
        // The letters follow the council's own documents in their fixed order, and this council
        // alone has them.
        if (council.id == kCouncilLeoCouncil) {
            for (const CouncilLetterDocument &letter : letters) {
                documents.push_back(Json{{"kind", "letter"}, {"title", ss(letter.title)}, {"by", ss(letter.by)}, {"source", ss(letter.source)},
                    {"documentId", nullptr}, {"letterId", ss(letter.id)}, {"pending", false}});
            }
        }
        // A council without an entry gets an empty list here, which leads to a count of zero and
        // an empty note below.
        const CouncilCanonList canons = canonsOf.value(council.id);
        Json highlights = Json::array();
        int epitomes = 0;
        bool supplied = false;
        for (const CouncilCanonRecord &canon : canons.canons) {
            // One canon with its text from outside the pages is enough to set this, and it then
            // stays set for the council.
            supplied = supplied || !canon.textFile.startsWith(QLatin1String("hcf/"));
            // An epitome of nothing but blanks counts as none. The number of canons is taken from
            // the whole list, so 20 canons with 18 epitomes give a count of 20 and a note that
            // starts with 18.
            if (canon.epitome && !canon.epitome->trimmed().isEmpty()) {
                ++epitomes;
                highlights.push_back(Json{{"number", canon.number}, {"epitome", ss(*canon.epitome)}, {"why", ""}});
            }
        }
        const QHash<QString, QStringList> fields = filled.value(council.id);
        Json suppliedNote = nullptr;
        if (supplied) {
            suppliedNote = ss(QStringLiteral("Canon I as this edition's page prints it; the other canons' texts from a second copy of the "
                                             "same edition, whose page holds them all."));
        }
        // Convener and bishops take the first value of their field, while condemned takes the
        // whole list. A field that no statement filled comes out as an empty string or list, so
        // the keys stay the same for every council.
        councilsJson.push_back(Json{{"id", ss(council.id)}, {"numeral", ss(council.numeral)}, {"ordinal", council.ordinal},
            {"name", ss(council.name)}, {"year", council.year}, {"yearLabel", ss(QString::number(council.year))},
            {"city", ss(council.city)}, {"convener", ss(fields.value(QStringLiteral("convener")).value(0))},
            {"bishops", ss(fields.value(QStringLiteral("bishops")).value(0))}, {"question", ""}, {"ruling", ""}, {"rulingPull", ""},
            {"condemned", jsonStringList(fields.value(QStringLiteral("condemned")))}, {"condemnedGloss", ""},
            {"canons", qint64(canons.canons.size())},
            {"canonsNote",
                canons.canons.isEmpty() ? std::string()
                                        : ss(QStringLiteral("%1 with the edition's ancient epitome").arg(epitomes))},
            {"canonHighlights", std::move(highlights)}, {"canonsSuppliedNote", suppliedNote}, {"terms", Json::array()},
            {"documents", std::move(documents)}, {"figures", Json::array()},
            {"after", Json{{"split", ""}, {"language", ""}, {"communions", Json::array()}}}, {"topicIds", Json::array()},
            {"reception", ""}, {"receptionStance", "partial"}, {"hidden", false}});
    }
    const Json index{{"meta", Json{{"title", ss(kCouncilTitle)}, {"subtitle", ss(kCouncilSubtitle)},
                                  {"source", ss(QString::fromLatin1(CouncilAssets::kEditionCredit) + QStringLiteral("; public domain."))}}},
        {"councils", std::move(councilsJson)}};
    // These same bytes are parsed below and then staged, so the check covers exactly what is
    // shipped.
    const QByteArray indexBytes = toJsonBytes(index);
    // Read back as the app reads it: every council, canon count and document kept.
    const CouncilIndex read = CouncilIndex::fromJson(parseJsonObject(indexBytes));
    if (read.councils().size() != councils.size()) {
        failGeneration(kCouncilIndexAsset + QStringLiteral(": the app reads %1 councils of %2").arg(read.councils().size()).arg(councils.size()));
    }
    int readDocuments = 0;
    for (const Council &council : read.councils()) {
        readDocuments += int(council.availableDocuments().size());
    }
    // Letters count as documents on the reading side: 30 prepared documents and 4 letters must be
    // read back as 34. An entry that the app's parser drops or treats as unavailable makes the sum
    // fall short.
    if (readDocuments != prepared.size() + letters.size()) {
        failGeneration(kCouncilIndexAsset + QStringLiteral(": the app reads %1 documents of %2").arg(readDocuments).arg(prepared.size() + letters.size()));
    }

    Json catalog = Json::array();
    StagedOutput staged(writer.root(), QStringLiteral("councils"));
    staged.add(kCouncilIndexAsset, indexBytes);
    for (const PreparedCouncilDocument &item : prepared) {
        catalog.push_back(councilCatalogRow(item));
        // The name must agree with the data_url of the catalogue row and with the "hosted" path in
        // the manifest; all three are put together from the id.
        staged.add(kCouncilBucketFolder + QLatin1Char('/') + item.input.id + QStringLiteral(".json.gz"), item.gz);
    }
    staged.add(kCouncilSeed, toJsonBytes(Json{{"tables", Json{{"confession_catalog", std::move(catalog)}}}}));
    // By now the checks on pages, canons, quotes and index have passed. The writer records what
    // commit reports, not what was added.
    for (const StagedOutput::File &file : staged.commit({kCouncilAssetFolder, kCouncilBucketFolder})) {
        writer.record(file.path, file.bytes);
    }

    Json entries = Json::array();
    int sections = 0;
    int footnotes = 0;
    int greek = 0;
    QStringList greekLeftOut;
    for (const PreparedCouncilDocument &item : prepared) {
        // Counted once and used for both the total and the entry, so the entries in the manifest
        // add up to its total.
        const int count = int(item.document.sections().size());
        sections += count;
        footnotes += item.footnotes;
        greek += item.greekConverted;
        greekLeftOut += item.greekLeftOut;
        // Adds the document inputs to the list that already holds the table, the canons and the
        // metadata, so it has to happen before the inputs are turned into JSON.
        sources.append(item.file);
        entries.push_back(Json{{"id", ss(item.input.id)}, {"council", ss(item.input.council.id)}, {"kind", ss(item.input.kind)},
            {"title", ss(item.input.title)}, {"by", ss(item.by)},
            {"hosted", ss(kCouncilBucketFolder + QLatin1Char('/') + item.input.id + QStringLiteral(".json.gz"))},
            {"input", Json{{"path", ss(item.file.path)}, {"sha256", ss(item.file.sha256)}}},
            {"chapters", qint64(item.document.chapters.size())}, {"sections", count}, {"footnotes_left_out", item.footnotes},
            {"greek_converted", item.greekConverted}, {"greek_left_out", jsonStringList(item.greekLeftOut)},
            {"bytes", qint64(item.bytes.size())}, {"gz_bytes", qint64(item.gz.size())}});
    }
    Json inputsJson = Json::array();
    for (const SourceInput &source : sources) {
        inputsJson.push_back(Json{{"path", ss(source.path)}, {"sha256", ss(source.sha256)}});
    }
    // The sentences under "left_empty" and "reception" are fixed text, not derived from the run.
    // Whoever adds an edition statement or fills another field has to change them by hand.
    const Json manifest{{"source", ss(QStringLiteral("shared data %1").arg(kCouncilDataFolder))},
        {"upstream",
            Json::array({Json{{"repository", ss(kCouncilPagesRepository)}, {"commit", ss(kCouncilPagesCommit)}},
                Json{{"repository", ss(kCouncilLinesRepository)}, {"commit", ss(kCouncilLinesCommit)}}})},
        {"licence", kCouncilLicence}, {"inputs", std::move(inputsJson)},
        {"filled_from_the_edition", std::move(filledFrom)},
        {"left_empty",
            "question, ruling, rulingPull, condemnedGloss, terms, figures, after, topicIds and reception: the edition states none of "
            "them as a field; bishops of 553, 681 and 787, convener of none, condemned of 787: no page gives them; canon "
            "highlights only where the edition has an ancient epitome, with no \"why\""},
        {"reception",
            "receptionStance \"partial\" and an empty reception for all: no confession the app ships names any of the seven "
            "councils (the Scots Confession, chapter 20, receives councils only so far as they prove their sentences by "
            "Scripture)"},
        {"greek", Json{{"converted", greek}, {"left_out_as_[Greek]", jsonStringList(greekLeftOut)}}},
        {"footnotes_left_out", footnotes}, {"notes", jsonStringList(notes)}, {"documents", std::move(entries)},
        {"letters", Json{{"council", ss(kCouncilLeoCouncil)}, {"ids", jsonStringList(letterIds)}}},
        {"seed", Json{{"path", ss(kCouncilSeed)}, {"catalogue_rows", qint64(prepared.size())}}},
        {"totals",
            Json{{"councils", qint64(councils.size())}, {"documents", qint64(prepared.size())}, {"letters", qint64(letters.size())},
                {"sections", sections}}}};
    writer.writeFile(kCouncilManifest, toJsonBytes(manifest));
    // Adds up the compressed sizes, since these are the bytes that are hosted; the uncompressed
    // size stands only in the manifest entries.
    qint64 gzBytes = 0;
    for (const PreparedCouncilDocument &item : prepared) {
        gzBytes += item.gz.size();
    }
    inputs.print(QStringLiteral("[assetgen] councils: %1 councils, %2 documents (%3 sections, %4 gz), %5 letters; Greek: %6 converted, %7 "
                                "left out; %8 footnotes left out; %9")
                     .arg(councils.size())
                     .arg(prepared.size())
                     .arg(sections)
                     .arg(councilKilobytes(gzBytes))
                     .arg(letters.size())
                     .arg(greek)
                     .arg(greekLeftOut.size())
                     .arg(footnotes)
                     .arg(kCouncilSeed));
    // Printed after the summary line and indented below it; with the letter collection present
    // there is nothing to print.
    for (const QString &note : notes) {
        inputs.print(QStringLiteral("[assetgen]   ") + note);
    }
    return {};
}
