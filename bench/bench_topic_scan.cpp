// The topic scan's stored results: a save merging a 3,000-verse rescan over a 3,000-verse
// prior (the write included), the start-up read of 40 topics of 1,000 items, the Scripture
// merge over 400 letter references and 2,000 scan verses, and a pulled result made from
// 5,000 item rows. No backend: the remote steps do nothing.

#include "bench_support.h"

#include "constants/bible_books.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/application/topic_scan_scripture_merge.h"
#include "features/topics/application/topic_scan_service.h"
#include "services/assets/asset_source.h"
#include "services/bible_canon.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/json_tape.h"

#include <benchmark/benchmark.h>

namespace {

// Times how topic scan results are saved, read back, merged with Scripture sources and built from
// rows or a scan reply. benchScanVerses and benchScanResult make the repeatable results that feed
// the save, read, parse and merge benchmarks, with the salt telling one result from another. The
// store benchmarks keep their data in a MemoryPreferenceStore and drive the store's asynchronous
// steps with runToEnd. Inputs are prepared outside the timing, so a change to the shared makers
// shifts several of the figures at once.
QList<TopicScanVerse> benchScanVerses(int count, int salt)
{
    QList<TopicScanVerse> verses;
    const QList<BibleBookEntry> &books = bibleBookTable();
    for (int i = 0; i < count; ++i) {
        // 7 and 66 share no factor, so any 66 entries in a row visit each book once; with salt 1,
        // i = 0, 1, 2 give table indices 1, 8, 15.
        const BibleBookEntry &book = books[(i * 7 + salt) % 66];
        // The references repeat after 66 × 40 = 2,640 entries, where the verse cycle of 30 also
        // comes round. Of 3,000 verses the last 360 therefore repeat the first 360, while results
        // of 1,000 or 2,000 hold no duplicates.
        verses.append(TopicScanVerse{
            book.id, 1 + (i / 66) % 40, 1 + i % 30, TopicScanAttestation::word, QStringLiteral("The word stands in this verse."), 0.8});
    }
    return verses;
}

TopicScanResult benchScanResult(const QString &topicId, int verses, int salt)
{
    TopicScanResult result;
    result.topicId = topicId;
    result.topicName = topicId;
    result.scopeLabel = QStringLiteral("Whole Bible · Letters · Hymns");
    // The salt also orders results in time: salt 2 is stamped later than salt 1.
    result.scannedAt = 1700000000000 + salt;
    result.verses = benchScanVerses(verses, salt);
    return result;
}

void BM_SaveMergesARescan(benchmark::State &state)
{
    UserSession::setFromSupabaseUserId(QStringLiteral("bench"));
    MemoryPreferenceStore prefs;
    TopicScanResultsStore store(&prefs);
    BenchSupport::runToEnd(store.initialize());
    const TopicScanResult prior = benchScanResult(QStringLiteral("grace"), 3000, 1);
    // The other salt shifts the book at each index by one, and no book, chapter and verse of this
    // result occurs in the prior one.
    const TopicScanResult next = benchScanResult(QStringLiteral("grace"), 3000, 2);
    // The rescan's coverage names three books only, although its verses are spread over all 66.
    TopicScanCoverage coverage;
    for (const QString &id : {QStringLiteral("genesis"), QStringLiteral("psalms"), QStringLiteral("john")}) {
        coverage.bookIds.insert(id);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The stored topic is put back to the prior alone before each timed save. Without the
        // removal, the prior would itself be saved over the last iteration's merged result, and
        // the timed step would no longer start from the same state.
        BenchSupport::runToEnd(store.removeForTopic(QStringLiteral("grace")));
        BenchSupport::runToEnd(store.save(prior, {}));
        state.ResumeTiming();
        BenchSupport::runToEnd(store.save(next, coverage));
    }
}
BENCHMARK(BM_SaveMergesARescan)->Unit(benchmark::kMillisecond);

void BM_InitializeFortyTopics(benchmark::State &state)
{
    BenchSupport::target(state, "time", 60);
    // The user is set before UserSession::key is called below, so that the text is stored under
    // the key of the same session in which the stores are initialized.
    UserSession::setFromSupabaseUserId(QStringLiteral("bench"));
    MemoryPreferenceStore prefs;
    Json stored = Json::object();
    for (int topic = 0; topic < 40; ++topic) {
        const QString id = QStringLiteral("topic-%1").arg(topic);
        // The topic number serves as salt, so the 40 results differ in their books and stamps.
        stored[ss(id)] = benchScanResult(id, 1000, topic).toJson();
    }
    prefs.setString(UserSession::key(TopicScanResultsStore::kBaseKey), toJsonString(stored));
    for (auto _ : state) {
        // A new store each time makes initialize start from the preferences, not from results an
        // earlier iteration had already loaded.
        TopicScanResultsStore store(&prefs);
        BenchSupport::runToEnd(store.initialize());
        benchmark::DoNotOptimize(store.topicIds().size());
    }
}
BENCHMARK(BM_InitializeFortyTopics)->Unit(benchmark::kMillisecond);

// The part of the read above that was the JSON text's own parse into `Json`.
void BM_ParseFortyTopics(benchmark::State &state)
{
    Json stored = Json::object();
    for (int topic = 0; topic < 40; ++topic) {
        const QString id = QStringLiteral("topic-%1").arg(topic);
        // The same 40 results as in BM_InitializeFortyTopics, so that the two times can be set
        // against each other; a change to one loop belongs in the others too.
        stored[ss(id)] = benchScanResult(id, 1000, topic).toJson();
    }
    const QString text = toJsonString(stored);
    // The size is taken from the UTF-8 form, because a QString's own length counts UTF-16 units.
    state.counters["bytes"] = double(text.toUtf8().size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseJson(text));
    }
}
BENCHMARK(BM_ParseFortyTopics)->Unit(benchmark::kMillisecond);

