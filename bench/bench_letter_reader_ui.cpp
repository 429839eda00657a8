// The letter reader over a 300-paragraph letter in twelve sections, its data in memory:
// the first painted frame at 1400 × 900 and at 420 × 860, a new reading size laid out
// again, building the anchors of 300 paragraphs, a scroll frame with the rail, and a tick
// of the player's position (same track and clip), which must rebuild nothing. Then the
// passages card with 40 passages and 20 topics, a turn of its toggle (only the chips new
// to the screen fade in), every anchor row of a 200-paragraph letter following a store
// change (the page's rows are not made again) and a passage's preview text in the
// generated KJV. The passages card is measured again on the generated First Epistle of
// Clement with its 149 footnote references (148 chips once repeats are dropped): its first
// frame, and "+136" unfolding the rest.

#include "bench_widget_main.h"

#include "config/build_config_values.h"

#include "bench_support.h"
#include "data/default_topics.h"
#include "features/letters/domain/letter_scripture_preview.h"
#include "features/letters/presentation/screens/reader/letter_anchor_links.h"
#include "features/letters/presentation/screens/reader/letter_reader_references.h"
#include "features/letters/presentation/screens/reader/letter_reader_screen.h"
#include "features/letters/presentation/widgets/letter_index_aids.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "features/study/application/personal_letter_topics_store.h"
#include "models/letters/letter_library.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/downloads/gunzip.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

#include <functional>
#include <memory>

namespace {

// Twelve sections of 25 paragraphs make the 300. Section ids count from zero and labels from one,
// so "s0" is "Chapter 1". Without labels the sections carry no heading text, which the anchor
// benchmarks rely on to get paragraph anchors.
LetterBody benchReaderBody(bool labelled)
{
    LetterBody body;
    body.id = QStringLiteral("bench");
    body.title = QStringLiteral("Bench letter");
    body.author = QStringLiteral("Clement of Rome");
    for (int i = 0; i < 12; ++i) {
        LetterSection section;
        section.id = QStringLiteral("s%1").arg(i);
        if (labelled) {
            section.label = QStringLiteral("Chapter %1").arg(i + 1);
        }
        for (int j = 0; j < 25; ++j) {
            // The two indexes at the end make each paragraph's text differ from the others: the
            // fifth paragraph of section s3 ends in "(3.4)".
            section.paragraphs << QStringLiteral(
                "Owing, dear brethren, to the sudden and successive calamitous events which have happened to ourselves, we feel that "
                "we have been somewhat tardy in turning our attention to the points respecting which you consulted us (%1.%2).")
                                      .arg(i)
                                      .arg(j);
        }
        body.sections << section;
    }
    return body;
}

// What the load steps below answer from. They hold a pointer to this struct, so it has to stay at
// its address for as long as a screen may call them.
struct BenchReaderData
{
    LetterLibrary library;
    LetterBody body;
};

// Returns a copy, so the reader gets a library of its own and the next screen opened on the same
// data starts from an unchanged one. There is no co_await in the body, so no disk or timer wait
// enters the timings.
Task<LetterLibrary> benchReaderCatalog(BenchReaderData *data)
{
    co_return LetterLibrary(data->library);
}

Task<> benchReaderNothing()
{
    co_return;
}

Task<> benchReaderRecord(QString)
{
    co_return;
}

// The letter asked for is ignored: whichever one the reader passes, it gets the single body in
// data. The optional is always filled, so the path for a letter without a body is not exercised
// here.
Task<std::optional<LetterBody>> benchReaderBodyStep(BenchReaderData *data, Letter)
{
    co_return std::optional<LetterBody>(data->body);
}

// Answers that there are no topic associations at all, which is a different value from an empty
// hash.
Task<std::optional<QHash<QString, QStringList>>> benchReaderTopics()
{
    co_return std::nullopt;
}

LetterReaderLoadSteps benchReaderSteps(BenchReaderData &data)
{
    using namespace std::placeholders;
    LetterReaderLoadSteps steps;
    steps.loadCatalog = std::bind(benchReaderCatalog, &data);
    steps.loadCatalogFull = std::bind(benchReaderCatalog, &data);
    steps.recordRecent = benchReaderRecord;
    steps.initializeLinks = benchReaderNothing;
    steps.initializeTags = benchReaderNothing;
    // Binding the address means the body is read when the step runs, not when the steps are made,
    // so a benchmark may replace data.body up to the moment it opens the screen. _1 passes on the
    // letter the reader supplies.
    steps.loadBody = std::bind(benchReaderBodyStep, &data, _1);
    steps.topicAssociations = benchReaderTopics;
    return steps;
}

// Everything a reader screen or passages card needs, kept together for one benchmark. The stores
// point at each other and the steps point into data, so a rig must not be copied or moved, and it
// has to outlive each screen or card made from it; the benchmarks declare it first for that
// reason.
struct BenchReaderRig
{
    BenchReaderRig()
        : reading(prefs)
        , translations(prefs)
    {
        // annotations holds plain pointers to the rig's own members and owns none of them.
        annotations.links = &links;
        annotations.tags = &tags;
        annotations.study = &study;
        annotations.translations = &translations;
        annotations.reading = &reading;
        Letter letter;
        letter.id = QStringLiteral("bench");
        letter.title = QStringLiteral("Bench letter");
        letter.author = QStringLiteral("Clement of Rome");
        letter.tradition = QStringLiteral("Early Church");
        data.library.letters << letter;
        data.body = benchReaderBody(true);
    }

