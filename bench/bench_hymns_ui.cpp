// The hymn views every list shows and the hymns home's sheets and rail: a hymn's row card
// built and laid out (budget: 1 ms) and 25 of them in a column (budget: 25 ms); the play
// buttons a playback change about another hymn repaints (budget: none of them); the
// downloads sheet over 50 downloads to its first frame (budget: 30 ms); the picker's search
// over 5,000 hymns (budget: 3 ms); one frame of a drifting topic row (budget: 0.3 ms, no
// layout pass while it drifts); the topics sheet over the generated hymn topics to its
// first frame (budget: 20 ms) and one keystroke in its search (budget: 2 ms); the filters
// sheet's first frame (budget: 10 ms). The hymns home over the generated Open Hymnal: the
// explore band's data with 12 recent ids (budget: 2 ms); the band's first frame at 1400 and
// 390 px wide (budget: 80 ms); a change of the recent hymns rebuilding the band without the
// rail (counted: no rail build); the list's first frame, 25 of the 301 playable hymns, at
// both widths (budget: 60 ms); an applied search (budget: 20 ms); a keystroke inside the
// search's wait (counted: no list build); one scroll frame of the list (budget: 8 ms); the
// hymnal catalogue's first frame (budget: 30 ms).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "config/build_config_values.h"
#include "features/hymns/presentation/screens/hymnal_catalog_screen.h"
#include "features/hymns/presentation/screens/hymns_screen.h"
#include "features/hymns/presentation/widgets/hymn_downloads_sheet.h"
#include "features/hymns/presentation/widgets/hymn_filter_sheets.h"
#include "features/hymns/presentation/widgets/hymns_explore_band.h"
#include "features/hymns/presentation/widgets/topic_marquee_rail.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/connectivity/connectivity_service.h"
#include "services/connectivity/connectivity_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_download_service.h"
#include "services/hymns/hymn_media.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/hymns/recent_hymns_store.h"
#include "services/preferences/preference_store.h"
#include "services/topics/topic_associations_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/widgets/hymn_card_play_button.h"
#include "shared/widgets/hymn_list_card.h"
#include "shared/widgets/lazy_row_list.h"
#include "utils/json.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The generated Open Hymnal's hymn-to-topics links (the seed of the local backend).
QHash<QString, QStringList> hymnsBenchTopicLinks()
{
    // Stays empty when the seed is absent, unreadable or of another shape; the topic benchmarks
    // take an empty hash as the sign to skip.
    QHash<QString, QStringList> links;
    QFile file(QString::fromUtf8(BuildConfigValues::kGeneratedAssetRoot) + QStringLiteral("/seed/hymn_catalog.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return links;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, for which
    // is_object() below is false.
    const Json seed = Json::parse(file.readAll().toStdString(), nullptr, false);
    // contains() goes first because operator[] on a const object must not be asked for a key it
    // lacks.
    if (!seed.is_object() || !seed.contains("tables") || !seed["tables"].contains("hymn_topics")) {
        return links;
    }
    for (const Json &row : seed["tables"]["hymn_topics"]) {
        // operator[] creates an empty list the first time a hymn is met, so its topics gather in
        // row order, with repeated links kept. An absent id becomes an empty string.
        links[QString::fromStdString(row.value("hymn_id", std::string()))].append(
            QString::fromStdString(row.value("topic_id", std::string())));
    }
    return links;
}

// Builds the same hymn for the same number, so runs can be compared. Multiples of 7 get the
// "Grace" title: 14 gives "Amazing Grace, How Sweet the Sound 14", 15 gives "Hymn of Praise number
// 15". Of the numbers 0 to 4,999 that makes 715 titles for the picker's search to find.
Hymn hymnsBenchHymn(int i)
{
    Hymn hymn;
    hymn.id = QStringLiteral("bench-%1").arg(i);
    hymn.title
        = i % 7 == 0 ? QStringLiteral("Amazing Grace, How Sweet the Sound %1").arg(i) : QStringLiteral("Hymn of Praise number %1").arg(i);
    hymn.author = QStringLiteral("Isaac Watts");
    hymn.firstLine = QStringLiteral("When I survey the wondrous cross %1").arg(i);
    hymn.yearWritten = 1707;
    hymn.meter = QStringLiteral("LM");
    return hymn;
}

const QStringList kHymnsBenchTraditions{QStringLiteral("anglican")};
const QStringList kHymnsBenchTopics{QStringLiteral("grace"), QStringLiteral("prayer"), QStringLiteral("worship"), QStringLiteral("faith")};

// Counts the paints of the play buttons, and the layout passes of every widget.
class HymnsBenchEvents : public QObject
{
public:
    // A filter on the application object sees the events of all widgets in the GUI thread.
    // Counting starts with construction, so the benchmarks create this only after their warm-up
    // has been processed.
    HymnsBenchEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~HymnsBenchEvents() override { QCoreApplication::instance()->removeEventFilter(this); }

    int playPaints = 0;
    int layouts = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type of the event is compared first, so the cast is tried on paint events only.
        if (event->type() == QEvent::Paint && qobject_cast<HymnCardPlayButton *>(watched)) {
            ++playPaints;
        } else if (event->type() == QEvent::LayoutRequest) {
            ++layouts;
        }
        // False passes the event on to its receiver; the filter counts without changing what
        // happens.
        return false;
    }
};

// The later members keep the addresses of earlier ones, as data does with storage and downloads,
// so the order of declaration is also the order they need. Benchmarks declare this before their
// widgets, which are then destroyed first.
struct HymnsBenchStores
{
    MemoryPreferenceStore prefs;
    DownloadedHymnsStore downloads{&prefs};
    ConnectivityStore connectivity;
    HymnAudioPlaybackStore playback;
    HymnDownloadService service{&downloads};
    HymnStorageService storage{HymnStorageDeps{&prefs, nullptr, nullptr}};
    HymnDataService data{HymnDataDeps{BackendReader{}, &storage, &downloads}};

    // Hands out pointers into this object, so a card made with them must not outlive it.
    HymnListCardDeps cardDeps() { return HymnListCardDeps{&playback, &downloads, &connectivity, &service}; }
};

// The number runs on from turn to turn, so each card shows a hymn not seen before. The card is
// destroyed after stop(), which keeps its teardown out of the pass times, though not out of the
// library's own loop time.
void BM_HymnListCardBuiltAndLaidOut(benchmark::State &state)
{
    HymnsBenchStores stores;
    BenchSupport::PassTimes times;
    int i = 0;
    for (auto _ : state) {
        times.start();
        HymnListCard card(hymnsBenchHymn(i++), kHymnsBenchTraditions, kHymnsBenchTopics, stores.cardDeps());
        // A widget without a height for its width answers -1, and the size hint's height is used
        // instead.
        card.resize(390, card.heightForWidth(390) > 0 ? card.heightForWidth(390) : card.sizeHint().height());
        // Runs the layout now; otherwise it would wait for an event that this loop never delivers.
        card.layout()->activate();
        times.stop();
    }
    times.report(state, "card");
}

// Adding a card to the layout makes it a child of the column, so the column deletes all 25 at the
// end of the turn, after the clock has stopped.
void BM_TwentyFiveCardsInAColumn(benchmark::State &state)
{
    HymnsBenchStores stores;
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        QWidget column;
        auto *layout = new QVBoxLayout(&column);
        for (int i = 0; i < 25; ++i) {
            layout->addWidget(new HymnListCard(hymnsBenchHymn(i), kHymnsBenchTraditions, kHymnsBenchTopics, stores.cardDeps()));
        }
        column.resize(390, 2400);
        // Places the 25 cards at once, within the measured pass.
        layout->activate();
        times.stop();
    }
    times.report(state, "column");
}

