// The hymn views every list shows and the hymns home's sheets and rail: a hymn's row card
// built and laid out (budget: 1 ms) and 25 of them in a column (budget: 25 ms); the play
// buttons a playback change about another hymn repaints (budget: none of them); the
// downloads sheet over 50 downloads to its first frame (budget: 30 ms); the picker's search
// over 5,000 hymns (budget: 3 ms); one frame of a drifting topic row (budget: 0.3 ms, no
// layout pass while it drifts); the topics sheet over the generated hymn topics to its
// first frame (budget: 20 ms) and one keystroke in its search (budget: 2 ms); the filters
// sheet's first frame (budget: 10 ms).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "config/build_config_values.h"
#include "features/hymns/presentation/widgets/hymn_downloads_sheet.h"
#include "features/hymns/presentation/widgets/hymn_filter_sheets.h"
#include "features/hymns/presentation/widgets/topic_marquee_rail.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/connectivity/connectivity_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_download_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/widgets/hymn_card_play_button.h"
#include "shared/widgets/hymn_list_card.h"
#include "utils/json.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The generated Open Hymnal's hymn-to-topics links (the seed of the local backend).
QHash<QString, QStringList> hymnsBenchTopicLinks()
{
    QHash<QString, QStringList> links;
    QFile file(QString::fromUtf8(BuildConfigValues::kGeneratedAssetRoot) + QStringLiteral("/seed/hymn_catalog.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return links;
    }
    const Json seed = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!seed.is_object() || !seed.contains("tables") || !seed["tables"].contains("hymn_topics")) {
        return links;
    }
    for (const Json &row : seed["tables"]["hymn_topics"]) {
        links[QString::fromStdString(row.value("hymn_id", std::string()))].append(
            QString::fromStdString(row.value("topic_id", std::string())));
    }
    return links;
}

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
    HymnsBenchEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~HymnsBenchEvents() override { QCoreApplication::instance()->removeEventFilter(this); }

    int playPaints = 0;
    int layouts = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<HymnCardPlayButton *>(watched)) {
            ++playPaints;
        } else if (event->type() == QEvent::LayoutRequest) {
            ++layouts;
        }
        return false;
    }
};

struct HymnsBenchStores
{
    MemoryPreferenceStore prefs;
    DownloadedHymnsStore downloads{&prefs};
    ConnectivityStore connectivity;
    HymnAudioPlaybackStore playback;
    HymnDownloadService service{&downloads};
    HymnStorageService storage{HymnStorageDeps{&prefs, nullptr, nullptr}};
    HymnDataService data{HymnDataDeps{BackendReader{}, &storage, &downloads}};

    HymnListCardDeps cardDeps() { return HymnListCardDeps{&playback, &downloads, &connectivity, &service}; }
};

void BM_HymnListCardBuiltAndLaidOut(benchmark::State &state)
{
    HymnsBenchStores stores;
    BenchSupport::PassTimes times;
    int i = 0;
    for (auto _ : state) {
        times.start();
        HymnListCard card(hymnsBenchHymn(i++), kHymnsBenchTraditions, kHymnsBenchTopics, stores.cardDeps());
        card.resize(390, card.heightForWidth(390) > 0 ? card.heightForWidth(390) : card.sizeHint().height());
        card.layout()->activate();
        times.stop();
    }
    times.report(state, "card");
}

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
        layout->activate();
        times.stop();
    }
    times.report(state, "column");
}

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
    other.id = QStringLiteral("another-hymn");
    other.kind = HymnTrack::kHymn;
    stores.playback.setCurrentTrack(other);
    stores.playback.setPlaying(true);
    QCoreApplication::processEvents();
    HymnsBenchEvents events;
    int tick = 0;
    for (auto _ : state) {
        stores.playback.setPosition(std::chrono::milliseconds(++tick * 200));
        QCoreApplication::processEvents();
    }
    state.counters["play_button_paints"] = events.playPaints;
}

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
        hymn.downloadedAtMs = i;
        BenchSupport::runToEnd(stores.downloads.put(hymn));
    }
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        HymnDownloadsSheet sheet(HymnDownloadsDeps{&stores.downloads, &stores.service, &stores.data, &stores.playback});
        sheet.resize(390, 720);
        const QPixmap frame = sheet.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        times.stop();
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
    ManualTickerProvider frames;
    TopicsTwoRowRail rail(hymnTopicTally(links, HymnTopicTallyShape::exploreBand), {}, nullptr, &frames);
    rail.resize(1400, 90);
    rail.show();
    QCoreApplication::processEvents();
    frames.advance(std::chrono::milliseconds(16));
    QCoreApplication::processEvents();
    HymnsBenchEvents events;
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        frames.advance(std::chrono::milliseconds(16));
        rail.firstRow()->repaint();
        times.stop();
    }
    QCoreApplication::processEvents();
    times.report(state, "frame");
    state.counters["layout_passes"] = events.layouts;
    state.counters["chip_paints"] = rail.firstRow()->chipPaints();
}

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
        topics = int(sheet.findChild<HymnTopicsSheetBody *>()->cards().size());
        QCoreApplication::processEvents();
    }
    times.report(state, "first_frame");
    state.counters["topics"] = topics;
}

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
        longer = !longer;
        times.start();
        body.searchField()->setText(longer ? QStringLiteral("gr") : QStringLiteral("g"));
        times.stop();
        QCoreApplication::processEvents();
    }
    times.report(state, "keystroke");
}

void BM_FiltersSheetFirstFrame(benchmark::State &state)
{
    HymnFilterState filters;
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

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
