// Generates the built-in Bible assets from the system's SWORD modules, the bibledit-data
// package and the public-domain texts staged beside the project.
//
//   assetgen generate --out <root> --sword <library> [--bibledit <folder>] [--marble <folder>] [--data <folder>] [--npm <node_modules>]
//                     [--storage-url <url>] [--package <name>=<version>]... [--only <id>,...] [--verbose]
//   assetgen hymns --out <root> --data <folder> [--cache <folder>] [--package <name>=<version>]... [--jobs <n>]
//                  [--no-recordings]
//   assetgen confessions --out <root> --data <folder>
//   assetgen letters --out <root> --data <folder>
//   assetgen councils --out <root> --data <folder>
//   assetgen topic-backbone --out <root> --data <folder>
//   assetgen canned-assistant --out <root>
//   assetgen confession-emblems --out <root> --from <folder>
//   assetgen icon --from <drawing.svg> --size <pixels> --out <file.png>
//   assetgen list
//
// The build runs "generate", "hymns" and "confessions" into its generated-asset root
// (apart, so that each runs again only when its own inputs change); "list" names what each translation
// is made from. The hosted commentaries for the local backend emulator point into its
// public storage at --storage-url.

#include "analyze_assets.h"
#include "asset_pack_layout.h"
#include "asset_writer.h"
#include "atlas_geography.h"
#include "atlas_places.h"
#include "bible_chronology.h"
#include "book_codes.h"
#include "book_style_assets.h"
#include "brand_glyphs.h"
#include "bsb_cross_references.h"
#include "bsb_strongs_words.h"
#include "canned_assistant_seed.h"
#include "commentary_generator.h"
#include "confession_emblem_rasters.h"
#include "confession_generator.h"
#include "council_generator.h"
#include "data/default_topics.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "insights_assets.h"
#include "letter_collections.h"
#include "library_history.h"
#include "openhymnal_scores.h"
#include "osis_tagged_words.h"
#include "patriarch_lives.h"
#include "quiz_sounds.h"
#include "sblgnt_writer.h"
#include "source_files.h"
#include "study_sample_pack.h"
#include "svg_raster.h"
#include "sword_commentary.h"
#include "sword_osis_verses.h"
#include "sword_reader.h"
#include "topic_backbone.h"
#include "topic_cloud_generator.h"
#include "tr_pack.h"
#include "trivia_bank.h"
#include "tsv_readers.h"
#include "usfm_reader.h"
#include "word_study_generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>

#include <cstdio>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// One flat set of options for all commands. parse() accepts any option with any command and does
// not judge the combination; each command tests what it needs itself and ignores the rest. An
// empty string means that the option was not given, and the preset folders are the usual install
// locations of the system packages.
struct Options
{
    // A folder for the commands that use an AssetWriter, but the path of a single file for "icon".
    QString out;
    QString sword = QStringLiteral("/usr/share/sword");
    QString bibledit = QStringLiteral("/usr/share/bibledit");
    // marble-qt-data's data folder: Natural Earth outlines and SRTM30 elevation tiles.
    QString marble = QStringLiteral("/usr/share/marble/data");
    // Left empty when not given. Code that joins a subfolder to it has to test for that first,
    // since the joined path would otherwise start at the root of the file system.
    QString data;
    QString from; // the folder of the coloured confession emblem drawings
    QString npm;
    QString sounds = QStringLiteral("/usr/share/sounds/freedesktop/stereo");
    // The local backend emulator's public storage, as `make backend` starts it.
    QString storageUrl = QStringLiteral("http://127.0.0.1:54321/storage/v1/object/public");
    // Package name to version, from repeated --package options. In this file the versions are only
    // used to label sources; they do not select what is read.
    QHash<QString, QString> packages;
    // Empty means every step of "generate". Otherwise it holds translation ids and step names side
    // by side, such as "kjv" and "trivia", compared exactly and with case.
    QStringList only;
    bool verbose = false;
    QString cache;
    int jobs = 0;
    int size = 0; // the icon's pixels
    bool recordings = true;
};

// Also handed to the commentary reader, which runs on a worker thread. The line and its line break
// go out in one call, so that lines from different threads are not mixed within a line, and the
// flush shows progress at once when the output is a pipe.
void print(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Counts 1024 x 1024 bytes to the megabyte: 1572864 bytes print as "1.5 MB".
QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

QString seconds(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'f', 2) + QStringLiteral(" s");
}

// One translation to be read. The id is what --only is matched against. The function runs later on
// a worker thread, so whatever it captures must be its own copy or outlive the run.
struct Job
{
    QString id;
    std::function<GeneratedTranslation()> run;
};

// The label under which a source is recorded: with --package demo=1.0 the name "demo" gives "demo
// 1.0", and without a version the bare name.
QString package(const Options &options, const QString &name)
{
    const QString version = options.packages.value(name);
    return version.isEmpty() ? name : name + QLatin1Char(' ') + version;
}

// Where the 1599 numbering differs from the common English one, chapter by chapter.
void noteNumberingDifferences(GeneratedTranslation &translation)
{
    for (const GeneratedBook &book : translation.books) {
        const QList<int> counts = commonVerseCounts(book.id);
        // A book the common numbering does not know has nothing to be compared with and gets no
        // note.
        if (counts.isEmpty()) {
            continue;
        }
        if (book.chapters.size() != counts.size()) {
            translation.notes.append(QStringLiteral("%1: %2 has %3 chapters (common numbering %4)")
                                         .arg(translation.id, book.id)
                                         .arg(book.chapters.size())
                                         .arg(counts.size()));
        }
        for (const GeneratedChapter &chapter : book.chapters) {
            // Chapter numbers start at 1 and the list at 0. A chapter past the end of the common
            // numbering counts as having 0 verses there, so with 150 common chapters a chapter 151
            // is noted instead of read out of range.
            const int common = chapter.number <= counts.size() ? counts[chapter.number - 1] : 0;
            if (chapter.verses.size() != common) {
                translation.notes.append(QStringLiteral("%1: %2 %3 has %4 verses (common numbering %5)")
                                             .arg(translation.id, book.id)
                                             .arg(chapter.number)
                                             .arg(chapter.verses.size())
                                             .arg(common));
            }
        }
    }
}

// The topic cloud from Nave's Topical Bible; skipped when the module is not installed.
// The journal's built-in copy of the suggested sermons. No public-domain list of sermon
// videos exists to build it from, so it is the valid empty document: offline, the journal
// offers no sermons rather than made-up ones, and the hosted table fills the pool online.
void writeJournalSermons(AssetWriter &writer)
{
    writer.writeFile(QStringLiteral("assets/journal/suggested_sermons.json"), QByteArrayLiteral("{\"sermons\":[]}\n"));
    print(QStringLiteral("[assetgen] journal: the suggested sermons' built-in copy holds none"));
}