    // Gives the size before show(), so the first layout is already at the measured width. It
    // returns without turning the event loop: the caller has to process events and lay out the
    // page before it paints. The screen has no parent, so the returned pointer is its sole owner.
    std::unique_ptr<LetterReaderScreen> open(QSize size)
    {
        LetterReaderScreen::Deps deps;
        deps.letterId = QStringLiteral("bench");
        deps.steps = benchReaderSteps(data);
        deps.reading = &reading;
        deps.navStore = &nav;
        deps.audio = &audio;
        deps.ticker = &frames;
        deps.annotations = annotations;
        auto screen = std::make_unique<LetterReaderScreen>(deps);
        screen->resize(size);
        screen->show();
        return screen;
    }

    // Has to stay above the stores: reading, links, tags and translations are all built from it,
    // and members are built in declaration order.
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading;
    BottomNavVisibilityStore nav;
    HymnAudioPlaybackStore audio;
    // No benchmark here advances this provider, so time-driven frames do not add to the measured
    // work.
    ManualTickerProvider frames;
    BenchReaderData data;
    // The user's links and tags, kept in memory.
    PersonalLetterRefsStore links{PersonalRecordsStoreDeps{&prefs, &Clock::system()}};
    PersonalLetterTopicsStore tags{PersonalRecordsStoreDeps{&prefs, &Clock::system()}};
    BibleStudyStore study;
    TranslationStore translations;
    LetterAnnotationStores annotations;
};

// Each iteration opens a new screen on the same rig, so what is timed is making, loading, laying
// out and painting it. The motion policy is declared first and so stays in force until the last
// screen is gone.
void benchReaderFirstFrame(benchmark::State &state, QSize size)
{
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = rig.open(size);
        QCoreApplication::processEvents();
        // Forces the layout now, so that its cost falls within this iteration and the render that
        // follows paints finished rows.
        screen->page()->ensureLayout();
        QPainter painter(&frame);
        screen->render(&painter);
        painter.end();
        // Taking the screen down is left out of the time, since only the way to the first frame is
        // measured.
        state.PauseTiming();
        screen.reset();
        // Delivers the pending deleteLater calls explicitly, so objects left over from one screen
        // do not pile up and slow the next iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_LetterReaderFirstFrameWide(benchmark::State &state)
{
    benchReaderFirstFrame(state, QSize(1400, 900));
}
BENCHMARK(BM_LetterReaderFirstFrameWide)->Unit(benchmark::kMillisecond);

void BM_LetterReaderFirstFrameNarrow(benchmark::State &state)
{
    benchReaderFirstFrame(state, QSize(420, 860));
}
BENCHMARK(BM_LetterReaderFirstFrameNarrow)->Unit(benchmark::kMillisecond);

void BM_LetterReaderFontSizeChange(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    auto screen = rig.open(QSize(1400, 900));
    QCoreApplication::processEvents();
    screen->page()->ensureLayout();
    bool large = false;
    for (auto _ : state) {
        // Switching between 24 and 17 makes each pass a real change of size; setting the same size
        // again could leave nothing to lay out.
        large = !large;
        rig.reading.setFontSize(large ? 24 : 17);
        screen->page()->ensureLayout();
    }
}
BENCHMARK(BM_LetterReaderFontSizeChange)->Unit(benchmark::kMillisecond);

void BM_LetterReaderBuildAnchors300(benchmark::State &state)
{
    const LetterBody body = benchReaderBody(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildLetterReaderAnchors(body, {}));
    }
}
BENCHMARK(BM_LetterReaderBuildAnchors300)->Unit(benchmark::kMicrosecond);

void BM_LetterReaderScrollFrameWithRail(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    auto screen = rig.open(QSize(1400, 900));
    // A few turns of events and layout let the page settle first, so that the extent read below is
    // the final one and opening work does not leak into the first timed frames.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        screen->page()->ensureLayout();
    }
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    double offset = 0.0;
    const double extent = screen->page()->maxScrollExtent();
    for (auto _ : state) {
        // Scrolls down by 40 and goes back to the top before it would pass the end: with an extent
        // of 100 the offsets run 40, 80, 0, 40.
        offset = offset + 40.0 > extent ? 0.0 : offset + 40.0;
        screen->page()->jumpTo(offset);
        QPainter painter(&frame);
        screen->render(&painter);
    }
}
BENCHMARK(BM_LetterReaderScrollFrameWithRail)->Unit(benchmark::kMillisecond);

