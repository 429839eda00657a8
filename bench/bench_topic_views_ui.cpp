// The small views of the topic map over the generated cloud: one paint of the canon
// strip (66 cells, its labels and readout), the map search's ranking over every topic
// of the cloud, and the readout line under the strip; the desktop map's first frame at
// 1400 × 900, a selection's refresh of its panel (the cloud view kept), and the narrow
// trail's graph made once per cloud object; the topics screen's filter over 631 topics,
// its first frame at 1400 × 900 (map section left out: measured above) and a scroll frame
// through 200 revealed rows.
// The topic scan sheet's first frame in its configuration (made, laid out at 900 x 792
// and painted), and one progress report of a running scan reaching the sheet.
// The colour picker's frame while a drag moves saturation and value at 300 x 300 (the
// square's image kept), and the topic edit dialog made, laid out and painted.
// The letters chart painted over 20 centuries, the Scripture tab with three groups of 14
// chips made and laid out, and one frame each of the two animated illustrations (their
// sprites made once, outside the timing).
// A topic's page with 60 letters, 40 hymns, 800 verses and 30 studies: its first frame at
// 1400 × 900 (made, loaded from answers at hand, built and painted), and a study-store
// change to another topic reaching it (the rebuild it asks for, no card made again).
// The topic quiz screen over the generated backbone: one answer graded and the next
// question's view swapped in and painted at 1400 × 900.

#include "constants/bible_books.h"
#include "data/bible_study_repository.h"
#include "data/default_topics.h"
#include "data/local_bible_study_repository.h"
#include "features/review/application/review_store.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/application/topic_map_panel_data.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/application/topics_cloud_section_state.h"
#include "features/topics/application/topics_map_canon_rules.h"
#include "features/topics/application/topics_map_desktop_state.h"
#include "features/topics/application/topics_map_search_rules.h"
#include "features/topics/application/topics_screen_model.h"
#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/screens/topic_quiz_screen.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/topic_attestation_chart.h"
#include "features/topics/presentation/widgets/topic_edit_dialog.h"
#include "features/topics/presentation/widgets/topic_illustrations.h"
#include "features/topics/presentation/widgets/topic_scan_run_view.h"
#include "features/topics/presentation/widgets/topic_scan_sheet.h"
#include "features/topics/presentation/widgets/topic_scripture_section.h"
#include "features/topics/presentation/widgets/topics_browse_sections.h"
#include "features/topics/presentation/widgets/topics_map_canon.h"
#include "features/topics/presentation/widgets/topics_map_desktop.h"
#include "features/topics/presentation/widgets/topics_map_panel.h"
#include "features/topics/presentation/widgets/topics_map_stage.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/hsv_color_picker.h"
#include "shared/widgets/painted_row_list.h"
#include "utils/scheduler.h"

#include <QScrollArea>
#include <QScrollBar>

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>

#include <cmath>

#include <benchmark/benchmark.h>