// Builds the cloud from the Nave's entries, with Easton's as an optional second source, and
// records in the manifest how each topic was matched. Returns the lines for the run's list of
// skipped things: one line when the module is absent, otherwise one for each alias that matched
// nothing.
QStringList writeTopicCloud(const Options &options, AssetWriter &writer)
{
    const QString moduleName = QStringLiteral("Nave");
    // The module's configuration file stands for the installed module; reading is not attempted
    // without it.
    if (!QFileInfo::exists(options.sword + QStringLiteral("/mods.d/nave.conf"))) {
        print(QStringLiteral("[assetgen] topic cloud: SWORD module Nave not found (install sword-dict-naves); skipped"));
        return {QStringLiteral("topic cloud: sword-dict-naves not installed")};
    }
    QElapsedTimer timer;
    timer.start();
    const SwordLexicon naves = readSwordLexicon(options.sword, moduleName, package(options, QStringLiteral("sword-dict-naves")));
    // Easton's headwords place the topics Nave's has no entry for, where the shared data has them.
    const QDir eastonsFolder(options.data + QStringLiteral("/eastons_bible_dictionary"));
    QList<QByteArray> eastons;
    if (!options.data.isEmpty() && eastonsFolder.exists()) {
        // Takes files with a one-character name before ".json", sorted by name, so the order
        // handed to the generator does not depend on the file system.
        for (const QString &name : eastonsFolder.entryList({QStringLiteral("?.json")}, QDir::Files, QDir::Name)) {
            eastons.append(SourceFiles::readJson(eastonsFolder.filePath(name)));
        }
    }
    const TopicCloudGenerator::Output out = TopicCloudGenerator::build(builtInTopicNames(), naves.entries, commonVerseCounts, eastons);
    writer.writeFile(kTopicCloudAsset, toJsonBytes(out.asset));

    Json inputs = Json::array();
    for (const SourceInput &input : naves.inputs) {
        inputs.push_back(Json{{"path", ss(input.path)}, {"sha256", ss(input.sha256)}});
    }
    QString source = naves.source + QStringLiteral(" (Nave's Topical Bible, public domain)");
    if (!eastons.isEmpty()) {
        for (const SourceInput &input : SourceFiles::describe(eastonsFolder, {QStringLiteral("?.json")})) {
            // The folder name is put in front so that the recorded path reads from the shared data
            // folder, not from within the dictionary's own folder.
            inputs.push_back(Json{{"path", ss(QStringLiteral("eastons_bible_dictionary/") + input.path)}, {"sha256", ss(input.sha256)}});
        }
        source += QStringLiteral("; shared data eastons_bible_dictionary (Easton's Bible Dictionary, 1897, public domain; JSON dataset "
                                 "by NEUU, CC BY 4.0)");
    }
    Json aliases = Json::object();
    for (const auto &[id, entry] : TopicCloudGenerator::aliases()) {
        aliases[ss(id)] = ss(entry);
    }
    // The prose below describes what TopicCloudGenerator does with the names and is not derived
    // from it, so a change of the matching there needs a change here as well.
    writer.addManifestSection("topicCloud",
        Json{{"output", ss(kTopicCloudAsset)}, {"source", ss(source)}, {"inputs", std::move(inputs)},
            {"matching",
                "a built-in topic takes the Nave's entry of its exact folded name (lower case, a-z and 0-9 only; \"X, Life of\" "
                "and \"X, The\" name X), else its alias below, else the Nave's sub-entry whose heading and entry key give that "
                "name in either order (\"Blood of Christ\": BLOOD, OF CHRIST), else the Easton's article of that name; an entry "
                "that cites no verse takes the verses of the entries and sub-entries its \"See\" references name, one step "
                "deep; topics left without a verse are left out"},
            {"aliases", std::move(aliases)}, {"matched_by_name", out.byName.size()}, {"matched_by_alias", jsonStringList(out.byAlias)},
            {"matched_by_sub_entry", jsonStringList(out.bySubEntry)}, {"matched_by_eastons", jsonStringList(out.byEastons)},
            {"followed_see", jsonStringList(out.bySee)}, {"unmatched", jsonStringList(out.unmatched)},
            {"unused_aliases", jsonStringList(out.unusedAliases)},
            {"notes",
                jsonStringList({QStringLiteral("n: the distinct verses (KJV numbering) the entry and its subtopics cite"),
                    QStringLiteral("g = n: Nave's references are a theologian's citations; the data holds no AI-tagged links"),
                    QStringLiteral("nb: the 12 strongest neighbours by shared verses, ties by id; item 2 = item 1; up to 3 shared "
                                   "verses in canonical order"),
                    QStringLiteral("p: a seeded 3-D force layout over the neighbour graph, scaled to a 95th-percentile radius of "
                                   "320")})}});
    // The total adds the four ways of finding an entry. Topics that went through a "See" are not
    // added, because that step only says where an entry already found took its verses from.
    print(QStringLiteral("[assetgen] topic cloud: %1 of %2 built-in topics (%3 by name, %4 by alias, %5 by sub-entry, %6 by "
                         "Easton's; %7 through a \"See\"), %8 verses, in %9")
              .arg(out.byName.size() + out.byAlias.size() + out.bySubEntry.size() + out.byEastons.size())
              .arg(builtInTopicNames().size())
              .arg(out.byName.size())
              .arg(out.byAlias.size())
              .arg(out.bySubEntry.size())
              .arg(out.byEastons.size())
              .arg(out.bySee.size())
              .arg(out.asset.at("verses").get<int>())
              .arg(seconds(timer.elapsed())));
    if (options.verbose) {
        print(QStringLiteral("  unmatched: ") + out.unmatched.join(QStringLiteral(", ")));
    }
    QStringList skipped;
    for (const QString &alias : out.unusedAliases) {
        skipped.append(QStringLiteral("topic cloud alias unused: ") + alias);
    }
    return skipped;
}

// The pointer refers into the list, so it holds only until the list is next changed; generate()
// appends to it between steps and looks the text up anew each time. Null when the translation is
// not part of this run.
const GeneratedTranslation *generatedText(const QList<GeneratedTranslation> &done, const QString &id)
{
    for (const GeneratedTranslation &translation : done) {
        if (translation.id == id) {
            return &translation;
        }
    }
    return nullptr;
}

