/*
 * Assembles the application's router from the parts handed in: it registers the screens with a
 * screen factory, wraps the shell views in lambdas, and gives the route table and the page maker
 * to a new Router. A listener connected before the start compares the router's stack with the one
 * it last saw, so that pages left by a Back are forgotten before the current location is recorded
 * and reported. Some collaborators left out are replaced by a process-wide instance, while others
 * leave the screens that need them unregistered. The location memory and the screen factory are
 * borrowed and have to outlive the router.
 */
#include "routes/build_router.h"

#include "app/shell/drawer_host_shell.h"
#include "app/shell/tab_scaffold.h"
#include "features/admin/presentation/screens/admin_billing_screen.h"
#include "features/analytics/presentation/screens/analytics_screen.h"
#include "features/analyze/presentation/screens/analyze_list_screens.h"
#include "features/auth/presentation/screens/account_screen.h"
#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/chronology/presentation/screens/era_screen.h"
#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"
#include "features/commentary_summary/presentation/screens/chapter_compare_screen.h"
#include "features/commentary_summary/presentation/screens/chapter_summary_screen.h"
#include "features/confessions/presentation/screens/confession_catalog_screen.h"
#include "features/confessions/presentation/screens/confession_compare_screen.h"
#include "features/confessions/presentation/screens/confession_quiz_screen.h"
#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "features/confessions/presentation/screens/confession_saved_screen.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/councils/presentation/screens/council_screen.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "features/devotional/presentation/screens/devotional_screen.h"
#include "features/devotional/presentation/screens/devotional_session_screen.h"
#include "features/devotional/presentation/screens/devotional_synthesis_screen.h"
#include "features/export/presentation/screens/export_screen.h"
#include "features/hymns/presentation/screens/hymn_screens.h"
#include "features/insights/presentation/screens/edition_screen.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/screens/theologian_screen.h"
#include "features/journal/presentation/screens/journal_screen.h"
#include "features/legal/presentation/screens/legal_notices_screen.h"
#include "features/letters/presentation/screens/drawer_about_screen.h"
#include "features/letters/presentation/screens/drawer_history_screen.h"
#include "features/letters/presentation/screens/drawer_marks_screen.h"
#include "features/letters/presentation/screens/drawer_notes_screen.h"
#include "features/letters/presentation/screens/drawer_sync_backup_screen.h"
#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"
#include "features/letters/presentation/screens/letters_by_author_screen.h"
#include "features/letters/presentation/screens/reader/letter_reader_screen.h"
#include "features/letters/presentation/screens/room/drawer_letters_screen.h"
#include "features/lexicon/presentation/screens/grammar_screens.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/library/presentation/screens/bible_audio_catalog_screen.h"
#include "features/library/presentation/screens/bible_translation_catalog_screen.h"
#include "features/library/presentation/screens/lexicon_data_catalog_screen.h"
#include "features/library/presentation/screens/library_history_screen.h"
#include "features/library/presentation/screens/library_screen.h"
#include "features/library/presentation/screens/library_timeline_screen.h"
#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "features/paths/presentation/screens/path_session_screen.h"
#include "features/paths/presentation/screens/paths_screen.h"
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "features/settings/presentation/screens/settings_bottom_links_screen.h"
#include "features/settings/presentation/screens/settings_reading_screen.h"
#include "features/study/presentation/screens/add_reference_screen.h"
#include "features/topics/presentation/screens/add_topic_screen.h"
#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/screens/topic_quiz_screen.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "routes/route_pages.h"
#include "services/onboarding/onboarding_store.h"
#include "services/telemetry/feature_telemetry.h"
#include "shared/navigation/nav_location_memory.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/screen_factory.h"