namespace {

// The cloud shared by the map benchmarks, or null when the generated asset is absent; callers test
// for null and skip. Every call returns the same object, which the trail benchmark relies on,
// since it counts graph builds for one cloud.
std::shared_ptr<const TopicCloud> topicViewsBenchCloud()
{
    // The static initialiser runs on the first call only. Callers make that call before their
    // timed loop, so reading and parsing the asset stays out of the figures.
    static const std::shared_ptr<const TopicCloud> cloud = []() -> std::shared_ptr<const TopicCloud> {
        auto &assets = BenchSupport::generatedAssets();
        if (!assets.exists(kTopicCloudAsset)) {
            return nullptr;
        }
        return TopicCloud::fromJson(parseJsonObject(assets.loadBytesSync(kTopicCloudAsset)), TopicNames::of(defaultTopics()).names);
    }();
    return cloud;
}

// Keeps the table's order, because topicViewsBenchCounts picks books by their position in this
// list.
TopicsMapBooks topicViewsBenchBooks()
{
    TopicsMapBooks books;
    for (const BibleBookEntry &entry : bibleBookTable()) {
        books.append({entry.id, entry.englishName});
    }
    return books;
}

// A topic's verses spread over the canon as a real one's are: many books, a few large.
QHash<QString, int> topicViewsBenchCounts(const TopicsMapBooks &books)
{
    QHash<QString, int> counts;
    // Every second book gets verses and the others have no entry at all, so both filled and empty
    // books occur. Counts lie between 1 and 120: index 0 gives 1, index 2 gives 74 % 120 + 1 = 75,
    // and index 4 gives 148 % 120 + 1 = 29.
    for (int index = 0; index < books.size(); index += 2) {
        counts.insert(books.at(index).first, (index * 37) % 120 + 1);
    }
    return counts;
}

void BM_TopicsMapCanonPaint(benchmark::State &state)
{
    const TopicsMapBooks books = topicViewsBenchBooks();
    TopicsMapCanon strip(books, topicViewsBenchCounts(books));
    // Only the width is chosen here; the height is the strip's own hint, so the image made from
    // its size holds the whole strip.
    strip.resize(378, strip.sizeHint().height());
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // One image serves all passes, so it is cleared first; otherwise anything translucent
        // would blend with the pass before. The clearing is part of the measured time.
        image.fill(Qt::transparent);
        strip.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["cells"] = double(books.size());
}
BENCHMARK(BM_TopicsMapCanonPaint)->Unit(benchmark::kMicrosecond);

void BM_TopicsMapSearchRank(benchmark::State &state)
{
    const auto cloud = topicViewsBenchCloud();
    if (!cloud) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed to keep the null cloud from being dereferenced below.
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    const QString query = QStringLiteral("gr");
    for (auto _ : state) {
        benchmark::DoNotOptimize(topicsMapSearchRank(*cloud, query));
    }
    state.counters["topics"] = double(cloud->nodes().size());
}
BENCHMARK(BM_TopicsMapSearchRank)->Unit(benchmark::kMicrosecond);

// Books and counts are built once before the loop, which leaves the readout alone in the timing.
void BM_TopicsMapCanonReadout(benchmark::State &state)
{
    const TopicsMapBooks books = topicViewsBenchBooks();
    const TopicsMapBookCounts counts = topicViewsBenchCounts(books);
    for (auto _ : state) {
        benchmark::DoNotOptimize(topicsMapCanonReadout(books, counts, std::nullopt));
    }
}
BENCHMARK(BM_TopicsMapCanonReadout)->Unit(benchmark::kMicrosecond);

// One cache for both desktop map benchmarks. It is static, so it outlives every map that is given
// its address. Its two sources answer with empty results and never wait, which keeps asset reading
// out of the map's figures.
TopicMapPanelDataCache &topicViewsBenchSummaries()
{
    static TopicMapPanelDataCache cache([] {
        TopicMapPanelDeps deps;
        deps.sources = [](QString) -> Task<TopicScriptureSources> { co_return TopicScriptureSources{}; };
        deps.kjvVerse = [](QString, int, int) -> Task<QString> { co_return QString(); };
        return deps;
    });
    return cache;
}

void BM_TopicsMapDesktopFirstFrame(benchmark::State &state)
{
    const auto cloud = topicViewsBenchCloud();
    if (!cloud) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    BibleStudyStore study;
    for (auto _ : state) {
        // The window is the map's parent and lives on the stack, so the map is deleted with it at
        // the end of the pass. Teardown therefore counts in the time as well as construction.
        QWidget window;
        window.resize(1400, 900);
        TopicsMapDesktop::Deps deps;
        deps.study = &study;
        deps.summaries = &topicViewsBenchSummaries();
        auto *map = new TopicsMapDesktop(cloud, deps, &window);
        // The map is sized by hand, as no layout holds it: 1360 wide, with the height the desktop
        // state gives for a 900 high window.
        map->resize(1400 - 40, TopicsMapDesktopState::mapHeight(900));
        // A grab paints into a pixmap without the window being shown, so no window system exposure
        // is awaited.
        window.grab(QRect(0, 0, 1400, 900));
    }
}
BENCHMARK(BM_TopicsMapDesktopFirstFrame)->Unit(benchmark::kMillisecond);

// Unlike the first frame, the window and map are made once and kept, so a pass holds just the
// selection and the panel's repaint.
void BM_TopicsMapDesktopSelection(benchmark::State &state)
{
    const auto cloud = topicViewsBenchCloud();
    if (!cloud) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    BibleStudyStore study;
    QWidget window;
    window.resize(1400, 900);
    TopicsMapDesktop::Deps deps;
    deps.study = &study;
    deps.summaries = &topicViewsBenchSummaries();
    auto *map = new TopicsMapDesktop(cloud, deps, &window);
    map->resize(1360, 680);
    window.show();
    // Lets the events queued by showing the window run before the view pointer is taken and the
    // timing starts.
    QCoreApplication::processEvents();
    // Remembered for the counter at the end, which compares pointers: 1 means the stage still
    // holds this very view, 0 that another one has taken its place.
    const TopicCloudView *view = map->stage()->cloudView();
    std::size_t index = 0;
    for (auto _ : state) {
        // Walks the nodes in order and starts over after the last, so successive passes select
        // different topics instead of repeating one.
        map->onSelected(&cloud->nodes()[index++ % cloud->nodes().size()]);
        // Only the panel is grabbed, which leaves the painting of the cloud out of the time.
        map->panel()->grab();
    }
    state.counters["cloud_view_kept"] = map->stage()->cloudView() == view ? 1 : 0;
}
BENCHMARK(BM_TopicsMapDesktopSelection)->Unit(benchmark::kMillisecond);

// One pass goes through every node of the cloud, so the reported time is for the whole walk and
// not for a single selection.
void BM_TopicsCloudTrailGraph(benchmark::State &state)
{
    const auto cloud = topicViewsBenchCloud();
    if (!cloud) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    // Kept outside the loop so that whatever it holds for the cloud carries over from pass to
    // pass; a new section each time would have to build its graph again.
    TopicsCloudSectionState section;
    for (auto _ : state) {
        for (const TopicCloudNode &node : cloud->nodes()) {
            // Asked again before each selection with the same cloud object, which is the case
            // where a graph made earlier can be used again.
            section.trailFor(cloud);
            section.onSelected(&node);
        }
    }
    // A total over the whole run, not a mean per pass, so it would grow with the number of passes
    // if the graph were rebuilt.
    state.counters["graph_builds"] = section.trailGraphBuilds();
}
BENCHMARK(BM_TopicsCloudTrailGraph)->Unit(benchmark::kMicrosecond);

// The built-in topics followed by 100 custom ones, own-0 to own-99. Their names lack the word
// grace while their descriptions contain it, so the filter benchmark's query meets topics where
// only the description can match.
QList<Topic> topicViewsBenchTopics()
{
    QList<Topic> topics = defaultTopics();
    for (int i = 0; i < 100; ++i) {
        Topic topic;
        topic.id = QStringLiteral("own-%1").arg(i);
        topic.name = QStringLiteral("Own topic %1").arg(i);
        topic.description = QStringLiteral("Notes on grace and faith from the sermons, part %1.").arg(i);
        topic.color = QStringLiteral("#3B7BC0");
        topic.isCustom = true;
        topics.append(topic);
    }
    return topics;
}

// Holds nothing itself: each load builds the topics afresh and a save drops its argument, so a
// benchmark never writes to the user's data.
class TopicsScreenBenchRepository final : public BibleStudyRepository
{
public:
    Task<BibleStudySnapshot> load() override
    {
        BibleStudySnapshot data;
        data.topics = topicViewsBenchTopics();
        co_return data;
    }
    Task<> save(BibleStudySnapshot) override { co_return; }
};

// The 531 built-in topics and 100 of the user's.
BibleStudyStore &topicsScreenBenchStore()
{
    // The store is given the addresses of the two objects above it. Function statics are destroyed
    // in reverse order of construction, so declaring them first makes them outlive the store.
    static MemoryPreferenceStore prefs;
    static TopicsScreenBenchRepository repository;
    static BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr});
    // Runs the load to its end on the first call and never again, so callers get a store that is
    // already filled and later benchmarks don't pay for loading.
    static const bool ready = [] {
        BenchSupport::runToEnd(store.initialize());
        return true;
    }();
    Q_UNUSED(ready);
    return store;
}