// The same text read as the tape the store reads it as.
void BM_TapeFortyTopics(benchmark::State &state)
{
    Json stored = Json::object();
    for (int topic = 0; topic < 40; ++topic) {
        const QString id = QStringLiteral("topic-%1").arg(topic);
        stored[ss(id)] = benchScanResult(id, 1000, topic).toJson();
    }
    // Turned into bytes before the loop, so the tape's time holds no text conversion.
    const QByteArray text = toJsonBytes(stored);
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonTape::parse(text));
    }
}
BENCHMARK(BM_TapeFortyTopics)->Unit(benchmark::kMillisecond);

void BM_MergeScanScripture(benchmark::State &state)
{
    TopicScanResult scan = benchScanResult(QStringLiteral("grace"), 2000, 3);
    QList<LetterScriptureRef> refs;
    QList<TopicLetterSummary> summaries;
    for (int i = 0; i < 400; ++i) {
        const QString letterId = QStringLiteral("letter-%1").arg(i % 80);
        // The ids run over 80 letters, so the 400 entries name each letter five times, here as in
        // the references.
        scan.letters.append(TopicScanContentMatch{letterId, std::nullopt, std::nullopt});
        LetterScriptureRef ref;
        ref.letterId = letterId;
        ref.bookId = bibleBookTable()[i % 66].id;
        ref.chapterStart = 1 + i % 20;
        ref.verseStart = 1 + i % 10;
        // A reference spans one to five verses: i = 13 starts at verse 4 and ends at verse 7. The
        // start was set on the line above, so reading the optional is valid.
        ref.verseEnd = *ref.verseStart + i % 5;
        refs.append(ref);
    }
    for (int i = 0; i < 80; ++i) {
        TopicLetterSummary summary;
        // These ids must match the ones made above, as the id is what ties a reference to its
        // letter's summary; the 20 authors have four letters each.
        summary.id = QStringLiteral("letter-%1").arg(i);
        summary.author = QStringLiteral("Author %1").arg(i % 20);
        summaries.append(summary);
    }
    TopicScriptureSources sources;
    for (int i = 0; i < 200; ++i) {
        sources.confessional.append(TopicVerseRef{bibleBookTable()[i % 66].id, 2 + i % 9, 1 + i % 25, 0, 0, 1});
    }
    // Made an optional once, so that handing it over does not copy the 2,000-verse scan into a
    // temporary on each pass.
    const std::optional<TopicScanResult> given = scan;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mergeScanScripture(sources, refs, given, summaries));
    }
}
BENCHMARK(BM_MergeScanScripture)->Unit(benchmark::kMillisecond);