// The complete-the-verse trivia bank from the KJV, the BSB and the Reina-Valera 1909 (see
// trivia_bank.h); a text whose input is missing is left out with a line of its own.
QStringList writeTriviaBank(const Options &options, const QList<GeneratedTranslation> &done, AssetWriter &writer)
{
    QStringList skipped;
    // The KJV is the one text the bank cannot do without. It is taken from this run and not from
    // disk, so "--only trivia" alone ends here, while "--only kjv,trivia" builds the bank.
    const GeneratedTranslation *kjv = generatedText(done, QStringLiteral("kjv"));
    if (!kjv) {
        print(QStringLiteral("[assetgen] trivia: the kjv was not generated; skipped"));
        return {QStringLiteral("trivia: kjv not generated")};
    }
    QElapsedTimer timer;
    timer.start();
    TriviaBank::Inputs inputs;
    for (const SourceBook &book : BookCodes::canonBooks()) {
        // Books go in canon order, each with its id, name and whether it belongs to the New
        // Testament.
        inputs.books.append({book.id, book.name, book.testament == QLatin1String("NT")});
    }
    Json sources = Json::array();
    {
        // The lookup table lives only to the end of this block, so its memory is given back before
        // the next text is read. The function below refers to it and may therefore be called only
        // while textOf() runs.
        const QHash<QString, QString> osis = readSwordOsisVerses(options.sword, QStringLiteral("engKJV2006eb"));
        inputs.kjv = TriviaBank::textOf(*kjv, [&osis](const QString &book, int chapter, int verse) {
            // Verses are keyed "book:chapter:verse", as in "genesis:1:1". The same key form is
            // used for all three texts.
            return osisTaggedWords(osis.value(QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(verse)));
        });
        sources.push_back(
            Json{{"text", "kjv"}, {"package", ss(package(options, QStringLiteral("sword-text-kjv")))}, {"module", "engKJV2006eb"},
                {"use", "question, answer and options: the generated kjv display text, its words matched in order to the module's tags"}});
    }

    const GeneratedTranslation *bsb = generatedText(done, QStringLiteral("bsb"));
    const QDir bsbData(options.data + QStringLiteral("/bsb"));
    const QString strongsFolder = bsbData.filePath(QStringLiteral("strongs_display"));
    const QString usfmFolder = bsbData.filePath(QStringLiteral("usfm"));
    // All parts are needed together: the translation from this run, the word tags and the USFM
    // files for the headings. If one is absent, the modern wording and the headings are both left
    // out and the bank is built from the rest.
    if (bsb && !options.data.isEmpty() && QFileInfo::exists(strongsFolder) && QFileInfo::exists(usfmFolder)) {
        QHash<QString, QList<TaggedWord>> tags;
        for (const QString &name : QDir(strongsFolder).entryList({QStringLiteral("*.jsonl")}, QDir::Files, QDir::Name)) {
            // Only files named by a USFM book code hold verses; others in the folder are passed
            // over.
            if (!BookCodes::byUsfm(QFileInfo(name).baseName())) {
                continue; // headings.jsonl
            }
            try {
                // Inserting one table into another merges them, so the files of all books end up
                // in a single lookup by verse key.
                tags.insert(bsbTaggedWords(SourceFiles::read(QDir(strongsFolder).filePath(name))));
            } catch (const std::exception &error) {
                // The parser is given bytes and cannot know the file, so its message is passed on
                // with the path in front. This still ends the run; a damaged file is not skipped.
                throw std::runtime_error("trivia: " + QDir(strongsFolder).filePath(name).toStdString() + ": " + error.what());
            }
        }
        inputs.bsb = TriviaBank::textOf(*bsb, [&tags](const QString &book, int chapter, int verse) {
            return tags.value(QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(verse));
        });
        for (const QString &name : QDir(usfmFolder).entryList({QStringLiteral("*.SFM")}, QDir::Files, QDir::Name)) {
            // A USFM file without a recognised book leaves the id empty and adds no headings.
            const BsbCrossReferences::Book book = BsbCrossReferences::readUsfmBook(SourceFiles::read(QDir(usfmFolder).filePath(name)));
            if (!book.bookId.isEmpty()) {
                inputs.bsbHeadings.insert(book.bookId, TriviaBank::firstHeadings(book));
            }
        }
        sources.push_back(Json{{"text", "bsb"}, {"folder", "shared data bsb (usfm, strongs_display)"},
            {"use",
                "modern wording: the generated bsb display text with the publisher's Strong's alignment; the journeys' "
                "headings: the first \\s1 heading of each chapter of the USFM files"}});
    } else {
        print(QStringLiteral("[assetgen] trivia: the BSB or its shared data is missing; no modern wording and no headings"));
        skipped << QStringLiteral("trivia: no modern wording (bsb absent)");
    }

    const bool sparv = QFileInfo::exists(options.sword + QStringLiteral("/mods.d/spaRV1909eb.conf"));
    if (sparv) {
        // The Spanish text is read here because it is not one of the jobs. It serves the trivia
        // bank only and is not added to the finished translations, so it is not written out as a
        // Bible of its own.
        const GeneratedTranslation rv = readSwordModule(options.sword,
            {QStringLiteral("spaRV1909eb"), QStringLiteral("rv1909"), QStringLiteral("Reina Valera 1909"),
                package(options, QStringLiteral("sword-text-sparv")), false});
        const QHash<QString, QString> osis = readSwordOsisVerses(options.sword, QStringLiteral("spaRV1909eb"));
        inputs.rv1909 = TriviaBank::textOf(rv, [&osis](const QString &book, int chapter, int verse) {
            return osisTaggedWords(osis.value(QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(verse)));
        });
        // Computed from the same text and passed along beside it, so the bank can leave out the
        // verses concerned; the manifest section below records how many there are.
        inputs.rv1909Renumbered = TriviaBank::renumberedVerses(rv);
        sources.push_back(Json{{"text", "rv1909"}, {"package", ss(package(options, QStringLiteral("sword-text-sparv")))},
            {"module", "spaRV1909eb"}, {"use", "Spanish texts: the module's display text, its words matched in order to its tags"},
            {"renumbered_verses_left_out", int(inputs.rv1909Renumbered.size())}});
    } else {
        print(QStringLiteral("[assetgen] trivia: SWORD module spaRV1909eb not found (install sword-text-sparv); no Spanish texts"));
        skipped << QStringLiteral("trivia: no Spanish texts (sword-text-sparv not installed)");
    }
    // Marks the end of reading. The closing message subtracts it from the total, so its "built in"
    // time covers building the questions and writing the files.
    const qint64 readMs = timer.elapsed();

    const TriviaBank::Output bank = TriviaBank::build(inputs);
    // The whole folder is cleared before the new files go in, as a file that this run no longer
    // produces would otherwise stay behind. It comes after the build, so a failure there leaves
    // the earlier bank in place.
    writer.removePath(TriviaBank::kFolder);
    qint64 largest = 0;
    QString largestPath;
    for (auto it = bank.files.cbegin(); it != bank.files.cend(); ++it) {
        writer.writeFile(it.key(), it.value());
        // Spanish files do not compete for the largest one. If no other file exists, the size
        // stays 0 and the path empty.
        if (it.value().size() > largest && !it.key().contains(QLatin1String("/es/"))) {
            largest = it.value().size();
            largestPath = it.key();
        }
    }
    // The optional texts are set only in the branches above that found their sources, so these
    // flags tell the licence notice which texts the bank was made with.
    const bool modern = inputs.bsb.has_value();
    const bool spanish = inputs.rv1909.has_value();
    writer.writeFile(QStringLiteral("assets/licenses/trivia.txt"), TriviaBank::licenceNotice(modern, spanish));
    // The section starts as a copy of the bank's counts and gains the members below, so these
    // names must not clash with those of the counts.
    Json section = bank.counts;
    section["output"] = ss(TriviaBank::kFolder);
    section["licence"] = "assets/licenses/trivia.txt";
    section["inputs"] = std::move(sources);
    section["largest_file"] = Json{{"path", ss(largestPath)}, {"bytes", largest}};
    writer.addManifestSection("trivia", std::move(section));
    // Shares are fractions of 1: 0.253 prints as "25.3 %".
    const auto percent = [](const Json &share) { return QString::number(100.0 * share.get<double>(), 'f', 1) + QStringLiteral(" %"); };
    // Each call of arg() fills the lowest marker still open, so the order of the calls has to
    // follow the numbers in the text. Strings passed together in one call are filled in a single
    // pass.
    print(QStringLiteral("[assetgen] trivia: %1 questions (OT %2, NT %3; easy %4, medium %5, hard %6), %7 of %8 chapters without one, "
                         "modern %9, Spanish %10, %11 files %12 (largest %13 %14), read in %15, built in %16")
              .arg(bank.counts.at("questions").get<int>())
              .arg(bank.counts.at("old_testament").get<int>())
              .arg(bank.counts.at("new_testament").get<int>())
              .arg(bank.counts.at("easy").get<int>())
              .arg(bank.counts.at("medium").get<int>())
              .arg(bank.counts.at("hard").get<int>())
              .arg(bank.counts.at("chapters_without_questions").size())
              .arg(bank.counts.at("chapters").get<int>())
              .arg(percent(bank.counts.at("modern_share")), percent(bank.counts.at("spanish_share")))
              .arg(bank.files.size())
              .arg(megabytes(bank.counts.at("bytes").get<qint64>()), largestPath, megabytes(largest), seconds(readMs),
                  seconds(timer.elapsed() - readMs)));
    return skipped;
}