// Gets the cards painted and the other hymn playing first, and then counts only the paints that
// position reports cause.
void BM_PlaybackChangeOfAnotherHymnRepaintsNoPlayButton(benchmark::State &state)
{
    HymnsBenchStores stores;
    QWidget column;
    auto *layout = new QVBoxLayout(&column);
    for (int i = 0; i < 25; ++i) {
        layout->addWidget(new HymnListCard(hymnsBenchHymn(i), kHymnsBenchTraditions, kHymnsBenchTopics, stores.cardDeps()));
    }
    column.resize(390, 2400);
    column.show();
    QCoreApplication::processEvents();
    HymnTrack other;
    // No card carries this id, since the cards' ids all begin with "bench-".
    other.id = QStringLiteral("another-hymn");
    other.kind = HymnTrack::kHymn;
    stores.playback.setCurrentTrack(other);
    stores.playback.setPlaying(true);
    // Delivers the repaints caused by the new track and by the start of playing. The counter is
    // created after this, so they do not count.
    QCoreApplication::processEvents();
    HymnsBenchEvents events;
    int tick = 0;
    for (auto _ : state) {
        // Reports 200, 400, 600 ms and so on, a new position each turn.
        stores.playback.setPosition(std::chrono::milliseconds(++tick * 200));
        // Update requests are only queued, so the paints they lead to arrive here; without this
        // call the count would stay at zero whatever the cards did.
        QCoreApplication::processEvents();
    }
    state.counters["play_button_paints"] = events.playPaints;
}

