/*
 * Turns packaged lexicons, tagged Bible texts and shared data into the JSON files behind word
 * study, seed rows for local backend tables and one reading pack. Slow reading and parsing run on
 * std::async threads, while files are written and results recorded on the calling thread. A Run
 * gathers the finished datasets and the skipped steps, and the datasets become the manifest's
 * wordStudy section at the end. Order matters: the KJV source feeds the glosses and the WEB
 * filter, and the tagged texts and the grammar structure must be on disk before the lemma index
 * and the grammar places read them back. An absent input drops its step or leaves a valid empty
 * document.
 */
#include "word_study_generator.h"

#include "bibledit_lexicons.h"
#include "book_codes.h"
#include "bsb_cross_references.h"
#include "bsb_strongs_words.h"
#include "canned_lexeme_insight_seed.h"
#include "eastons_encyclopedia.h"
#include "finder_index.h"
#include "grammar_places_generator.h"
#include "hebrew_grammar_assets.h"
#include "hebrew_roots.h"
#include "kjv_verse_glosses.h"
#include "lexeme_index.h"
#include "lexicon_hero_images.h"
#include "openhymnal_hymnal.h"
#include "openhymnal_scores.h"
#include "oshb_text.h"
#include "osis_tagged_words.h"
#include "readings_assets.h"
#include "root_families_generator.h"
#include "sblgnt_writer.h"
#include "source_files.h"
#include "strong_aggregates.h"
#include "strongs_dictionary.h"
#include "text_basis_notes.h"
#include "topic_descriptions.h"
#include "whitakers_latin.h"
#include "word_study_source.h"
#include "wordnet_dictionary.h"

#include "data/default_topics.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <future>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

// Divides in double so that the fraction survives: 1572864 bytes are 1.5 times 1024 times 1024 and
// print as "1.50 MB".
QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 2) + QStringLiteral(" MB");
}

// Takes milliseconds, as QElapsedTimer gives them: 1234 prints as "1.23 s", and a step of 4 ms
// prints as "0.00 s".
QString seconds(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'f', 2) + QStringLiteral(" s");
}

// The bookkeeping of one generator call. A step fills a local GeneratedDataset, sends its files
// through write(), completes notes and details, and then hands the dataset to finish(). The
// members are public because steps also append to m_outcome.skipped and use m_writer directly for
// files they do not list one by one.
class Run
{
public:
    // Keeps references, not copies, so the inputs and the writer must outlive the Run. The timer
    // starts here and is read once, at the very end, for the total time.
    Run(const WordStudyInputs &inputs, AssetWriter &writer)
        : m_inputs(inputs)
        , m_writer(writer)
    {
        m_timer.start();
    }

    QString debian(const QString &package) const
    {
        // A package that is not in the table gives an empty version; the label then ends with the
        // package name and has no trailing blank.
        const QString version = m_inputs.packages.value(package);
        return QStringLiteral("Debian ") + package + (version.isEmpty() ? QString() : QLatin1Char(' ') + version);
    }

    QString npm(const QString &package) const
    {
        QString version;
        // The version only decorates the source label, so a package.json that is absent,
        // unreadable or of the wrong shape must not stop the run: the exception is dropped and the
        // label is just "npm" and the package name.
        try {
            const Json manifest
                = parseJsonObject(SourceFiles::read(m_inputs.npmModules + QLatin1Char('/') + package + QStringLiteral("/package.json")));
            version = QString::fromStdString(manifest.value("version", std::string()));
        } catch (const std::exception &) { }
        return QStringLiteral("npm ") + package + (version.isEmpty() ? QString() : QLatin1Char(' ') + version);
    }

    // Answers whether an input exists and, when it does not, prints and records the skip itself,
    // so the caller has nothing more to report. Steps with several inputs chain the calls with &&:
    // the chain stops at the first absent path, which keeps it to one skip entry per step.
    bool available(const QString &what, const QString &path)
    {
        // An empty path counts as absent. Callers pass one on purpose when a base folder is not
        // set, and the message then shows "(no folder)".
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            return true;
        }
        m_inputs.print(
            QStringLiteral("[assetgen] %1: %2 not found; skipped").arg(what, path.isEmpty() ? QStringLiteral("(no folder)") : path));
        m_outcome.skipped.append(what + QStringLiteral(": input absent"));
        return false;
    }

    // Writes one file and lists its path in the dataset's outputs. It has to be called before
    // finish(): the dataset is moved away there, and an output added afterwards would not reach
    // the manifest.
    qint64 write(GeneratedDataset &dataset, const QString &path, const QByteArray &bytes)
    {
        const qint64 written = m_writer.writeFile(path, bytes);
        dataset.outputs.append(path);
        m_inputs.print(QStringLiteral("[assetgen]   %1: %2").arg(path, megabytes(written)));
        return written;
    }

    // Takes the dataset by value and stores it as it stands, so notes and details must be complete
    // by now. The time is passed in because some steps were measured on another thread, or have no
    // time of their own and pass 0.
    void finish(GeneratedDataset dataset, qint64 ms)
    {
        m_inputs.print(QStringLiteral("[assetgen] %1 done in %2").arg(dataset.id, seconds(ms)));
        m_outcome.datasets.append(std::move(dataset));
    }

    const WordStudyInputs &m_inputs;
    AssetWriter &m_writer;
    // What the call leaves behind: datasets stay in the order finish() received them, which is
    // also their order in the manifest, and skipped becomes the return value of the generator.
    struct
    {
        QList<GeneratedDataset> datasets;
        QStringList skipped;
    } m_outcome;
    QElapsedTimer m_timer;
};

// Returns a pointer into the caller's list, so it holds only while that list is unchanged. nullptr
// means the translation was not generated in this run, and callers test for it before they start
// the step.
const GeneratedTranslation *findTranslation(const QList<GeneratedTranslation> &translations, const QString &id)
{
    for (const GeneratedTranslation &translation : translations) {
        if (translation.id == id) {
            return &translation;
        }
    }
    return nullptr;
}

// Handed to StrongAggregates::json as a callback. A book id that BookCodes does not know gives an
// empty string instead of a null dereference.
QString testamentOf(const QString &bookId)
{
    const SourceBook *book = BookCodes::byId(bookId);
    return book ? book->testament : QString();
}

// A source with the time its build took. The time is measured where the build runs, since the
// result may be collected from its future long after the work ended.
struct TimedSource
{
    WordStudySource source;
    qint64 ms = 0;
};

// The counts of a source for the manifest. The total of dropped tags is summed from the per-number
// counts, so the two cannot disagree: 3 dropped for one number and 2 for another give dropped_tags
// 5.
Json statsJson(const WordStudySource &source)
{
    Json dropped = Json::object();
    for (auto it = source.stats.droppedByNumber.cbegin(); it != source.stats.droppedByNumber.cend(); ++it) {
        dropped[ss(it.key())] = it.value();
    }
    int droppedTotal = 0;
    for (int count : source.stats.droppedByNumber) {
        droppedTotal += count;
    }
    return Json{{"verses", source.verses}, {"tagged_words", source.stats.taggedWords}, {"untagged_words", source.stats.untaggedWords},
        {"unmatched_tags", source.stats.unmatchedTags}, {"dropped_tags", droppedTotal}, {"dropped_tags_by_number", std::move(dropped)}};
}

// Names the WEB spells its own way, where the KJV renders the number otherwise.
const QHash<QString, QStringList> &webNames()
{
    // Built once, on the first call, so the returned reference stays valid for the whole run. The
    // WEB filter adds these spellings to a number's known words; without them a "yahweh" tagged
    // H3068 would stay only if it matched a KJV or Strong's word.
    static const QHash<QString, QStringList> names = {
        {QStringLiteral("H3068"), {QStringLiteral("yahweh")}},
        {QStringLiteral("H3050"), {QStringLiteral("yah")}},
        {QStringLiteral("H3069"), {QStringLiteral("yahweh")}},
    };
    return names;
}