// The topic list is made before the loop, so the time covers the filter and the release of its
// result.
void BM_TopicsScreenFilter(benchmark::State &state)
{
    const QList<Topic> topics = topicViewsBenchTopics();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TopicsScreenModel::filter(topics, QStringLiteral("grace")));
    }
    state.counters["topics"] = double(topics.size());
}
BENCHMARK(BM_TopicsScreenFilter)->Unit(benchmark::kMicrosecond);

void BM_TopicsScreenFirstFrame(benchmark::State &state)
{
    // Declared ahead of the screens so that it outlives each of them. This benchmark never
    // advances it, so work scheduled on it for later stays out of the frame.
    FakeScheduler scheduler;
    for (auto _ : state) {
        TopicsScreen::Deps deps;
        deps.study = &topicsScreenBenchStore();
        deps.scheduler = &scheduler;
        deps.desktop = true;
        // An empty widget takes the place of the map section, whose cost has benchmarks of its
        // own.
        deps.makeMapSection = [] { return new QWidget; };
        TopicsScreen screen(deps);
        screen.resize(1400, 900);
        screen.grab();
        // Read inside the loop because the screen ends with the pass; the last pass leaves its
        // value in the report.
        state.counters["rows_built"] = double(screen.rows()->rowCount());
    }
}
BENCHMARK(BM_TopicsScreenFirstFrame)->Unit(benchmark::kMillisecond);