// Lists the translations to read, without reading them, and adds a line to skipped for each one
// that cannot be made. Those lines must begin with the translation's id and a colon, because
// generate() cuts the id out of them to remove earlier output.
QList<Job> jobs(const Options &options, QStringList &skipped)
{
    QList<Job> list;
    // The options are captured by value, as the function runs on another thread after this one has
    // returned. The KJV and the WEB are listed without a test for their modules, unlike the texts
    // from the shared data folder.
    list.append({QStringLiteral("kjv"), [options] {
                     return readSwordModule(options.sword,
                         {QStringLiteral("engKJV2006eb"), QStringLiteral("kjv"), QStringLiteral("King James Version"),
                             package(options, QStringLiteral("sword-text-kjv")), true});
                 }});
    list.append({QStringLiteral("web"), [options] {
                     return readSwordModule(options.sword,
                         {QStringLiteral("engWEB2015eb"), QStringLiteral("web"), QStringLiteral("World English Bible"),
                             package(options, QStringLiteral("sword-text-web")), false});
                 }});

    const QDir data(options.data);
    // The option is tested on its own because a QDir made from an empty path means the current
    // folder, which does exist.
    if (options.data.isEmpty() || !data.exists()) {
        const QString where
            = options.data.isEmpty() ? QStringLiteral("no --data folder given") : options.data + QStringLiteral(" not found");
        print(QStringLiteral("[assetgen] shared data: %1; bsb, vulgate and geneva skipped").arg(where));
        skipped << QStringLiteral("bsb: shared data absent") << QStringLiteral("vulgate: shared data absent")
                << QStringLiteral("geneva: shared data absent");
    } else {
        // Each text is skipped on its own when its part of the folder is missing.
        auto available = [&](const QString &id, const QString &relative) {
            // A missing part is printed, noted under its id and answered with false, so the caller
            // simply does not add the job. The other texts are unaffected.
            if (QFileInfo::exists(data.filePath(relative))) {
                return true;
            }
            print(QStringLiteral("[assetgen] shared data: %1 not found; %2 skipped").arg(data.filePath(relative), id));
            skipped << id + QStringLiteral(": shared data absent");
            return false;
        };
        if (available(QStringLiteral("bsb"), QStringLiteral("bsb/usfm"))) {
            // The folder is copied into the function; the local variable is gone by the time a
            // worker runs it.
            list.append({QStringLiteral("bsb"), [data] {
                             return readUsfmFolder(
                                 {data.filePath(QStringLiteral("bsb/usfm")), QStringLiteral("bsb"), QStringLiteral("Berean Standard Bible"),
                                     QStringLiteral("shared data bsb/usfm: the publisher's BSB USFM files")});
                         }});
        }
        const QString vulgate = QStringLiteral("vulgate_clementine/vulgate_clementine_verses.tsv");
        if (available(QStringLiteral("vulgate"), vulgate)) {
            list.append({QStringLiteral("vulgate"), [data, vulgate] {
                             return readVulgateTsv(
                                 data.filePath(vulgate), QStringLiteral("shared data vulgate_clementine: Clementine Vulgate Project text"));
                         }});
        }
        const QString geneva = QStringLiteral("geneva_1599/geneva1599_verses.tsv");
        if (available(QStringLiteral("geneva"), geneva)) {
            list.append({QStringLiteral("geneva"), [data, geneva] {
                             GeneratedTranslation translation = readGenevaTsv(
                                 data.filePath(geneva), QStringLiteral("shared data geneva_1599: CrossWire Geneva1599 module text"));
                             // Done on the worker, right after reading, so the notes are part of
                             // the translation when it is written and counted. The other jobs do
                             // not add such notes.
                             noteNumberingDifferences(translation);
                             return translation;
                         }});
        }
    }
    // Added in every run. Being in the form "id: reason", it also makes a full run remove any
    // earlier output under "rv".
    skipped << QStringLiteral("rv: no public-domain source of the English Revised Version is available");
    return list;
}