void BM_LetterReaderAudioPositionTick(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    auto screen = rig.open(QSize(1400, 900));
    QCoreApplication::processEvents();
    screen->page()->ensureLayout();
    HymnTrack track;
    // The id joins "letter:" to the id of the letter the rig opens, so the player's track belongs
    // to the letter on screen.
    track.id = QStringLiteral("letter:bench");
    track.kind = HymnTrack::kLetter;
    rig.audio.setCurrentTrack(track);
    rig.audio.setQueueIndex(4);
    // Both counts are taken after the track and clip are set, so the counters show only what the
    // position ticks cause and not the start of playback.
    const int builds = screen->rowBuilds();
    const int follows = screen->narrationFollowCalls();
    qint64 ms = 0;
    for (auto _ : state) {
        // The position moves on by 200 ms a pass and never repeats, so no tick can be dropped as
        // unchanged.
        ms += 200;
        rig.audio.setPosition(std::chrono::milliseconds(ms));
    }
    // These are totals for the whole run, not per tick, so even one rebuild among thousands of
    // ticks shows up as 1.
    state.counters["row_builds"] = double(screen->rowBuilds() - builds);
    state.counters["follow_calls"] = double(screen->narrationFollowCalls() - follows);
}
BENCHMARK(BM_LetterReaderAudioPositionTick)->Unit(benchmark::kMicrosecond);

// Chapter and verse together are the index, so up to 40 no reference repeats and none is lost when
// the card drops repeats. Every third one is a range of three verses: index 0 is 1 Corinthians
// 1:1-3, index 21 is Romans 3:2-4, and index 1 is the single verse Romans 1:2.
QList<LetterScriptureRef> benchCardRefs(int count)
{
    QList<LetterScriptureRef> refs;
    for (int i = 0; i < count; ++i) {
        LetterScriptureRef ref;
        ref.bookId = i % 2 ? QStringLiteral("romans") : QStringLiteral("1-corinthians");
        ref.chapterStart = 1 + i / 10;
        ref.verseStart = 1 + i % 10;
        if (i % 3 == 0) {
            ref.verseEnd = *ref.verseStart + 2;
        }
        refs.append(ref);
    }
    return refs;
}

QStringList benchCardTopics(int count)
{
    QStringList ids;
    // Stops at the end of the default topics, so a count larger than that list gives fewer ids and
    // does not read past it.
    for (int i = 0; i < count && i < defaultTopics().size(); ++i) {
        ids << defaultTopics()[i].id;
    }
    return ids;
}

void BM_LetterReferencesCard40x20(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    const QList<LetterScriptureRef> refs = benchCardRefs(40);
    const QStringList topics = benchCardTopics(20);
    QImage frame(900, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        LetterReaderReferences card(refs, topics, rig.annotations, nullptr, &rig.frames);
        // The chips wrap, so the height depends on the width; the card is asked for its height at
        // 860 before it is sized.
        card.resize(860, card.heightForWidth(860));
        QPainter painter(&frame);
        card.render(&painter);
    }
}
BENCHMARK(BM_LetterReferencesCard40x20)->Unit(benchmark::kMillisecond);

