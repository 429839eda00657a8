// Reading and listening to a journal entry: a 90-minute timed transcript (the KJV Gospel
// of John as spoken lines, about 200 paragraphs) to its first frame at 1400 × 900, a
// position update that changes nothing, a change of the spoken line with its repaint, a
// note of about 20 KB with 20 embeds to its first frame, and the play bar's repaint per
// position update.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/journal/presentation/widgets/journal_audio_play_bar.h"
#include "features/journal/presentation/widgets/journal_summary_panel.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/audio/hymn_track.h"
#include "shared/widgets/reader_scroll_view.h"

#include <QElapsedTimer>

using namespace std::chrono_literals;

namespace {

// Used for the spread of the transcript lines, the entry's duration and the store's duration,
// which have to agree for the spoken lines to fall inside the recording.
constexpr int kJournalBenchMinutes = 90;

// The verses of John, one timed line each, spread over 90 minutes.
QString journalBenchTimedTranscript()
{
    QStringList verses;
    for (int chapter = 1; chapter <= 21; ++chapter) {
        // simplified() turns line breaks inside a verse into spaces, so a verse stays one line of
        // the transcript.
        for (const BibleVerseData &verse : BenchSupport::kjvChapter(QStringLiteral("john"), chapter))
            verses.append(verse.text.simplified());
    }
    QStringList lines;
    const int total = int(verses.size());
    for (int i = 0; i < total; ++i) {
        // With 879 verses, verse 600 gets second 3686, written as [1:01:26]. The seconds stay
        // below 5400, and as long as there are fewer than 5400 verses no two lines share a second.
        // With no verses the loop does not run.
        const int second = i * kJournalBenchMinutes * 60 / std::max(1, total);
        // The verse text is filled in last, so a percent sign followed by a digit in it could not
        // be taken for a placeholder by a later arg().
        lines.append(QStringLiteral("[%1:%2:%3] %4")
                         .arg(second / 3600)
                         .arg((second / 60) % 60, 2, 10, QLatin1Char('0'))
                         .arg(second % 60, 2, 10, QLatin1Char('0'))
                         .arg(verses.at(i)));
    }
    return lines.join(QLatin1Char('\n'));
}

JournalEntry journalBenchEntry()
{
    JournalEntry entry;
    entry.id = QStringLiteral("journal-bench");
    entry.kind = JournalEntryKind::recordAudio;
    entry.title = QStringLiteral("John");
    entry.sourceUrl = QStringLiteral("user/journal-bench.m4a");
    entry.durationMs = qint64(kJournalBenchMinutes) * 60'000;
    entry.timedTranscript = journalBenchTimedTranscript();
    return entry;
}

// Puts the store into the state of a recording being played by setting the track, the length and
// the playing flag directly; the track is given no source here.
void journalBenchLoad(HymnAudioPlaybackStore &audio)
{
    HymnTrack track;
    // The part after the colon repeats the id set in journalBenchEntry(); change the two together.
    track.id = QStringLiteral("journal:journal-bench");
    track.kind = QStringLiteral("journal");
    audio.setCurrentTrack(track);
    audio.setDuration(std::chrono::minutes(kJournalBenchMinutes));
    audio.setPlaying(true);
}

void BM_JournalTranscriptFirstFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state))
        return;
    const JournalEntry entry = journalBenchEntry();
    HymnAudioPlaybackStore audio;
    int paragraphs = 0;
    for (auto _ : state) {
        // Timed by hand, from the view's construction to its first painted frame. The view is
        // destroyed at the end of the pass, after the time has been taken, so tearing it down is
        // not counted.
        QElapsedTimer timer;
        timer.start();
        JournalTranscriptView view(entry, {.audio = &audio});
        view.resize(1400, 900);
        view.show();
        // grab() paints the widget into a pixmap at once, so the frame does not wait for the event
        // loop.
        benchmark::DoNotOptimize(view.grab());
        // The benchmark library expects seconds here, and uses the value because the benchmark is
        // registered with UseManualTime().
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        paragraphs = int(view.blocks().size());
    }
    state.counters["paragraphs"] = paragraphs;
}
BENCHMARK(BM_JournalTranscriptFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A fixture view playing inside one line.
struct JournalBenchPlaying
{
    // Declared before the view, which holds a pointer to it: the store is built first and
    // destroyed last.
    HymnAudioPlaybackStore audio;
    JournalTranscriptView view{journalBenchEntry(), {.audio = &audio}};
    int lineA = 0;
    int lineB = 0;

    JournalBenchPlaying()
    {
        // The first frame is painted before the track is loaded, so the cost of the first layout
        // is not carried into the benchmarks that use this fixture.
        view.resize(1400, 900);
        view.show();
        benchmark::DoNotOptimize(view.grab());
        journalBenchLoad(audio);
        // Two lines of one paragraph some way down.
        const JournalTranscriptBlock &block = view.blocks().at(view.blocks().size() / 2);
        // Needs a paragraph of at least two lines in the middle of the transcript. An empty
        // transcript would have no paragraph at all, which is why the benchmarks call
        // skipWithoutKjv() before they build this fixture.
        lineA = block.segments.at(0).sec;
        lineB = block.segments.at(1).sec;
        // Playback stands at the start of the first line, the state that both benchmarks below
        // begin from.
        audio.setPosition(std::chrono::seconds(lineA));
    }
};

void BM_JournalTranscriptTickWithoutChange(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state))
        return;
    JournalBenchPlaying playing;
    // Setting up the fixture may already have rebuilt the view, so only the difference from here
    // on is reported. The position does not move during the loop, and 0 is the figure to expect.
    const quint64 before = playing.view.rebuilds();
    for (auto _ : state)
        playing.view._onTick();
    state.counters["rebuilds"] = double(playing.view.rebuilds() - before);
}
BENCHMARK(BM_JournalTranscriptTickWithoutChange)->Unit(benchmark::kMicrosecond);