// Runs in three phases. The slow readers are started on threads of their own; then all their
// results are collected, and a failure in any of them ends the run while the output is still
// untouched; only then are files written, one step after another on this thread. Later steps read
// what earlier ones produced, through the list of finished translations or the written files, so
// the order of the steps matters.
int generate(const Options &options)
{
    if (options.out.isEmpty()) {
        throw std::runtime_error("generate needs --out <root>");
    }
    QElapsedTimer total;
    total.start();
    // The SWORD versification tables are process-wide; set them up before the workers.
    commonVerseCounts(QStringLiteral("genesis"));
    (void)BookCodes::allBooks();

    QStringList skipped;
    QList<Job> all = jobs(options, skipped);
    if (!options.only.isEmpty()) {
        // Only the jobs are narrowed. Lines already noted for texts whose source is absent stay in
        // the list and reach the manifest.
        all.erase(std::remove_if(all.begin(), all.end(), [&](const Job &job) { return !options.only.contains(job.id); }), all.end());
    }

    // A started job and its future result: the translation and the milliseconds its reading took,
    // measured on the worker itself so that waiting here does not count.
    struct Running
    {
        QString id;
        std::future<std::pair<GeneratedTranslation, qint64>> result;
    };
    // The Greek New Testament is no built-in translation; it is converted beside them.
    std::optional<std::future<std::pair<GreekNewTestament, qint64>>> greek;
    if (options.only.isEmpty() || options.only.contains(QStringLiteral("sblgnt"))) {
        // An explicit launch policy, since the default would allow the work to be put off until
        // get() is called and so to run on this thread. The options are copied into the worker.
        greek = std::async(std::launch::async, [options] {
            QElapsedTimer timer;
            timer.start();
            GreekNewTestament nt
                = SblgntOutput::convert(options.bibledit, package(options, QStringLiteral("bibledit-data")), commonVerseCounts);
            return std::make_pair(std::move(nt), timer.elapsed());
        });
    }

    // The hosted commentaries, read and compressed beside the translations.
    CommentaryInputs commentaryInputs;
    commentaryInputs.storageUrl = options.storageUrl;
    commentaryInputs.packages = options.packages;
    // This function and the next refer to the options, which belong to the caller and outlive the
    // worker. The presence test is again the module's configuration file.
    commentaryInputs.installed
        = [&options](const CommentarySpec &spec) { return QFileInfo::exists(options.sword + QStringLiteral("/mods.d/") + spec.confName); };
    commentaryInputs.read = [&options](const CommentarySpec &spec) { return readSwordCommentary(options.sword, spec); };
    commentaryInputs.print = print;
    std::optional<std::future<std::pair<PreparedCommentaries, qint64>>> commentaries;
    if (options.only.isEmpty() || options.only.contains(QLatin1String("commentaries"))) {
        // The worker refers to commentaryInputs, so it must not be changed once this has started.
        // It is declared before the future on purpose of lifetime: if an exception unwinds this
        // function, the future is destroyed first, and that waits for the worker to end while the
        // inputs still exist.
        commentaries = std::async(std::launch::async, [&commentaryInputs] {
            QElapsedTimer timer;
            timer.start();
            PreparedCommentaries prepared = prepareCommentaries(commentaryInputs);
            return std::make_pair(std::move(prepared), timer.elapsed());
        });
    }

    std::vector<Running> running;
    for (const Job &job : all) {
        // One thread for each translation. The function is copied into the worker, so the job list
        // is not touched from there.
        running.push_back({job.id, std::async(std::launch::async, [run = job.run] {
                               QElapsedTimer timer;
                               timer.start();
                               GeneratedTranslation translation = run();
                               return std::make_pair(std::move(translation), timer.elapsed());
                           })});
    }

    // Bad rows stop the run here, before anything is written.
    std::optional<BibleChronology::Prepared> chronology;
    if (options.only.isEmpty() || options.only.contains(QLatin1String("chronology"))) {
        // Runs on this thread while the workers are still reading. Whether the result is set also
        // decides below if the chronology is written.
        chronology = BibleChronology::prepare(options.data);
    }
    std::optional<std::pair<GreekNewTestament, qint64>> greekResult;
    if (greek) {
        // get() waits for the worker and throws again here what was thrown there, so a failed read
        // reaches main() as an ordinary error.
        greekResult = greek->get();
    }
    std::optional<std::pair<PreparedCommentaries, qint64>> commentaryResult;
    if (commentaries) {
        commentaryResult = commentaries->get();
    }

    // Every translation is read before the first is written: a damaged source stops the
    // run with the earlier output as it was.
    std::vector<std::pair<GeneratedTranslation, qint64>> read;
    for (Running &job : running) {
        // Results are taken in the order the jobs were listed, not in the order they finish, which
        // keeps the order of writing and of the printed lines the same from run to run.
        read.push_back(job.result.get());
    }

    // One writer for the whole run: it gathers the manifest sections and the list of written files
    // that the last steps below use.
    AssetWriter writer(options.out);
    QList<GeneratedTranslation> done;
    // Bound by reference so that the translation can be moved into the finished list at the end of
    // the round instead of being copied.
    for (auto &[translation, elapsed] : read) {
        QElapsedTimer timer;
        timer.start();
        const qint64 bytes = writer.writeTranslation(translation);
        int chapters = 0;
        int verses = 0;
        for (const GeneratedBook &book : translation.books) {
            chapters += int(book.chapters.size());
            for (const GeneratedChapter &chapter : book.chapters) {
                verses += int(chapter.verses.size());
            }
        }
        print(QStringLiteral("[assetgen] %1: %2 books, %3 chapters, %4 verses, %5 (read %6, written %7), %8 notes")
                  .arg(translation.id)
                  .arg(translation.books.size())
                  .arg(chapters)
                  .arg(verses)
                  .arg(megabytes(bytes), seconds(elapsed), seconds(timer.elapsed()))
                  .arg(translation.notes.size()));
        if (options.verbose) {
            for (const QString &note : translation.notes) {
                print(QStringLiteral("  ") + note);
            }
        }
        // The canon comes from the KJV alone, so a run with --only that leaves it out does not
        // write the canon.
        if (translation.id == QLatin1String("kjv")) {
            writer.writeCanon(translation);
        }
        // Has to be the last use in this round, as the translation is left without its content.
        // Later steps find it by id in the finished list.
        done.append(std::move(translation));
    }
    // From the KJV just converted: the lives of Genesis 5 and 11.
    if (options.only.isEmpty() || options.only.contains(QLatin1String("patriarchs"))) {
        // Passes null when this run did not generate the KJV. The lookup is made here, before the
        // list grows again, because the pointer would not survive that.
        skipped.append(PatriarchLives::generate(generatedText(done, QStringLiteral("kjv")), writer, print));
    }
    if (greekResult) {
        // Names bound to the stored result, not copies. The word-study or tagged-text step further
        // down uses the same result again.
        auto &[nt, elapsed] = *greekResult;
        QElapsedTimer timer;
        timer.start();
        const qint64 bytes = SblgntOutput::write(writer, options.out, nt);
        // The divisor is at least 1, so a text without tokens prints 0.00 instead of dividing by
        // zero; 3 numbered tokens of 4 would print 75.00.
        print(QStringLiteral("[assetgen] sblgnt and TAGNT: %1 books, %2 verses, %3 tokens, %4 % with a Strong's number, %5 (read %6, "
                             "written %7), %8 notes")
                  .arg(nt.reading.books.size())
                  .arg(nt.report.at("verses").get<int>())
                  .arg(nt.tokens)
                  .arg(QString::number(100.0 * nt.numbered / std::max(1, nt.tokens), 'f', 2))
                  .arg(megabytes(bytes), seconds(elapsed), seconds(timer.elapsed()))
                  .arg(nt.reading.notes.size()));
        if (options.verbose) {
            for (const QString &note : nt.reading.notes) {
                print(QStringLiteral("  ") + note);
            }
        }
        // From here on the reading belongs to the finished list, where the later steps and the
        // manifest find it beside the translations. The other members of the result, such as the
        // token counts, stay where they are.
        done.append(std::move(nt.reading));
    }
    // The Textus Receptus pack, from the Greek words of the KJV2006 markup.
    const QString kjvOsis = options.bibledit + QStringLiteral("/sources/kjv.xml");
    // Needs the KJV markup file itself, not the generated KJV, so it also works with "--only tr".
    if ((options.only.isEmpty() || options.only.contains(QStringLiteral("tr"))) && QFileInfo::exists(kjvOsis)) {
        QElapsedTimer timer;
        timer.start();
        const TrPack::Output tr = TrPack::convert(SourceFiles::read(kjvOsis),
            package(options, QStringLiteral("bibledit-data"))
                + QStringLiteral(" (sources/kjv.xml, the KJV2006 OSIS markup, public domain)"));
        const qint64 bytes = TrPack::write(writer, options.out, tr);
        print(QStringLiteral("[assetgen] tr: %1 books, %2 verses, %3 with gaps, %4 in %5")
                  .arg(tr.reading.books.size())
                  .arg(tr.report.at("verses").get<int>())
                  .arg(tr.report.at("verses_with_gaps").size())
                  .arg(megabytes(bytes), seconds(timer.elapsed())));
    }
    // Removes what an earlier run left for a text that can no longer be made: "bsb: shared data
    // absent" gives the id "bsb". Done in a full run only, since a narrowed run says nothing about
    // the texts it did not ask for. Lines such as "topic cloud: ..." are added further down and so
    // are not taken for ids here.
    if (options.only.isEmpty()) {
        for (const QString &line : skipped) {
            writer.removeTranslation(line.section(QLatin1Char(':'), 0, 0));
        }
    }
    // Kept in a variable because two steps depend on it: the tagged Greek text is written either
    // here without glosses or by the word-study step, according to this flag.
    const bool wordStudy = options.only.isEmpty() || options.only.contains(QLatin1String("word-study"));
    if (greekResult && !wordStudy) {
        // Without the word-study step there are no counted renderings: rows without glosses.
        SblgntOutput::writeTagged(writer, greekResult->first, LemmaGlosses());
    }
    if (wordStudy) {
        WordStudyInputs inputs;
        // Null when the Greek text is not part of this run. The pointer refers into greekResult,
        // which lives to the end of this function.
        inputs.greekNewTestament = greekResult ? &greekResult->first : nullptr;
        inputs.npmModules = options.npm;
        inputs.data = options.data;
        inputs.bibledit = options.bibledit;
        inputs.packages = options.packages;
        inputs.swordVerses = [&options](const QString &module) { return readSwordOsisVerses(options.sword, module); };
        inputs.print = print;
        skipped.append(generateWordStudyAssets(inputs, done, writer));
    }
    // After the translations and the word-study sources, whose texts and tags it reads.
    if (options.only.isEmpty() || options.only.contains(QLatin1String("trivia"))) {
        skipped.append(writeTriviaBank(options, done, writer));
    }
    if (options.only.isEmpty() || options.only.contains(QLatin1String("analyze"))) {
        // Takes the verse counts as a function, along with the translations finished so far; the
        // analysis therefore depends on which ones --only let through.
        AnalyzeAssets::Inputs analyzeInputs;
        analyzeInputs.data = options.data;
        analyzeInputs.verseCounts = commonVerseCounts;
        analyzeInputs.print = print;
        skipped.append(AnalyzeAssets::generate(analyzeInputs, done, writer));
    }
    if (options.only.isEmpty() || options.only.contains(QLatin1String("book-style"))) {
        skipped.append(BookStyleAssets::generate(done, writer, print));
    }
    if (options.only.isEmpty() || options.only.contains(QLatin1String("brand-glyphs"))) {
        skipped.append(BrandGlyphs::generate(options.npm, writer, print));
    }
    // After the word-study step, whose cross references it reads.
    if (options.only.isEmpty() || options.only.contains(QLatin1String("study-sample-pack"))) {
        skipped.append(StudySamplePack::generate(done, writer, print));
    }
    // Reading and compressing happened on the worker; only the writing is done here. The result's
    // presence stands for the test of --only made when the worker was started.
    if (commentaryResult) {
        skipped.append(writeCommentaries(commentaryResult->first, writer, print));
        print(QStringLiteral("[assetgen] commentaries read and compressed in %1").arg(seconds(commentaryResult->second)));
    }
    // Needs both the confession documents and the commentaries read above; no second read of the modules.
    if (options.only.isEmpty() || options.only.contains(QLatin1String("insights"))) {
        QList<BuiltCommentary> hosted;
        // Without the commentary step in this run the list stays empty and the insights are made
        // from the confession documents alone.
        if (commentaryResult) {
            for (const PreparedCommentary &commentary : commentaryResult->first.commentaries) {
                hosted.append(commentary.built);
            }
        }
        skipped.append(InsightsAssets::generate(options.data, hosted, commonVerseCounts, writer, print));
    }
    if (options.only.isEmpty() || options.only.contains(QLatin1String("atlas"))) {
        // One step name covers both the outlines from the map data and the places from the shared
        // data; they cannot be asked for separately.
        skipped.append(AtlasGeography::generate(options.marble, package(options, QStringLiteral("marble-qt-data")), writer, print));
        skipped.append(AtlasPlaces::generate(options.data, writer, print));
    }
    if (chronology) {
        skipped.append(BibleChronology::write(*chronology, writer, print));
    }
    if (options.only.isEmpty() || options.only.contains(QLatin1String("topic-cloud"))) {
        skipped.append(writeTopicCloud(options, writer));
    }
    if (options.only.isEmpty() || options.only.contains(QLatin1String("journal-sermons"))) {
        writeJournalSermons(writer);
    }
    // Last: the packs are copies of what the steps above wrote.
    if (options.only.isEmpty() || options.only.contains(QLatin1String("asset-packs"))) {
        skipped.append(AssetPackLayout::generate(writer, print));
    }
    // Comes after every step, because only now are the skipped lines and the manifest sections
    // complete. A narrowed run also writes it, with the translations that run made.
    writer.writeManifest(done, skipped);

    // The file list is read after the manifest was written.
    qint64 bytes = 0;
    for (const auto &file : writer.written()) {
        bytes += file.bytes;
    }
    print(QStringLiteral("[assetgen] wrote %1 files, %2 in %3 to %4")
              .arg(writer.written().size())
              .arg(megabytes(bytes), seconds(total.elapsed()), QDir::cleanPath(options.out)));
    // Skipped inputs do not make the run fail; they are printed or listed in the manifest. Failure
    // is reported by exceptions only.
    return 0;
}

