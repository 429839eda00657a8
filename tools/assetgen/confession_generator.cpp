/*
 * Converts each built-in document from the shared data folder and writes it twice, plain for the
 * app's assets and gzipped for the download bucket, with the seed rows that list the documents and
 * index their proof texts. All documents are converted and checked in memory first; only then are
 * their files staged and committed together. The collect book and the upstream notices follow, and
 * the manifest comes last because it reports on all of these. When no document can be made, the
 * step removes its outputs and leaves only a manifest with the reason. Lines about skipped
 * documents are gathered along the way and returned to the caller.
 */
#include "confession_generator.h"

#include "commentary_assets.h"
#include "generator_failure.h"
#include "source_files.h"
#include "staged_output.h"

#include "features/devotional/data/collect_library.h"
#include "features/devotional/domain/church_year.h"
#include "services/downloads/gunzip.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kConfessionAssetFolder = QStringLiteral("assets/confessions");
const QString kConfessionBucketFolder = QStringLiteral("packs/confessions");
const QString kConfessionSeed = QStringLiteral("seed/confessions.json");
// Lies inside kConfessionAssetFolder, so it is written after that folder has been committed.
const QString kConfessionManifest = QStringLiteral("assets/confessions/generated-manifest.json");
// The devotional's collect of the day, from the same 1662 input as the collects document.
const QString kCollectBookAsset = QStringLiteral("assets/prayers/collects_1662.json");
const QString kCollectBookInput = QStringLiteral("bcp_1662_collects/bcp1662_collects.json");
// The emulator puts its own address in place of this when it loads a seed file.
const QString kConfessionBucketUrl = QStringLiteral("{{EMU_BASE_URL}}/storage/v1/object/public/confessions/");

// One converted document with the figures the manifest and the log report. It is kept in memory
// until every document has been converted, so that a failing input ends the run before an output
// is touched.
struct PreparedConfession
{
    ConfessionDocumentSpec spec;
    ConfessionConversion conversion;
    // Path and SHA-256 of each input file, without its bytes.
    QList<SourceInput> inputs;
    QByteArray bytes;
    QByteArray gz;
    int proofs = 0;
    // Stays 0 until the proof index of all documents has been built, then counts this document's
    // rows in it.
    int indexRows = 0;
};

// Units of 1024 bytes with one decimal, for the log only: 1536 bytes give "1.5 KB".
QString confessionKilobytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

// Joins the table's fixed rows without a text to the documents this run found empty, so the
// manifest explains both in one list.
Json confessionWithoutTextJson(const QList<ConfessionDocumentWithoutText> &leftOut)
{
    Json list = Json::array();
    for (const ConfessionDocumentWithoutText &row : ConfessionDocuments::documentsWithoutText() + leftOut) {
        list.push_back(Json{{"id", ss(row.id)}, {"asset", ss(row.assetName)}, {"why", ss(row.why)}});
    }
    return list;
}

Json confessionInputsJson(const QList<SourceInput> &inputs)
{
    Json list = Json::array();
    for (const SourceInput &input : inputs) {
        list.push_back(Json{{"path", ss(input.path)}, {"sha256", ss(input.sha256)}});
    }
    return list;
}

} // namespace