// The store is filled before the loop, and each turn then builds a new sheet over the same 50
// entries.
void BM_DownloadsSheetWithFiftyFirstFrame(benchmark::State &state)
{
    HymnsBenchStores stores;
    for (int i = 0; i < 50; ++i) {
        DownloadedHymn hymn;
        hymn.id = QStringLiteral("dl-%1").arg(i);
        hymn.title = QStringLiteral("Downloaded hymn %1").arg(i);
        hymn.author = QStringLiteral("Charles Wesley");
        hymn.traditions = {QStringLiteral("methodist")};
        hymn.sizeBytes = 2400000 + i;
        // The sizes and times all differ, so an order by either of them has no ties.
        hymn.downloadedAtMs = i;
        // put() gives a task; it is run to its end here so that the entry is stored before the
        // next one follows.
        BenchSupport::runToEnd(stores.downloads.put(hymn));
    }
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        HymnDownloadsSheet sheet(HymnDownloadsDeps{&stores.downloads, &stores.service, &stores.data, &stores.playback});
        sheet.resize(390, 720);
        // grab() lays out and paints a widget that has never been shown, so the first frame needs
        // no window on the screen.
        const QPixmap frame = sheet.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        times.stop();
        // Whatever the sheet has queued is handled off the clock, while the sheet still exists.
        QCoreApplication::processEvents();
    }
    times.report(state, "first_frame");
}

void BM_PickerFilterOverFiveThousandHymns(benchmark::State &state)
{
    QList<Hymn> hymns;
    for (int i = 0; i < 5000; ++i) {
        hymns.append(hymnsBenchHymn(i));
    }
    for (auto _ : state) {
        // The query has spaces around it and a capital letter, so whatever trimming and case
        // folding the filter does is measured with the search.
        benchmark::DoNotOptimize(filterPickerHymns(hymns, QStringLiteral("  Grace ")).size());
    }
}