// The screen is built and filled before timing, in its narrow form at 420 wide; a pass is then one
// scroll step and one grab.
void BM_TopicsScreenScrollFrame(benchmark::State &state)
{
    FakeScheduler scheduler;
    TopicsScreen::Deps deps;
    deps.study = &topicsScreenBenchStore();
    deps.scheduler = &scheduler;
    deps.desktop = false;
    TopicsScreen screen(deps);
    screen.resize(420, 900);
    screen.show();
    QCoreApplication::processEvents();
    // Reveal pages until 200 rows are built.
    QScrollBar *bar = screen.scrollArea()->verticalScrollBar();
    // Rows appear in pages, so each turn scrolls to the bottom, moves the fake clock on by 250 ms
    // and lets the events run. The clock stands still otherwise, so without the advance delayed
    // work would never come due. The loop relies on the store having at least 200 topics to show.
    while (screen.rows()->rowCount() < 200) {
        bar->setValue(bar->maximum());
        scheduler.advance(std::chrono::milliseconds(250));
        QCoreApplication::processEvents();
    }
    int step = 0;
    for (auto _ : state) {
        // Moves 137 pixels a pass and wraps 400 short of the bottom, away from the end that the
        // loop above uses to reveal more rows. With a maximum of 10400 the range is 10000, so step
        // 73 (10001) lands on 1. The lower bound of 1 keeps the modulo from dividing by zero on a
        // short page.
        bar->setValue((step++ * 137) % std::max(1, bar->maximum() - 400));
        screen.grab();
    }
    // Read after the passes, so it also shows whether scrolling has added rows beyond those
    // revealed beforehand.
    state.counters["rows_built"] = double(screen.rows()->rowCount());
}
BENCHMARK(BM_TopicsScreenScrollFrame)->Unit(benchmark::kMillisecond);
// A sheet whose figures are in at once and whose scan never ends; nothing is saved.
TopicScanSheetModel *topicScanSheetBenchModel()
{
    TopicScanSheetModel::Deps deps;
    // The coroutine returns its figures without suspending, so no network or disk wait enters the
    // sheet's time.
    deps.loadContext = []() -> Task<TopicScanCatalogInfo> {
        co_return TopicScanCatalogInfo{{{QStringLiteral("Reformed"), 120}, {QStringLiteral("Lutheran"), 80}}, {{QString(), 305}}};
    };
    auto *model = new TopicScanSheetModel(QStringLiteral("Grace"), QStringLiteral("God's unmerited favour"), std::nullopt, deps);
    // The load starts before any sheet exists. Both callers then run the event loop once after
    // making their sheet, so that anything the load has queued arrives before painting or
    // reporting.
    model->loadCatalog();
    return model;
}