// A command of its own with its own writer, so the build can repeat it without the Bible texts.
// Most of the options are passed on unchecked; only the output folder is tested here.
int hymns(const Options &options)
{
    if (options.out.isEmpty()) {
        throw std::runtime_error("hymns needs --out <root>");
    }
    AssetWriter writer(options.out);
    OpenHymnalInputs inputs;
    inputs.data = options.data;
    inputs.cache = options.cache;
    inputs.packages = options.packages;
    inputs.recordings = options.recordings;
    inputs.jobs = options.jobs;
    inputs.print = print;
    const QStringList skipped = generateOpenHymnal(inputs, writer);
    // The lines are shown on request only, and skipped items do not change the exit code.
    if (options.verbose) {
        for (const QString &line : skipped) {
            print(QStringLiteral("  ") + line);
        }
    }
    return 0;
}

// Takes its recordings from the sound folder given with --sounds, whose preset is the system's
// sound theme, and not from the shared data folder as the neighbouring commands do.
int quizSounds(const Options &options)
{
    if (options.out.isEmpty()) {
        throw std::runtime_error("quiz-sounds needs --out <root>");
    }
    AssetWriter writer(options.out);
    QuizSoundInputs inputs;
    inputs.sounds = options.sounds;
    inputs.cache = options.cache;
    inputs.packages = options.packages;
    inputs.print = print;
    generateQuizSounds(inputs, writer);
    return 0;
}

int confessions(const Options &options)
{
    if (options.out.isEmpty()) {
        throw std::runtime_error("confessions needs --out <root>");
    }
    AssetWriter writer(options.out);
    ConfessionInputs inputs;
    inputs.data = options.data;
    // Whole-chapter proofs are spread over the chapter's verses in the common numbering.
    commonVerseCounts(QStringLiteral("genesis"));
    // The function itself is handed over, so the generator can ask for any book's verse counts
    // without depending on where they come from.
    inputs.verseCounts = commonVerseCounts;
    inputs.print = print;
    // What is skipped is printed as it is found.
    generateConfessionDocuments(inputs, writer);
    return 0;
}

