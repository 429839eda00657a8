/*
 * Builds the hosted commentary files and the seed rows in two phases. prepareCommentaries starts
 * one task per installed spec, and prepareCommentary reads the module, converts it, compresses it
 * and keeps the resulting bytes, rows and counts in memory. writeCommentaries then takes those
 * results in spec order and hands them to the AssetWriter, so files, seed tables and manifest
 * sections come out in the same order from run to run. It clears the bucket folder before it
 * writes, and the commentator directory has to follow that step because its hosted copy lies below
 * the same folder.
 */
#include "commentary_generator.h"

#include "commentator_directory_generator.h"

#include "canned_chapter_summary_seed.h"
#include "canned_consensus_seed.h"

#include "generator_failure.h"

#include <QElapsedTimer>
#include <QSet>

#include <future>
#include <vector>

namespace {

// Shared by both phases: prepareCommentary puts its paths below this folder and writeCommentaries
// clears it, so the two have to use the same value or old files would stay behind.
const QString kCommentaryBucketFolder = QStringLiteral("packs/commentaries");

// A megabyte is 1024 * 1024 bytes here, rounded to two places: 1572864 bytes give "1.50 MB", and a
// file of 5120 bytes shows as "0.00 MB".
QString commentaryMegabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 2) + QStringLiteral(" MB");
}

// A package missing from the version table yields an empty version; the name then stands alone,
// without a trailing blank.
QString commentaryPackage(const CommentaryInputs &inputs, const QString &name)
{
    const QString version = inputs.packages.value(name);
    return version.isEmpty() ? name : name + QLatin1Char(' ') + version;
}

Json commentaryInputsJson(const QList<SourceInput> &inputs)
{
    Json list = Json::array();
    for (const SourceInput &input : inputs) {
        list.push_back(Json{{"path", ss(input.path)}, {"sha256", ss(input.sha256)}});
    }
    return list;
}

