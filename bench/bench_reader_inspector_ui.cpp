// The desktop inspector at 1440 × 900: one step of the panel's width animation re-laying
// out the mounted verses of KJV Psalm 119, one attempt of the reading-spot hold, a page
// of 25 cards of the word-study verses drawer, and the header number repainted as the top
// verse changes (with the layout requests it causes). Uses the generated assets (set
// VELLUMAR_ASSET_ROOT to <build>/generated-assets when the bench build has none).

#include "features/audio/application/hymn_audio_playback_store.h"
#include "features/bible/application/bible_audio_cursor_controller.h"
#include "features/bible/application/bible_download_store.h"
#include "features/bible/application/bible_listen_store.h"
#include "features/bible/application/bible_location_store.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/concordance_trail_store.h"
#include "features/bible/application/lexicon_underline_store.h"
#include "features/bible/application/translation_store.h"
#include "features/bible/domain/prose_plan.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/widgets/prose_block_row.h"
#include "features/settings/application/reading_preferences_store.h"
#include "features/settings/presentation/reading_font.h"
#include "routes/app_router.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_text_source.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "services/reading/reading_progress_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/flag_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/text_run_cache.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include "bench_support.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include "features/bible/application/inspector_spot_hold.h"
#include "features/bible/presentation/screens/bible_screen_inspector.h"
#include "features/bible/presentation/widgets/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/reader_header_reference.h"
#include "features/bible/presentation/widgets/word_study/word_study_verses_drawer.h"
#include "shared/platform/motion_policy.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>

#include <benchmark/benchmark.h>

namespace {

const QString kPsalm119 = QStringLiteral("/bible?book=psalms&chapter=119&translation=kjv");

FileAssetSource &assets()
{
    static FileAssetSource files(FileAssetSource::defaultRoots());
    return files;
}

bool hasText()
{
    return assets().exists(QStringLiteral("assets/bible/translations/kjv/index.json"));
}

BibleJsonService &service()
{
    static BibleJsonService json(BibleJsonService::Deps{&assets()});
    return json;
}

// A reader with the default reading preferences, settled with its window filled.
struct Reader
{
    explicit Reader(BibleTextSource &text)
        : devices({&prefs, nullptr, nullptr})
        , progress({&prefs})
        , location({&prefs, nullptr, &progress})
        , translations(prefs)
        , reading(prefs)
        , navigation(prefs)
        , underlines(prefs)
        , telemetry(BibleTelemetryDeps{&prefs, nullptr, nullptr, &devices, nullptr, nullptr, false})
        , router(kPsalm119)
    {
        BibleScreenDeps deps;
        deps.router = &router;
        deps.text = &text;
        deps.translations = &translations;
        deps.location = &location;
        deps.progress = &progress;
        deps.reading = &reading;
        deps.navigation = &navigation;
        deps.readingMode = &readingMode;
        deps.bottomNav = &bottomNav;
        deps.telemetry = &telemetry;
        deps.downloads = &downloads;
        deps.audio = &audio;
        deps.underlines = &underlines;
        deps.audioCursor = &cursor;
        deps.listen = &listen;
        deps.trail = &trail;
        deps.prefs = &prefs;
        screen = std::make_unique<BibleScreen>(deps);
        screen->resize(1440, 900);
        screen->show();
    }

    void open()
    {
        BibleScreenState &state = screen->state();
        state.buildNow();
        for (int round = 0; round < 2000; ++round) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            const bool shown = state.page() == BibleScreenState::Page::content && state.section() == BibleScreenState::Section::verses;
            if (shown && !state.continuousBelow().isEmpty() && !state.appendingContinuous()) {
                break;
            }
        }
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        }
        state.list()->ensureLayout();
    }

    MemoryPreferenceStore prefs;
    DeviceRegistrationService devices;
    ReadingProgressService progress;
    BibleLocationStore location;
    TranslationStore translations;
    ReadingPreferencesStore reading;
    NavigationPreferencesStore navigation;
    ReadingModeStore readingMode;
    BottomNavVisibilityStore bottomNav;
    BibleDownloadStore downloads;
    HymnAudioPlaybackStore audio;
    LexiconUnderlineStore underlines;
    BibleAudioCursorController cursor{audio};
    BibleListenStore listen;
    ConcordanceTrailStore trail;
    BibleTelemetry telemetry;
    StackRouter router;
    std::unique_ptr<BibleScreen> screen;
};

