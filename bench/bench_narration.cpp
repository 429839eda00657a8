// Narration's per-report work: the verse at a position of a chapter recording (looked up
// on every position report of the player), the audio cursor's recompute behind it, and
// the verse shares of the longest chapter, which an estimate is built from. Uses the
// generated KJV Psalm 119 when the build has it, else synthetic verses of its shape.

#include "bench_figures.h"
#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/audio/bible_verse_timing.h"
#include "features/bible/application/audio/verse_seek_estimator.h"
#include "services/assets/asset_source.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "utils/json.h"

#include <benchmark/benchmark.h>

namespace {

// With 3400 ms to a verse the chapter lasts 176 × 3400 = 598400 ms, the length at which the cursor
// benchmark wraps.
constexpr int kVerses = 176;
constexpr int kSpanMs = 3400;

QString timingDocument()
{
    Json verses = Json::array();
    for (int v = 1; v <= kVerses; ++v) {
        // Each verse starts 100 ms after the one before it ends: verse 1 runs from 100 to 3400 and
        // verse 2 from 3500 to 6800, so positions can also fall between verses.
        verses.push_back(Json{{"v", v}, {"startMs", (v - 1) * kSpanMs + 100}, {"endMs", v * kSpanMs}});
    }
    return QString::fromStdString(Json{{"format", "bible-verse-timing-v1"}, {"verses", verses}}.dump());
}

const QList<BibleVerseData> &psalm119()
{
    static const QList<BibleVerseData> verses = [] {
        QList<BibleVerseData> list;
        try {
            FileAssetSource files(FileAssetSource::defaultRoots());
            const auto book = BibleBookData::fromJson(
                parseJson(files.loadStringSync(QStringLiteral("assets/bible/translations/kjv/books/psalms.json"))));
            for (const auto &chapter : book.chapters) {
                if (chapter.number == 119) {
                    list = chapter.verses;
                }
            }
        } catch (...) {
            // A book that is missing or fails to parse ends here with an empty list, which sends
            // it to the repeated verse below.
            list.clear();
        }
        if (list.isEmpty()) {
            for (int v = 1; v <= kVerses; ++v) {
                list.append(
                    BibleVerseData{v, QStringLiteral("Blessed are the undefiled in the way, who walk in the law of the LORD."), {}});
            }
        }
        return list;
    }();
    return verses;
}

// The document is taken by value so that the coroutine owns its text, however long the caller's
// copy lives.
Task<std::optional<QString>> served(QString document)
{
    co_return document;
}

Task<QList<BibleVerseData>> noVerses()
{
    co_return QList<BibleVerseData>();
}

void BM_VerseAtChapterOf176Spans(benchmark::State &state)
{
    const auto timing = BibleVerseTiming::tryParse(timingDocument());
    qint64 position = 0;
    const qint64 end = timing->durationMs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(timing->verseAt(position));
        // A step of 977 ms gives three or four lookups to a verse, and the modulo keeps the
        // position below the end.
        position = (position + 977) % end;
    }
}
BENCHMARK(BM_VerseAtChapterOf176Spans);

// One position report of the player: the cursor turns it into a verse.
void BM_CursorRecomputePerPositionReport(benchmark::State &state)
{
    HymnAudioPlaybackStore audio;
    BibleAudioCursorDeps deps;
    const QString document = timingDocument();
    deps.fetchRaw = [document](QString, QString, int) { return served(document); };
    // Estimates are refused and the verse and heading lookups answer empty, so the served timing
    // document is the only verse data the cursor gets.
    deps.mayEstimate = [](const QString &) { return false; };
    deps.verses = [](QString, int, QString) { return noVerses(); };
    deps.headings = [](const QString &, int, const QString &, int) { return QStringList(); };
    BibleAudioCursorController cursor(audio, deps);
    const HymnTrack track = HymnTrack::bibleChapter(QStringLiteral("bible:kjv:psalms"), QStringLiteral("Psalms"), QStringLiteral("KJV"),
        QStringLiteral("psalms"), {QStringLiteral("/audio/119.mp3")}, 119);
    audio.play(track);
    qint64 position = 0;
    for (auto _ : state) {
        // Each step is a new position, and the modulo starts the chapter again at 598400 ms.
        position = (position + 250) % (kVerses * kSpanMs);
        audio.setPosition(std::chrono::milliseconds(position));
    }
    // A cursor that never took up the timing would make the loop look fast for doing nothing, so a
    // run that ends without a verse counts as an error.
    if (!cursor.activeVerse()) {
        state.SkipWithError("the cursor followed no verse");
    }
}
BENCHMARK(BM_CursorRecomputePerPositionReport);

void BM_VerseSharesOfPsalm119(benchmark::State &state)
{
    const QList<BibleVerseData> &verses = psalm119();
    // Without headings the shares rest on the verses alone.
    const VerseShares::HeadingLines noHeadings = [](int) { return QStringList(); };
    for (auto _ : state) {
        benchmark::DoNotOptimize(VerseShares::of(verses, noHeadings));
    }
    // The repeated verses also number 176, so the label confirms the size of the chapter but does
    // not tell which text was used.
    state.SetLabel(verses.size() == kVerses ? "176 verses" : "unexpected verse count");
}
BENCHMARK(BM_VerseSharesOfPsalm119)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runPlainBenchmarks(argc, argv);
}