void BM_OneFrameOfADriftingTopicRow(benchmark::State &state)
{
    const QHash<QString, QStringList> links = hymnsBenchTopicLinks();
    if (links.isEmpty()) {
        state.SkipWithError("no generated hymn topics");
        return;
    }
    ScopedMotionPolicy motion(true);
    // The rail takes its frames from this provider, so the drift advances by the steps given here
    // and not by real time.
    ManualTickerProvider frames;
    TopicsTwoRowRail rail(hymnTopicTally(links, HymnTopicTallyShape::exploreBand), {}, nullptr, &frames);
    rail.resize(1400, 90);
    rail.show();
    QCoreApplication::processEvents();
    // A first step before the counters exist, so the work of starting to drift is not taken for
    // the cost of a steady frame.
    frames.advance(std::chrono::milliseconds(16));
    QCoreApplication::processEvents();
    HymnsBenchEvents events;
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        frames.advance(std::chrono::milliseconds(16));
        // repaint() paints before it returns, whereas update() would leave the painting to the
        // event loop, after the clock has stopped.
        rail.firstRow()->repaint();
        times.stop();
    }
    // Layout requests are posted events: those the loop caused are still waiting, and have to be
    // delivered here before the counter is read.
    QCoreApplication::processEvents();
    times.report(state, "frame");
    state.counters["layout_passes"] = events.layouts;
    // The row's own total, which includes the paints made before the loop.
    state.counters["chip_paints"] = rail.firstRow()->chipPaints();
}

// The links are read once; each turn then builds the body with its cards from them, puts it in a
// scaffold and paints it.
void BM_TopicsSheetFirstFrame(benchmark::State &state)
{
    const QHash<QString, QStringList> links = hymnsBenchTopicLinks();
    if (links.isEmpty()) {
        state.SkipWithError("no generated hymn topics");
        return;
    }
    BenchSupport::PassTimes times;
    int topics = 0;
    for (auto _ : state) {
        times.start();
        HymnTopSheetScaffold sheet(new HymnTopicsSheetBody(links, {}));
        sheet.resize(1400, 630);
        const QPixmap frame = sheet.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        times.stop();
        // The body is a child of the scaffold, so it can be found there, and it is deleted
        // together with it. Counting its cards comes after stop().
        topics = int(sheet.findChild<HymnTopicsSheetBody *>()->cards().size());
        QCoreApplication::processEvents();
    }
    times.report(state, "first_frame");
    state.counters["topics"] = topics;
}

// One sheet lives through all turns, so the figure is the cost of a changed search and not of
// building the sheet.
void BM_TopicsSheetKeystroke(benchmark::State &state)
{
    const QHash<QString, QStringList> links = hymnsBenchTopicLinks();
    if (links.isEmpty()) {
        state.SkipWithError("no generated hymn topics");
        return;
    }
    HymnTopicsSheetBody body(links, {});
    body.resize(1360, 600);
    body.show();
    QCoreApplication::processEvents();
    BenchSupport::PassTimes times;
    bool longer = false;
    for (auto _ : state) {
        // QLineEdit reports a change only when the text differs. Switching between "gr" and "g"
        // makes each turn a real change, one letter longer or shorter than the last.
        longer = !longer;
        times.start();
        body.searchField()->setText(longer ? QStringLiteral("gr") : QStringLiteral("g"));
        times.stop();
        // The repaint that follows is handled outside the pass, which covers the work done
        // directly in answer to the text.
        QCoreApplication::processEvents();
    }
    times.report(state, "keystroke");
}

void BM_FiltersSheetFirstFrame(benchmark::State &state)
{
    HymnFilterState filters;
    // The spelled-out return type matters: without it the lambda would return a copy of the
    // filters. It refers to the local object above, which therefore outlives the sheets; the other
    // three actions do nothing.
    HymnFiltersSheetActions actions{
        [&filters]() -> const HymnFilterState & { return filters; }, [](const QString &) {}, [](HymnKind) {}, [] {}};
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        HymnTopSheetScaffold sheet(new HymnFiltersSheetBody(actions, {QStringLiteral("anglican"), QStringLiteral("methodist")}));
        sheet.resize(1400, 400);
        const QPixmap frame = sheet.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        times.stop();
        QCoreApplication::processEvents();
    }
    times.report(state, "first_frame");
}