namespace {

// Without any document the step's earlier outputs go, so that a build that lost its data
// offers no document it can no longer make; the manifest says why.
QStringList writeNoConfessions(AssetWriter &writer, const char *why, QStringList skipped)
{
    StagedOutput staged(writer.root(), QStringLiteral("confessions"));
    // Nothing has been staged here, so the commit names the two folders without giving them a
    // file.
    staged.commit({kConfessionAssetFolder, kConfessionBucketFolder});
    // The seed and the collect book lie outside the two committed folders, so each is removed by
    // its own path.
    writer.removePath(kConfessionSeed);
    writer.removePath(kCollectBookAsset);
    // The build's record that the step ran.
    writer.writeFile(kConfessionManifest, toJsonBytes(Json{{"source", why}, {"documents", Json::array()}}));
    return skipped;
}

// The collect book, or its removal when the input is absent; the manifest's entry for it.
Json writeCollectBook(const QDir &data, AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    const QString path = data.filePath(kCollectBookInput);
    if (!QFileInfo::exists(path)) {
        writer.removePath(kCollectBookAsset);
        print(QStringLiteral("[assetgen] collects: %1 not found; %2 not written").arg(path, kCollectBookAsset));
        return Json{{"asset", ss(kCollectBookAsset)}, {"written", false}, {"why", "shared data bcp_1662_collects absent"}};
    }
    const QByteArray input = SourceFiles::readJson(path);
    QStringList left;
    const QByteArray bytes = ConfessionDocuments::collectBookBytes(input, left);
    // Read back through the application's parser, so that the check of the days below looks among
    // the ids the app itself will find.
    const CollectBook book = parseCollectBook(bytes, std::nullopt);
    writer.writeFile(kCollectBookAsset, bytes);

    // The ids the church year gives that the book lacks, over a span of years long enough
    // to meet every Easter date's arrangement of Sundays.
    QSet<QString> missing;
    // Walks each day from 1 January 1900 to 31 December 2100, 73,414 in all. The set keeps an id
    // once, however many years it is missing in.
    for (QDate day(1900, 1, 1); day.year() <= 2100; day = day.addDays(1)) {
        const QString id = collectIdForDay(day);
        if (!book.collects.contains(id)) {
            missing.insert(id);
        }
    }
    QStringList missingIds(missing.cbegin(), missing.cend());
    // A QSet has no fixed order; sorting keeps the log line and the manifest the same from run to
    // run.
    missingIds.sort();
    print(QStringLiteral("[assetgen] collects: %1 collects in %2; church-year days without one: %3")
              .arg(book.collects.size())
              .arg(kCollectBookAsset, missingIds.isEmpty() ? QStringLiteral("none") : missingIds.join(QStringLiteral(", "))));
    return Json{{"asset", ss(kCollectBookAsset)}, {"written", true},
        {"input", Json{{"path", ss(kCollectBookInput)}, {"sha256", ss(SourceFiles::sha256(input))}}},
        {"collects", qint64(book.collects.size())}, {"left_out", jsonStringList(left)},
        {"church_year_ids_without_collect", jsonStringList(missingIds)},
        {"note", "the source has no Twelfth Sunday after Trinity: that Sunday's walk closes without a prayer"},
        {"modern", "assets/prayers/collects_1662_modern.json is not written: no public-domain modern wording exists"}};
}

// The licence and notice files of the inputs, copied as they are beside the documents
// made from them, so that an installed app carries the terms its texts came under.
const std::pair<const char *, const char *> kConfessionUpstreamNotices[] = {
    {"confessions/reformed_standards_compendium/LICENSE", "assets/licenses/upstream/reformed-standards-compendium-LICENSE.txt"},
    {"confessions/bcp_1662_triblework/UPSTREAM_NOTICE.md", "assets/licenses/upstream/book-of-common-prayer-NOTICE.md"},
    {"confessions/creeds_json/UPSTREAM_README.md", "assets/licenses/upstream/creeds-json-README.md"},
};

// Answers one manifest entry for each notice copied. The bytes hashed are the bytes written, so
// the digest holds for the input and the asset alike.
Json writeConfessionNotices(const QDir &data, AssetWriter &writer)
{
    Json written = Json::array();
    for (const auto &[input, asset] : kConfessionUpstreamNotices) {
        const QString path = data.filePath(QLatin1String(input));
        if (!QFileInfo(path).isFile()) {
            // A copy from an earlier run must not outlast its input.
            writer.removePath(QLatin1String(asset));
            continue;
        }
        const QByteArray bytes = SourceFiles::read(path);
        writer.writeFile(QLatin1String(asset), bytes);
        written.push_back(Json{{"input", input}, {"asset", asset}, {"sha256", ss(SourceFiles::sha256(bytes))}});
    }
    return written;
}

} // namespace