// Runs on a task's own thread, so inputs.read may be entered by several tasks at once. What it
// throws is held by the task's future and comes out again in prepareCommentaries.
PreparedCommentary prepareCommentary(const CommentaryInputs &inputs, const CommentarySpec &spec)
{
    // Started before the read, so the reported time also holds the wait for another module's turn
    // at libsword.
    QElapsedTimer timer;
    timer.start();
    const CommentaryModule module = inputs.read(spec);
    PreparedCommentary prepared;
    prepared.package = commentaryPackage(inputs, spec.package);
    prepared.declaredDriver = module.declaredDriver;
    prepared.driver = module.driver;
    prepared.inputs = module.inputs;
    prepared.built = CommentaryAssets::build(spec, module.textSource, module);
    // An alias into prepared, not a copy: prepared.built must not be replaced while the code below
    // still reads through it.
    const BuiltCommentary &built = prepared.built;
    if (built.passages.isEmpty()) {
        // An empty commentary is a module read wrongly (a driver that does not fit its
        // files reads every entry as empty), never one to publish.
        failGeneration(
            QStringLiteral("commentary %1: the module %2 gave no text through its driver %3").arg(spec.id, spec.moduleName, module.driver));
    }

    const QString folder = kCommentaryBucketFolder + QLatin1Char('/') + spec.id;
    // Folder and address have to mirror each other: the file
    // packs/commentaries/mhcc/index.compact.json.gz is reached at
    // <storageUrl>/commentaries/mhcc/index.compact.json.gz. A name changed on one side must change
    // on the other.
    const QString bucketUrl = inputs.storageUrl + QStringLiteral("/commentaries/") + spec.id;
    const QByteArray plain = CommentaryAssets::compactIndexJson(built);
    const QByteArray compressed = CommentaryAssets::gzip(plain);
    prepared.files.append({folder + QStringLiteral("/index.compact.json.gz"), compressed});
    // Address and size describe the same download and belong together. They start as the single
    // index, and the chunked branch below replaces both.
    QString dataUrl = bucketUrl + QStringLiteral("/index.compact.json.gz");
    qint64 dataBytes = compressed.size();

    Json details = Json::object();
    if (spec.chunkedByTestament) {
        QStringList urls;
        qint64 chunkBytes = 0;
        // The order here is the order of the addresses in the chunk manifest. The file names are
        // in lower case, so "OT" becomes chunks/ot.json.gz, while the testament is passed to the
        // index in upper case.
        for (const QString &testament : {QStringLiteral("OT"), QStringLiteral("NT")}) {
            const QString name = QStringLiteral("chunks/") + testament.toLower() + QStringLiteral(".json.gz");
            const QByteArray chunk = CommentaryAssets::gzip(CommentaryAssets::compactIndexJson(built, testament));
            prepared.files.append({folder + QLatin1Char('/') + name, chunk});
            urls.append(bucketUrl + QLatin1Char('/') + name);
            chunkBytes += chunk.size();
        }
        prepared.files.append({folder + QStringLiteral("/index.chunks.json"), CommentaryAssets::chunkManifestJson(urls)});
        dataUrl = bucketUrl + QStringLiteral("/index.chunks.json");
        // The sum of the compressed chunks, without the small manifest itself: what a reader
        // downloads to have the whole commentary, not the size of the file that dataUrl names.
        dataBytes = chunkBytes;
        details["chunks"] = int(urls.size());
        details["chunks_gz_bytes"] = chunkBytes;
        prepared.notes.append(QStringLiteral("the catalogue row names the chunk manifest (one chunk per testament); the single "
                                             "index.compact.json.gz beside it holds the same entries"));
    }
    prepared.catalogRow = CommentaryAssets::catalogRow(built, dataUrl, dataBytes);
    prepared.verseRows = CommentaryAssets::verseIndexRows(built);

    // A set, because many passages share a book and the count is of distinct books.
    QSet<QString> books;
    int verses = 0;
    for (const CommentaryPassage &passage : built.passages) {
        books.insert(passage.book->id);
        // Both ends count: a passage on verses 1 to 3 adds 3, one on a single verse adds 1. A
        // verse that two passages cover is counted twice, so this is a sum over passages and not a
        // number of distinct verses.
        verses += passage.lastVerse - passage.verse + 1;
    }
    details["passages"] = int(built.passages.size());
    details["verses_covered"] = verses;
    details["books"] = int(books.size());
    // These two sizes are of the single index, also for a chunked commentary, whose chunk total
    // stands in chunks_gz_bytes.
    details["plain_bytes"] = qint64(plain.size());
    details["gz_bytes"] = qint64(compressed.size());
    details["empty_entries_left_out"] = built.emptyEntries;
    details["introductions_left_out"] = module.introductions;
    // The local object is spent after this move, so a new count has to be added above it.
    prepared.details = std::move(details);
    if (module.driver != module.declaredDriver) {
        prepared.notes.append(QStringLiteral("read with the module driver %1 instead of the conf's %2: its files are in the %1 layout, "
                                             "through which every entry reads as empty otherwise")
                                  .arg(module.driver, module.declaredDriver));
    }
    prepared.notes.append(QStringLiteral("an entry the module links across several verses is written once, under the first; book and "
                                         "chapter openings (verse 0) are left out"));
    if (!module.licence.isEmpty()) {
        prepared.notes.append(QStringLiteral("licence (module conf): ") + module.licence);
    }
    prepared.ms = timer.elapsed();
    return prepared;
}

} // namespace