// The catalogue rows the build generated for the local backend.
QList<Json> hymnsBenchCatalogRows(const char *table)
{
    // Stays empty when the file or the named table is absent, and the callers then skip their
    // benchmark.
    QList<Json> rows;
    QFile file(QString::fromUtf8(BuildConfigValues::kGeneratedAssetRoot) + QStringLiteral("/seed/hymn_catalog.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return rows;
    }
    const Json seed = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!seed.is_object() || !seed.contains("tables") || !seed["tables"].contains(table)) {
        return rows;
    }
    for (const Json &row : seed["tables"][table]) {
        // Each row is copied, because the parsed document ends with this function.
        rows.append(row);
    }
    return rows;
}

// The explore band's functions over a library's index and topic links.
HymnExploreFns hymnsBenchFns(const HymnIndex &index, const QHash<QString, QStringList> &links)
{
    // The functions refer to the caller's index and links without copying them, so both must
    // outlive the band that uses these functions.
    HymnExploreFns fns;
    fns.accent = [&index](const Hymn &hymn) { return hymnAccentColor(index.traditionsFor(hymn.id)); };
    fns.pictureUrl = [&index](const Hymn &hymn) { return hymnBackgroundUrl(hymn.author, index.traditionsFor(hymn.id)); };
    fns.traditions = [&index](const Hymn &hymn) { return index.traditionsFor(hymn.id); };
    // value() gives an empty list for a hymn without topics and, unlike operator[], adds no entry.
    fns.topicIds = [&links](const Hymn &hymn) { return links.value(hymn.id); };
    fns.play = [](const Hymn &) {};
    return fns;
}

// The generated library with its index, topic links and twelve played hymns.
struct HymnsBenchLibrary
{
    // The order of these members counts: the index is built from the library, and the
    // constructor's body then reads both to choose the recent hymns.
    HymnLibrary library = HymnLibrary::fromRows(hymnsBenchCatalogRows("hymn_catalog"));
    HymnIndex index = HymnIndex::from(library);
    QHash<QString, QStringList> links = hymnsBenchTopicLinks();
    QStringList recent;

    HymnsBenchLibrary()
    {
        for (const Hymn &hymn : library.hymns) {
            // Takes the first twelve playable hymns whose id length is a multiple of 3. That skips
            // irregularly through the list, yet gives the same hymns on each run; a small library
            // may give fewer.
            if (recent.size() < 12 && index.isPlayable(hymn.id) && hymn.id.size() % 3 == 0) {
                recent.append(hymn.id);
            }
        }
    }
    // Computes the data afresh on each call, which is what the first explore benchmark times.
    HymnsExploreData data() const { return buildHymnsExploreData(library, index, links, recent); }
};

// Loading and indexing the library happen before the loop; only the step from library to band data
// is timed.
void BM_HymnsExploreDataOverTheGeneratedLibrary(benchmark::State &state)
{
    const HymnsBenchLibrary generated;
    if (generated.library.hymns.isEmpty()) {
        state.SkipWithError("no generated hymn catalogue");
        return;
    }
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        const HymnsExploreData data = generated.data();
        benchmark::DoNotOptimize(data.picks.size());
        times.stop();
    }
    times.report(state, "explore_data");
    // Computed once more after the loop, outside the measured passes.
    state.counters["playable"] = double(generated.data().playable.size());
}

// Times one whole build of the band, from its actions to its first painted window, with the data
// prepared beforehand.
void BM_ExploreBandFirstFrame(benchmark::State &state)
{
    const HymnsBenchLibrary generated;
    if (generated.library.hymns.isEmpty()) {
        state.SkipWithError("no generated hymn catalogue");
        return;
    }
    HymnsBenchStores stores;
    ManualTickerProvider frames;
    // The width decides the height: 1400 gives a window of 1400 × 900, and 390 gives 390 × 844.
    const QSize size(int(state.range(0)), state.range(0) > 1000 ? 900 : 844);
    const HymnsExploreData data = generated.data();
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        HymnsExploreBandActions actions;
        actions.hymns = hymnsBenchFns(generated.index, generated.links);
        actions.downloads = HymnDownloadsDeps{&stores.downloads, &stores.service, &stores.data, &stores.playback};
        HymnsExploreBand band(actions, nullptr, &frames);
        band.resize(size);
        band.setData(data);
        // The band's height follows from its content, so it can be asked for only after setData().
        // Until then the band has the window's size.
        band.resize(size.width(), band.sizeHint().height());
        // Paints just the part that fits the window from the top, though the whole band has been
        // laid out.
        const QPixmap frame = band.grab(QRect(QPoint(), size));
        benchmark::DoNotOptimize(frame.cacheKey());
        times.stop();
        QCoreApplication::processEvents();
    }
    times.report(state, "first_frame");
}