QStringList generateConfessionDocuments(const ConfessionInputs &inputs, AssetWriter &writer)
{
    const QDir data(inputs.data);
    // The empty path needs its own test: QDir takes it as the current directory, which exists.
    if (inputs.data.isEmpty() || !data.exists()) {
        inputs.print(QStringLiteral("[assetgen] confessions: shared data %1 not found; skipped").arg(inputs.data));
        return writeNoConfessions(writer, "shared data absent", {QStringLiteral("confessions: shared data absent")});
    }

    QStringList skipped;
    // A data set whose folder is missing is named once; a file missing from a folder that
    // is there, on its own line.
    QStringList missingFolders;
    QList<PreparedConfession> prepared;
    // Documents whose inputs are there but decode to nothing.
    QList<ConfessionDocumentWithoutText> leftOut;
    for (const ConfessionDocumentSpec &spec : ConfessionDocuments::specs()) {
        const std::optional<QList<ConfessionInputFile>> files = ConfessionDocuments::readInputs(spec, inputs.data);
        if (!files) {
            // Looks for the first absent input, reports that one and stops, so a document adds one
            // line to the skipped list even when several of its files are missing.
            for (const QString &input : ConfessionDocuments::inputPaths(spec)) {
                if (QFileInfo(data.filePath(input)).isFile()) {
                    continue;
                }
                // The data set is the first part of the path: "confessions/creeds_json/a.json"
                // gives "confessions".
                const QString folder = input.section(QLatin1Char('/'), 0, 0);
                if (!QFileInfo(data.filePath(folder)).isDir()) {
                    if (!missingFolders.contains(folder)) {
                        missingFolders.append(folder);
                    }
                } else {
                    inputs.print(QStringLiteral("[assetgen] confessions: %1 not found; %2 skipped").arg(data.filePath(input), spec.id));
                }
                // Added in both cases: the log names a missing folder once, but the caller learns
                // of each document it cost.
                skipped.append(QStringLiteral("confession %1: shared data %2 absent").arg(spec.id, input));
                break;
            }
            continue;
        }
        PreparedConfession item;
        item.spec = spec;
        for (const ConfessionInputFile &file : *files) {
            // Hashes the same bytes the conversion reads, so the manifest's digests belong to
            // exactly what the document was made from.
            item.inputs.append({file.path, SourceFiles::sha256(file.bytes)});
        }
        // Throws on an input that does not parse. Nothing here catches it, so the run ends while
        // the outputs of the last run still stand.
        item.conversion = ConfessionDocuments::convert(spec, *files, inputs.verseCounts);
        // An empty document is reported in three places: the log, the manifest's rows without text
        // and the list returned to the caller.
        if (item.conversion.isEmpty()) {
            const QString why = QStringLiteral("%1 decodes to no sections").arg(ConfessionDocuments::inputPaths(spec).join(QStringLiteral(", ")));
            inputs.print(QStringLiteral("[assetgen] confession %1: %2; left out").arg(spec.id, why));
            leftOut.append({spec.id, spec.assetName, why});
            skipped.append(QStringLiteral("confession %1: %2").arg(spec.id, why));
            continue;
        }
        item.bytes = ConfessionDocuments::documentBytes(item.conversion.document);
        item.gz = CommentaryAssets::gzip(item.bytes);
        // The app downloads the gzipped copy, so it is unpacked with the application's own gunzip
        // and compared byte for byte.
        if (gunzip(item.gz) != item.bytes) {
            failGeneration(spec.id + QStringLiteral(": the gzip copy does not give back the document"));
        }
        // References that could not be read count as well, since each is kept as a proof text
        // holding its citation.
        for (const ConfessionSection &section : item.conversion.document.sections()) {
            item.proofs += int(section.proofTexts.size());
        }
        prepared.append(std::move(item));
    }
    if (!missingFolders.isEmpty()) {
        inputs.print(QStringLiteral("[assetgen] confessions: shared data %1 not found in %2; the documents made from it skipped")
                         .arg(missingFolders.join(QStringLiteral(", ")), inputs.data));
    }
    // Tested before anything is staged, so a seed with an empty catalogue is not written.
    if (prepared.isEmpty()) {
        return writeNoConfessions(writer, "shared data confessions absent", skipped);
    }

    Json catalog = Json::array();
    QList<ConfessionDocument> documents;
    for (const PreparedConfession &item : prepared) {
        // The catalogue's address and the hosted file staged below must use this same name, or the
        // row would point to nothing.
        const QString file = item.spec.id + QStringLiteral(".json.gz");
        catalog.push_back(ConfessionDocuments::catalogRow(item.spec, item.conversion.document, kConfessionBucketUrl + file));
        documents.append(item.conversion.document);
    }
    // Built in one call over all documents because "sort_order" runs through the whole list; one
    // call for each document would start the count anew.
    const Json proofIndex = ConfessionDocuments::proofIndexRows(documents, inputs.verseCounts);
    for (const Json &row : proofIndex) {
        const QString id = qs(row["document_id"].get<std::string>());
        for (PreparedConfession &item : prepared) {
            // Gives each index row back to its document by id. A document without proof texts
            // keeps 0.
            if (item.spec.id == id) {
                ++item.indexRows;
            }
        }
    }

    StagedOutput staged(writer.root(), QStringLiteral("confessions"));
    for (const PreparedConfession &item : prepared) {
        staged.add(kConfessionAssetFolder + QLatin1Char('/') + item.spec.assetName, item.bytes);
        staged.add(kConfessionBucketFolder + QLatin1Char('/') + item.spec.id + QStringLiteral(".json.gz"), item.gz);
    }
    // The catalogue is moved, as it is not needed again. The proof index is copied, because the
    // manifest and the closing log line still ask for its size.
    const QByteArray seed
        = toJsonBytes(Json{{"tables", Json{{"confession_catalog", std::move(catalog)}, {"confession_proof_index", proofIndex}}}});
    staged.add(kConfessionSeed, seed);
    // These files did not pass through writeFile, so the writer is told of each one here.
    for (const StagedOutput::File &file : staged.commit({kConfessionAssetFolder, kConfessionBucketFolder})) {
        writer.record(file.path, file.bytes);
    }

    Json entries = Json::array();
    int sections = 0;
    int proofs = 0;
    int unparsed = 0;
    for (const PreparedConfession &item : prepared) {
        const ConfessionDocument &document = item.conversion.document;
        const int count = int(document.sections().size());
        sections += count;
        proofs += item.proofs;
        unparsed += int(item.conversion.unparsed.size());
        // Gives both the counts and the citations themselves, so that an unread reference can be
        // traced to its document.
        entries.push_back(Json{{"id", ss(item.spec.id)}, {"asset", ss(kConfessionAssetFolder + QLatin1Char('/') + item.spec.assetName)},
            {"hosted", ss(kConfessionBucketFolder + QLatin1Char('/') + item.spec.id + QStringLiteral(".json.gz"))},
            {"inputs", confessionInputsJson(item.inputs)},
            {"metadata_chosen_by", "the project: abbreviation, tradition, period, description, source"},
            {"chapters", qint64(document.chapters.size())}, {"sections", count}, {"proofs", item.proofs},
            {"unparsed_citations", jsonStringList(item.conversion.unparsed)}, {"proof_index_rows", item.indexRows},
            {"bytes", qint64(item.bytes.size())}, {"gz_bytes", qint64(item.gz.size())}, {"notes", jsonStringList(item.conversion.notes)}});
        inputs.print(
            QStringLiteral("[assetgen] confession %1: %2 chapters, %3 sections, %4 proofs (%5 unparsed), %6 index rows, %7 (%8 gz)")
                .arg(item.spec.id)
                .arg(document.chapters.size())
                .arg(count)
                .arg(item.proofs)
                .arg(item.conversion.unparsed.size())
                .arg(item.indexRows)
                .arg(confessionKilobytes(item.bytes.size()), confessionKilobytes(item.gz.size())));
        for (const QString &note : item.conversion.notes) {
            inputs.print(QStringLiteral("[assetgen]   ") + note);
        }
    }
    // Reached only when at least one document was made; otherwise writeNoConfessions has removed
    // the collect book. Both calls answer their part of the manifest.
    Json collectBook = writeCollectBook(data, writer, inputs.print);
    Json notices = writeConfessionNotices(data, writer);
    const Json manifest{{"source",
                            "shared data confessions (Creeds.json, reformed_standards_api, the reformed standards compendium, "
                            "the Book of Concord's Augsburg Confession and Small Catechism, the Irish Articles, the 1662 Book of "
                            "Common Prayer's services) and bcp_1662_collects (triblework/book-of-common-prayer); wording "
                            "unchanged, no modern wording"},
        {"documents", std::move(entries)},
        {"without_text",
            Json{{"note", "rows of the built-in table with no open text here: no asset is written for them"},
                {"rows", confessionWithoutTextJson(leftOut)}}},
        {"proofs_only_from",
            "the inputs' proof lists (\"Proofs\", the compendium's \"verses\", the Small Catechism's verse links): texts that "
            "cite Scripture only inside their wording get none"},
        {"seed",
            Json{{"path", ss(kConfessionSeed)}, {"catalogue_rows", qint64(prepared.size())},
                {"proof_index_rows", qint64(proofIndex.size())}}},
        {"totals", Json{{"sections", sections}, {"proofs", proofs}, {"unparsed_citations", unparsed}}},
        {"collect_book", std::move(collectBook)}, {"upstream_notices", std::move(notices)}};
    // Must follow the commit, since the manifest lies in a folder the commit covers.
    writer.writeFile(kConfessionManifest, toJsonBytes(manifest));
    // The total is the whole built-in table: 25 documents with inputs and 3 without a text make
    // 28, so a full run reports 25 of 28.
    inputs.print(QStringLiteral("[assetgen] confessions: %1 of %2 documents, %3 sections, %4 proofs, %5 unparsed; %6 (%7 index rows)")
                     .arg(prepared.size())
                     .arg(ConfessionDocuments::specs().size() + ConfessionDocuments::documentsWithoutText().size())
                     .arg(sections)
                     .arg(proofs)
                     .arg(unparsed)
                     .arg(kConfessionSeed)
                     .arg(proofIndex.size()));
    // Holds documents with an absent input and documents that decoded to nothing, in table order.
    return skipped;
}