void BM_TopicScanSheetFirstFrame(benchmark::State &state)
{
    QImage image(900, 792, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A new model and sheet for each pass, since a sheet kept from the last one would already
        // be laid out.
        TopicScanSheet sheet(topicScanSheetBenchModel());
        QCoreApplication::processEvents();
        sheet.resize(image.size());
        // Polishing normally happens when a widget is first shown. This sheet is only rendered, so
        // it is asked for outright.
        sheet.ensurePolished();
        image.fill(Qt::transparent);
        sheet.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TopicScanSheetFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TopicScanSheetProgressReport(benchmark::State &state)
{
    // The sheet is made and settled once, so a pass measures the report reaching the run view and
    // not the building of the sheet.
    TopicScanSheet sheet(topicScanSheetBenchModel());
    QCoreApplication::processEvents();
    sheet.resize(900, 792);
    TopicScanProgress progress{1, 12, QStringLiteral("Bible · Pauline Epistles"), 0, 0, 0, {}};
    for (auto _ : state) {
        ++progress.verseCount;
        progress.recent.prepend(QStringLiteral("Ephesians 2:%1").arg(progress.verseCount));
        // Newest first and at most eight: after nine passes the list runs from 2:9 down to 2:2. A
        // list shorter than eight comes back whole. The cap keeps the cost of a report from
        // growing with the number of passes.
        progress.recent = progress.recent.mid(0, 8);
        sheet.runView()->setProgress(progress);
        benchmark::DoNotOptimize(sheet.runView()->tallyText());
    }
}
BENCHMARK(BM_TopicScanSheetProgressReport)->Unit(benchmark::kMicrosecond);

void BM_HsvColorPickerDragFrame(benchmark::State &state)
{
    HsvColorPicker picker(QColor(0x00, 0xD4, 0xAA));
    // The height follows from the width, so the picker's own proportions decide the size of the
    // image below.
    picker.resize(300, picker.heightForWidth(300));
    QImage image(picker.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // The hue is handed back unchanged, so only saturation and value move, as in a drag within
        // the square. Saturation runs from 0 to 0.99 and value from 1.0 down to 0.51; step 75
        // gives 0.75 for both.
        picker.setHsv(picker.hue(), (step % 100) / 100.0, 1.0 - (step % 50) / 100.0);
        picker.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Counts the square's images over the whole run. With a constant hue it should not climb with
    // the passes; if it does, the kept image is no longer being reused.
    state.counters["squares_made"] = double(picker.areaImagesMade());
}
BENCHMARK(BM_HsvColorPickerDragFrame)->Unit(benchmark::kMillisecond);

void BM_TopicEditDialogOpen(benchmark::State &state)
{
    // The order matters: the repository points to the preferences and the study store to the
    // repository, and locals are destroyed in reverse, so each outlives its user.
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository(&prefs);
    BibleStudyStore study(BibleStudyStoreDeps{&repository, nullptr});
    TopicScanResultsStore results(&prefs);
    Topic topic;
    topic.id = QStringLiteral("grace");
    topic.name = QStringLiteral("Grace");
    topic.color = QStringLiteral("#00D4AA");
    topic.description = QStringLiteral("God's unmerited favour toward sinners");
    QImage image(460, 520, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        EditTopicDialog dialog(topic, EditTopicDialogDeps{&study, &results, {}, {}});
        // Takes the dialog's own hint but no less than 440 x 400 in either direction: a hint of
        // 420 x 500 would become 440 x 500.
        dialog.resize(dialog.sizeHint().expandedTo(QSize(440, 400)));
        dialog.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TopicEditDialogOpen)->Unit(benchmark::kMillisecond);

// 400 letters from the 1st to the 20th century in four traditions, half of them naming
// the word or teaching the idea.
QList<CenturyBucket> topicViewsBenchBuckets()
{
    const QStringList traditions{
        QStringLiteral("Reformed"), QStringLiteral("Lutheran"), QStringLiteral("Catholic"), QStringLiteral("Anglican")};
    QList<TopicLetterSummary> letters;
    for (int i = 0; i < 400; ++i) {
        TopicLetterSummary letter;
        letter.id = QString::number(i);
        letter.title = QStringLiteral("Letter %1").arg(i);
        letter.author = QStringLiteral("Author %1").arg(i % 37);
        letter.yearWritten = 1 + (i * 4999) % 2000;
        letter.tradition = traditions[i % traditions.size()];
        // Kind and tradition both follow i % 4, so they go together: Reformed letters get word,
        // Lutheran ones definition, and Catholic and Anglican ones keep an empty kind. That makes
        // 100, 100 and 200 letters.
        if (i % 4 == 0) {
            letter.attestationKind = QStringLiteral("word");
        } else if (i % 4 == 1) {
            letter.attestationKind = QStringLiteral("definition");
        }
        letters.append(letter);
    }
    // Uses the app's own grouping, so the chart is given buckets of the same form as on a topic's
    // page.
    return bucketLettersByCentury(letters);
}

void BM_TopicAttestationChartPaint(benchmark::State &state)
{
    // Grouping is done once here and shared with the painter by pointer, which keeps it out of the
    // paint time.
    const auto buckets = std::make_shared<const QList<CenturyBucket>>(topicViewsBenchBuckets());
    const TopicChartPainter painter(buckets, state.range(0) == 1, AppColors::border(), AppColors::textMuted(), AppColors::text());
    QImage image(560, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        painter.paint(onImage, QSizeF(image.size()));
        // Ends the painting before the pixels are read and before the next pass fills the image
        // again.
        onImage.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["centuries"] = double(buckets->size());
}
// Registers two runs of the same body, one for each value of the painter's flag: 0 gives false and
// 1 gives true.
BENCHMARK(BM_TopicAttestationChartPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TopicScriptureSectionBuild(benchmark::State &state)
{
    // Makes 14 distinct references in one book. The chapter is 1 + i / 5 in whole numbers, so
    // verses 1 to 4 fall in chapter 1, 5 to 9 in chapter 2 and 10 to 14 in chapter 3.
    auto verses = [](const QString &book, int authors) {
        QList<TopicVerseRef> out;
        for (int i = 1; i <= 14; ++i) {
            TopicVerseRef ref;
            ref.bookId = book;
            ref.chapter = 1 + i / 5;
            ref.verse = i;
            ref.authorCount = authors;
            out.append(ref);
        }
        return out;
    };
    TopicScriptureSources sources;
    sources.citations = verses(QStringLiteral("romans"), 6);
    sources.scanLetters = verses(QStringLiteral("ephesians"), 2);
    sources.suggested = verses(QStringLiteral("psalms"), 0);
    for (auto _ : state) {
        TopicScriptureSection section(sources, AppColors::primary(), QStringLiteral("grace"));
        section.resize(1180, 600);
        // The first resize sets the width, then the height is fitted to it. A widget without a
        // height for its width answers -1, in which case the size hint's height is used.
        section.resize(1180, section.heightForWidth(1180) > 0 ? section.heightForWidth(1180) : section.sizeHint().height());
        section.ensurePolished();
        // The section is never shown and no events are run, so the layout has to be activated by
        // hand; otherwise the chips' placing could be left out of the time.
        section.layout()->activate();
        benchmark::DoNotOptimize(section.size());
    }
}
BENCHMARK(BM_TopicScriptureSectionBuild)->Unit(benchmark::kMillisecond);

void BM_TopicConnectionGraphFrame(benchmark::State &state)
{
    // Hubs and sources are computed once, as they don't depend on the animation's time; only the
    // painter is made per frame, because it takes the time in its constructor.
    const QList<TopicIllustrationNode> hubs = topicGraphHubs(AppColors::primary());
    const QList<TopicIllustrationNode> sources = topicGraphSources(460);
    QImage image(460, 330, QImage::Format_ARGB32_Premultiplied);
    // Lives across the passes, so a frame can use the sprites that earlier frames stored. Declared
    // inside the loop, it would make every frame pay for them again.
    PictureCache sprites;
    double t = 0;
    for (auto _ : state) {
        // Moves the animation on and keeps t at 0 or above and below 1: after 0.988 comes 1.001,
        // which wraps to about 0.001. The passes thus cover the whole cycle in some 77 frames
        // instead of timing one moment of it.
        t = std::fmod(t + 0.013, 1.0);
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        TopicGraphPainter(t, hubs, sources).paint(onImage, sprites);
        onImage.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    // Should settle once every sprite has been made; a count that rises with the passes means that
    // frames are missing the cache.
    state.counters["sprites"] = double(sprites.size());
}
BENCHMARK(BM_TopicConnectionGraphFrame)->Unit(benchmark::kMicrosecond);

void BM_TopicHistoryScanFrame(benchmark::State &state)
{
    // The colours are read once, so looking them up is not part of a frame.
    const HistoryScanColours colours = HistoryScanColours::current();
    QImage image(428, 184, QImage::Format_ARGB32_Premultiplied);
    PictureCache sprites;
    double t = 0;
    for (auto _ : state) {
        t = std::fmod(t + 0.013, 1.0);
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        HistoryScanPainter(t, colours).paint(onImage, QSizeF(image.size()), sprites);
        onImage.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["sprites"] = double(sprites.size());
}
BENCHMARK(BM_TopicHistoryScanFrame)->Unit(benchmark::kMicrosecond);

// Wraps a value in a task that finishes without waiting. The parameter is taken by value and so
// lives in the coroutine's own frame, which keeps it valid after the lambda that called it has
// returned.
template<typename T>
Task<T> topicDetailBenchReady(T value)
{
    co_return value;
}

// Adds to the usual topics the one the page shows, with 30 passages attached to it. As in the
// other repository, saving discards the data.
class TopicDetailBenchRepository final : public BibleStudyRepository
{
public:
    Task<BibleStudySnapshot> load() override
    {
        BibleStudySnapshot data;
        data.topics = topicViewsBenchTopics();
        Topic justification;
        justification.id = QStringLiteral("justification");
        justification.name = QStringLiteral("Justification");
        justification.color = QStringLiteral("#4A6FA5");
        justification.description = QStringLiteral("God declares sinners righteous for Christ's sake, through faith alone.");
        justification.isCustom = true;
        // Appended after the others, so the first topic in the store is a different one; the
        // unrelated change benchmark depends on that when it edits topics.first().
        data.topics.append(justification);
        for (int i = 0; i < 30; ++i) {
            BiblePassage passage;
            passage.id = QStringLiteral("bench-passage-%1").arg(i);
            passage.reference.book = QStringLiteral("Romans");
            // Chapters go round 1 to 16 while the verse keeps rising, so no two passages share a
            // reference: passage 0 is 1:1 and passage 16 is 1:17.
            passage.reference.chapter = 1 + i % 16;
            passage.reference.verseStart = 1 + i;
            passage.text = QStringLiteral("Therefore being justified by faith, we have peace with God through our Lord Jesus Christ.");
            data.passages.append(passage);
            // This entry is what ties the passage to the topic; without it the passage would be in
            // the store but not belong to the page's topic.
            data.passageTopics.insert(passage.id, {QStringLiteral("justification")});
        }
        co_return data;
    }
    Task<> save(BibleStudySnapshot) override { co_return; }
};

// Separate from topicsScreenBenchStore, so the renames made by the store change benchmark don't
// reach the topics screen's benchmarks. Both detail benchmarks share this one.
BibleStudyStore &topicDetailBenchStore()
{
    static MemoryPreferenceStore prefs;
    static TopicDetailBenchRepository repository;
    static BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr});
    static const bool ready = [] {
        BenchSupport::runToEnd(store.initialize());
        return true;
    }();
    Q_UNUSED(ready);
    return store;
}

TopicDetailScreenDeps topicDetailBenchDeps()
{
    // Static because the returned deps carry plain pointers to these objects, which must remain
    // valid after this function ends and for as long as a screen uses them.
    static MemoryPreferenceStore scanPrefs;
    static TopicScanResultsStore scans(&scanPrefs);
    static LetterStorageService letterStorage;
    static HymnStorageService hymnStorage;
    QList<TopicLetterSummary> letters;
    for (int i = 0; i < 60; ++i) {
        TopicLetterSummary letter;
        letter.id = QStringLiteral("letter-%1").arg(i);
        letter.title = QStringLiteral("On the righteousness of faith, letter %1").arg(i + 1);
        // Every third letter, starting with the first, is Calvin's and Reformed and the rest are
        // Luther's and Lutheran, which gives 20 and 40. Years rise by 7 from 1400 to 1813.
        letter.author = i % 3 ? QStringLiteral("Martin Luther") : QStringLiteral("John Calvin");
        letter.yearWritten = 1400 + i * 7;
        letter.tradition = i % 3 ? QStringLiteral("Lutheran") : QStringLiteral("Reformed");
        letters.append(letter);
    }
    QList<TopicHymnSummary> hymns;
    for (int i = 0; i < 40; ++i) {
        TopicHymnSummary hymn;
        hymn.id = QStringLiteral("hymn-%1").arg(i);
        hymn.title = QStringLiteral("Hymn of grace %1").arg(i + 1);
        hymn.author = QStringLiteral("Isaac Watts");
        hymns.append(hymn);
    }
    TopicScriptureSources sources;
    const QList<BibleBookEntry> &books = bibleBookTable();
    for (int i = 0; i < 800; ++i) {
        // i % 20 and i / 20 together are different for each i, so no chapter and verse pair
        // repeats: i = 45 gives chapter 6, verse 3. The first 100 go to the confessional list, the
        // next 400 to the citations and the last 300 to the suggestions.
        TopicVerseRef ref{books[i % books.size()].id, 1 + i % 20, 1 + i / 20, i % 5, i % 3, 0};
        (i < 100 ? sources.confessional : i < 500 ? sources.citations : sources.suggested).append(ref);
    }
    TopicDetailScreenDeps deps;
    deps.model.study = &topicDetailBenchStore();
    deps.model.scanResults = &scans;
    deps.model.letterStorage = &letterStorage;
    deps.model.hymnStorage = &hymnStorage;
    // The lists are captured by value, as the locals above are gone by the time a screen calls
    // these. Each call hands out a copy of its own.
    deps.model.letters = [letters](QString) { return topicDetailBenchReady(letters); };
    deps.model.hymns = [hymns](QString) { return topicDetailBenchReady(hymns); };
    deps.model.scripture = [sources](QString) { return topicDetailBenchReady(sources); };
    deps.model.letterLibrary = [] { return topicDetailBenchReady(LetterLibrary{}); };
    deps.model.hymnCatalogue = [] { return topicDetailBenchReady(HymnLibrary{}); };
    deps.navigate = [](const QString &) {};
    deps.close = [] {};
    return deps;
}

void BM_TopicDetailFirstFrame(benchmark::State &state)
{
    // The answers are prepared once, before the loop, and every pass builds a new screen from the
    // same deps.
    const TopicDetailScreenDeps deps = topicDetailBenchDeps();
    for (auto _ : state) {
        TopicDetailScreen screen(QStringLiteral("justification"), deps);
        screen.resize(1400, 900);
        // Asks for the page's build directly, since the screen is never shown and no events are
        // run here that could bring it about.
        screen.buildNow();
        screen.grab();
        // This and the letter count show that the answers had arrived and the page was really
        // built; a frame of an empty page would look misleadingly quick.
        state.counters["cards_built"] = double(screen.cards().size());
        state.counters["letters"] = double(screen.model().allLetters().size());
    }
}
BENCHMARK(BM_TopicDetailFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TopicDetailUnrelatedStoreChange(benchmark::State &state)
{
    BibleStudyStore &store = topicDetailBenchStore();
    TopicDetailScreen screen(QStringLiteral("justification"), topicDetailBenchDeps());
    screen.resize(1400, 900);
    screen.show();
    QCoreApplication::processEvents();
    // The widgets' addresses serve as the cards' identity: the same pointers in the same order
    // mean that no card was made again.
    const QList<QWidget *> before = screen.cards();
    const QString other = store.currentSnapshot().topics.first().id;
    // The first build has already merged the Scripture sources, so its count is subtracted at the
    // end and only merges caused by the changes remain.
    const int mergesBefore = screen.model().scriptureMerges();
    int step = 0;
    int rebuilt = 0;
    for (auto _ : state) {
        BibleStudyStore::TopicEdit edit;
        // A new name for each pass, so that every update changes something and can't be taken for
        // a repeat of the last one.
        edit.name = QStringLiteral("Renamed %1").arg(step++);
        BenchSupport::runToEnd(store.updateTopic(other, edit));
        // Runs whatever the store's change has queued on the screen, so a rebuild falls inside
        // this pass and is done before the cards are compared.
        QCoreApplication::processEvents();
        // Compares with the set from before the loop, not with the previous pass. After a single
        // rebuild, every later pass would therefore count as well.
        rebuilt += screen.cards() != before ? 1 : 0;
    }
    // The screen's own total, which includes the builds made before the loop; unlike the merges,
    // nothing is subtracted.
    state.counters["builds"] = double(screen.builds());
    state.counters["card_sets_rebuilt"] = double(rebuilt);
    state.counters["scripture_merges"] = double(screen.model().scriptureMerges() - mergesBefore);
}
BENCHMARK(BM_TopicDetailUnrelatedStoreChange)->Unit(benchmark::kMillisecond);

void BM_TopicQuizQuestionSwap(benchmark::State &state)
{
    FileAssetSource &assets = BenchSupport::generatedAssets();
    // One topic's file is tested on behalf of the whole backbone, before any session is set up.
    if (!assets.exists(QStringLiteral("assets/topics/detail/justification.json"))) {
        state.SkipWithError("the topic backbone was not generated");
        return;
    }
    MemoryPreferenceStore prefs;
    ReviewStore review(ReviewStoreDeps{&prefs, nullptr});
    // Captured by reference in the pool loader below and therefore declared before the screen, so
    // that it is still there whenever the session loads a round.
    TopicOfflineAssets offline(&assets);
    TopicQuizScreenDeps deps;
    deps.session.topics = [] {
        QList<Topic> topics;
        // The id doubles as the name, so no topic table has to be read for the names.
        for (const QString &id : topicQuizBackboneIds()) {
            Topic topic;
            topic.id = id;
            topic.name = id;
            topics.append(topic);
        }
        return topics;
    };
    deps.session.loadPool = [&offline](std::int64_t seed, QList<Topic> shown, std::optional<QString> topicId) {
        TopicQuizPoolDeps pool;
        pool.detail = [&offline](QString id) { return offline.detail(std::move(id)); };
        return loadTopicQuizPool(seed, std::move(shown), std::move(topicId), 10, std::move(pool));
    };
    deps.session.review = &review;
    deps.session.verseText = [](TopicVerseRef verse, QString translationId) {
        return BenchSupport::generatedBibles().getVerse(verse.bookId, verse.chapter, verse.verse, std::move(translationId));
    };
    deps.session.readerTranslation = [] { return QStringLiteral("kjv"); };
    deps.close = [] {};
    deps.recordEvent = [](const QString &) {};
    TopicQuizScreen screen(std::nullopt, deps);
    screen.resize(1400, 900);
    screen.show();
    // Loading moves forward through the event loop, so events are run for up to 5 ms at a time
    // until the session reports that it is done. Timing starts with a question ready.
    while (screen.session().loading()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    TopicQuizSession &session = screen.session();
    for (auto _ : state) {
        state.PauseTiming();
        // No current card means that the round has been answered to its end. A new one is started
        // while the clock is paused, so its loading is not charged to the swap.
        if (!session.currentCard()) {
            BenchSupport::runToEnd(session.startRound());
            QCoreApplication::processEvents();
        }
        // A copy, because grading moves the session on to the next card while this one is still
        // being used.
        const ReviewCard card = *session.currentCard();
        state.ResumeTiming();
        BenchSupport::runToEnd(session.grade(card, true));
        // Lets the screen react to the graded answer, so that the grab paints the next question's
        // view and not the old one.
        QCoreApplication::processEvents();
        screen.grab();
    }
    state.counters["cards"] = double(session.cards().size());
}
BENCHMARK(BM_TopicQuizQuestionSwap)->Unit(benchmark::kMillisecond);

} // namespace

// Hands over to the runner shared by the widget benchmarks, whose result becomes the exit code.
int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