void BM_RecentChangeRebuildsTheBandNotTheRail(benchmark::State &state)
{
    const HymnsBenchLibrary generated;
    if (generated.library.hymns.isEmpty()) {
        state.SkipWithError("no generated hymn catalogue");
        return;
    }
    HymnsBenchStores stores;
    ManualTickerProvider frames;
    HymnsExploreBandActions actions;
    actions.hymns = hymnsBenchFns(generated.index, generated.links);
    actions.downloads = HymnDownloadsDeps{&stores.downloads, &stores.service, &stores.data, &stores.playback};
    HymnsExploreBand band(actions, nullptr, &frames);
    band.resize(390, 844);
    HymnsExploreData data = generated.data();
    band.setData(data);
    // The first setData() may build the rail, so the count is noted here and subtracted at the
    // end; what is left belongs to the recent changes.
    const int railBuilds = band.railBuilds();
    BenchSupport::PassTimes times;
    int turn = 0;
    for (auto _ : state) {
        // Another hymn played: it moves to the front of the picks.
        data.picks.prepend(data.playable.at(turn++ % data.playable.size()));
        // Cuts the list back after the new pick was put in front: six picks become seven and then
        // six again. The minimum keeps a shorter list from being filled up with empty entries.
        data.picks.resize(std::min<qsizetype>(data.picks.size(), 6));
        times.start();
        band.setData(data);
        // Forces the layout and painting of the new content into the pass; the picture itself is
        // not needed.
        band.grab(QRect(0, 0, 390, 844));
        times.stop();
    }
    times.report(state, "rebuild");
    // Zero means that no change of the picks made the band build its rail again.
    state.counters["rail_builds"] = band.railBuilds() - railBuilds;
}

// The hymns home over an installed copy of the generated Open Hymnal, offline, with the
// clock of its waits in the benchmark's hand.
struct HymnsHomeBench
{
    // Stands first so that it is destroyed last: the folder with the hymnal file stays until the
    // screen and the services are gone.
    QTemporaryDir dir;
    FakeScheduler scheduler;
    // The pointer is kept besides the one given to the service, so that open() can still change
    // the reported connection.
    FakeConnectivitySource *source = new FakeConnectivitySource();
    ConnectivityService connectivityService{source};
    ConnectivityStore connectivity{&connectivityService};
    MemoryPreferenceStore prefs;
    HymnStorageService storage{HymnStorageDeps{&prefs, nullptr, nullptr}};
    DownloadedHymnsStore downloads{&prefs};
    HymnDataService data{HymnDataDeps{BackendReader{}, &storage, &downloads}};
    RecentHymnsStore recent{&prefs};
    TopicAssociationsService topics{TopicDataDeps{nullptr, &scheduler, &connectivityService, nullptr}};
    BottomNavVisibilityStore bottomNav;
    HymnAudioPlaybackStore playback;
    ManualTickerProvider frames;
    // Stands last and is therefore destroyed first, while the stores it points to still exist.
    std::unique_ptr<HymnsScreen> screen;