// The generated First Epistle of Clement's references, or none when the letters were not
// generated.
QList<LetterScriptureRef> benchClementRefs()
{
    // The backend's pack, beside the built-in assets (not one of them: the asset source
    // reads only "assets/"); under VELLUMAR_ASSET_ROOT when that names another build's.
    const QString root = qEnvironmentVariableIsEmpty("VELLUMAR_ASSET_ROOT") ? QString::fromUtf8(BuildConfigValues::kGeneratedAssetRoot)
                                                                            : qEnvironmentVariable("VELLUMAR_ASSET_ROOT");
    QFile pack(root + QStringLiteral("/packs/letters/clement-of-rome.json.gz"));
    // A pack that cannot be opened gives an empty list, which the callers turn into a skipped
    // benchmark.
    if (!pack.open(QIODevice::ReadOnly)) {
        return {};
    }
    LetterLibrary library;
    parseLetterPayloadInto(parseJsonObject(gunzip(pack.readAll())), library, std::nullopt);
    return library.scriptureRefs;
}

void BM_LetterReferencesCardClement(benchmark::State &state)
{
    const QList<LetterScriptureRef> refs = benchClementRefs();
    if (refs.isEmpty()) {
        // Reported before the loop and followed by a return, so no iteration is run or timed
        // without the references.
        state.SkipWithError("the letter collections were not generated");
        return;
    }
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    QImage frame(900, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        LetterReaderReferences card(refs, {}, rig.annotations, nullptr, &rig.frames);
        card.resize(860, card.heightForWidth(860));
        QPainter painter(&frame);
        card.render(&painter);
    }
    // Counts the references as read from the pack, repeats included, so it is larger than the
    // number of chips.
    state.counters["references"] = double(refs.size());
}
BENCHMARK(BM_LetterReferencesCardClement)->Unit(benchmark::kMillisecond);