// Like the two commands after it, passes on the data folder without testing it; the generator
// decides what an absent input means.
int letters(const Options &options)
{
    if (options.out.isEmpty()) {
        throw std::runtime_error("letters needs --out <root>");
    }
    AssetWriter writer(options.out);
    LetterCollectionInputs inputs;
    inputs.data = options.data;
    inputs.print = print;
    generateLetterCollections(inputs, writer);
    return 0;
}

int councils(const Options &options)
{
    if (options.out.isEmpty()) {
        throw std::runtime_error("councils needs --out <root>");
    }
    AssetWriter writer(options.out);
    CouncilInputs inputs;
    inputs.data = options.data;
    inputs.print = print;
    generateCouncils(inputs, writer);
    return 0;
}

// The lines for absent inputs are not printed here; generateLibraryHistory() puts them into the
// history manifest, which is where to look when a shelf comes out empty.
int history(const Options &options)
{
    if (options.out.isEmpty()) {
        throw std::runtime_error("history needs --out <root>");
    }
    AssetWriter writer(options.out);
    LibraryHistoryInputs inputs;
    inputs.data = options.data;
    inputs.print = print;
    generateLibraryHistory(inputs, writer);
    return 0;
}

int topicBackbone(const Options &options)
{
    if (options.out.isEmpty()) {
        throw std::runtime_error("topic-backbone needs --out <root>");
    }
    AssetWriter writer(options.out);
    TopicBackbone::Inputs inputs;
    inputs.data = options.data;
    // The answer is dropped: the call is made so that the process-wide versification tables are
    // set up before the generator asks for counts.
    commonVerseCounts(QStringLiteral("genesis"));
    inputs.verseCounts = commonVerseCounts;
    inputs.print = print;
    TopicBackbone::generate(inputs, writer);
    return 0;
}

// Needs no data folder, because its material is the output of other commands under the same root.
// Those have to run first.
int cannedAssistant(const Options &options)
{
    if (options.out.isEmpty()) {
        throw std::runtime_error("canned-assistant needs --out <root>");
    }
    AssetWriter writer(options.out);
    CannedAssistantSeed::generate(writer, print);
    return 0;
}

int confessionEmblems(const Options &options)
{
    if (options.out.isEmpty() || options.from.isEmpty()) {
        throw std::runtime_error("confession-emblems needs --out <root> --from <folder>");
    }
    AssetWriter writer(options.out);
    // Any line returned by the generator turns into exit code 1, so here a drawing that was not
    // turned into a picture stops the build, unlike skipped inputs in the other commands.
    return ConfessionEmblemRasters::generate(options.from, writer, print).isEmpty() ? 0 : 1;
}

// The app's icon at one size, for the desktop's icon theme (the package installs it).
int icon(const Options &options)
{
    // A size that was not given is 0 and one that is not a number is read as 0 too, so both end
    // here with the same message.
    if (options.out.isEmpty() || options.from.isEmpty() || options.size <= 0) {
        throw std::runtime_error("icon needs --from <drawing.svg> --size <pixels> --out <file.png>");
    }
    // None means that the drawing could not be read; the check comes before the output is opened,
    // so an earlier picture is not cut to nothing.
    const std::optional<QByteArray> png = SvgRaster::png(SourceFiles::read(options.from), options.size);
    if (!png) {
        throw std::runtime_error(options.from.toStdString() + ": the drawing does not read");
    }
    // Opening a file does not create its folders. The path is made absolute first, so that a bare
    // file name also gives a folder.
    QDir().mkpath(QFileInfo(options.out).absolutePath());
    QFile file(options.out);
    // A short write counts as a failure as well: the number of bytes taken must equal the
    // picture's size.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(*png) != png->size()) {
        throw std::runtime_error("cannot write " + options.out.toStdString());
    }
    return 0;
}

// Fixed text apart from the commentaries, which come from their specification list. A new
// translation or step therefore needs its line added here by hand.
int list()
{
    print(QStringLiteral("kjv      SWORD module engKJV2006eb (Debian package sword-text-kjv)"));
    print(QStringLiteral("web      SWORD module engWEB2015eb (Debian package sword-text-web)"));
    print(QStringLiteral("bsb      <data>/bsb/usfm/*.SFM"));
    print(QStringLiteral("vulgate  <data>/vulgate_clementine/vulgate_clementine_verses.tsv"));
    print(QStringLiteral("geneva   <data>/geneva_1599/geneva1599_verses.tsv"));
    print(QStringLiteral("tr       <bibledit>/sources/kjv.xml (Debian package bibledit-data): the pack tr"));
    print(QStringLiteral("sblgnt   <bibledit>/databases/morphgnt.sqlite, abbottsmith.sqlite, greekstrong.sqlite and "
                         "sources/morphgnt (Debian package bibledit-data): the pack sblgnt and the tagged text TAGNT"));
    for (const CommentarySpec &spec : commentarySpecs()) {
        // The id is padded to 8 characters to line up with the fixed lines; a longer id is kept
        // whole and moves its line to the right.
        print(QStringLiteral("%1 SWORD commentary module %2 (Debian package %3): hosted commentary for the local backend")
                  .arg(spec.id.leftJustified(8), spec.moduleName, spec.package));
    }
    print(QStringLiteral("rv       no source; not generated"));
    print(QStringLiteral("trivia   the generated kjv with the tags of engKJV2006eb (sword-text-kjv), the generated bsb with <data>/bsb/"
                         "strongs_display and the \\s1 headings of <data>/bsb/usfm, and spaRV1909eb (sword-text-sparv): "
                         "assets/trivia/, the complete-the-verse question bank"));
    print(QStringLiteral("chronology <data>/bible_events/event_passages.tsv: assets/chronology/pericopes.json, eras.json (the six "
                         "ages), harmony.json (the gospels' shared events) and figures.json (the kings and prophets)"));
    print(QStringLiteral("patriarchs  the generated kjv, Genesis 5, 7:6, 9:29, 11, 12:4 and 25:7: assets/chronology/patriarchs.json"));
    print(QStringLiteral("insights <data>/confessions through the confession converter and the hosted commentaries above: "
                         "assets/insights/<book>.json, the confessional topic links and commentary coverage of all 66 books"));
    print(QStringLiteral("study-sample-pack  the KJV text of John 3:16, Psalm 23:1-6 and Romans 8:28, the cross references between "
                         "them and their topics: the local backend's onboarding sample (bucket samples)"));
    print(QStringLiteral("asset-packs  the generated tagged text, lexicon indexes and dictionaries and word-study sources, "
                         "listed and copied per pack: the local backend's bucket asset-packs"));
    print(QStringLiteral("hymns    <data>/hymns_openhymnal/abc/*.abc and openhymnal_hymns.json through abcm2ps, abc2midi, fluidsynth "
                         "(fluid-soundfont-gm) and lame: score pages, score maps, the sample hymn and the hymn_catalog seed"));
    print(QStringLiteral("confessions <data>/confessions (Creeds.json and reformed_standards_api files) and "
                         "<data>/bcp_1662_collects: the built-in confession documents and the confession_catalog and "
                         "confession_proof_index seed"));
    print(QStringLiteral("letters  <data>/letters_early_church (collections.json, collections/*.json and paragraph_notes.tsv, its "
                         "references checked against <data>/bsb/bsb_verses.tsv): one collection document per writer with the "
                         "footnotes' scripture references (bucket letters) and the letter_collection_catalog seed"));
    print(QStringLiteral("councils <data>/ecumenical_councils (documents.tsv, canons.json, the pages and line editions) and "
                         "<data>/letters_early_church's Leo the Great: assets/councils/index.json, the council documents "
                         "(bucket confessions, councils/) and their confession_catalog seed"));
    print(QStringLiteral("history  <data>/hymns_openhymnal/openhymnal_hymns.json, <data>/letters_early_church/collections.json, "
                         "the confession documents' metadata and the hosted commentaries' authors: assets/history/people.json, "
                         "creeds.json and hymns.json"));
    print(QStringLiteral("topic-backbone <data>/confessions through the confession converter: the built-in topic details "
                         "(assets/topics/detail), the proof texts under headings that name each topic"));
    print(QStringLiteral("canned-assistant the generated KJV, cross-reference, confession, hymn catalogue and topic description "
                         "outputs: the local run's canned assistant and Grace topic-scan replies (seed/canned_assistant_replies.json)"));
    return 0;
}