    // Writes the catalogue as a hymnal file, registers it as installed, then opens the screen and
    // waits for its content. False means that there were no rows, that the file could not be
    // written, or that the screen did not reach its loaded state.
    bool open(QSize size)
    {
        // No kinds of connection means offline. It is set before the screen exists, so the screen
        // starts out that way.
        source->setKinds(QList<ConnectionKind>{});
        const QList<Json> rows = hymnsBenchCatalogRows("hymn_catalog");
        if (rows.isEmpty()) {
            return false;
        }
        Json hymns = Json::array();
        for (const Json &row : rows) {
            hymns.push_back(row);
        }
        QFile file(dir.path() + QStringLiteral("/index.compact.json"));
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        // The nested braces form one key with its value, so the text is an object with a "hymns"
        // array.
        file.write(QByteArray::fromStdString(Json{{"hymns", hymns}}.dump()));
        // Closing writes out the buffered bytes before the path is handed over for reading.
        file.close();
        HymnalManifestEntry entry;
        entry.id = QStringLiteral("openhymnal");
        entry.name = QStringLiteral("Open Hymnal");
        entry.shortCode = entry.id;
        entry.dataPath = file.fileName();
        entry.installedAt = 1;
        // The entry has to be stored before the screen is made, as the screen finds its hymnal
        // through this storage.
        BenchSupport::runToEnd(storage.install(entry));
        HymnsScreenViewDeps deps;
        deps.state = HymnsScreenDeps{&data, &storage, &connectivity, &recent, &topics, &scheduler, nullptr};
        deps.playback = &playback;
        deps.bottomNav = &bottomNav;
        deps.downloads = HymnDownloadsDeps{&downloads, nullptr, &data, &playback};
        deps.ticker = &frames;
        deps.play = [](const Hymn &, const QStringList &) {};
        screen = std::make_unique<HymnsScreen>(std::move(deps));
        screen->resize(size);
        screen->show();
        // The hymnal file is read on a worker: wait for it in real time.
        QElapsedTimer waited;
        waited.start();
        // The worker's result reaches the screen through the event loop, so events are handled
        // between short sleeps. After 30 seconds the wait ends, and the check below decides.
        while (screen->state().body() == HymnsScreenState::Body::waiting && waited.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
        }
        QCoreApplication::processEvents();
        if (screen->state().body() != HymnsScreenState::Body::loaded) {
            // Logs the state as its number, since the caller's skip message does not tell a hymnal
            // that failed to load from an absent catalogue.
            qWarning("hymns home bench: body %d", int(screen->state().body()));
        }
        return screen->state().body() == HymnsScreenState::Body::loaded;
    }

    // Delivers queued work first, so that a rebuild caused by a change of state is part of the
    // picture and of its cost.
    void frame()
    {
        QCoreApplication::processEvents();
        const QPixmap shot = screen->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
};

// Opens the home once, then measures the step from the unfocused screen to the painted list.
void BM_HymnsListFirstFrame(benchmark::State &state)
{
    HymnsHomeBench home;
    if (!home.open(QSize(int(state.range(0)), state.range(0) > 1000 ? 900 : 844))) {
        state.SkipWithError("no generated hymn catalogue");
        return;
    }
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        // Focusing the empty field lists every playable hymn.
        home.screen->state().onSearchFocusChanged(true);
        home.frame();
        times.stop();
        // Puts the screen back off the clock; without this the next focus would change nothing,
        // and there would be no first frame to time.
        home.screen->state().onSearchFocusChanged(false);
        QCoreApplication::processEvents();
    }
    times.report(state, "first_frame");
    state.counters["shown"] = double(home.screen->state().paging().shownRows(int(home.screen->state().passing().size())));
}