// The clause and sentence-structure assets. Their Greek half stays empty: no package
// here carries Greek syntax. Without the ETCBC4 database both are the valid empty
// document, so the stores load and find nothing.
void writeHebrewGrammar(Run &run, const std::optional<HebrewGrammarAssets::Output> &grammar, const QList<SourceInput> &sourceInputs)
{
    // The label follows the optional: an empty one means that the alignment did not run, and the
    // manifest then says "none" with the reason.
    const QString source = grammar ? run.debian(QStringLiteral("bibledit-data"))
            + QStringLiteral(" (ETCBC4 database of the Hebrew Bible, public domain; roots from the Open Scriptures lexical index, CC BY "
                             "4.0), aligned to the tagged Hebrew text")
                                   : QStringLiteral("none: the ETCBC4 database of bibledit-data or the tagged Hebrew text is absent");
    const QStringList alignment{QStringLiteral("Hebrew books only; nothing Greek is written"),
        QStringLiteral("each codex verse's ETCBC4 words and tagged words walked together by their consonants (final letters as their plain "
                       "forms; an article the preposition before it swallows takes none); positions are the tagged text's, in the KJV "
                       "numbering through VerseMap.xml, a divided verse cut after the word with the atnach"),
        QStringLiteral("a verse whose consonants the two texts read apart is left out, with every KJV verse it has words in (listed)")};
    // Shared by the two assets below, which differ in path, bytes, closing note and the detail
    // keys they pick out of the one details object of the alignment.
    auto write = [&](const QString &id, const QString &path, const QByteArray &bytes, const QString &note,
                     std::initializer_list<const char *> keys) {
        GeneratedDataset dataset;
        dataset.id = id;
        dataset.source = source;
        dataset.inputs = sourceInputs;
        // Without a grammar the bytes passed in are ignored and {"books":{}} is written in their
        // place, so the file exists either way and replaces what an earlier run left there.
        run.write(dataset, path, grammar ? bytes : toJsonBytes(Json{{"books", Json::object()}}));
        if (!grammar) {
            dataset.notes.append(QStringLiteral("the valid empty document {\"books\":{}}"));
        } else {
            dataset.notes = alignment;
            dataset.notes.append(note);
            for (const char *key : keys) {
                // A key the alignment did not report is stored as null, so the manifest entry
                // still shows the full list of keys.
                dataset.details[key] = grammar->details.value(key, Json());
            }
        }
        // Passes 0 because the aligning and cutting were done with the tagged Hebrew books and
        // timed there.
        run.finish(std::move(dataset), 0);
    };
    // The arguments are evaluated before the lambda can look at the optional, so the test has to
    // stand here too; reading grammar->clauses from an empty optional would be undefined
    // behaviour.
    write(QStringLiteral("grammar clauses"), QStringLiteral("assets/lexicons/grammar_clauses.json"),
        grammar ? grammar->clauses : QByteArray(),
        QStringLiteral(
            "the database has no clause or phrase ids: the clause cuts are derived from its clause types (a clause runs while its words "
            "share clause type, relation and text type, and a new one starts where a conjunction phrase opens after the clause has "
            "its predicate); neighbouring clauses of one type without a conjunction stay one (counted as merged_clauses: a clause that "
            "holds two verbal predicates, or two others); a clause of a conjunction, relative or question word alone (the opening "
            "of a clause the database writes in two pieces) is left out (counted as clauses_without_parts); roles by phrase function: Subj "
            "s; Pred, PreO, PreS, Exst and ExsS v, vc for "
            "a form of H1961 in a clause with a PreC; PreC, PtcO and PrcS p; Objc o; Cmpl, Adju, Time, Loca, Modi, ModS, PrAd, Supp, "
            "Nega, NCop and NCoS adv; Voct, Intj, IntS and Frnt aux; Conj, Rela and Ques other words; any other _; a tagged word "
            "takes the phrase of the last ETCBC word it covers; \"^\" where the clause has a clause relation, to the clause before "
            "it; no clause is continued across verses"),
        {"aligned_share", "aligned_verses", "clause_verses", "clauses", "clauses_divided_by_the_kjv", "clauses_without_parts",
            "codex_verses", "left_out", "left_out_kjv_verses", "merged_clauses", "unaligned_verses"});
    write(QStringLiteral("grammar structure"), QStringLiteral("assets/lexicons/grammar_structure.json"),
        grammar ? grammar->structure : QByteArray(),
        QStringLiteral("\"z\": a NmCl clause with Subj and PreC phrases; \"f\": in a clause type that sets a constituent before the "
                       "verb, the phrase before Pred (past a negative; none when a conjunction, relative or question word stands "
                       "there); \"o\": an Objc noun sharing a root with the Pred verb, roots by Strong's number from LexicalIndex.xml"),
        {"aligned_share", "cognate_objects", "facts_across_verses", "fronted_phrases", "nominal_clauses", "structure_verses"});
}

} // namespace