// The values are positional and have to follow the field order of CommentarySpec. The order of the
// entries carries through to the catalogue rows, the verse index and the manifest. The id becomes
// a folder name and part of each public address, so changing one moves the hosted files.
QList<CommentarySpec> commentarySpecs()
{
    return {
        {QStringLiteral("mhcc"), QStringLiteral("MHCC"), QStringLiteral("mhcc.conf"), QStringLiteral("sword-comm-mhcc"),
            QStringLiteral("Matthew Henry"), QStringLiteral("Puritans"), QStringLiteral("1706"),
            QStringLiteral("Matthew Henry's Concise Commentary on the Whole Bible"), QStringLiteral("zCom"), true},
        {QStringLiteral("tdavid"), QStringLiteral("TDavid"), QStringLiteral("tdavid.conf"), QStringLiteral("sword-comm-tdavid"),
            QStringLiteral("C. H. Spurgeon"), QStringLiteral("Western Theology"), QStringLiteral("1869\u20131885"),
            QStringLiteral("The Treasury of David"), QString(), false},
        {QStringLiteral("scofield"), QStringLiteral("Scofield"), QStringLiteral("scofield.conf"), QStringLiteral("sword-comm-scofield"),
            QStringLiteral("C. I. Scofield"), QStringLiteral("Western Theology"), QStringLiteral("1917"),
            QStringLiteral("Scofield Reference Notes (1917)"), QString(), false},
    };
}

PreparedCommentaries prepareCommentaries(const CommentaryInputs &inputs)
{
    PreparedCommentaries prepared;
    // Reading takes libsword's lock, one module at a time; conversion and compression
    // then run side by side.
    std::vector<std::future<PreparedCommentary>> running;
    for (const CommentarySpec &spec : commentarySpecs()) {
        // A missing package is reported twice on purpose: printed at once, and kept in skipped for
        // the caller of writeCommentaries. The other commentaries go on.
        if (!inputs.installed(spec)) {
            inputs.print(
                QStringLiteral("[assetgen] commentary %1: %2 is not installed (run scripts/setup.sh); skipped").arg(spec.id, spec.package));
            prepared.skipped.append(QStringLiteral("commentary %1: %2 not installed").arg(spec.id, spec.package));
            continue;
        }
        // The spec is captured by value because the list it comes from ends with the loop. inputs
        // is captured by reference, which holds because the futures are all collected, or waited
        // for by their destructors, before this function returns. The explicit launch policy keeps
        // the work from being deferred until get() is called.
        running.push_back(std::async(std::launch::async, [&inputs, spec] { return prepareCommentary(inputs, spec); }));
    }
    // Collected in the order they were started, not the order they finish, which keeps the output
    // stable. get() waits for its task and rethrows what the task threw.
    for (auto &future : running) {
        prepared.commentaries.append(future.get());
    }
    return prepared;
}