// Splits a search in two: the letters are typed while the fake clock stands still, counting list
// builds, and then the clock is moved on and the resulting list is timed.
void BM_HymnsAppliedSearchAndKeystrokes(benchmark::State &state)
{
    // The name is the label given to report() below with its median suffix, so the 20 ms are held
    // against that figure.
    BenchSupport::target(state, "applied_search_median_ms", 20);
    HymnsHomeBench home;
    if (!home.open(QSize(390, 844))) {
        state.SkipWithError("no generated hymn catalogue");
        return;
    }
    home.screen->state().onSearchFocusChanged(true);
    home.frame();
    const QStringList words{QStringLiteral("grace"), QStringLiteral("praise"), QStringLiteral("lord")};
    BenchSupport::PassTimes applied;
    int keystrokeBuilds = 0;
    int turn = 0;
    for (auto _ : state) {
        // Goes round the three words, so a search never repeats the one before it.
        const QString word = words.at(turn++ % words.size());
        const int before = home.screen->listBuilds();
        for (int i = 1; i <= word.size(); ++i) {
            // Sends the text as it grows: "g", "gr", "gra", "grac", "grace".
            home.screen->state().onSearchTextChanged(word.left(i));
            QCoreApplication::processEvents();
        }
        // Read before the clock moves, so it holds only the builds that typing itself caused.
        keystrokeBuilds += home.screen->listBuilds() - before;
        applied.start();
        // Moves the fake scheduler on by half a second, in which the waiting search is applied,
        // without half a second of real time in the measurement.
        home.scheduler.advance(std::chrono::milliseconds(500));
        home.frame();
        applied.stop();
    }
    applied.report(state, "applied_search");
    state.counters["keystroke_list_builds"] = keystrokeBuilds;
}

// The list is opened and painted once before the loop, so the passes time scrolling over cards
// that already exist.
void BM_HymnsListScrollFrame(benchmark::State &state)
{
    HymnsHomeBench home;
    if (!home.open(QSize(390, 844))) {
        state.SkipWithError("no generated hymn catalogue");
        return;
    }
    home.screen->state().onSearchFocusChanged(true);
    home.frame();
    QScrollBar *bar = home.screen->scroll()->verticalScrollBar();
    BenchSupport::PassTimes times;
    int step = 0;
    for (auto _ : state) {
        times.start();
        // Up and down within the first page, short of the paging's reach.
        bar->setValue((step++ % 20) * 40);
        // Paints the visible part at once, so the frame falls between start() and stop().
        home.screen->scroll()->viewport()->repaint();
        times.stop();
    }
    times.report(state, "scroll_frame");
}

// The rows are turned into entries before the loop, so each turn times the screen and not the
// JSON.
void BM_HymnalCatalogFirstFrame(benchmark::State &state)
{
    QList<HymnalCatalogEntry> entries;
    for (const Json &row : hymnsBenchCatalogRows("hymnal_catalog")) {
        entries.append(HymnalCatalogEntry::fromJson(row));
    }
    if (entries.isEmpty()) {
        state.SkipWithError("no generated hymnal catalogue");
        return;
    }
    HymnsBenchStores stores;
    ManualTickerProvider frames;
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        HymnalCatalogScreenDeps deps;
        deps.storage = &stores.storage;
        deps.ticker = &frames;
        // A coroutine's captures live in the lambda object and not in the coroutine's frame, so
        // the function has to outlive the task it starts; deps, declared before the screen, sees
        // to that. The entries are returned at once, with no request sent.
        deps.fetch = [entries]() -> Task<QList<HymnalCatalogEntry>> { co_return entries; };
        HymnalCatalogScreen screen(deps);
        screen.resize(390, 844);
        const QPixmap frame = screen.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        times.stop();
        QCoreApplication::processEvents();
    }
    times.report(state, "first_frame");
}

} // namespace

BENCHMARK(BM_HymnListCardBuiltAndLaidOut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwentyFiveCardsInAColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackChangeOfAnotherHymnRepaintsNoPlayButton)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DownloadsSheetWithFiftyFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerFilterOverFiveThousandHymns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneFrameOfADriftingTopicRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TopicsSheetFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicsSheetKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiltersSheetFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HymnsExploreDataOverTheGeneratedLibrary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExploreBandFirstFrame)->Arg(1400)->Arg(390)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecentChangeRebuildsTheBandNotTheRail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HymnsListFirstFrame)->Arg(1400)->Arg(390)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HymnsAppliedSearchAndKeystrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HymnsListScrollFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HymnalCatalogFirstFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