void BM_JournalTranscriptLineChangeRepaint(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state))
        return;
    JournalBenchPlaying playing;
    QWidget *viewport = playing.view.body()->scrollView()->viewport();
    bool second = false;
    for (auto _ : state) {
        // Flipped before use: the fixture stands at lineA, so the first pass goes to lineB, and
        // every pass changes the line. Starting with lineA would make the first pass a move to the
        // same place.
        second = !second;
        QElapsedTimer timer;
        timer.start();
        playing.audio.setPosition(std::chrono::seconds(second ? playing.lineB : playing.lineA));
        // Brings the layout up to date inside the timed part, so that a layout caused by the new
        // line is counted with the repaint.
        playing.view.body()->scrollView()->ensureLayout();
        // repaint() paints before it returns; update() would only schedule the painting, and the
        // timer would stop too early.
        viewport->repaint();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_JournalTranscriptLineChangeRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// About 20 KB: KJV paragraphs of John with a Bible card after each.
QString journalBenchNote()
{
    Json blocks = Json::array();
    int verse = 1;
    const QList<BibleVerseData> chapter = BenchSupport::kjvChapter(QStringLiteral("john"), 3);
    const QList<BibleVerseData> more
        = BenchSupport::kjvChapter(QStringLiteral("john"), 4) + BenchSupport::kjvChapter(QStringLiteral("john"), 5);
    // A list of its own, because the loop below takes verses off its front while the cards still
    // look up their text in the untouched chapter 3.
    QList<BibleVerseData> verses = chapter + more;
    for (int i = 0; i < 20; ++i) {
        QStringList texts;
        // Five verses a paragraph use up 100 in all. If the chapters held fewer, the last
        // paragraphs would be shorter or empty instead of taking from an empty list.
        for (int k = 0; k < 5 && !verses.isEmpty(); ++k)
            texts.append(verses.takeFirst().text.simplified());
        // The line break after the heading is an insert of its own, without the bold attribute,
        // and the paragraph carries its own closing break.
        Json ops = Json::array({Json{{"insert", ss(QStringLiteral("Part %1").arg(i + 1))}, {"attributes", {{"bold", true}}}},
            Json{{"insert", "\n"}}, Json{{"insert", ss(texts.join(QLatin1Char(' ')) + QLatin1Char('\n'))}}});
        blocks.push_back(Json{{"type", "text"}, {"ops", ops}});
        // The card shows a single verse of John 3, counted from 1, so its text is at verse - 1;
        // value() gives an empty verse if the chapter is shorter.
        blocks.push_back(Json{{"type", "embed"}, {"source", "bible"},
            {"ref", {{"bookId", "john"}, {"chapter", 3}, {"verseStart", verse}, {"verseEnd", verse}}},
            {"label", ss(QStringLiteral("John 3:%1 (KJV)").arg(verse))}, {"snapshot", ss(chapter.value(verse - 1).text)}});
        // Wraps from 36 back to 1, the last verse of John 3 being 36. Twenty cards reach verse 20.
        verse = verse % 36 + 1;
    }
    return toJsonString(Json{{"v", 1}, {"blocks", blocks}});
}

void BM_JournalReadViewFirstFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state))
        return;
    const QString note = journalBenchNote();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Built anew in each pass, so that reading the note's JSON is part of the time to the
        // first frame.
        JournalSummaryReadView view(note, {});
        view.resize(1400, 900);
        view.show();
        benchmark::DoNotOptimize(view.grab());
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    state.counters["bytes"] = double(note.toUtf8().size());
}
BENCHMARK(BM_JournalReadViewFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_JournalPlayBarPositionRepaint(benchmark::State &state)
{
    HymnAudioPlaybackStore audio;
    JournalEntry entry = journalBenchEntry();
    // Without the transcript the figure does not depend on the KJV verses, and this benchmark does
    // without the skip that the others have.
    entry.timedTranscript.reset();
    JournalAudioPlayBar bar(entry, &audio);
    bar.resize(800, 44);
    bar.show();
    journalBenchLoad(audio);
    qint64 at = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Moves on by 200 ms a pass (200, 400, 600), so each repaint follows a position the store
        // has not had before.
        at += 200;
        audio.setPosition(std::chrono::milliseconds(at));
        bar.repaint();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_JournalPlayBarPositionRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The font loader is handed over as a function and not called here, which leaves the moment of
    // loading to the runner.
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