// One step of the panel's width: the side narrows or widens by a few pixels, the row lays
// out at once and the list re-lays out the verses it has mounted at the new column width.
void BM_InspectorWidthStepPsalm119(benchmark::State &state)
{
    if (!hasText()) {
        state.SkipWithError("the KJV was not generated");
        return;
    }
    ScopedMotionPolicy motion(false);
    BibleJsonTextSource text(service());
    Reader reader(text);
    reader.open();
    BibleScreenState &screen = reader.screen->state();
    screen.desktopInspector().showInsights(QStringLiteral("psalms"), 119);
    QCoreApplication::processEvents();
    ReaderScrollView &list = *screen.list();
    list.jumpTo(4000);
    list.ensureLayout();
    QWidget *side = screen.inspectorColumn();
    int width = 300;
    for (auto _ : state) {
        width = width == 300 ? 312 : 300;
        side->setFixedWidth(width);
        side->parentWidget()->layout()->activate();
        list.ensureLayout();
    }
    state.counters["rows_built"] = double(list.builtRows().size());
}
BENCHMARK(BM_InspectorWidthStepPsalm119)->Unit(benchmark::kMillisecond);

// One restore attempt of the spot hold over the 176 verses of a long chapter.
void BM_InspectorSpotRestoreAttempt(benchmark::State &state)
{
    QList<VerseTop> tops;
    for (int verse = 1; verse <= 176; ++verse) {
        tops.append(VerseTop{64, 40.0 + (verse - 1) * 64.0, verse});
    }
    double pixels = 5000;
    InspectorSpotHoldEnv env;
    env.desktopShell = [] { return true; };
    env.capture = [] { return ReadingSpot{QStringLiteral("psalms"), 119, 80, 20, 64.0, std::nullopt}; };
    env.metrics = [&pixels] { return InspectorSpotHoldEnv::Metrics{pixels, 0, 20000}; };
    env.verseTops = [&tops](const QString &, int) { return tops; };
    env.jumpTo = [&pixels](double offset) { pixels = offset + 1; };
    env.afterFrame = [](std::function<void()>) {};
    InspectorSpotHold hold(std::move(env));
    hold.hold();
    for (auto _ : state) {
        hold.restoreNow();
    }
}
BENCHMARK(BM_InspectorSpotRestoreAttempt)->Unit(benchmark::kMicrosecond);

// A page of 25 verse cards built and laid out in the drawer (a filter change shows the first page again).
void BM_VersesDrawerPageOf25(benchmark::State &state)
{
    WordStudyResult result;
    result.word = QStringLiteral("world");
    result.strongNumber = QStringLiteral("G2889");
    result.hasStrongNumber = true;
    result.totalOccurrences = 109;
    for (int i = 0; i < 109; ++i) {
        WordStudyOccurrence o;
        o.bookId = i < 60 ? QStringLiteral("john") : QStringLiteral("romans");
        o.bookName = i < 60 ? QStringLiteral("John") : QStringLiteral("Romans");
        o.chapter = 1 + i / 20;
        o.verse = 1 + i % 20;
        o.text = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him "
                                "should not perish, but have everlasting life.");
        o.renderings = {QStringLiteral("world")};
        result.occurrences.append(o);
    }
    result.bookCounts = QHash<QString, int>{{QStringLiteral("john"), 60}, {QStringLiteral("romans"), 49}};
    WordStudyVersesDrawerContent content(result, QStringLiteral("kjv"), {});
    content.resize(480, 900);
    content.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        content.model().clearFilter();
        content.layout()->activate();
        content.list()->widget()->layout()->activate();
    }
    state.counters["cards"] = double(content.cards().size());
}
BENCHMARK(BM_VersesDrawerPageOf25)->Unit(benchmark::kMillisecond);

class LayoutRequestCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            ++count;
        }
        return false;
    }
};

// The header number repainted for a new top verse; counts the layout requests it causes.
void BM_HeaderNumberRepaint(benchmark::State &state)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *reference = new ReaderHeaderReference(&row);
    layout->addWidget(reference, 1);
    row.resize(600, 48);
    row.show();
    reference->setContent({QStringLiteral("Psalms"), 119, 176, std::make_pair(119, 1), true});
    QCoreApplication::processEvents();
    LayoutRequestCounter counter;
    row.installEventFilter(&counter);
    reference->installEventFilter(&counter);
    int verse = 1;
    for (auto _ : state) {
        verse = verse % 176 + 1;
        reference->setContent({QStringLiteral("Psalms"), 119, 176, std::make_pair(119, verse), true});
        reference->repaint();
        QCoreApplication::sendPostedEvents();
    }
    state.counters["layout_requests"] = double(counter.count);
}
BENCHMARK(BM_HeaderNumberRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/cardo/Cardo104s.ttf"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