// With no commentary prepared the bucket folder is still cleared and seed/commentaries.json is
// still written, with two empty tables.
QStringList writeCommentaries(const PreparedCommentaries &prepared, AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    // Cleared once, before the loop: the files of a commentary that is no longer offered or
    // installed go too, and no commentary removes what another has just written.
    writer.removePath(kCommentaryBucketFolder);
    Json catalog = Json::array();
    Json verseIndex = Json::array();
    Json sets = Json::array();
    for (const PreparedCommentary &commentary : prepared.commentaries) {
        Json outputs = Json::array();
        for (const auto &[path, bytes] : commentary.files) {
            writer.writeFile(path, bytes);
            outputs.push_back(ss(path));
        }
        catalog.push_back(commentary.catalogRow);
        // The verse rows of all commentaries go into one flat table, as the seed has a single
        // commentary_verse_index.
        for (const Json &row : commentary.verseRows) {
            verseIndex.push_back(row);
        }
        // The keys read below have to be those prepareCommentary fills in, with the same number
        // types.
        const Json &details = commentary.details;
        print(QStringLiteral("[assetgen] commentary %1: %2 passages over %3 verses of %4 books, %5 plain, %6 gz, in %7 s")
                  .arg(commentary.built.spec.id)
                  .arg(details["passages"].get<int>())
                  .arg(details["verses_covered"].get<int>())
                  .arg(details["books"].get<int>())
                  .arg(commentaryMegabytes(details["plain_bytes"].get<qint64>()), commentaryMegabytes(details["gz_bytes"].get<qint64>()))
                  .arg(QString::number(double(commentary.ms) / 1000.0, 'f', 2)));
        const CommentarySpec &spec = commentary.built.spec;
        sets.push_back(Json{{"commentary", ss(spec.id)},
            {"source", ss(QStringLiteral("Debian %1 (SWORD module %2)").arg(commentary.package, spec.moduleName))},
            {"catalogue",
                Json{{"author", ss(spec.author)}, {"category", ss(spec.category)}, {"period", ss(spec.period)}, {"source", ss(spec.source)},
                    {"chosen_by", "the project"}}},
            {"driver", Json{{"declared", ss(commentary.declaredDriver)}, {"used", ss(commentary.driver)}}}, {"outputs", std::move(outputs)},
            {"inputs", commentaryInputsJson(commentary.inputs)}, {"notes", jsonStringList(commentary.notes)}, {"details", details}});
    }
    // Needs the finished catalogue and verse index, and has to come before both are moved into the
    // seed further down; after that move they no longer hold the rows.
    const Json canned = cannedConsensusSeed(catalog, verseIndex);
    // Removed before the null check, so a run that has no canned reply does not leave the one of
    // an earlier run in place. The chapter summaries below follow the same pattern.
    writer.removePath(QStringLiteral("seed/canned_ai_replies.json"));
    if (!canned.is_null()) {
        writer.writeFile(QStringLiteral("seed/canned_ai_replies.json"), toJsonBytes(canned));
        print(QStringLiteral("[assetgen]   seed/canned_ai_replies.json: the canned consensus of Psalms 23:1"));
    }
    // The summaries and the commentator directory both work on the converted passages, not on the
    // rows, so the list is built once for the two.
    QList<BuiltCommentary> built;
    for (const PreparedCommentary &commentary : prepared.commentaries) {
        built.append(commentary.built);
    }
    const Json summaries = cannedChapterSummarySeed(built);
    writer.removePath(QStringLiteral("seed/canned_chapter_summaries.json"));
    if (!summaries.is_null()) {
        writer.writeFile(QStringLiteral("seed/canned_chapter_summaries.json"), toJsonBytes(summaries));
        print(QStringLiteral("[assetgen]   seed/canned_chapter_summaries.json: the summary standing of every book, and the canned "
                             "summaries and comparison of Psalms 23"));
        // Added only when the file was written, so the manifest names no output that is not there.
        // The rules are prose and not derived from the code: a change in how the seed is built has
        // to be carried over here by hand.
        writer.addManifestSection("canned_chapter_summaries",
            Json{{"output", "seed/canned_chapter_summaries.json"}, {"chapters", Json::array({"psalms 23"})},
                {"commentators", jsonStringList(CannedChapterSummaries::kCommentators)},
                {"rules",
                    Json::array({"standing: one item per commentator and chapter with passages; verses = the verses their passages "
                                 "cover (a linked passage covers each verse of its range); words = whitespace-separated words of "
                                 "their plain text on the chapter, each passage once",
                        "summaries: one movement per passage, titled by its first sentence (cut at the last blank before 60 "
                        "characters, with an ellipsis), summed up by its opening sentences of its first line that fit in 400 "
                        "characters, quoting up to two of its sentences of at least 8 words verbatim; share by words; no presses",
                        "comparison: ranges from the movements; one agreement that both write on the chapter, quoting each "
                        "one's first sentence; no disagreement",
                        "only the headlines and the comparison's point are written by the generator, and they say what they are"})}});
    }
    // After the bucket folder was cleared above, so its hosted copy stays.
    writeCommentatorDirectory(built, writer, print);
    // The two tables are moved, not copied, so nothing below may read catalog or verseIndex.
    const QByteArray seed = toJsonBytes(
        Json{{"tables", Json{{"commentary_catalog", std::move(catalog)}, {"commentary_verse_index", std::move(verseIndex)}}}});
    writer.writeFile(QStringLiteral("seed/commentaries.json"), seed);
    print(QStringLiteral("[assetgen]   seed/commentaries.json: %1").arg(commentaryMegabytes(seed.size())));
    writer.addManifestSection("commentaries", std::move(sets));
    return prepared.skipped;
}
