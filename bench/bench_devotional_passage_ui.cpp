// The devotional passage step's verse list over Psalm 119 of the generated KJV (176
// verses): its first frame at 1400 × 900 with rows built as they come into view (and the
// alignments asked only for those), a repaint when the narrated verse moves, one scroll
// frame, and cutting a 60-word verse into its spans.

#include "bench_first_frame.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/devotional/application/devotional_passage_rules.h"
#include "features/devotional/presentation/widgets/devotional_verse_list.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/preferences/preference_store.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The stores a verse list reads, none of them playing.
struct ListWorld
{
    ListWorld()
    {
        deps.cursor = &cursor;
        deps.audio = &audio;
        deps.underlines = &underlines;
        deps.align = [this](QString, int, QString, int) -> Task<VerseAlignmentMap> {
            ++alignments;
            co_return VerseAlignmentMap{
                {QStringLiteral("lord|0"), QStringLiteral("H3068")}, {QStringLiteral("law|0"), QStringLiteral("H8451")}};
        };
    }

    MemoryPreferenceStore prefs;
    HymnAudioPlaybackStore audio;
    BibleAudioCursorController cursor{audio};
    LexiconUnderlineStore underlines{prefs};
    DevotionalVerseListDeps deps;
    int alignments = 0;
};

void BM_DevotionalPassagePsalm119FirstFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const QList<BibleVerseData> verses = BenchSupport::kjvChapter(QStringLiteral("psalms"), 119);
    ListWorld world;
    world.underlines.setPinned(true);
    int built = 0;
    BenchSupport::benchViewFirstFrame(
        state,
        [&](QWidget *parent) {
            world.alignments = 0;
            auto *list = new DevotionalVerseList(verses, {}, 16, QStringLiteral("kjv"), QStringLiteral("psalms"), 119, parent, world.deps);
            QObject::connect(list, &ReaderScrollView::laidOut, list, [&built, list] { built = int(list->builtRows().size()); });
            return list;
        },
        QSize(1400, 900));
    state.counters["verses"] = double(verses.size());
    state.counters["rows_built"] = built;
    state.counters["alignments_asked"] = world.alignments;
}
BENCHMARK(BM_DevotionalPassagePsalm119FirstFrame)->Unit(benchmark::kMillisecond);

// A list shown at 1400 × 900, laid out and painted once.
struct ShownList
{
    explicit ShownList(ListWorld &world)
        : verses(BenchSupport::kjvChapter(QStringLiteral("psalms"), 119))
        , list(std::make_unique<DevotionalVerseList>(
              verses, std::function<void(int)>(), 16, QStringLiteral("kjv"), QStringLiteral("psalms"), 119, nullptr, world.deps))
        , frame(1400, 900, QImage::Format_ARGB32_Premultiplied)
    {
        list->resize(1400, 900);
        list->show();
        QCoreApplication::sendPostedEvents();
        paint();
    }

    void paint()
    {
        QPainter painter(&frame);
        list->viewport()->render(&painter);
    }

    QList<BibleVerseData> verses;
    std::unique_ptr<DevotionalVerseList> list;
    QImage frame;
};

void BM_DevotionalPassageScrollFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    ListWorld world;
    ShownList shown(world);
    double offset = 0;
    for (auto _ : state) {
        // One wheel notch further down, laid out and painted.
        offset += 40;
        if (offset > shown.list->maxScrollExtent()) {
            offset = 0;
        }
        shown.list->jumpTo(offset);
        shown.paint();
    }
}
BENCHMARK(BM_DevotionalPassageScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_DevotionalPassageNarratedVerseRepaint(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    ListWorld world;
    ShownList shown(world);
    int verse = 1;
    for (auto _ : state) {
        // What a change of the narrated verse costs the list: the follow decision and the
        // repaint of the rows in view with their tints.
        verse = verse % 20 + 1;
        shown.list->followActiveVerse(verse);
        shown.paint();
    }
}
BENCHMARK(BM_DevotionalPassageNarratedVerseRepaint)->Unit(benchmark::kMicrosecond);

void BM_DevotionalVerseSpansSixtyWords(benchmark::State &state)
{
    QStringList words;
    VerseAlignmentMap alignment;
    for (int i = 0; i < 60; ++i) {
        words.append(QStringLiteral("word%1%2").arg(i).arg(i % 7 == 0 ? QStringLiteral(",") : QString()));
        if (i % 3 == 0) {
            alignment.insert(QStringLiteral("word%1|0").arg(i), QStringLiteral("G%1").arg(100 + i));
        }
    }
    const QString text = words.join(QLatin1Char(' '));
    for (auto _ : state) {
        benchmark::DoNotOptimize(devotionalVerseSpans(text, &alignment));
    }
}
BENCHMARK(BM_DevotionalVerseSpansSixtyWords)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