std::unique_ptr<Router> buildRouter(OnboardingStore &onboarding, AppRouterDeps deps)
{
    // The page maker below keeps a reference to this same factory, so registration and page
    // building have to use one object, and it must not be destroyed before the router's pages.
    ScreenFactory &screens = deps.screens ? *deps.screens : ScreenFactory::instance();
    registerOnboardingScreens(screens, onboarding);
    registerFeatureTourScreen(screens);
    registerAuthScreens(screens);
    registerAccountScreen(screens);
    registerLegalScreens(screens);
    registerExportScreen(screens);
    registerJournalScreens(screens);
    registerStudyScreens(screens);
    registerHymnScreens(screens, deps.stores.audio, deps.stores.sidebar);
    registerDrawerAboutScreen(screens);
    LetterReaderScreen::registerScreen(screens);
    LetterCollectionCatalogScreen::registerScreen(screens);
    LettersByAuthorScreen::registerScreen(screens);
    registerDrawerSyncBackupScreen(screens);
    DrawerNotesScreen::registerScreen(screens);
    DrawerHighlightsScreen::registerScreen(screens);
    DrawerHistoryScreen::registerScreen(screens);
    registerLibraryScreen(screens);
    registerAssetPackCatalogScreens(screens);
    registerLibraryHistoryScreen(screens);
    registerLibraryTimelineScreen(screens);
    registerBibleTranslationCatalogScreen(screens);
    registerBibleAudioCatalogScreen(screens);
    DrawerLettersScreen::registerScreen(screens);
    registerGrammarScreens(screens);
    registerLexiconScreens(screens);
    registerCommentaryScreens(screens);
    registerChapterCompareScreen(screens);
    registerAnalyzeScreens(screens);
    registerAnalyticsScreens(screens);
    registerEditionScreen(screens);
    registerEraScreen(screens);
    registerCouncilsScreens(screens);
    registerCouncilScreen(screens);
    registerTheologianScreen(screens);
    registerInsightsScreens(screens);
    registerChapterSummaryScreens(screens);
    registerConfessionQuizScreen(screens);
    registerConfessionCompareScreen(screens);
    registerConfessionCatalogScreen(screens);
    registerConfessionsScreen(screens);
    registerConfessionSavedScreen(screens);
    registerTriviaSessionScreens(screens);
    registerPathSessionScreens(screens);
    registerConfessionReaderScreens(screens);
    TopicsScreen::registerScreen(screens);
    TopicQuizScreen::registerScreen(screens);
    DevotionalSynthesisScreen::registerScreen(screens);
    DevotionalSessionScreen::registerScreen(screens);
    registerDevotionalScreens(screens);
    TopicDetailScreen::registerScreen(screens);
    registerTopicScreens(screens);
    registerAdminScreens(screens);
    registerPathsScreens(screens);
    // The settings screens take the tab configuration by reference, so without one they are not
    // registered at all.
    if (deps.stores.tabConfig) {
        registerSettingsScreens(screens, *deps.stores.tabConfig, deps.stores.ticker);
    }
    if (deps.translations) {
        registerSettingsReadingScreen(screens, *deps.translations);
    }
    // All five stores must be present for the reader to be registered. The drawer store is not
    // part of the test and may be null in the reader's deps.
    if (deps.translations && deps.stores.navigationPreferences && deps.stores.readingMode && deps.stores.bottomNav && deps.stores.audio) {
        // The reader shares the shell's stores; its own come from AppStores.
        BibleScreenDeps reader;
        reader.translations = deps.translations;
        reader.navigation = deps.stores.navigationPreferences;
        reader.readingMode = deps.stores.readingMode;
        reader.bottomNav = deps.stores.bottomNav;
        reader.audio = deps.stores.audio;
        reader.drawer = deps.stores.drawer;
        reader.ticker = deps.stores.ticker;
        registerBibleScreens(screens, reader);
    }

    // The three lambdas below run later, when pages are built, so each captures this copy by
    // value; a reference to the deps parameter would dangle once this function has returned.
    const ShellStores stores = deps.stores;
    ShellParts parts;
    parts.outerShell = [stores](Router &router, Navigator *navigator) -> QWidget * {
        DrawerHostDeps host;
        host.ticker = stores.ticker;
        // The host gets a drawer store either way: the process-wide one when the stores name none.
        host.store = stores.drawer ? stores.drawer : &DrawerAnimationStore::instance();
        host.preferences = stores.navigationPreferences;
        host.audio = stores.audio;
        host.navigator = &router;
        return new DrawerHostShell(navigator, router, host);
    };
    parts.innerShell = [stores](Router &router, Navigator *navigator) -> QWidget * { return new TabScaffold(stores, router, navigator); };
    // Unlike the inner shell's view, this scaffold surrounds a single screen instead of a
    // navigator, and it is told which tab to highlight and whether the page owns the audio dock.
    parts.pageScaffold
        = [stores](Router &router, QWidget *child, std::optional<int> selectedIndexOverride, bool ownsAudioDock) -> QWidget * {
        return new TabScaffold(stores, router, child, selectedIndexOverride, ownsAudioDock);
    };

    RouterDeps routerDeps;
    routerDeps.onboarding = &onboarding;
    routerDeps.pages = std::make_shared<AppRoutePages>(std::move(parts), screens);
    // currentTranslationId may be empty here; the table then puts its own default in its place.
    routerDeps.table = std::make_shared<const RouteTable>(RouteTableDeps{deps.currentTranslationId});
    routerDeps.ticker = stores.ticker;
    auto router = std::make_unique<Router>(routerDeps);

    // The listener captures this bare pointer, so a memory given in the deps has to live as long
    // as the router.
    NavLocationMemory *locations = deps.locations ? deps.locations : &NavLocationMemory::instance();
    std::function<void(const QString &)> telemetry = deps.telemetry;
    // The process-wide telemetry is looked up at each report, not while the router is being built.
    if (!telemetry) {
        telemetry = [](const QString &location) { FeatureTelemetry::instance().locationChanged(location); };
    }
    // Ownership goes to the caller at the end, so the listener captures the bare pointer. The
    // router is also the connection's context, which keeps the lambda from running once the router
    // is gone.
    Router *raw = router.get();
    // The stack as last reported: each entry's id and the location recorded while it was on top.
    auto reported = std::make_shared<QList<std::pair<quint64, QString>>>();
    QObject::connect(raw, &AppRouter::locationChanged, raw, [raw, locations, telemetry, reported] {
        const QList<RouterEntry> &entries = raw->entries();
        // The stack shortened from the top (a Back): the pages left are forgotten, so that a
        // tab's entry does not open them again. A go replaces the stack and forgets nothing.
        bool popped = entries.size() < reported->size();
        // A Back leaves a shorter stack whose ids all match the old ones from the bottom up. With
        // ids 7, 9, 12 reported, a stack of 7, 9 counts as popped and the location of 12 is
        // forgotten; a stack of 7, 13 differs at the second id, so nothing is.
        for (qsizetype i = 0; popped && i < entries.size(); ++i) {
            popped = entries[i].id == reported->at(i).first;
        }
        if (popped) {
            for (qsizetype i = entries.size(); i < reported->size(); ++i) {
                locations->forget(reported->at(i).second);
            }
        }
        // The loop above needs the dropped entries, so the list is cut only now. When the stack
        // has grown, this appends blank pairs, which the next loop fills.
        reported->resize(entries.size());
        // An entry with a new id starts with an empty location; one whose id is unchanged keeps
        // the location recorded while it was on top.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (reported->at(i).first != entries[i].id) {
                (*reported)[i] = {entries[i].id, QString()};
            }
        }
        // Just the top pair takes the router's location, because location() speaks for the whole
        // router and not for the entries beneath.
        if (!reported->isEmpty()) {
            reported->last().second = raw->location();
        }
        // Recording follows the forgetting, so the current location is noted even when a page just
        // left had the same one.
        locations->record(raw->location());
        telemetry(telemetryLocationOf(*raw));
    });
    // The listener is already connected, so a location change made during the start is recorded
    // and reported too.
    raw->start();
    return router;
}