// Reads the options from the third argument on; the first two are the program and the command.
// Throws on an unknown option or a missing value, which main() turns into exit code 1. When an
// option is given twice the later value counts, except that --package collects them.
Options parse(const QStringList &args)
{
    Options options;
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString &arg = args[i];
        // Moves the loop's own index forward, so the value is not read as an option in the next
        // round. Whatever follows is taken as the value, even when it begins with two dashes.
        auto value = [&]() {
            if (i + 1 >= args.size()) {
                throw std::runtime_error(arg.toStdString() + " needs a value");
            }
            return args[++i];
        };
        if (arg == QLatin1String("--out")) {
            options.out = value();
        } else if (arg == QLatin1String("--sword")) {
            options.sword = value();
        } else if (arg == QLatin1String("--bibledit")) {
            options.bibledit = value();
        } else if (arg == QLatin1String("--marble")) {
            options.marble = value();
        } else if (arg == QLatin1String("--from")) {
            options.from = value();
        } else if (arg == QLatin1String("--data")) {
            options.data = value();
        } else if (arg == QLatin1String("--sounds")) {
            options.sounds = value();
        } else if (arg == QLatin1String("--npm")) {
            options.npm = value();
        } else if (arg == QLatin1String("--storage-url")) {
            options.storageUrl = value();
            // Trailing slashes are cut so that a path can be joined with one of its own:
            // "storage//" becomes "storage".
            while (options.storageUrl.endsWith(QLatin1Char('/'))) {
                options.storageUrl.chop(1);
            }
        } else if (arg == QLatin1String("--package")) {
            const QString pair = value();
            // Splits at the first equals sign only: "demo=1=2" gives the name "demo" and the
            // version "1=2". Without the sign the version is empty and package() shows the bare
            // name.
            options.packages.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        } else if (arg == QLatin1String("--only")) {
            // Empty pieces are dropped, so "kjv,,web" gives two ids. An empty value gives an empty
            // list, which means all steps. Spaces around a name are not removed and would keep it
            // from matching.
            options.only = value().split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (arg == QLatin1String("--verbose")) {
            options.verbose = true;
        } else if (arg == QLatin1String("--cache")) {
            options.cache = value();
        } else if (arg == QLatin1String("--jobs")) {
            // Text that is not a number becomes 0, the same as when the option is not given.
            options.jobs = value().toInt();
        } else if (arg == QLatin1String("--size")) {
            options.size = value().toInt();
        } else if (arg == QLatin1String("--no-recordings")) {
            options.recordings = false;
        } else {
            throw std::runtime_error("unknown option " + arg.toStdString());
        }
    }
    return options;
}

} // namespace

// Picks the command by name and returns its exit code: 0 for success, 1 for an error that was
// thrown, 2 for an unknown or absent command. The options are parsed inside the try block, so
// mistakes in them are reported like any other error.
int main(int argc, char **argv)
{
    // A GUI application on the offscreen platform: text is drawn into some generated
    // pictures (the lexicon's hero), and no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Set before the application object is made, because that is when Qt loads its platform
        // plugin. A platform already chosen in the environment is respected.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    // Asked from the application and not taken from argv, so the arguments arrive as QString and
    // without the options Qt handles itself.
    const QStringList args = app.arguments();
    const QString command = args.size() > 1 ? args[1] : QString();
    try {
        if (command == QLatin1String("generate")) {
            return generate(parse(args));
        }
        if (command == QLatin1String("hymns")) {
            return hymns(parse(args));
        }
        if (command == QLatin1String("confessions")) {
            return confessions(parse(args));
        }
        if (command == QLatin1String("letters")) {
            return letters(parse(args));
        }
        if (command == QLatin1String("councils")) {
            return councils(parse(args));
        }
        if (command == QLatin1String("history")) {
            return history(parse(args));
        }
        if (command == QLatin1String("quiz-sounds")) {
            return quizSounds(parse(args));
        }
        if (command == QLatin1String("topic-backbone")) {
            return topicBackbone(parse(args));
        }
        if (command == QLatin1String("canned-assistant")) {
            return cannedAssistant(parse(args));
        }
        if (command == QLatin1String("confession-emblems")) {
            return confessionEmblems(parse(args));
        }
        if (command == QLatin1String("icon")) {
            return icon(parse(args));
        }
        if (command == QLatin1String("list")) {
            // The remaining arguments are not parsed for this command, so options given with it
            // are ignored.
            return list();
        }
        // Reached only when no command matched. The text goes to the error stream, so a build step
        // that captures the normal output does not mistake it for a result.
        std::fputs("usage: assetgen generate --out <root> [--sword <library>] [--bibledit <folder>] [--marble <folder>] [--data <folder>] "
                   "[--npm <node_modules>] [--storage-url <url>] "
                   "[--package <name>=<version>]... [--only <id>,...] [--verbose]\n"
                   "       assetgen hymns --out <root> --data <folder> [--cache <folder>] [--package <name>=<version>]... "
                   "[--jobs <n>] [--no-recordings]\n"
                   "       assetgen confessions --out <root> --data <folder>\n"
                   "       assetgen letters --out <root> --data <folder>\n"
                   "       assetgen councils --out <root> --data <folder>\n"
                   "       assetgen history --out <root> --data <folder>\n"
                   "       assetgen quiz-sounds --out <root> [--sounds <folder>] [--cache <folder>] [--package <name>=<version>]...\n"
                   "       assetgen topic-backbone --out <root> --data <folder>\n"
                   "       assetgen canned-assistant --out <root>\n"
                   "       assetgen confession-emblems --out <root> --from <folder>\n"
                   "       assetgen icon --from <drawing.svg> --size <pixels> --out <file.png>\n"
                   "       assetgen list\n",
            stderr);
        return 2;
    } catch (const std::exception &error) {
        // The single place where errors are printed; the commands and generators only throw. Files
        // already written by then are not taken back.
        std::fprintf(stderr, "[assetgen] error: %s\n", error.what());
        return 1;
    }
}