void BM_ResultFromRows(benchmark::State &state)
{
    QList<Json> rows;
    for (int i = 0; i < 5000; ++i) {
        // Four rows in five are verses. The other 1,000 have an index divisible by 5 and split
        // evenly: row 5 is a letter, row 10 a hymn.
        const bool verse = i % 5 != 0;
        rows.append(Json{{"topic_id", "grace"}, {"item_type", verse ? "verse" : (i % 2 ? "letter" : "hymn")},
            {"item_key", verse ? "psalms|" + std::to_string(1 + i % 150) + "|" + std::to_string(1 + i % 20) : "item-" + std::to_string(i)},
            {"attestation_kind", "word"}, {"note", "A note of the scan."}, {"strength", verse ? Json(0.5) : Json(nullptr)}});
    }
    const Json scanRow{{"topic_name", "Grace"}, {"definition", nullptr}, {"scope_label", "Whole Bible"}, {"scanned_at", 5}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(TopicScanResultsStore::resultFromRows(QStringLiteral("grace"), scanRow, rows));
    }
}
BENCHMARK(BM_ResultFromRows)->Unit(benchmark::kMillisecond);

// One Bible reply of 200 matches: collect, markCovered and the recent feed.
void BM_CollectABibleReply(benchmark::State &state)
{
    FakeAssetSource assets;
    Json books = Json::array();
    QStringList ids;
    for (const BibleBookEntry &book : bibleBookTable()) {
        if (book.division == BibleCanonDivision::paulineEpistles) {
            // The chapter count of 16 covers the highest chapter the matches below use, so no
            // match points past the end of its book.
            books.push_back(Json{{"id", ss(book.id)}, {"name", ss(book.englishName)}, {"chapterCount", 16}});
            ids.append(book.id);
        }
    }
    assets.add(QString::fromLatin1(BibleCanon::kAssetPath), toJsonBytes(Json{{"books", books}}));
    BibleCanon canon({&assets});
    // The canon's books are loaded before the loop, so the timed collect does not include reading
    // the asset.
    BenchSupport::runToEnd(canon.books());
    Json matches = Json::array();
    for (int i = 0; i < 200; ++i) {
        // The books are taken in turn from ids, which must not be empty or the remainder would
        // divide by zero.
        matches.push_back(Json{{"book_id", ss(ids[i % ids.size()])}, {"chapter", 1 + i % 16}, {"verse", 1 + i % 30},
            {"attestation", "word"}, {"note", "The word stands in this verse."}, {"strength", 0.9}});
    }
    const Json output{{"matches", matches}};
    const TopicBibleScanRequest request(BibleCanonDivision::paulineEpistles, ids);
    for (auto _ : state) {
        // Both start empty in each iteration; kept outside, they would carry over the matches and
        // coverage of earlier passes.
        TopicScanGathered gathered;
        TopicScanCoverageTally tally;
        request.collect(output, gathered, canon);
        request.markCovered(tally);
        benchmark::DoNotOptimize(TopicScanService::noteRecent({}, gathered, {}, 0, 0, canon));
    }
}
BENCHMARK(BM_CollectABibleReply)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