// Runs the steps in the order of their dependences and returns the labels of those left out for
// want of input. An exception in a background step surfaces where its future's get() is called, on
// this thread, and ends the call.
QStringList generateWordStudyAssets(const WordStudyInputs &inputs, const QList<GeneratedTranslation> &translations, AssetWriter &writer)
{
    Run run(inputs, writer);
    const QString strongsFolder = inputs.npmModules + QStringLiteral("/strongs");
    // The Greek from bibledit-data's copy (edition 1.55): the npm package's edition 1.4
    // files the first part of some definitions under the derivation ("of uncertain
    // affinity; a deity, ..." for G2316, leaving the definition "figuratively, a magistrate").
    const QString greekXml = inputs.bibledit + QStringLiteral("/sources/sblgnt/strongsgreek.xml");
    const QString hebrewJson = strongsFolder + QStringLiteral("/hebrew/strongs-hebrew-dictionary.js");
    const QString greekStrongsSource = run.debian(QStringLiteral("bibledit-data"))
        + QStringLiteral(" (Strong's Greek Dictionary in XML 1.55, Ulrik Sandborg-Petersen, public domain)");
    const QString hebrewStrongsSource = run.npm(QStringLiteral("strongs")) + QStringLiteral(" (Open Scriptures, CC-BY-SA)");
    const QString strongsSources
        = QStringLiteral("Strong's Greek from ") + greekStrongsSource + QStringLiteral(", Strong's Hebrew from ") + hebrewStrongsSource;

    // Strong's dictionaries: the backup lexicons, and the renderings the WEB filter and
    // the Abbott-Smith transliterations read.
    StrongsDictionary greek;
    // Both dictionaries stay empty when either file is absent, as they load together or not at
    // all. Later steps test empty() to tell this case.
    StrongsDictionary hebrew;
    if (run.available(QStringLiteral("Strong's dictionaries"), greekXml)
        && run.available(QStringLiteral("Strong's dictionaries"), hebrewJson)) {
        QElapsedTimer timer;
        timer.start();
        // The Greek file is read on a second thread while this one reads the Hebrew. greek is
        // assigned from get() only, so nothing touches it from two threads, and it is complete
        // before the Abbott-Smith thread further down reads it.
        auto greekLoad = std::async(std::launch::async, [&] { return StrongsDictionaryReader::readGreekXml(greekXml); });
        hebrew = StrongsDictionaryReader::readHebrewJson(hebrewJson);
        greek = greekLoad.get();
        // One pass for each dictionary. The tuples carry pointers so that the dictionaries are not
        // copied; the last member is the folder that the manifest path is made relative to.
        for (const auto &[label, dictionary, path, source, folder] :
            {std::tuple{QStringLiteral("greek-backup"), &greek, greekXml, greekStrongsSource, inputs.bibledit},
                std::tuple{QStringLiteral("hebrew-backup"), &hebrew, hebrewJson, hebrewStrongsSource, strongsFolder}}) {
            GeneratedDataset dataset;
            dataset.id = QStringLiteral("lexicon ") + label;
            dataset.source = source;
            // The manifest gets the path relative to its package, for instance
            // "sources/sblgnt/strongsgreek.xml", so that it does not depend on where the package
            // is installed.
            dataset.inputs.append(SourceFiles::describeFile(path, QDir(folder).relativeFilePath(path)));
            dataset.details["entries"] = int(dictionary->size());
            run.write(dataset, QStringLiteral("assets/lexicons/") + label + QStringLiteral(".json"),
                StrongsDictionaryReader::lexiconJson(*dictionary));
            // The timer began before both loads and is not restarted between the passes, so the
            // Hebrew entry's time includes the Greek entry's.
            run.finish(std::move(dataset), timer.elapsed());
        }
    }

    // bibledit-data lexicons, on their own thread each.
    const QString abbottSmithPath = inputs.bibledit + QStringLiteral("/sources/abbott-smith/abbott-smith.tei_lemma.xml");
    const QString bdbPath = inputs.bibledit + QStringLiteral("/sources/hebrewlexicon/BrownDriverBriggs.xml");
    const QString lexicalIndexPath = inputs.bibledit + QStringLiteral("/sources/hebrewlexicon/LexicalIndex.xml");
    // The package's copy of the Open Scriptures Hebrew Bible: its lemmas tell which of a
    // number's homographs the text means, so that the number takes the BDB entry in use.
    const QString oshbFolder = inputs.bibledit + QStringLiteral("/sources/morphhb");
    QStringList oshbBooks;
    for (const QString &name : QDir(oshbFolder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        // VerseMap.xml lies among the books but holds the verse mapping, not text, so it must not
        // be counted for homographs.
        if (name != QLatin1String("VerseMap.xml")) {
            oshbBooks.append(QDir(oshbFolder).filePath(name));
        }
    }
    // As with TimedSource, the time is taken inside the thread, because the result is collected
    // only after the word-study sources have been written.
    struct TimedLexicon
    {
        LexiconBuild build;
        qint64 ms = 0;
    };
    // A default-constructed future is not valid(), and that is how writeLexicon later sees that
    // the step was never started.
    std::future<TimedLexicon> abbottSmith;
    std::future<TimedLexicon> bdb;
    if (run.available(QStringLiteral("lexicon greek-primary"), abbottSmithPath)) {
        // Reads greek by reference while this thread goes on, so the dictionary must not be
        // changed from here on. Without Strong's files it is empty.
        abbottSmith = std::async(std::launch::async, [&] {
            QElapsedTimer timer;
            timer.start();
            LexiconBuild build = BibledItLexicons::abbottSmith(SourceFiles::read(abbottSmithPath), greek);
            return TimedLexicon{std::move(build), timer.elapsed()};
        });
    }
    // The last test covers the text books: with none found an empty path is passed, which
    // available() reports as absent. Otherwise the first book stands for the whole folder.
    if (run.available(QStringLiteral("lexicon hebrew-bdb"), bdbPath)
        && run.available(QStringLiteral("lexicon hebrew-bdb"), lexicalIndexPath)
        && run.available(QStringLiteral("lexicon hebrew-bdb"), oshbBooks.isEmpty() ? QString() : oshbBooks.first())) {
        bdb = std::async(std::launch::async, [&] {
            QElapsedTimer timer;
            timer.start();
            // Collects the homograph counts of the whole text before the lexicon is built; a count
            // over part of the books could settle a number on an entry that is rarer overall.
            BibledItLexicons::HomographUse use;
            for (const QString &path : oshbBooks) {
                BibledItLexicons::countHomographUse(SourceFiles::read(path), use);
            }
            LexiconBuild build = BibledItLexicons::brownDriverBriggs(SourceFiles::read(bdbPath), SourceFiles::read(lexicalIndexPath), use);
            return TimedLexicon{std::move(build), timer.elapsed()};
        });
    }

    // The Latin analysis runs the packaged parser over every Vulgate form: the longest
    // step, started first.
    const GeneratedTranslation *vulgate = findTranslation(translations, QStringLiteral("vulgate"));
    // A missing vulgate ends the chain before available() is asked, so nothing is recorded here;
    // the Latin step near the end records that case itself.
    const bool latinInputs = vulgate && run.available(QStringLiteral("Latin lexicon"), inputs.whitakersProgram)
        && run.available(QStringLiteral("Latin lexicon"), inputs.whitakersData + QStringLiteral("/DICTFILE.GEN"));
    std::future<QHash<QString, WhitakersLatin::Analysis>> latinAnalysis;
    QStringList latinForms;
    if (latinInputs) {
        // The list is complete before the thread starts and is not changed afterwards, since the
        // thread reads it by reference and the Latin step counts it again for its details.
        latinForms = WhitakersLatin::distinctForms(*vulgate);
        latinAnalysis = std::async(std::launch::async, [&] { return WhitakersLatin::analyse(inputs.whitakersProgram, latinForms); });
    }

    // Word-study sources. The KJV and BSB go at once; the WEB's filter needs the KJV's
    // renderings.
    const GeneratedTranslation *kjv = findTranslation(translations, QStringLiteral("kjv"));
    const GeneratedTranslation *web = findTranslation(translations, QStringLiteral("web"));
    const GeneratedTranslation *bsb = findTranslation(translations, QStringLiteral("bsb"));
    // Builds a source from a SWORD module: the display text comes from the generated translation,
    // the numbers from the module's markup, and the filter decides which tags stay. The KJV passes
    // an empty filter and runs on a thread; the WEB runs on the calling thread once the KJV is
    // done.
    auto swordSource
        = [&](const GeneratedTranslation *display, const QString &module, const WordStudySourceSpec &spec, const TagFilter &filter) {
              QElapsedTimer timer;
              timer.start();
              // Fetches the module's verses in one go and then looks them up by key. The callback
              // of the KJV build runs on a worker thread, so swordVerses has to work from there;
              // the WEB call comes after the KJV's get(), so the two do not overlap.
              const QHash<QString, QString> osis = inputs.swordVerses(module);
              QHash<QString, QList<TaggedWord>> cache;
              WordStudySource source = buildWordStudySource(
                  *display, spec,
                  [&](const QString &book, int chapter, int verse) {
                      // The key is book id, chapter and verse joined by colons. A verse the module
                      // lacks yields an empty string, so its tagged words are read from empty
                      // markup rather than from another verse.
                      return osisTaggedWords(osis.value(QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(verse)));
                  },
                  filter);
              return TimedSource{std::move(source), timer.elapsed()};
          };
    std::future<TimedSource> kjvSource;
    if (kjv) {
        kjvSource = std::async(std::launch::async, [&] {
            return swordSource(kjv, QStringLiteral("engKJV2006eb"), {QStringLiteral("kjv"), QStringLiteral("kjv2006")}, {});
        });
    } else {
        run.m_outcome.skipped.append(QStringLiteral("word-study source kjv: translation not generated"));
    }
    std::future<TimedSource> bsbSource;
    const QString bsbFolder = inputs.data + QStringLiteral("/bsb/strongs_display");
    // With the data folder unset, joining would give "/bsb/strongs_display", a path at the root of
    // the file system; an empty path is passed instead and reported as no folder.
    if (bsb && run.available(QStringLiteral("word-study source bsb"), inputs.data.isEmpty() ? QString() : bsbFolder)) {
        bsbSource = std::async(std::launch::async, [&] {
            QElapsedTimer timer;
            timer.start();
            QHash<QString, QList<TaggedWord>> tags;
            for (const QString &name : QDir(bsbFolder).entryList({QStringLiteral("*.jsonl")}, QDir::Files, QDir::Name)) {
                if (!BookCodes::byUsfm(QFileInfo(name).baseName())) {
                    continue; // headings.jsonl
                }
                // Merges one book's verses into the table. The keys begin with the book, so the
                // files of different books add to each other instead of replacing entries.
                tags.insert(bsbTaggedWordsFile(QDir(bsbFolder).filePath(name)));
            }
            WordStudySource source = buildWordStudySource(
                *bsb, {QStringLiteral("bsb"), QStringLiteral("bsb")}, [&](const QString &book, int chapter, int verse) {
                    // A verse without alignment gives an empty list, and its words stay untagged.
                    return tags.value(QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(verse));
                });
            return TimedSource{std::move(source), timer.elapsed()};
        });
    }

    // The finder index reads each source's aggregates and the primary lexicons again.
    QList<QPair<QString, QByteArray>> aggregates;
    // Filled by writeLexicon under the lexicon's id; the finder index looks up the same two ids.
    QHash<QString, QByteArray> lexiconJson;
    // Writes everything that belongs to one source: its verse files, its Strong's aggregate and
    // its manifest entry. It takes the source by value, so callers copy out what they still need,
    // as the KJV block does, before they move it in.
    auto writeSource = [&](TimedSource timed, const QString &origin, const QList<SourceInput> &sourceInputs, QStringList notes) {
        WordStudySource &source = timed.source;
        GeneratedDataset dataset;
        dataset.id = QStringLiteral("word-study source ") + source.sourceId;
        dataset.source = origin;
        dataset.inputs = sourceInputs;
        // Clears the folder first. Otherwise a file that this build no longer produces would stay
        // from an earlier run and still be found by readers of the folder.
        run.m_writer.removePath(QStringLiteral("assets/bible/sources/") + source.sourceId);
        qint64 bytes = 0;
        for (auto it = source.files.cbegin(); it != source.files.cend(); ++it) {
            // Goes straight to the writer instead of run.write, so the manifest lists the folder
            // once and not one line per file; the sizes are summed for the single progress line.
            bytes += run.m_writer.writeFile(it.key(), it.value());
        }
        dataset.outputs.append(QStringLiteral("assets/bible/sources/") + source.sourceId + QLatin1Char('/'));
        inputs.print(QStringLiteral("[assetgen]   assets/bible/sources/%1/: %2 files, %3")
                         .arg(source.sourceId)
                         .arg(source.files.size())
                         .arg(megabytes(bytes)));
        const QByteArray aggregateJson = StrongAggregates::json(source.books, testamentOf);
        run.write(dataset, QStringLiteral("assets/word_study/strong_index_") + source.sourceId + QStringLiteral(".json"), aggregateJson);
        // The bytes are kept in memory so that the glosses and the finder index work from exactly
        // what was written.
        aggregates.append({source.sourceId, aggregateJson});
        // Replaces the whole details object, so the keys set one by one must come after it.
        dataset.details = statsJson(source);
        dataset.details["files"] = int(source.files.size());
        // Caps the notes at twenty: with 25 differing verses the manifest shows the first 20,
        // while mismatched_verses still says 25.
        for (const QString &mismatch : source.mismatches.mid(0, 20)) {
            notes.append(QStringLiteral("reads back differently: ") + mismatch);
        }
        if (!source.mismatches.isEmpty()) {
            inputs.print(QStringLiteral("[assetgen]   %1 verses of %2 read back differently, e.g. %3")
                             .arg(source.mismatches.size())
                             .arg(source.sourceId, source.mismatches.first()));
        }
        dataset.details["mismatched_verses"] = int(source.mismatches.size());
        dataset.notes = notes;
        run.finish(std::move(dataset), timed.ms);
    };

    QHash<QString, QSet<QString>> kjvRenderings;
    StrongAggregates::Books kjvBooks; // the Greek words' glosses read the KJV verse by verse
    if (kjvSource.valid()) {
        TimedSource timed = kjvSource.get();
        // The renderings and the books are taken out before the move below, which leaves timed
        // without its contents. The renderings serve the WEB filter, the books the glosses of the
        // Greek rows.
        kjvRenderings = StrongAggregates::renderings(timed.source.books);
        kjvBooks = timed.source.books;
        writeSource(std::move(timed), QStringLiteral("%1 (SWORD module engKJV2006eb)").arg(run.debian(QStringLiteral("sword-text-kjv"))),
            kjv->inputs,
            {QStringLiteral("display text from the generated kjv translation; numbers from the module's word tags; italics from its "
                            "supplied words")});
    }

    // The tagged texts' rows carry their lemma's gloss, counted from the KJV just above; the
    // Greek rows read the KJV's verses too.
    QByteArray kjvAggregates;
    // At this point the list holds the KJV or nothing. Without the KJV the bytes stay empty and
    // the glosses have just Strong's dictionaries to draw on.
    for (const auto &[id, bytes] : std::as_const(aggregates)) {
        if (id == QLatin1String("kjv")) {
            kjvAggregates = bytes;
        }
    }
    // A dictionary that was not loaded is passed as a null pointer. The object is shared by the
    // Greek rows here and by the threads that parse the Hebrew books, so it is const and is built
    // before either.
    const LemmaGlosses glosses(kjvAggregates, greek.empty() ? nullptr : &greek, hebrew.empty() ? nullptr : &hebrew);
    if (inputs.greekNewTestament) {
        QElapsedTimer timer;
        timer.start();
        // Needs the KJV verses and the glosses from above, which is why the Greek rows are written
        // here although their text came in with the inputs. The output is reported by a progress
        // line and gets no dataset of its own in this list.
        const KjvVerseGlosses verseGlosses(inputs.greekNewTestament->tagged, kjvBooks, greek, glosses);
        const qint64 bytes = SblgntOutput::writeTagged(writer, *inputs.greekNewTestament, glosses, &verseGlosses);
        inputs.print(QStringLiteral("[assetgen]   assets/tagged_text/TAGNT_*.json: %1 files, %2 in %3")
                         .arg(inputs.greekNewTestament->tagged.size())
                         .arg(megabytes(bytes), seconds(timer.elapsed())));
    }
    if (web) {
        // The WEB module's tags run out of step in places ("is", "the" and "and" tagged
        // with H3068 in Genesis 2:4): a tag stays only where the word, or a stem of it, is
        // among the number's KJV renderings or Strong's KJV definition words.
        QHash<QString, QSet<QString>> known = kjvRenderings;
        // The copy leaves the plain KJV renderings alone while the loops below widen it with
        // Strong's words and the WEB's own names.
        for (const StrongsDictionary *dictionary : {&greek, &hebrew}) {
            for (const auto &[number, entry] : *dictionary) {
                // "Jehovah, the Lord" must not keep a "the" tagged H3068.
                for (const QString &word : StrongsDictionaryReader::kjvDefinitionWords(entry)) {
                    // Single letters and function words would match almost anywhere and let
                    // misplaced tags through. Indexing with the number also creates an entry for a
                    // number the KJV never rendered, so the filter can still accept its tags.
                    if (word.size() > 1 && !isFunctionWord(word)) {
                        known[number].insert(word);
                    }
                }
            }
        }
        for (auto it = webNames().cbegin(); it != webNames().cend(); ++it) {
            for (const QString &name : it.value()) {
                known[it.key()].insert(name);
            }
        }
        // Decides whether a tag stays. A number without known words loses its tag; an exact hit
        // keeps it; after that each known word is tried as a stem. For example "yahweh" with H3068
        // passes at the exact test, because webNames put it into the set.
        const TagFilter filter = [&known](const QString &word, const QString &number) {
            const auto it = known.constFind(number);
            if (it == known.constEnd()) {
                return false;
            }
            if (it->contains(word)) {
                return true;
            }
            // The slower pass, reached just when the exact lookup failed: it compares the word
            // with the number's renderings one after another and stops at the first shared stem.
            for (const QString &rendering : *it) {
                if (WordStudyText::stemMatch(word, rendering)) {
                    return true;
                }
            }
            return false;
        };
        // Runs on this thread, so the reference to known that the filter holds stays valid for the
        // whole build.
        TimedSource timed = swordSource(web, QStringLiteral("engWEB2015eb"), {QStringLiteral("web"), QStringLiteral("web")}, filter);
        writeSource(std::move(timed), QStringLiteral("%1 (SWORD module engWEB2015eb)").arg(run.debian(QStringLiteral("sword-text-web"))),
            web->inputs,
            {QStringLiteral("display text from the generated web translation; numbers from the module's word tags, kept where the word "
                            "is among the number's KJV renderings or Strong's KJV definition words (or a stem of one), or a name the "
                            "WEB spells its own way; the tags left out are counted per number")});
    }
    // The BSB was built in parallel, but it is collected and written here so that the writer and
    // the aggregates list are used from one thread.
    if (bsbSource.valid()) {
        writeSource(bsbSource.get(), QStringLiteral("shared data bsb/strongs_display (the publisher's Strong's alignment, CC0)"),
            SourceFiles::describe(QDir(bsbFolder), {QStringLiteral("*.jsonl")}),
            {QStringLiteral("display text from the generated bsb translation; numbers from the alignment's phrases, matched to the display "
                            "words in order; placeholders and the verses the alignment lacks stay untagged")});
    }

    // The BSB's notes on where its Old Testament leaves the Masoretic Text, from its own
    // footnotes, with the number its alignment gives the word a note follows.
    const QString bsbUsfm = inputs.data + QStringLiteral("/bsb/usfm");
    if (run.available(QStringLiteral("text-basis notes bsb"), inputs.data.isEmpty() ? QString() : bsbUsfm)) {
        QElapsedTimer timer;
        timer.start();
        GeneratedDataset dataset;
        dataset.id = QStringLiteral("text-basis notes bsb");
        dataset.source = QStringLiteral("shared data bsb/usfm (the publisher's BSB footnotes, public domain) and bsb/strongs_display "
                                        "(the publisher's Strong's alignment, CC0)");
        QList<TextBasisNotes::Note> notes;
        const QStringList files = QDir(bsbUsfm).entryList({QStringLiteral("*.SFM")}, QDir::Files, QDir::Name);
        for (const QString &name : files) {
            notes.append(TextBasisNotes::fromUsfmBook(SourceFiles::read(QDir(bsbUsfm).filePath(name))));
        }
        // A set, so that a book with many notes has its alignment file read once, and in a fixed
        // order.
        std::set<QString> books;
        for (const TextBasisNotes::Note &note : notes) {
            books.insert(note.bookId);
        }
        QHash<QString, QList<TaggedWord>> words;
        for (const QString &bookId : books) {
            const SourceBook *book = BookCodes::byId(bookId);
            const QString path = QDir(bsbFolder).filePath(book->usfm + QStringLiteral(".jsonl"));
            // The alignment is optional here: the step asked only for the usfm folder, so without
            // the file the book's notes keep an empty number and with_strong is lower.
            if (QFileInfo::exists(path)) {
                words.insert(bsbTaggedWordsFile(path));
            }
        }
        // Fills in the numbers in place, so it must come before the notes are turned into JSON and
        // before the numbered ones are counted.
        TextBasisNotes::attachStrongs(notes, words);
        dataset.inputs = SourceFiles::describe(QDir(bsbUsfm), {QStringLiteral("*.SFM")});
        run.write(dataset, QStringLiteral("assets/readings/bsb_text_basis.json"), toJsonBytes(TextBasisNotes::toJson(notes)));
        // departs splits the notes in two, the rest being the variants: of 10 notes with 6
        // departing, 4 are variants. lacks and numbered are counted apart from that split and may
        // overlap it.
        int departs = 0;
        int lacks = 0;
        int numbered = 0;
        for (const TextBasisNotes::Note &note : notes) {
            departs += note.departs ? 1 : 0;
            lacks += note.mtLacks ? 1 : 0;
            numbered += note.strong.isEmpty() ? 0 : 1;
        }
        dataset.details = Json{{"departs", departs}, {"mt_lacks", lacks}, {"notes", int(notes.size())},
            {"variant", int(notes.size()) - departs}, {"with_strong", numbered}};
        dataset.notes.append(
            QStringLiteral("Old Testament footnotes only; \"<witnesses>; Hebrew ...\" and \"<witnesses>; MT ...\" depart, "
                           "\"Hebrew; ...\" and \"MT; ...\" are variants, every other footnote is left out; the number is "
                           "the alignment's for the word the footnote follows when every occurrence of it in the verse has "
                           "that one"));
        run.finish(std::move(dataset), timer.elapsed());
    }

    // Collects a lexicon that was built in the background and writes it. An invalid future means
    // that its input was absent, which available() has already recorded, so the lambda returns
    // without a word.
    auto writeLexicon = [&](std::future<TimedLexicon> &future, const QString &id, const QString &origin, const QStringList &paths) {
        if (!future.valid()) {
            return;
        }
        TimedLexicon timed = future.get();
        GeneratedDataset dataset;
        dataset.id = QStringLiteral("lexicon ") + id;
        dataset.source = origin;
        for (const QString &path : paths) {
            dataset.inputs.append(SourceFiles::describeFile(path, QDir(inputs.bibledit).relativeFilePath(path)));
        }
        dataset.notes = timed.build.notes;
        dataset.details["entries"] = timed.build.entries;
        run.write(dataset, QStringLiteral("assets/lexicons/") + id + QStringLiteral(".json"), timed.build.json);
        // Kept for the finder index, which takes its headwords from these bytes; a lexicon that
        // was skipped has no entry there.
        lexiconJson.insert(id, timed.build.json);
        run.finish(std::move(dataset), timed.ms);
    };
    writeLexicon(abbottSmith, QStringLiteral("greek-primary"),
        run.debian(QStringLiteral("bibledit-data"))
            + QStringLiteral(" (Abbott-Smith, Manual Greek Lexicon of the New Testament, 1922; TEI edition)"),
        {abbottSmithPath});
    writeLexicon(bdb, QStringLiteral("hebrew-bdb"),
        run.debian(QStringLiteral("bibledit-data"))
            + QStringLiteral(" (Brown-Driver-Briggs, Open Scriptures Hebrew Bible edition, CC BY 4.0)"),
        QStringList{bdbPath, lexicalIndexPath} + oshbBooks);

    // The tagged Hebrew text and the reading pack "wlc", from the Open Scriptures Hebrew
    // Bible: one book file per thread.
    const QString wlcFolder = inputs.npmModules + QStringLiteral("/morphhb/wlc");
    // Stays empty unless the tagged text and the ETCBC4 database are both present;
    // writeHebrewGrammar reads that as the signal to write empty documents.
    std::optional<HebrewGrammarAssets::Output> hebrewGrammar;
    QList<SourceInput> hebrewGrammarInputs;
    if (run.available(QStringLiteral("tagged Hebrew text"), wlcFolder + QStringLiteral("/VerseMap.xml"))) {
        QElapsedTimer timer;
        timer.start();
        // The bytes are kept because they are parsed twice: as a map for laying the books out in
        // KJV numbering, and as single lines for the versification file.
        const QByteArray verseMapXml = SourceFiles::read(wlcFolder + QStringLiteral("/VerseMap.xml"));
        const OshbVerseMap map = OshbText::parseVerseMap(verseMapXml);
        QStringList names = QDir(wlcFolder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        names.removeAll(QStringLiteral("VerseMap.xml"));
        // The Hebrew clauses and sentence structure, and each word's own gloss, from the
        // ETCBC4 database aligned to these books.
        const QString etcbcPath = inputs.bibledit + QStringLiteral("/databases/etcb4.sqlite");
        // Present only when the database and the lexical index were both found. The threads below
        // test it, and so does the assembly of the clauses after them.
        std::optional<QHash<QString, EtcbcBook>> etcbc;
        HebrewRoots roots;
        QElapsedTimer grammarTimer;
        grammarTimer.start();
        if (run.available(QStringLiteral("grammar clauses and structure"), etcbcPath)
            && run.available(QStringLiteral("grammar clauses and structure"), lexicalIndexPath)) {
            etcbc = EtcbcText::read(etcbcPath);
            roots = HebrewRoots::fromLexicalIndex(SourceFiles::read(lexicalIndexPath));
            inputs.print(QStringLiteral("[assetgen]   ETCBC4 database and lexical index read in %1").arg(seconds(grammarTimer.elapsed())));
        }
        // The result of one book's thread. It carries finished bytes rather than writing them, so
        // that the writer is not used from several threads.
        struct Parsed
        {
            OshbBook book;
            QByteArray tagged;
            HebrewGrammarAssets::Book grammar;
            ReadingsAssets::BookOutput readings;
            QSet<QString> kjvVerses;
        };
        // A std::vector, since futures can be moved but not copied and a QList needs copyable
        // elements.
        std::vector<std::future<Parsed>> parsing;
        for (const QString &name : names) {
            // The file name is captured by value, as the loop variable is gone by the time the
            // thread may read it. The rest is shared by reference, so the map, the glosses, the
            // database and the roots must only be read inside.
            parsing.push_back(std::async(std::launch::async, [&, name] {
                OshbBook book = OshbText::parseBook(SourceFiles::read(QDir(wlcFolder).filePath(name)));
                HebrewGrammarAssets::Book grammar;
                if (etcbc) {
                    // value() does not alter the shared table, unlike operator[], which could
                    // insert while other threads read. A book that the database lacks gives a
                    // default one.
                    grammar = HebrewGrammarAssets::convert(book, OshbText::kjvLayout(book, map), etcbc->value(book.bookId), roots);
                }
                // Uses the glosses that convert() found for the words, so the conversion has to
                // come first. Without the database they are empty and the rows fall back to the
                // lemma's gloss.
                QByteArray tagged = OshbText::taggedBookJson(book, map, glosses, grammar.glosses);
                const KjvLayout layout = OshbText::kjvLayout(book, map);
                ReadingsAssets::BookOutput readings = ReadingsAssets::bookReadings(book, layout);
                // The KJV verses that really receive words of this book. The versification file is
                // limited by them, so they are taken from the layout and not from the verse map.
                QSet<QString> kjvVerses;
                for (const QList<KjvToken> &tokens : layout) {
                    for (const KjvToken &token : tokens) {
                        kjvVerses.insert(QStringLiteral("%1:%2:%3").arg(book.bookId).arg(token.place.chapter).arg(token.place.verse));
                    }
                }
                return Parsed{std::move(book), std::move(tagged), std::move(grammar), std::move(readings), std::move(kjvVerses)};
            }));
        }
        QList<OshbBook> books;
        QList<HebrewGrammarAssets::Book> grammar;
        GeneratedDataset tagged;
        tagged.id = QStringLiteral("tagged text TAHOT");
        tagged.source
            = run.npm(QStringLiteral("morphhb")) + QStringLiteral(" (Open Scriptures Hebrew Bible, CC BY 4.0; WLC text public domain)");
        tagged.inputs = SourceFiles::describe(QDir(wlcFolder), {QStringLiteral("*.xml")});
        qint64 taggedBytes = 0;
        int words = 0;
        int numbered = 0;
        // The readings step rides on this parse: the Ketiv/Qere notes were read with the
        // words, and the KJV verses the tagged text has bound the versification map.
        QElapsedTimer readingsTimer;
        qint64 readingsMs = 0;
        GeneratedDataset readings;
        readings.id = QStringLiteral("readings oshb");
        readings.source
            = run.npm(QStringLiteral("morphhb")) + QStringLiteral(" (Open Scriptures Hebrew Bible Ketiv/Qere notes, CC BY 4.0)");
        readings.inputs = tagged.inputs;
        int readingUnits = 0;
        int readingFiles = 0;
        QSet<QString> kjvVerses;
        // The futures are taken in launch order, which is the order of the file names, so the
        // output is the same whichever thread ends first.
        for (auto &future : parsing) {
            Parsed parsed = future.get();
            // A file without a book id is not one of the books; it is dropped before it can
            // produce an asset with an empty name.
            if (parsed.book.bookId.isEmpty()) {
                continue;
            }
            // Restarted for each book and added up in readingsMs, since the readings share this
            // loop with the tagged text and their time would otherwise include it.
            readingsTimer.start();
            kjvVerses.unite(parsed.kjvVerses);
            readingUnits += parsed.readings.units;
            for (const QString &line : parsed.readings.leftOut) {
                readings.notes.append(QStringLiteral("left out: ") + line);
            }
            // Empty bytes mean that the book has no reading to offer, so no file is written for it
            // and readingFiles does not count it.
            if (!parsed.readings.json.isEmpty()) {
                run.write(
                    readings, QStringLiteral("assets/readings/") + parsed.book.bookId + QStringLiteral(".json"), parsed.readings.json);
                ++readingFiles;
            }
            readingsMs += readingsTimer.elapsed();
            for (const OshbVerse &verse : parsed.book.verses) {
                for (const OshbWord &word : verse.words) {
                    ++words;
                    numbered += word.strong.isEmpty() ? 0 : 1;
                }
            }
            taggedBytes += writer.writeFile(QStringLiteral("assets/tagged_text/TAHOT_%1.json").arg(parsed.book.bookId), parsed.tagged);
            // The moves come last, because the lines above still read the book's id and words. The
            // lists then serve the clause assembly and the reading pack.
            books.append(std::move(parsed.book));
            grammar.append(std::move(parsed.grammar));
        }
        // One pattern stands for the book files, which went through the writer directly.
        tagged.outputs.append(QStringLiteral("assets/tagged_text/TAHOT_<book>.json"));
        tagged.details = Json{{"books", int(books.size())}, {"words", words}, {"words_with_number", numbered}};
        tagged.notes.append(
            QStringLiteral("KJV numbering through VerseMap.xml; a verse the KJV divides is cut after the word with the atnach"));
        tagged.notes.append(QStringLiteral("rows [form, number, OSHB code, gloss, transliteration, 511]: the gloss is the ETCBC4 "
                                           "glosses of the words the row covers, joined by \"/\" (\"in/beginning\"), in the verses "
                                           "the ETCBC4 database aligns with; elsewhere the lemma's most frequent KJV rendering, else "
                                           "the first of Strong's KJV renderings; the transliteration Strong's; the edition mask 511 "
                                           "is not used for Hebrew"));
        inputs.print(
            QStringLiteral("[assetgen]   assets/tagged_text/TAHOT_*.json: %1 files, %2").arg(books.size()).arg(megabytes(taggedBytes)));
        run.finish(std::move(tagged), timer.elapsed());

        readingsTimer.start();
        // Has to wait until the loop has gathered the KJV verses of the whole text, since the
        // threads know just those of their own book.
        const ReadingsAssets::VersificationOutput versification
            = ReadingsAssets::versification(OshbText::parseVerseMapLines(verseMapXml), kjvVerses);
        run.write(readings, QStringLiteral("assets/readings/versification.json"), versification.json);
        readingsMs += readingsTimer.elapsed();
        readings.notes.prepend(QStringLiteral("versification.json: each KJV verse the codex numbers otherwise -> [codex chapter, "
                                              "codex verse], VerseMap.xml inverted: of several codex verses for one KJV verse the "
                                              "last; a line whose KJV side is a part adds nothing; a line whose codex side is a part "
                                              "maps the whole KJV verse to that codex verse"));
        // Prepended after the versification note, so it ends up before it: the manifest lists the
        // rule for units, then the rule for versification, then the passages left out, then the
        // versification's own notes.
        readings.notes.prepend(QStringLiteral("one unit per <note type=\"variant\"> with an x-qere reading, at the KJV verse where "
                                              "the tagged text puts the word the note follows: base the Qere (\"Qere\"), one "
                                              "alternative the Ketiv (\"Ketiv\"); a word read but not written has the alternative "
                                              "\"–\", a word written but not read the base \"–\" and the alternative \"+\" and "
                                              "the word; accent alternatives and other notes are no readings"));
        readings.notes.append(versification.notes);
        readings.details = Json{{"files", readingFiles}, {"units", readingUnits}, {"versification_entries", versification.entries}};
        inputs.print(QStringLiteral("[assetgen]   readings: %1 units in %2 books, %3 versification entries")
                         .arg(readingUnits)
                         .arg(readingFiles)
                         .arg(versification.entries));
        // Written here and not passed to finish(), which would put the readings into the wordStudy
        // section as well.
        writer.addManifestSection("readings",
            Json::array({Json{{"dataset", ss(readings.id)}, {"source", ss(readings.source)}, {"outputs", jsonStringList(readings.outputs)},
                {"notes", jsonStringList(readings.notes)}, {"details", readings.details}}}));
        // Its own manifest section, not the word-study list: printed here with its time.
        inputs.print(QStringLiteral("[assetgen] %1 done in %2").arg(readings.id, seconds(readingsMs)));

        if (etcbc) {
            grammarTimer.start();
            // Joins the parts the threads cut for single books into the two documents. Setting the
            // optional is what makes writeHebrewGrammar write them instead of the empty ones.
            hebrewGrammar = HebrewGrammarAssets::assemble(grammar);
            hebrewGrammarInputs = {SourceFiles::describeFile(etcbcPath, QDir(inputs.bibledit).relativeFilePath(etcbcPath)),
                SourceFiles::describeFile(lexicalIndexPath, QDir(inputs.bibledit).relativeFilePath(lexicalIndexPath))};
            inputs.print(QStringLiteral("[assetgen]   Hebrew clauses and structure assembled in %1; the books were aligned and cut "
                                        "with their tagged text above")
                             .arg(seconds(grammarTimer.elapsed())));
        }

        // The pack is read like a download: books first, the index last.
        GeneratedDataset pack;
        pack.id = QStringLiteral("translation pack wlc");
        pack.source = run.npm(QStringLiteral("morphhb")) + QStringLiteral(" (Westminster Leningrad Codex, public domain)");
        const GeneratedTranslation wlc = OshbText::readingText(books, pack.source);
        const QString folder = QStringLiteral("packs/bibles/translations/wlc");
        // Empties the pack first, so that the index written below does not stand beside books of
        // an earlier run that it no longer names.
        writer.removePath(folder);
        qint64 packBytes = 0;
        int verses = 0;
        for (const GeneratedBook &book : wlc.books) {
            packBytes += writer.writeFile(
                folder + QStringLiteral("/books/") + book.id + QStringLiteral(".json"), AssetWriter::bookJson(wlc, book));
            for (const GeneratedChapter &chapter : book.chapters) {
                // Counts the verses in the codex's own chapters, so the number can differ from
                // that of the tagged text, which follows the KJV numbering.
                verses += int(chapter.verses.size());
            }
        }
        packBytes += writer.writeFile(folder + QStringLiteral("/index.json"), AssetWriter::indexJson(wlc));
        pack.outputs.append(folder + QLatin1Char('/'));
        pack.details = Json{{"books", int(wlc.books.size())}, {"verses", verses}};
        pack.notes.append(QStringLiteral("the codex's own (Masoretic) numbering; morpheme marks removed, points and accents kept"));
        inputs.print(QStringLiteral("[assetgen]   %1/: %2 books, %3").arg(folder).arg(wlc.books.size()).arg(megabytes(packBytes)));
        run.finish(std::move(pack), 0);
    }

    // Called outside the block above on purpose: without the Hebrew text or the database it still
    // writes the two empty documents that the app's stores load.
    writeHebrewGrammar(run, hebrewGrammar, hebrewGrammarInputs);

    // The public cross references of the local backend, from the section parallels the
    // BSB prints under its headings.
    if (run.available(QStringLiteral("cross references bsb"), inputs.data.isEmpty() ? QString() : bsbUsfm)) {
        QElapsedTimer timer;
        timer.start();
        GeneratedDataset dataset;
        dataset.id = QStringLiteral("cross references bsb");
        dataset.source = QStringLiteral("shared data bsb/usfm (the publisher's BSB section parallels, public domain)");
        QList<BsbCrossReferences::Book> books;
        for (const QString &name : QDir(bsbUsfm).entryList({QStringLiteral("*.SFM")}, QDir::Files, QDir::Name)) {
            books.append(BsbCrossReferences::readUsfmBook(SourceFiles::read(QDir(bsbUsfm).filePath(name))));
        }
        // Works on the whole list of books at once, after the last one has been read. References
        // it could not read come back in unread and are listed in the notes instead of being lost.
        const BsbCrossReferences::Output crossReferences = BsbCrossReferences::build(books);
        dataset.inputs = SourceFiles::describe(QDir(bsbUsfm), {QStringLiteral("*.SFM")});
        run.write(dataset, QStringLiteral("seed/cross_references.json"), toJsonBytes(BsbCrossReferences::seed(crossReferences)));
        dataset.details = Json{{"own_ranges_left_out", crossReferences.ownRangesLeftOut}, {"rows", int(crossReferences.rows.size())},
            {"sections", crossReferences.sections}, {"unread", int(crossReferences.unread.size())}};
        dataset.notes.append(QStringLiteral("every verse of a section headed by \\s1 or \\s2 points to each range its \\r line lists, "
                                            "but a range in the section's own book that covers one of its verses; a range over "
                                            "several chapters is one row per chapter; votes 0 (the source has none)"));
        for (const QString &line : crossReferences.unread) {
            dataset.notes.append(QStringLiteral("unread: ") + line);
        }
        inputs.print(QStringLiteral("[assetgen]   cross references: %1 rows from %2 sections")
                         .arg(crossReferences.rows.size())
                         .arg(crossReferences.sections));
        run.finish(std::move(dataset), timer.elapsed());
    }

    // Seed rows of the backend tables behind the dictionary, the encyclopedia and the
    // Latin lexicon, in the emulator's seed format, for local runs.
    auto writeSeed = [&](GeneratedDataset &dataset, const QString &name, Json tables) {
        run.write(dataset, QStringLiteral("seed/") + name + QStringLiteral(".json"), toJsonBytes(Json{{"tables", std::move(tables)}}));
    };

    // The dictionary: WordNet 3.0. No Spanish definitions are packaged: no Spanish index.
    const QDir wordnet(inputs.wordnet);
    if (run.available(QStringLiteral("dictionary en"), wordnet.filePath(QStringLiteral("data.noun")))) {
        QElapsedTimer timer;
        timer.start();
        WordNetDictionary::Files files;
        // The position in this list is also the index into the three arrays of files, so index,
        // data and exceptions of one part of speech stay together. At 0 that is index.noun,
        // data.noun and noun.exc.
        const char *const pos[4] = {"noun", "verb", "adj", "adv"};
        GeneratedDataset dataset;
        dataset.id = QStringLiteral("dictionary en");
        dataset.source = run.debian(QStringLiteral("wordnet-base")) + QStringLiteral(" (WordNet 3.0, Princeton University)");
        for (int i = 0; i < 4; ++i) {
            const QString name = QString::fromLatin1(pos[i]);
            files.index[i] = SourceFiles::read(wordnet.filePath(QStringLiteral("index.") + name));
            files.data[i] = SourceFiles::read(wordnet.filePath(QStringLiteral("data.") + name));
            files.exceptions[i] = SourceFiles::read(wordnet.filePath(name + QStringLiteral(".exc")));
            for (const QString &file : {QStringLiteral("index."), QStringLiteral("data.")}) {
                dataset.inputs.append(SourceFiles::describeFile(wordnet.filePath(file + name)));
            }
            dataset.inputs.append(SourceFiles::describeFile(wordnet.filePath(name + QStringLiteral(".exc"))));
        }
        WordNetDictionary::Output dictionary = WordNetDictionary::build(files);
        run.write(dataset, QStringLiteral("assets/dictionary/en.json"), dictionary.headwordIndex);
        // The rows are moved out of the result here; the counts read for the details below are
        // separate members and are not affected.
        writeSeed(dataset, QStringLiteral("dictionary_entries"), Json{{"dictionary_entries", std::move(dictionary.rows)}});
        dataset.details = Json{{"lemmas", dictionary.lemmas}, {"sense_rows", dictionary.senses}, {"alias_rows", dictionary.aliases}};
        dataset.notes.append(QStringLiteral("single-word lemmas and the irregular forms of the exception lists; no Spanish dictionary"));
        run.finish(std::move(dataset), timer.elapsed());
    }

    // The encyclopedia: Easton's Bible Dictionary. Without the shared data the index is
    // valid and empty.
    {
        QElapsedTimer timer;
        timer.start();
        GeneratedDataset dataset;
        dataset.id = QStringLiteral("encyclopedia");
        const QDir eastons(inputs.data + QStringLiteral("/eastons_bible_dictionary"));
        // The empty test is needed because an unset data folder would turn the path into one at
        // the root of the file system.
        if (!inputs.data.isEmpty() && eastons.exists()) {
            dataset.source = QStringLiteral("shared data eastons_bible_dictionary (Easton's Bible Dictionary, 1897, public domain; JSON "
                                            "dataset by NEUU, CC BY 4.0)");
            QList<QByteArray> letters;
            // The pattern takes file names of a single character before ".json", one file per
            // letter, and leaves other JSON files in the folder out.
            for (const QString &name : eastons.entryList({QStringLiteral("?.json")}, QDir::Files, QDir::Name)) {
                letters.append(SourceFiles::readJson(eastons.filePath(name)));
            }
            dataset.inputs = SourceFiles::describe(eastons, {QStringLiteral("?.json")});
            EastonsEncyclopedia::Output encyclopedia = EastonsEncyclopedia::build(letters);
            run.write(dataset, QStringLiteral("assets/isbe/headwords.json"), encyclopedia.headwordIndex);
            writeSeed(dataset, QStringLiteral("isbe_entries"), Json{{"isbe_entries", std::move(encyclopedia.rows)}});
            dataset.details
                = Json{{"articles", encyclopedia.articles}, {"redirects", encyclopedia.redirects}, {"index_keys", encyclopedia.indexKeys}};
        } else {
            dataset.source = QStringLiteral("none: shared data eastons_bible_dictionary absent");
            // Recorded as skipped although a file is written: the index is there so that lookups
            // find nothing, but there are no articles or seed rows behind it.
            run.m_outcome.skipped.append(QStringLiteral("encyclopedia articles: shared data absent (empty index written)"));
            run.write(dataset, QStringLiteral("assets/isbe/headwords.json"), toJsonBytes(Json{{"words", Json::object()}}));
        }
        run.finish(std::move(dataset), timer.elapsed());
    }

    // The Latin lexicon: the Vulgate's forms through Whitaker's Words.
    if (!vulgate) {
        run.m_outcome.skipped.append(QStringLiteral("Latin lexicon: the vulgate translation was not generated"));
    } else if (latinAnalysis.valid()) {
        // Measures the wait for the parser and the building of the tables, not the parser's whole
        // run, which began much earlier in the background.
        QElapsedTimer timer;
        timer.start();
        GeneratedDataset dataset;
        dataset.id = QStringLiteral("Latin lexicon");
        dataset.source = run.debian(QStringLiteral("whitakers-words")) + QStringLiteral(", ")
            + run.debian(QStringLiteral("whitakers-words-data"))
            + QStringLiteral(" (Whitaker's Words, free for any use); forms and counts from the generated vulgate translation");
        dataset.inputs = SourceFiles::describe(QDir(inputs.whitakersData), {});
        const QStringList &forms = latinForms;
        const QHash<QString, WhitakersLatin::Analysis> analyses = latinAnalysis.get();
        WhitakersLatin::Tables tables = WhitakersLatin::tables(*vulgate, analyses);
        // Forms the parser does not know are in the result with an empty lemma list, so the size
        // of the table alone would not tell how many were recognised.
        int known = 0;
        for (const auto &analysis : analyses) {
            known += analysis.lemmas.isEmpty() ? 0 : 1;
        }
        // The sizes are read before the tables are moved into the seed below; afterwards the
        // arrays would be empty and the counts 0.
        dataset.details = Json{{"forms", int(forms.size())}, {"forms_with_lemma", known}, {"lemma_map_rows", int(tables.lemmaMap.size())},
            {"lexicon_rows", int(tables.lexicon.size())}, {"lemma_stats_rows", int(tables.stats.size())}};
        writeSeed(dataset, QStringLiteral("latin_lexicon"),
            Json{{"latin_lemma_map", std::move(tables.lemmaMap)}, {"lexicon_latin", std::move(tables.lexicon)},
                {"latin_lemma_stats", std::move(tables.stats)}});
        dataset.notes.append(QStringLiteral("lexicon rows for the lemmas the Vulgate's forms reach; an occurrence counts for its form's "
                                            "most likely lemma; Lewis & Short and Wiktionary have no packaged source"));
        run.finish(std::move(dataset), timer.elapsed());
    }

    // The lemma index, counted over the tagged Greek and Hebrew texts written above (and
    // by the Greek New Testament's step before this one).
    {
        // Reads the files back from the output folder, so this block must stay after the Greek and
        // Hebrew texts have been written. The later steps in it use the same list of books.
        const QList<LexemeIndexBuilder::TaggedBook> books = LexemeIndexBuilder::readTaggedBooks(writer.root());
        if (books.isEmpty()) {
            inputs.print(QStringLiteral("[assetgen] lexeme index: no tagged text written; skipped"));
            run.m_outcome.skipped.append(QStringLiteral("lexeme index: input absent"));
        } else {
            QElapsedTimer timer;
            timer.start();
            GeneratedDataset dataset;
            dataset.id = QStringLiteral("lexeme index");
            dataset.source
                = QStringLiteral("counted from assets/tagged_text (TAGNT from MorphGNT, TAHOT from the Open Scriptures Hebrew Bible)");
            // The common base of the steps below: the sample explanation, the root families and
            // the finder index all count from these bytes, so their numbers agree with the written
            // file.
            const QByteArray lemmaIndex = LexemeIndexBuilder::build(books);
            run.write(dataset, QStringLiteral("assets/lexicons/lexeme_index.json"), lemmaIndex);
            dataset.details = Json{{"books", int(books.size())}};
            run.finish(std::move(dataset), timer.elapsed());

            // The lexicon landing page's hero pictures, set from the same tagged text.
            const std::optional<LexiconHeroImages::Verses> opening = LexiconHeroImages::openingVerses(books);
            // Both opening verses and the fonts are needed. The test for the verses comes first,
            // and the else branch may therefore dereference the optional.
            if (!opening || !LexiconHeroImages::fontsReady()) {
                inputs.print(QStringLiteral("[assetgen] lexicon hero images: John 1:1, Genesis 1:1 or the fonts missing; skipped"));
                run.m_outcome.skipped.append(QStringLiteral("lexicon hero images: input absent"));
            } else {
                timer.start();
                GeneratedDataset hero;
                hero.id = QStringLiteral("lexicon hero images");
                hero.source = QStringLiteral("John 1:1 of the SBLGNT (MorphGNT) and Genesis 1:1 of the Open Scriptures Hebrew Bible, from "
                                             "assets/tagged_text, set in Cardo (Debian fonts-cardo) and Noto Serif Hebrew (Debian "
                                             "fonts-noto-core)");
                run.write(hero, LexiconHeroImages::kDesktopPath, LexiconHeroImages::render(*opening, LexiconHeroImages::kDesktop));
                run.write(hero, LexiconHeroImages::kMobilePath, LexiconHeroImages::render(*opening, LexiconHeroImages::kMobile));
                run.finish(std::move(hero), timer.elapsed());
            }

            // The local emulator's sample chart explanation, with this index's counts.
            const Json insight = cannedLexemeInsightSeed(lemmaIndex);
            // Removed first, because no file is written when the seed comes back null, and one
            // from an earlier run would then show counts of an older index.
            writer.removePath(QStringLiteral("seed/canned_lexeme_insight.json"));
            if (!insight.is_null()) {
                writer.writeFile(QStringLiteral("seed/canned_lexeme_insight.json"), toJsonBytes(insight));
                inputs.print(QStringLiteral("[assetgen]   seed/canned_lexeme_insight.json: the sample explanation of word charts"));
            }

            // The root families, from Strong's derivation notes and the lexical index's roots,
            // counted over the same lemmas.
            if (!greek.empty() && !hebrew.empty()) {
                timer.start();
                GeneratedDataset families;
                families.id = QStringLiteral("root families");
                families.source = QStringLiteral("derivation notes of ") + strongsSources
                    + QStringLiteral("; Hebrew roots from the lexical index of ") + run.debian(QStringLiteral("bibledit-data"))
                    + QStringLiteral(" (Open Scriptures Hebrew Bible, CC BY 4.0); "
                                     "occurrences from the lemma index");
                // Read afresh, because the roots loaded for the clauses live inside the Hebrew
                // block and are filled only when the database is present too.
                HebrewRoots familyRoots;
                // Asks for the file directly instead of through available(): without the index the
                // families are still built, from Strong's notes alone, so a note is right and a
                // skip entry is not.
                if (QFileInfo::exists(lexicalIndexPath)) {
                    familyRoots = HebrewRoots::fromLexicalIndex(SourceFiles::read(lexicalIndexPath));
                    families.inputs.append(
                        SourceFiles::describeFile(lexicalIndexPath, QDir(inputs.bibledit).relativeFilePath(lexicalIndexPath)));
                } else {
                    families.notes.append(QStringLiteral("the lexical index is absent: Hebrew words are grouped by Strong's notes only"));
                }
                const RootFamiliesGenerator::Output out = RootFamiliesGenerator::build(greek, hebrew, familyRoots, lemmaIndex);
                run.write(families, QStringLiteral("assets/lexicons/root_families.json"), out.json);
                families.details = out.details;
                families.notes.append(
                    QStringLiteral("each word is filed under the first number its derivation note derives it from, before "
                                   "any \"compare\" or \"see\"; a note naming two parts (\"from G1 and G3\") files "
                                   "the compound (flag 1) under the first only"));
                families.notes.append(QStringLiteral("Hebrew words sharing one lexical-index root are one family, the root as \"k\"; a "
                                                     "number the index gives several roots joins by Strong's notes only"));
                families.notes.append(QStringLiteral("families stay within one language and no unlisted names (\"u\") are written: the "
                                                     "sources mark neither borrowed forms nor names reliably; a word alone has no family"));
                run.finish(std::move(families), timer.elapsed());
            }

            // The word finder's index over the same lemmas.
            timer.start();
            GeneratedDataset finder;
            finder.id = QStringLiteral("finder index");
            finder.source = QStringLiteral("the lemma index; lemmas, transliterations, glosses and pronunciations from ") + strongsSources
                + QStringLiteral(" and the generated greek-primary (Abbott-Smith) and hebrew-bdb "
                                 "lexicons; English renderings from the generated Strong's aggregates");
            FinderIndexBuilder::Inputs finderInputs;
            finderInputs.lemmaIndex = lemmaIndex;
            // Pointers into this function's locals, and valid for the build below. They are not
            // null even when the dictionaries were not loaded; in that case they point to empty
            // ones.
            finderInputs.greekStrongs = &greek;
            finderInputs.hebrewStrongs = &hebrew;
            // value() yields empty bytes for a lexicon that was not built in this run, so the
            // lookup does not need a test of its own.
            finderInputs.greekLexicon = lexiconJson.value(QStringLiteral("greek-primary"));
            finderInputs.hebrewLexicon = lexiconJson.value(QStringLiteral("hebrew-bdb"));
            finderInputs.aggregates = aggregates;
            const FinderIndexBuilder::Output index = FinderIndexBuilder::build(finderInputs);
            run.write(finder, QStringLiteral("assets/lexicons/finder_index.json"), index.json);
            finder.details = index.details;
            finder.notes.append(
                QStringLiteral("\"l\" the Abbott-Smith or BDB headword, else Strong's; \"t\" Strong's transliteration, \"a\" the "
                               "lexicon's own where it differs; \"g\" Strong's short gloss; \"e\" and \"english\" from the "
                               "eight most frequent renderings per number of each source's aggregates"));
            finder.notes.append(QStringLiteral("keys through the app's search normalisation; \"fold\" maps each character of the "
                                               "transliterations to the base letters of its decomposition"));
            run.finish(std::move(finder), timer.elapsed());

            // Where each rule holds: the app's grammar engine over the same books, with the
            // sentence structure written above.
            timer.start();
            GeneratedDataset places;
            places.id = QStringLiteral("grammar places");
            places.source = QStringLiteral("the app's grammar rules run over assets/tagged_text (TAGNT from MorphGNT, TAHOT from the "
                                           "Open Scriptures Hebrew Bible) with assets/lexicons/grammar_structure.json");
            // The file that writeHebrewGrammar wrote earlier in this call. When the database was
            // absent it holds no books, so the rules get a valid document without sentence
            // structure.
            const QString structurePath = writer.root() + QStringLiteral("/assets/lexicons/grammar_structure.json");
            const GrammarPlacesGenerator::Output placesOut
                = GrammarPlacesGenerator::build(books, QFileInfo::exists(structurePath) ? SourceFiles::read(structurePath) : QByteArray());
            run.write(places, QStringLiteral("assets/lexicons/grammar_places.json"), placesOut.json);
            places.details = placesOut.details;
            places.notes.append(QStringLiteral("lens 0 the Hebrew books; lenses 1, 64 and 128 the Greek books, each verse cut to the "
                                               "words of that edition (the row's edition mask) before the rules run"));
            // The default of -1 keeps a missing count from passing for zero. The note claims that
            // the three editions give the same lists, so it may appear only when the generator
            // really counted 0 tokens outside an edition.
            if (placesOut.details.value("greek_tokens_not_in_every_edition", -1) == 0) {
                places.notes.append(QStringLiteral("lenses 1, 64 and 128 are the same lists by construction: every Greek row of the "
                                                   "tagged text carries all nine edition bits (511), so each edition keeps every word"));
            }
            places.notes.append(QStringLiteral("per lens and rule, every rule of the tables in table order; books in canonical "
                                               "order; chapter × 1000 + verse in verse order, a verse once per match of the rule in it"));
            places.notes.append(QStringLiteral("a rule whose family has no matcher yet, or whose data is absent (the Greek sentence "
                                               "structure), has no places: rules_without_places"));
            run.finish(std::move(places), timer.elapsed());
        }
    }

    // Lexeme copy: no packaged or public-domain source has reader-facing labels, usage
    // notes and senses, so the index is valid and empty rather than invented.
    {
        // No skip is recorded for this dataset or the next: their empty documents are the intended
        // result of a run with every input present, not the sign of an absent one.
        GeneratedDataset dataset;
        dataset.id = QStringLiteral("lexeme copy");
        dataset.source = QStringLiteral("none: no packaged or public-domain source has reader-facing labels, usage notes and senses");
        run.write(dataset, QStringLiteral("assets/lexicons/lexeme_copy.json"), toJsonBytes(Json{{"entries", Json::object()}}));
        dataset.notes.append(QStringLiteral("the valid empty document {\"entries\":{}}"));
        run.finish(std::move(dataset), 0);
    }

    // Theme sets: the five built-in sets are the app's own; no source has further sets. The
    // valid empty list keeps the app from looking for a missing file on every call.
    {
        GeneratedDataset dataset;
        dataset.id = QStringLiteral("theme sets");
        dataset.source = QStringLiteral("none: no packaged or public-domain source groups Greek and Hebrew words into theme sets; "
                                        "the app's five built-in sets stand alone");
        run.write(dataset, QStringLiteral("assets/lexicons/theme_sets.json"), toJsonBytes(Json{{"sets", Json::array()}}));
        dataset.notes.append(QStringLiteral("the valid empty document {\"sets\":[]}"));
        run.finish(std::move(dataset), 0);
    }

    // Topic counts: the hymns' topics from the Open Hymnal's own topic index, by the rule
    // the hymn catalogue's "hymn_topics" rows use; no letter topics are packaged, so their
    // maps stay empty. Without the shared data all four maps are empty, which is still a
    // valid asset, so the app does not read a missing file again on every tap.
    {
        QElapsedTimer timer;
        timer.start();
        GeneratedDataset dataset;
        dataset.id = QStringLiteral("topic counts");
        const QString hymnsPath = inputs.data + QStringLiteral("/hymns_openhymnal/openhymnal_hymns.json");
        Json hymnTopicIds = Json::object();
        Json hymnCounts = Json::object();
        if (!inputs.data.isEmpty() && QFileInfo::exists(hymnsPath)) {
            dataset.inputs.append(SourceFiles::describeFile(hymnsPath));
            dataset.source = QStringLiteral("shared data hymns_openhymnal (Open Hymnal Project): the topic index (\"topics\" of "
                                            "openhymnal_hymns.json) matched to the built-in topic names; no letter topics are packaged");
            // Ordered maps, so that going through them gives the same sequence of hymns and topics
            // on each run, unlike a QHash.
            std::map<QString, QStringList> byHymn;
            std::map<QString, int> counts;
            for (const Json &record : parseJson(SourceFiles::readJson(hymnsPath))) {
                const Json file = record.value("file", Json());
                const Json topics = record.value("topics", Json());
                // A record without a file name or without topics cannot be linked to anything; the
                // default null fails the string test in the same way as a value of another type.
                if (!file.is_string() || !topics.is_string()) {
                    continue;
                }
                const QStringList ids = OpenHymnalHymnal::builtInTopicIds(OpenHymnalHymnal::readTopics(qs(topics.get<std::string>())));
                // Hymns whose topics match no built-in one get no entry, so that they do not
                // appear as keys with an empty list.
                if (ids.isEmpty()) {
                    continue;
                }
                byHymn[openHymnalId(QFileInfo(qs(file.get<std::string>())).fileName())] = ids;
                for (const QString &id : ids) {
                    ++counts[id];
                }
            }
            // Links count pairs of hymn and topic. One hymn with topics A and B and another with B
            // make 3 links over 2 hymns and 2 topics, with hymnCounts A 1 and B 2.
            int links = 0;
            for (const auto &[hymn, ids] : byHymn) {
                hymnTopicIds[ss(hymn)] = jsonStringList(ids);
                links += int(ids.size());
            }
            for (const auto &[topic, count] : counts) {
                hymnCounts[ss(topic)] = count;
            }
            dataset.notes.append(QStringLiteral("%1 hymn-topic links over %2 hymns and %3 built-in topics; letter maps empty")
                                     .arg(links)
                                     .arg(byHymn.size())
                                     .arg(counts.size()));
        } else {
            dataset.source = QStringLiteral("none: shared data hymns_openhymnal absent and no letter topics are packaged");
        }
        // The four keys are written in either case, so a reader can rely on them and meets empty
        // maps when there is no data.
        run.write(dataset, QStringLiteral("assets/topics/counts.json"),
            toJsonBytes(Json{{"letterCounts", Json::object()}, {"hymnCounts", hymnCounts}, {"letterTopicIds", Json::object()},
                {"hymnTopicIds", hymnTopicIds}}));
        run.finish(std::move(dataset), timer.elapsed());
    }

    // The built-in topics' descriptions: whole leading sentences of the Westminster
    // Confession or of Easton's. Without the shared data the file holds no description.
    {
        QElapsedTimer timer;
        timer.start();
        GeneratedDataset dataset;
        dataset.id = QStringLiteral("topic descriptions");
        const QString confessionPath = inputs.data + QStringLiteral("/confessions/creeds_json/westminster_confession_of_faith.json");
        const QDir eastons(inputs.data + QStringLiteral("/eastons_bible_dictionary"));
        // The two sources are independent: whichever is absent stays empty here, and the
        // descriptions are then built from the other.
        QByteArray confession;
        QList<QByteArray> letters;
        QStringList sources;
        if (!inputs.data.isEmpty() && QFileInfo::exists(confessionPath)) {
            confession = SourceFiles::readJson(confessionPath);
            dataset.inputs.append(SourceFiles::describeFile(confessionPath));
            sources.append(QStringLiteral("shared data confessions/creeds_json (Westminster Confession of Faith, 1647, public domain; "
                                          "Creeds.json)"));
        }
        if (!inputs.data.isEmpty() && eastons.exists()) {
            for (const QString &name : eastons.entryList({QStringLiteral("?.json")}, QDir::Files, QDir::Name)) {
                letters.append(SourceFiles::readJson(eastons.filePath(name)));
            }
            dataset.inputs.append(SourceFiles::describe(eastons, {QStringLiteral("?.json")}));
            sources.append(QStringLiteral("shared data eastons_bible_dictionary (Easton's Bible Dictionary, 1897, public domain; JSON "
                                          "dataset by NEUU, CC BY 4.0)"));
        }
        // Recorded just when both sources are absent. With one of them present the step counts as
        // done, and without_description in the details tells how many topics were left open.
        if (sources.isEmpty()) {
            run.m_outcome.skipped.append(QStringLiteral("topic descriptions: shared data absent (no description written)"));
        }
        dataset.source = sources.isEmpty() ? QStringLiteral("none: shared data absent") : sources.join(QStringLiteral("; "));
        const TopicDescriptions::Output out = TopicDescriptions::build(builtInTopicNames(), confession, letters);
        run.write(dataset, kDefaultTopicDescriptionsAsset, toJsonBytes(out.descriptions));
        Json table = Json::object();
        // Puts the table that assigns topics to sections of the confession into the manifest, so
        // that the origin of a text can be followed there. Rows that led to nothing are added to
        // the notes below.
        for (const auto &[id, section] : TopicDescriptions::confessionSections()) {
            table[ss(id)] = ss(section);
        }
        dataset.details = Json{{"confession_sections", std::move(table)}, {"from_confession", out.fromConfession},
            {"from_eastons", out.fromEastons}, {"without_description", out.without}};
        for (const QString &unused : out.unusedSections) {
            dataset.notes.append(QStringLiteral("table row unused: ") + unused);
        }
        inputs.print(QStringLiteral("[assetgen] topic descriptions: %1 from the Westminster Confession, %2 from Easton's, %3 without")
                         .arg(out.fromConfession)
                         .arg(out.fromEastons)
                         .arg(out.without));
        run.finish(std::move(dataset), timer.elapsed());
    }

    // Built last, when the steps have handed in their datasets; one that was never passed to
    // finish() does not appear here. Inputs are listed with their sha256, so a changed source
    // shows up as a changed manifest.
    Json sets = Json::array();
    for (const GeneratedDataset &dataset : run.m_outcome.datasets) {
        Json sourceInputs = Json::array();
        for (const SourceInput &input : dataset.inputs) {
            sourceInputs.push_back(Json{{"path", ss(input.path)}, {"sha256", ss(input.sha256)}});
        }
        sets.push_back(Json{{"dataset", ss(dataset.id)}, {"source", ss(dataset.source)}, {"outputs", jsonStringList(dataset.outputs)},
            {"inputs", std::move(sourceInputs)}, {"notes", jsonStringList(dataset.notes)}, {"details", dataset.details}});
    }
    writer.addManifestSection("wordStudy", std::move(sets));
    inputs.print(QStringLiteral("[assetgen] word-study assets in %1").arg(seconds(run.m_timer.elapsed())));
    // The skipped labels go back to the caller, who thereby learns of absent inputs that did not
    // stop the run.
    return run.m_outcome.skipped;
}