void BM_LetterReferencesShowAllClement(benchmark::State &state)
{
    const QList<LetterScriptureRef> refs = benchClementRefs();
    if (refs.isEmpty()) {
        state.SkipWithError("the letter collections were not generated");
        return;
    }
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    QImage frame(900, 1400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A card unfolds once, so each pass needs a new folded one. Making it is not timed: the
        // clock runs from the tap to the painted result.
        state.PauseTiming();
        auto card = std::make_unique<LetterReaderReferences>(refs, QStringList(), rig.annotations, nullptr, &rig.frames);
        card->resize(860, card->heightForWidth(860));
        QWidget *toggle = card->refsToggle();
        state.ResumeTiming();
        // The tap, the group made again on the next turn, and the unfolded card painted.
        QMouseEvent press(
            QEvent::MouseButtonPress, QPointF(4, 4), toggle->mapToGlobal(QPointF(4, 4)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, before the release is built. The press lists the left button
        // as held, while the release lists none, as Qt reports a real click.
        QCoreApplication::sendEvent(toggle, &press);
        QMouseEvent release(
            QEvent::MouseButtonRelease, QPointF(4, 4), toggle->mapToGlobal(QPointF(4, 4)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(toggle, &release);
        // Runs the turn on which the group is made again. The toggle pointer belongs to the old
        // group and must not be used after this.
        QCoreApplication::processEvents();
        // The unfolded card is taller at the same width, so its height has to be asked for again
        // before painting.
        card->resize(860, card->heightForWidth(860));
        QPainter painter(&frame);
        card->render(&painter);
        painter.end();
        state.PauseTiming();
        // Read while the clock is stopped. Each pass overwrites the value, so the last card's
        // count is the one reported.
        state.counters["chips_shown"] = double(card->scriptureChips().size());
        card.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LetterReferencesShowAllClement)->Unit(benchmark::kMillisecond);

void BM_LetterReferencesShowAllToggle(benchmark::State &state)
{
    // Animations on: a chip new to the screen starts its fade at 0.
    const ScopedMotionPolicy moving(true);
    BenchReaderRig rig;
    // One card lives through all the iterations, so the taps alternately unfold and fold it, and
    // the reported time is an average over both directions.
    LetterReaderReferences card(benchCardRefs(40), benchCardTopics(20), rig.annotations, nullptr, &rig.frames);
    card.resize(860, card.heightForWidth(860));
    double fresh = 0;
    double turns = 0;
    for (auto _ : state) {
        QWidget *toggle = card.refsToggle();
        // Read before the tap, which flips it.
        const bool expanding = !card.showAllRefs();
        const QList<_AnimatedChipFade *> before = card.scriptureChips();
        // A tap on the toggle, as the pointer gives it; the group is made again on the next turn.
        QMouseEvent press(
            QEvent::MouseButtonPress, QPointF(4, 4), toggle->mapToGlobal(QPointF(4, 4)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(toggle, &press);
        QMouseEvent release(
            QEvent::MouseButtonRelease, QPointF(4, 4), toggle->mapToGlobal(QPointF(4, 4)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(toggle, &release);
        QCoreApplication::processEvents();
        card.resize(860, card.heightForWidth(860));
        if (expanding) {
            for (auto *chip : card.scriptureChips()) {
                // Chips are compared by address, so one that the card kept across the rebuild
                // counts as old and only a newly made one adds to the sum. Folding turns are not
                // counted.
                fresh += before.contains(chip) ? 0 : 1;
            }
            turns += 1;
        }
    }
    // An average over the unfolding turns alone: 56 new chips in two of them give 28. The test
    // avoids dividing by zero when no turn unfolded the card.
    state.counters["new_chips_per_expand"] = turns > 0 ? fresh / turns : 0;
}
BENCHMARK(BM_LetterReferencesShowAllToggle)->Unit(benchmark::kMillisecond);

void BM_LetterAnchorRowsAfterStoreChange200(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    // 8 sections of 25 paragraphs and no labels: 200 paragraph anchors.
    LetterBody body = benchReaderBody(false);
    body.sections = body.sections.mid(0, 8);
    // Replaces the rig's labelled body before the screen is opened, since the body is copied when
    // the reader loads it.
    rig.data.body = body;
    rig.reading.setShowLetterLinks(true);
    auto screen = rig.open(QSize(1400, 900));
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        screen->page()->ensureLayout();
    }
    // The pointers are gathered once and used again after the loop, which relies on the page
    // keeping its rows through the store changes.
    const QList<LetterAnchorLinks *> rows = screen->findChildren<LetterAnchorLinks *>();
    const int builds = screen->rowBuilds();
    int linkRebuilds = 0;
    for (auto *row : rows) {
        // Subtracting the counts now and adding the later ones leaves the difference: 200 rows at
        // 1 each start the sum at -200, and a later total of 202 leaves 2.
        linkRebuilds -= row->rebuilds();
    }
    bool tagged = false;
    for (auto _ : state) {
        tagged = !tagged;
        if (tagged) {
            // "s3::p4" is the fifth paragraph of the fourth section: 3 × 25 + 5 = 80, hence the
            // label. Adding and removing the same tag in turn makes each pass a real change
            // without letting the store grow.
            BenchSupport::runToEnd(
                rig.tags.add(QStringLiteral("bench"), QStringLiteral("s3::p4"), QStringLiteral("Paragraph 80"), QStringLiteral("grace")));
        } else {
            BenchSupport::runToEnd(rig.tags.remove(QStringLiteral("bench"), QStringLiteral("s3::p4"), QStringLiteral("grace")));
        }
        screen->page()->ensureLayout();
    }
    for (auto *row : rows) {
        linkRebuilds += row->rebuilds();
    }
    state.counters["anchor_rows"] = double(rows.size());
    // Averaged over the iterations, each of which changes the store once, while the page's row
    // builds below are a total for the run.
    state.counters["anchor_rows_made_again_per_change"] = double(linkRebuilds) / double(state.iterations());
    state.counters["page_row_builds"] = double(screen->rowBuilds() - builds);
}
BENCHMARK(BM_LetterAnchorRowsAfterStoreChange200)->Unit(benchmark::kMillisecond);

void BM_LetterScripturePreviewTextKjv(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    BibleJsonTextSource text(BenchSupport::generatedBibles());
    LetterScriptureRef ref;
    ref.bookId = QStringLiteral("john");
    ref.chapterStart = 3;
    ref.verseStart = 16;
    ref.chapterEnd = 3;
    ref.verseEnd = 18;
    // The translation is loaded and one verse read before the clock starts, so the first load does
    // not count as part of a preview.
    BenchSupport::runToEnd(text.loadBibleData(QStringLiteral("kjv")));
    BenchSupport::runToEnd(text.getVerse(QStringLiteral("john"), 3, 16, QStringLiteral("kjv")));
    for (auto _ : state) {
        // Each pass runs the whole task to its end for John 3:16-18, so the time covers reading
        // three verses and making the text.
        benchmark::DoNotOptimize(BenchSupport::runToEnd(letterScripturePreviewText(text, ref, QStringLiteral("kjv"))));
    }
}
BENCHMARK(BM_LetterScripturePreviewTextKjv)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
