/*
 * Hands out the application's shared stores, providers and services as references, building most
 * of them at their first read. Getters that a boot override can replace ask for the override
 * first, then for the instance kept in Own, and make one when neither exists; process-wide
 * singletons are passed through, some with their load started once. Factories read their
 * dependencies through the same getters, so reading one provider builds the chain beneath it.
 * Loads started in the background go on after the getter returns, so a caller may receive a store
 * that has not finished loading. Overrides belong in place before the first read, because objects
 * already built keep the references they were given.
 */
#include "shared/providers/app_stores.h"

#include "bootstrap/boot_stores.h"
#include "features/admin/application/admin_access.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_eval_provider.h"
#include "features/admin/application/admin_onboarding_provider.h"
#include "features/admin/application/admin_usage_providers.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_sheet_open_state.h"
#include "features/ai_chat/data/ai_chat_conversations_sync.h"
#include "features/analyze/application/analyze_query_controller.h"
#include "features/atlas/application/atlas_assets.h"
#include "features/auth/application/auth_store.h"
#include "features/bible/application/audio/bible_audio_availability.h"
#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/audio/bible_audio_download_store.h"
#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/audio/bible_verse_clip_controller.h"
#include "features/bible/application/audio/verse_clip_audio.h"
#include "features/bible/application/bible_search/bible_search_controller_provider.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/application/navigation/bible_places.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/bible/application/word_study/word_study_reference_index.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/councils/application/council_index.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/data/devotional_sync.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/insights/application/insights_providers.h"
#include "features/journal/application/journal_store.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/lexicon/application/concordance_trail_store.h"
#include "features/lexicon/application/grammar/grammar_places_provider.h"
#include "features/lexicon/application/lexeme_orbit_provider.h"
#include "features/lexicon/application/lexicon_computations.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/selected_lexeme_orbit.h"
#include "features/library/application/library_history_service.h"
#include "features/library/application/library_restore_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_progress_summaries.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/trivia_headings_provider.h"
#include "features/paths/application/trivia_library.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/review/application/review_store.h"
#include "features/settings/application/newsletter_subscription_store.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "features/study/application/personal_hymn_refs_store.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "features/study/application/personal_letter_topics_store.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topics/application/topic_map_panel_data.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "services/audio/media_playback_store.h"
#include "services/backend/backend_config.h"
#include "services/bible/translation_store.h"
#include "services/bible/translation_text_probe.h"
#include "services/bible_canon.h"
#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/connectivity/connectivity_store.h"
#include "services/daily_surfaces/pinned_creed_warmup.h"
#include "services/desktop_update/desktop_update_controller.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/recent_letters_store.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/welcome_carousel_memory.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/word_study/dictionary_service.h"
#include "services/word_study/isbe_service.h"
#include "services/word_study/latin_lexicon_service.h"
#include "shared/platform/external_link.h"
#include "shared/platform/mpris_media_session.h"
#include "shared/platform/qt_media_backend.h"
#include "shared/state/asset_pack_generation.h"
#include "shared/state/asset_pack_store.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/flag_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/state/tab_config_store.h"
#include "utils/async.h"
#include "utils/log.h"

#include <optional>
#include <set>

// Members are destroyed in reverse order of declaration, and many are given plain references or
// pointers to others. A new member therefore belongs below everything its factory reads. The boot
// stores stand first so that they outlive the rest.
struct AppStores::Own
{
    // The boot's stores, made here when the boot has not handed them in.
    BootStores stores;

    // Passed by pointer to lexicon, lexiconComputations and grammarPlaces, so it has to be
    // destroyed after all three; its place above them ensures that.
    std::unique_ptr<AssetPackGeneration> assetPackGeneration;
    std::unique_ptr<LexiconProviders> lexicon;
    std::unique_ptr<InsightsProviders> insights;
    std::unique_ptr<LexiconComputations> lexiconComputations;
    std::unique_ptr<LexemeOrbitProvider> lexemeOrbit;
    // Built from lexicon and lexemeOrbit, both declared above it, so it leaves before either.
    std::unique_ptr<SelectedLexemeOrbit> selectedLexemeOrbit;
    std::unique_ptr<TopicCloudProvider> topicCloud;
    std::unique_ptr<TopicMapPanelDataCache> topicMapPanelData;
    std::unique_ptr<GrammarPlacesProvider> grammarPlaces;
    std::unique_ptr<DesktopUpdateController> updates;
    std::unique_ptr<AiChatConversationsStore> conversations;
    std::unique_ptr<AiChatSheetOpenState> aiChatSheetOpen;
    // audio() hands this player and the media session to the playback store. Declared in this
    // order, they are destroyed as store, session, player, so the store never outlives what it
    // plays through.
    std::unique_ptr<MediaBackend> player;
    std::unique_ptr<MediaSession> mediaSession;
    std::unique_ptr<HymnAudioPlaybackStore> audio;
    std::unique_ptr<BibleAudioCursorController> cursor;
    std::unique_ptr<BibleListenStore> listen;
    std::unique_ptr<BibleDownloadStore> downloads;
    std::unique_ptr<BibleAudioDownloadStore> audioDownloads;
    std::unique_ptr<LexiconUnderlineStore> underlines;
    std::unique_ptr<ConcordanceTrailStore> trail;
    std::unique_ptr<AnalyzeQueryController> analyzeQuery;
    // Its address goes to the search environment and to the audio availability check, whose owners
    // are both declared further down.
    std::unique_ptr<ConnectivityStore> connectivity;
    std::unique_ptr<NavigationPreferencesStore> navigationPreferences;
    std::unique_ptr<DesktopSidebarStore> sidebar;
    std::unique_ptr<ReadingModeStore> readingMode;
    std::unique_ptr<BottomNavVisibilityStore> bottomNav;
    std::unique_ptr<TabConfigStore> tabConfig;
    std::unique_ptr<DictionaryService> dictionary;
    std::unique_ptr<IsbeService> isbe;
    std::unique_ptr<WordStudyReferenceIndex> wordStudyReferences;
    std::unique_ptr<BibleSearchControllerProvider> searchControllers;
    std::unique_ptr<AdminAccess> adminAccess;
    std::unique_ptr<AdminBillingFamily> adminBilling;
    std::unique_ptr<AdminEvalsFamily> adminEvals;
    std::unique_ptr<AdminOnboardingFunnelFamily> adminOnboardingFunnels;
    std::unique_ptr<AdminIncludeMyRuns> adminIncludeMyRuns;
    std::unique_ptr<AdminDevotionalUsageFamily> adminDevotionalUsage;
    std::unique_ptr<AdminIncludeMyRuns> adminIncludeMyDevotions;
    std::unique_ptr<AdminPathsUsageFamily> adminPathsUsage;
    std::unique_ptr<AdminIncludeMyRuns> adminIncludeMyPaths;
    std::unique_ptr<PersonalLetterTopicsStore> personalLetterTopics;
    std::unique_ptr<LetterNarrationInstallController> letterNarrationInstall;
    std::unique_ptr<LibraryBulkInstallController> libraryBulkInstall;
    std::unique_ptr<WelcomeCarouselMemory> welcomeCarouselMemory;
    std::unique_ptr<LibraryRestoreStore> libraryRestore;
    // Base of a chain: pathsForSet is built on it, pathsSetProgress on pathsForSet, and
    // triviaHeadings uses it too. All of them stay below this line.
    std::unique_ptr<PathsLanguageProvider> pathsLanguage;
    std::unique_ptr<PathsForSetProvider> pathsForSet;
    std::unique_ptr<PathsSetProgressProvider> pathsSetProgress;
    std::unique_ptr<PathsDocumentProgressProvider> pathsDocumentProgress;
    // The plan and commentary providers are both given a pointer to this one, so they have to stay
    // below it.
    std::unique_ptr<DevotionalTranslationIdProvider> devotionalTranslation;
    std::unique_ptr<DevotionalLanguageProvider> devotionalLanguage;
    std::unique_ptr<LetterFullCatalogProvider> letterFullCatalog;
    std::unique_ptr<LibraryHistoryProvider> libraryHistory;
    std::unique_ptr<DevotionalPlanProvider> devotionalPlan;
    std::unique_ptr<DevotionalCollectProvider> devotionalCollect;
    std::unique_ptr<DevotionalCommentaryProvider> devotionalCommentary;
    std::unique_ptr<DevotionalQuoteProvider> devotionalQuote;
    std::unique_ptr<DevotionalDayHymnProvider> devotionalDayHymn;
    std::unique_ptr<TriviaHeadingsProvider> triviaHeadings;
    // The optional tells a load not yet asked for from one already started, and the shared future
    // lets several callers await the same load. The next two members work the same way.
    std::optional<SharedFuture<TriviaIndex>> triviaIndex;
    std::optional<SharedFuture<CouncilIndex>> councilIndex;
    std::optional<SharedFuture<QList<CanonBook>>> triviaCanon;
    // Declared last so they leave before the stores they use.
    std::unique_ptr<VerseClipAudio> clipAudio;
    // Holds a raw pointer to clipAudio through its dependencies, so it must stay below clipAudio
    // to be destroyed first.
    std::unique_ptr<BibleVerseClipController> clips;
    std::unique_ptr<BibleAudioAvailability> availability;
    // Guards the combined load in devotionalStreak(), which also attaches the sync. It is kept
    // apart from the per-store entries in loading because reading the profile or the plan alone
    // adds an entry without attaching anything.
    bool devotionalStarted = false;
    // The process-wide stores whose load was started here.
    std::set<const QObject *> loading;
};

namespace {

// The provider's value: the boot's override, else made here once.
template<typename T, typename Make>
T &provide(T *override, std::unique_ptr<T> &own, Make make)
{
    // Checked on each call, so an override installed late takes over from an instance already made
    // here. That instance is not destroyed; it stays in own.
    if (override) {
        return *override;
    }
    // own is filled after make() has returned. If make() throws, own stays empty and the next read
    // tries again. For the same reason a factory must not read its own getter, directly or through
    // another one: it would recurse without end. No lock is taken, so the getters belong on one
    // thread.
    if (!own) {
        // The factory may return a unique_ptr to a derived type, which converts here:
        // wordStudyReferences() makes a ServiceWordStudyReferenceIndex and keeps it as a
        // WordStudyReferenceIndex.
        own = make();
    }
    return *own;
}

// A store that cannot load keeps its defaults; the app still starts.
void initializeLogged(const char *name, const std::function<void()> &initialize)
{
    // The callback has finished by the time this function returns, which is why callers may
    // capture their local store by reference. Only exceptions derived from std::exception are
    // turned into a log line; others pass on to the caller of the getter.
    try {
        initialize();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AppStores] %1 not loaded: %2").arg(QString::fromLatin1(name), errorMessage(error)));
    }
}

// A process-wide store handed out here starts its load at its first read.
template<typename T>
T &loadedOnFirstRead(T &store, std::set<const QObject *> &loading, const QString &name)
{
    // insert() reports true only when the address was not in the set, so the first read starts the
    // load and later reads skip it. The address goes in before the load has finished and stays
    // there if it fails, so a failed load is not started again from here.
    if (loading.insert(&store).second) {
        fireAndForget(store.initialize(), name);
    }
    return store;
}

// The pointers are used after the awaits, so the three stores and the flag must outlive this task.
// A load that throws ends the coroutine at its co_await: the sync is then not attached and the
// flag stays false.
Task<> loadDevotionalThenAttach(
    DevotionalStreakStore *streak, DevotionalProfileStore *profile, DevotionalReadingPlanStore *plan, bool *attached)
{
    // All three start at once; the sync may only see them once every one has loaded.
    auto streakLoad = share(streak->initialize());
    // Shared and started before the first co_await below; awaiting each store as it is started
    // would run the loads one after another.
    auto profileLoad = share(profile->initialize());
    auto planLoad = share(plan->initialize());
    // With the loads overlapping, the order of these awaits does not matter. If they took 30, 50
    // and 20 ms, the attachment would follow after about 50 ms rather than 100.
    co_await streakLoad;
    co_await profileLoad;
    co_await planLoad;
    DevotionalSync::instance().attach(*profile, *plan, *streak);
    *attached = true;
}

// The caller passes the address of a store still held by a local unique_ptr. Handing that
// unique_ptr on to Own does not move the store itself, so the address stays good across the await.
Task<> loadConversationsThenAttach(AiChatConversationsStore *store)
{
    auto loading = store->initialize();
    // Attaching waits for the load, so the sync does not see a store whose saved conversations are
    // still missing. If the load throws, attach() is not reached.
    co_await loading;
    AiChatConversationsSync::instance().attach(*store);
}

} // namespace

// Names the overridable providers, twenty of them, in the same order as the pointers listed in
// count(). A new override needs an entry in both lists and a getter that looks at it.
QStringList ProviderOverrides::providerNames()
{
    return {QStringLiteral("authStoreProvider"), QStringLiteral("onboardingStoreProvider"), QStringLiteral("bibleStudyStoreProvider"),
        QStringLiteral("bibleLocationStoreProvider"), QStringLiteral("biblePlacesProvider"), QStringLiteral("assetPackStoreProvider"),
        QStringLiteral("translationStoreProvider"), QStringLiteral("confessionReaderStoreProvider"),
        QStringLiteral("lexiconPreferencesStoreProvider"), QStringLiteral("readingPreferencesStoreProvider"),
        QStringLiteral("hymnPreferencesStoreProvider"), QStringLiteral("widgetPreferencesStoreProvider"),
        QStringLiteral("reminderPreferencesStoreProvider"), QStringLiteral("personalLetterRefsStoreProvider"),
        QStringLiteral("personalHymnRefsStoreProvider"), QStringLiteral("topicScanResultsStoreProvider"),
        QStringLiteral("journalStoreProvider"), QStringLiteral("drawerStoreProvider"), QStringLiteral("drawerAnimationStoreProvider"),
        QStringLiteral("newsletterSubscriptionStoreProvider")};
}

// Counts the overrides that are set: with just auth and study filled in the result is 2, and with
// all of them it is 20, the length of providerNames().
int ProviderOverrides::count() const
{
    // The pointers have unrelated types, so they are gathered as untyped ones and tested in a
    // single pass. An override left out of this array would go uncounted without any error.
    const void *all[] = {auth, onboarding, study, location, places, assetPacks, translations, confessionReader, lexiconPreferences, reading,
        hymnPreferences, widgetPreferences, reminderPreferences, personalLetterRefs, personalHymnRefs, topicScanResults, journal, drawer,
        drawerAnimation, newsletter};
    return int(std::count_if(std::begin(all), std::end(all), [](const void *p) { return p != nullptr; }));
}

// The object is made at the first call and lives until the program's static objects are destroyed.
// PreferenceStore::instance() is evaluated before the constructor runs, so the preferences exist
// before any store that needs them.
AppStores &AppStores::instance()
{
    static AppStores stores(PreferenceStore::instance());
    return stores;
}

// Builds no store yet; Own starts with empty pointers. The preferences are passed on to many
// stores by reference or address, so they must outlive this object.
AppStores::AppStores(PreferenceStore &prefs)
    : m_prefs(prefs)
    , m_own(std::make_unique<Own>())
{ }

// Defined in this file, below Own, because destroying the pointer to Own needs the complete type.
AppStores::~AppStores() = default;

// Copies the pointers and takes no ownership, so the stores behind them must stay alive for as
// long as the getters can return them. Installing an empty set sends the getters back to the
// instances in Own.
void AppStores::install(const ProviderOverrides &overrides)
{
    // Takes effect per getter, not for objects already wired. If insights() was read earlier, it
    // keeps the study store it was built with, while study() answers with the new override from
    // now on.
    m_overrides = overrides;
}

// Only assembles the dependencies and the store; no load is started. The result belongs to the
// caller.
std::unique_ptr<AuthStore> makeAppAuthStore(PreferenceStore *prefs)
{
    AuthStoreDeps deps;
    deps.prefs = prefs;
    // The link helper's result is handed back to the store rather than dropped, so the store can
    // react to it.
    deps.openBrowser = [](const QUrl &page) { return openExternalLinkReporting(page); };
    return std::make_unique<AuthStore>(std::move(deps));
}

AuthStore &AppStores::auth()
{
    // Called without an argument, so the fallback uses the default given in the function's
    // declaration, not m_prefs.
    return provide(m_overrides.auth, m_own->stores.auth, [] { return makeAppAuthStore(); });
}

OnboardingStore &AppStores::onboarding()
{
    // The fallback is constructed without an initialize() call, unlike the study and location
    // stores below.
    return provide(m_overrides.onboarding, m_own->stores.onboarding, [this] { return std::make_unique<OnboardingStore>(m_prefs); });
}

BibleStudyStore &AppStores::study()
{
    return provide(m_overrides.study, m_own->stores.study, [] {
        auto store = std::make_unique<BibleStudyStore>();
        // Sits inside the factory, so it runs once, together with the construction. When an
        // override is present the factory does not run at all, and loading that store is left to
        // whoever supplied it.
        fireAndForget(store->initialize(), QStringLiteral("BibleStudyStore"));
        return store;
    });
}

BibleLocationStore &AppStores::location()
{
    return provide(m_overrides.location, m_own->stores.location, [this] {
        auto store = std::make_unique<BibleLocationStore>(BibleLocationStoreDeps{&m_prefs});
        // Runs to its end before the getter returns, so the first caller already sees the saved
        // location, or the defaults if loading threw.
        initializeLogged("bibleLocation", [&store] { store->initialize(); });
        return store;
    });
}

BiblePlaces &AppStores::places()
{
    return provide(m_overrides.places, m_own->stores.places, [this] { return std::make_unique<BiblePlaces>(&m_prefs); });
}

AssetPackStore &AppStores::assetPacks()
{
    return provide(m_overrides.assetPacks, m_own->stores.assetPacks, [] {
        auto store = std::make_unique<AssetPackStore>();
        // This store is filled by refresh() rather than initialize(). It runs in the background,
        // so the first reader may see the state from before the refresh.
        fireAndForget(store->refresh(), QStringLiteral("AssetPackStore"));
        return store;
    });
}

AssetPackGeneration &AppStores::assetPackGeneration()
{
    // No override exists for this provider, hence the nullptr. A bare nullptr gives the compiler
    // no type to deduce T from, so the type is spelled out here and in the other getters of this
    // form.
    return provide<AssetPackGeneration>(nullptr, m_own->assetPackGeneration, [] { return std::make_unique<AssetPackGeneration>(); });
}

LexiconProviders &AppStores::lexicon()
{
    return provide<LexiconProviders>(nullptr, m_own->lexicon, [this] {
        LexiconProvidersDeps deps;
        deps.prefs = &m_prefs;
        // The same generation object also goes to lexiconComputations() and
        // grammarPlacesProvider(), so all three follow one source.
        deps.generation = &assetPackGeneration();
        return std::make_unique<LexiconProviders>(std::move(deps));
    });
}

InsightsProviders &AppStores::insights()
{
    return provide<InsightsProviders>(nullptr, m_own->insights, [this] {
        InsightsProvidersDeps deps;
        // This read may itself build the study store and start its load, so insights can be handed
        // a store that is still filling.
        deps.study = &study();
        return std::make_unique<InsightsProviders>(std::move(deps));
    });
}

LexiconComputations &AppStores::lexiconComputations()
{
    return provide<LexiconComputations>(nullptr, m_own->lexiconComputations, [this] {
        LexiconComputationsDeps deps;
        // lexicon() already reads assetPackGeneration() while it is being built, so the generation
        // read below returns that same object. All four dependencies exist before the computations
        // are constructed.
        deps.lexicon = &lexicon();
        deps.translations = &translations();
        deps.lexiconPreferences = &lexiconPreferences();
        deps.generation = &assetPackGeneration();
        return std::make_unique<LexiconComputations>(std::move(deps));
    });
}

// Gives the underlying orbit provider. The similarly named lexemeOrbitProvider() returns a
// different object, which is built on this one and on lexicon().
LexemeOrbitProvider &AppStores::lexemeOrbitForProvider()
{
    return provide<LexemeOrbitProvider>(nullptr, m_own->lexemeOrbit, [this] {
        LexemeOrbitProviderDeps deps;
        deps.translations = &translations();
        deps.preferences = &lexiconPreferences();
        return std::make_unique<LexemeOrbitProvider>(std::move(deps));
    });
}

SelectedLexemeOrbit &AppStores::lexemeOrbitProvider()
{
    return provide<SelectedLexemeOrbit>(
        nullptr, m_own->selectedLexemeOrbit, [this] { return std::make_unique<SelectedLexemeOrbit>(lexicon(), lexemeOrbitForProvider()); });
}

TopicCloudProvider &AppStores::topicCloud()
{
    return provide<TopicCloudProvider>(nullptr, m_own->topicCloud, [this] {
        // The second dependency is deliberately passed as null; only the study store is supplied
        // from here.
        return std::make_unique<TopicCloudProvider>(TopicCloudProviderDeps{&study(), nullptr});
    });
}

TopicMapPanelDataCache &AppStores::topicMapPanelData()
{
    return provide<TopicMapPanelDataCache>(nullptr, m_own->topicMapPanelData, [] { return std::make_unique<TopicMapPanelDataCache>(); });
}

GrammarPlacesProvider &AppStores::grammarPlacesProvider()
{
    return provide<GrammarPlacesProvider>(nullptr, m_own->grammarPlaces, [this] {
        GrammarPlacesProviderDeps deps;
        deps.generation = &assetPackGeneration();
        return std::make_unique<GrammarPlacesProvider>(std::move(deps));
    });
}

TranslationStore &AppStores::translations()
{
    return provide(m_overrides.translations, m_own->stores.translations, [this] {
        // The probe's answer for the "esv" text is optional. When it has none yet, value_or(false)
        // treats the text as absent. The answer is taken once, at construction, so a later result
        // does not reach the store through this argument.
        return std::make_unique<TranslationStore>(
            m_prefs, nullptr, TranslationTextProbe::instance().known(QStringLiteral("esv")).value_or(false));
    });
}

ConfessionReaderStore &AppStores::confessionReader()
{
    return provide(m_overrides.confessionReader, m_own->stores.confessionReader, [this] {
        // Without the boot's store, the first reader loads its own.
        auto store = std::make_unique<ConfessionReaderStore>(&m_prefs);
        fireAndForget(store->initialize(), QStringLiteral("ConfessionReaderStore"));
        return store;
    });
}

LexiconPreferencesStore &AppStores::lexiconPreferences()
{
    return provide(m_overrides.lexiconPreferences, m_own->stores.lexiconPreferences,
        [this] { return std::make_unique<LexiconPreferencesStore>(m_prefs); });
}

ReadingPreferencesStore &AppStores::reading()
{
    return provide(m_overrides.reading, m_own->stores.reading, [this] {
        auto store = std::make_unique<ReadingPreferencesStore>(m_prefs);
        // Loaded before the reference is returned, so the first reader to ask already gets the
        // saved values.
        initializeLogged("readingPreferences", [&store] { store->initialize(); });
        return store;
    });
}

HymnPreferencesStore &AppStores::hymnPreferences()
{
    return provide(
        m_overrides.hymnPreferences, m_own->stores.hymnPreferences, [this] { return std::make_unique<HymnPreferencesStore>(m_prefs); });
}

WidgetPreferencesStore &AppStores::widgetPreferences()
{
    // This fallback and the reminder, letter reference, hymn reference, topic scan and journal
    // ones below are constructed without an initialize() call. personalLetterTopics() further down
    // does start its load.
    return provide(m_overrides.widgetPreferences, m_own->stores.widgetPreferences,
        [this] { return std::make_unique<WidgetPreferencesStore>(&m_prefs); });
}

ReminderPreferencesStore &AppStores::reminderPreferences()
{
    return provide(m_overrides.reminderPreferences, m_own->stores.reminderPreferences,
        [this] { return std::make_unique<ReminderPreferencesStore>(&m_prefs); });
}

PersonalLetterRefsStore &AppStores::personalLetterRefs()
{
    return provide(m_overrides.personalLetterRefs, m_own->stores.personalLetterRefs,
        [this] { return std::make_unique<PersonalLetterRefsStore>(&m_prefs); });
}

PersonalHymnRefsStore &AppStores::personalHymnRefs()
{
    return provide(
        m_overrides.personalHymnRefs, m_own->stores.personalHymnRefs, [this] { return std::make_unique<PersonalHymnRefsStore>(&m_prefs); });
}

TopicScanResultsStore &AppStores::topicScanResults()
{
    return provide(
        m_overrides.topicScanResults, m_own->stores.topicScanResults, [this] { return std::make_unique<TopicScanResultsStore>(&m_prefs); });
}

JournalStore &AppStores::journal()
{
    return provide(m_overrides.journal, m_own->stores.journal, [this] { return std::make_unique<JournalStore>(&m_prefs); });
}

DrawerStore &AppStores::drawer()
{
    return provide(m_overrides.drawer, m_own->stores.drawer, [] { return std::make_unique<DrawerStore>(); });
}

DrawerAnimationStore &AppStores::drawerAnimation()
{
    // The fallback is a process-wide instance that must not be owned here, so provide(), which
    // keeps what it makes in a unique_ptr, does not fit.
    return m_overrides.drawerAnimation ? *m_overrides.drawerAnimation : DrawerAnimationStore::instance();
}

NewsletterSubscriptionStore &AppStores::newsletter()
{
    return provide(m_overrides.newsletter, m_own->stores.newsletter, [] { return std::make_unique<NewsletterSubscriptionStore>(); });
}

DesktopUpdateController &AppStores::desktopUpdateController()
{
    return provide<DesktopUpdateController>(nullptr, m_own->updates, [] { return std::make_unique<DesktopUpdateController>(); });
}

// The one getter that attaches the devotional sync. Its first call loads the streak, profile and
// reading plan together; later calls return the streak store without further work.
DevotionalStreakStore &AppStores::devotionalStreak()
{
    if (!m_own->devotionalStarted) {
        // Raised before the load is started, so a read made while it is starting does not launch a
        // second one.
        m_own->devotionalStarted = true;
        // These loads serve the profile and plan providers too.
        m_own->loading.insert(&DevotionalProfileStore::instance());
        m_own->loading.insert(&DevotionalReadingPlanStore::instance());
        // Uses the singletons directly instead of this class's getters, which would start separate
        // loads. m_devotionalSyncAttached turns true once the three loads have finished and the
        // sync is attached.
        fireAndForget(loadDevotionalThenAttach(&DevotionalStreakStore::instance(), &DevotionalProfileStore::instance(),
                          &DevotionalReadingPlanStore::instance(), &m_devotionalSyncAttached),
            QStringLiteral("devotional stores"));
    }
    return DevotionalStreakStore::instance();
}

DevotionalProfileStore &AppStores::devotionalProfile()
{
    // If devotionalStreak() ran first, the address is already in the set and nothing is started
    // here. Read on its own, this loads the profile but leaves the sync unattached.
    // devotionalReadingPlan() follows the same rule.
    return loadedOnFirstRead(DevotionalProfileStore::instance(), m_own->loading, QStringLiteral("DevotionalProfileStore"));
}

DevotionalReadingPlanStore &AppStores::devotionalReadingPlan()
{
    return loadedOnFirstRead(DevotionalReadingPlanStore::instance(), m_own->loading, QStringLiteral("DevotionalReadingPlanStore"));
}

ReviewStore &AppStores::review()
{
    return loadedOnFirstRead(ReviewStore::instance(), m_own->loading, QStringLiteral("ReviewStore"));
}

PathsSettings &AppStores::pathsSettingsProvider()
{
    PathsSettings &settings = PathsSettings::instance();
    // The same check as loadedWhenRead() below, written out because this class loads through
    // load() and not initialize(). When the settings are already loaded, the second half is
    // skipped and no entry is made in the set.
    if (!settings.isLoaded() && m_own->loading.insert(&settings).second) {
        fireAndForget(settings.load(), QStringLiteral("PathsSettings"));
    }
    return settings;
}

namespace {

// Starts the store's load on a read while it is not loaded, once for the process: once
// loaded it stays loaded, and a change of user reloads it through the session lifecycle.
template<typename Store>
Store &loadedWhenRead(Store &store, bool loaded, std::set<const QObject *> &loading, const QString &name)
{
    // Unlike loadedOnFirstRead(), this leaves a store alone that something else has already
    // loaded. The short circuit also keeps its address out of the set then, so a later read that
    // finds it unloaded can still start one load. Once an address is in, no further load starts
    // here.
    if (!loaded && loading.insert(&store).second) {
        fireAndForget(store.initialize(), name);
    }
    return store;
}

} // namespace

TriviaProgressStore &AppStores::triviaProgressStoreProvider()
{
    TriviaProgressStore &store = TriviaProgressStore::instance();
    return loadedWhenRead(store, store.isLoaded(), m_own->loading, QStringLiteral("TriviaProgressStore"));
}

PathProgressStore &AppStores::pathProgressStoreProvider()
{
    PathProgressStore &store = PathProgressStore::instance();
    // This store answers through isInitialized() while the trivia store has isLoaded(), which is
    // why the helper takes the answer as a bool instead of asking the store itself.
    return loadedWhenRead(store, store.isInitialized(), m_own->loading, QStringLiteral("PathProgressStore"));
}

DevotionalTranslationIdProvider &AppStores::devotionalTranslationIdProvider()
{
    return provide<DevotionalTranslationIdProvider>(
        nullptr, m_own->devotionalTranslation, [this] { return std::make_unique<DevotionalTranslationIdProvider>(translations()); });
}

DevotionalLanguageProvider &AppStores::devotionalLanguageProvider()
{
    // Reading the language also reads the profile, which starts the profile's load if nothing has
    // yet.
    return provide<DevotionalLanguageProvider>(
        nullptr, m_own->devotionalLanguage, [this] { return std::make_unique<DevotionalLanguageProvider>(devotionalProfile()); });
}

LetterFullCatalogProvider &AppStores::letterFullCatalogProvider()
{
    return provide<LetterFullCatalogProvider>(
        nullptr, m_own->letterFullCatalog, [] { return std::make_unique<LetterFullCatalogProvider>(LetterDataService::instance()); });
}

LibraryHistoryProvider &AppStores::libraryHistoryProvider()
{
    return provide<LibraryHistoryProvider>(
        nullptr, m_own->libraryHistory, [] { return std::make_unique<LibraryHistoryProvider>(LibraryHistoryService::instance()); });
}

DevotionalPlanProvider &AppStores::devotionalPlanProvider()
{
    // Wires six dependencies, some of which do work on being read: the profile and reading plan
    // may start their loads here. The streak store is not among them, so building the plan does
    // not attach the sync.
    return provide<DevotionalPlanProvider>(nullptr, m_own->devotionalPlan, [this] {
        DevotionalPlanProviderDeps deps;
        deps.translation = &devotionalTranslationIdProvider();
        deps.language = &devotionalLanguageProvider();
        deps.widgets = &widgetPreferences();
        deps.fullLetters = &letterFullCatalogProvider();
        deps.profiles = &devotionalProfile();
        deps.readingPlan = &devotionalReadingPlan();
        return std::make_unique<DevotionalPlanProvider>(deps);
    });
}

DevotionalCollectProvider &AppStores::devotionalCollectProvider()
{
    return provide<DevotionalCollectProvider>(
        nullptr, m_own->devotionalCollect, [] { return std::make_unique<DevotionalCollectProvider>(); });
}

DevotionalCommentaryProvider &AppStores::devotionalCommentaryProvider()
{
    return provide<DevotionalCommentaryProvider>(nullptr, m_own->devotionalCommentary, [this] {
        DevotionalCommentaryProviderDeps deps;
        // The same instance the plan provider is given, so the commentary and the plan follow one
        // translation.
        deps.translation = &devotionalTranslationIdProvider();
        deps.study = &study();
        return std::make_unique<DevotionalCommentaryProvider>(deps);
    });
}

DevotionalQuoteProvider &AppStores::devotionalQuoteProvider()
{
    return provide<DevotionalQuoteProvider>(nullptr, m_own->devotionalQuote, [this] {
        DevotionalQuoteProviderDeps deps;
        deps.fullLetters = &letterFullCatalogProvider();
        return std::make_unique<DevotionalQuoteProvider>(deps);
    });
}

DevotionalDayHymnProvider &AppStores::devotionalDayHymnProvider()
{
    return provide<DevotionalDayHymnProvider>(
        nullptr, m_own->devotionalDayHymn, [] { return std::make_unique<DevotionalDayHymnProvider>(); });
}

PathsLanguageProvider &AppStores::pathsLanguageProvider()
{
    return provide<PathsLanguageProvider>(
        nullptr, m_own->pathsLanguage, [this] { return std::make_unique<PathsLanguageProvider>(pathsSettingsProvider()); });
}

PathsForSetProvider &AppStores::pathsForSetProvider()
{
    return provide<PathsForSetProvider>(
        nullptr, m_own->pathsForSet, [this] { return std::make_unique<PathsForSetProvider>(pathsLanguageProvider()); });
}

PathsSetProgressProvider &AppStores::pathsSetProgressProvider()
{
    // Reading this pulls in a whole chain: the progress store, whose load may start here, then the
    // paths for the set, their language and the paths settings. The compiler may evaluate the two
    // arguments in either order, so neither may rely on the other having been read.
    return provide<PathsSetProgressProvider>(nullptr, m_own->pathsSetProgress,
        [this] { return std::make_unique<PathsSetProgressProvider>(pathProgressStoreProvider(), pathsForSetProvider()); });
}

PathsDocumentProgressProvider &AppStores::pathsDocumentProgressProvider()
{
    return provide<PathsDocumentProgressProvider>(
        nullptr, m_own->pathsDocumentProgress, [this] { return std::make_unique<PathsDocumentProgressProvider>(review()); });
}

// Nothing is kept in Own for the atlas; this and the two getters below ask AtlasAssets on each
// call and return the future it gives.
SharedFuture<std::shared_ptr<const AtlasData>> AppStores::atlasDataProvider()
{
    return AtlasAssets::instance().data();
}

SharedFuture<std::shared_ptr<const AtlasLand>> AppStores::atlasLandProvider()
{
    return AtlasAssets::instance().land();
}

SharedFuture<std::shared_ptr<AtlasRelief>> AppStores::atlasReliefProvider()
{
    return AtlasAssets::instance().relief();
}

SharedFuture<TriviaIndex> AppStores::triviaIndexProvider()
{
    // The future is stored at the first read and handed to later callers whatever its outcome, so
    // a failed index load is kept as well. triviaCanonProvider() below differs in that.
    if (!m_own->triviaIndex) {
        m_own->triviaIndex = share(TriviaLibrary::instance().index());
    }
    return *m_own->triviaIndex;
}

SharedFuture<CouncilIndex> AppStores::councilIndexProvider()
{
    // Cached like the trivia index: one load for the life of this object, shared by its callers.
    if (!m_own->councilIndex) {
        m_own->councilIndex = share(CouncilIndex::load());
    }
    return *m_own->councilIndex;
}

TriviaHeadingsProvider &AppStores::triviaHeadingsProvider()
{
    // Takes the same language provider as pathsForSetProvider(), so headings and paths agree on
    // the language.
    return provide<TriviaHeadingsProvider>(nullptr, m_own->triviaHeadings,
        [this] { return std::make_unique<TriviaHeadingsProvider>(TriviaLibrary::instance(), pathsLanguageProvider()); });
}

SharedFuture<QList<CanonBook>> AppStores::triviaCanonProvider()
{
    // A load that ended in an error is replaced at the next read, so a failure is not final.
    // Callers still holding the earlier future keep its error; a load that is running or has
    // succeeded is reused.
    if (!m_own->triviaCanon || m_own->triviaCanon->hasError()) {
        m_own->triviaCanon = share(BibleCanon::instance().books());
    }
    return *m_own->triviaCanon;
}

AiChatConversationsStore &AppStores::aiChatConversations()
{
    return provide<AiChatConversationsStore>(nullptr, m_own->conversations, [] {
        auto store = std::make_unique<AiChatConversationsStore>();
        // Loading and attaching are one background task, so the getter returns before the saved
        // conversations are in.
        fireAndForget(loadConversationsThenAttach(store.get()), QStringLiteral("assistant conversations"));
        return store;
    });
}

AiChatSheetOpenState &AppStores::aiChatSheetOpen()
{
    return provide<AiChatSheetOpenState>(nullptr, m_own->aiChatSheetOpen, [] { return std::make_unique<AiChatSheetOpenState>(); });
}

HymnAudioPlaybackStore &AppStores::audio()
{
    return provide<HymnAudioPlaybackStore>(nullptr, m_own->audio, [this] {
        // Assigned to Own before the playback store is made, because the store takes a reference
        // to the player. As this runs inside the factory, player and session are created once,
        // along with the store.
        m_own->player = std::make_unique<QtMediaBackend>();
        // The desktop's media controls, where a session bus runs.
        m_own->mediaSession = MprisMediaSession::create();
        HymnAudioStoreDeps deps;
        deps.prefs = &m_prefs;
        // Receives the session as a plain pointer while Own keeps it alive. If create() returned
        // no session, the pointer is null.
        return std::make_unique<MediaPlaybackStore>(*m_own->player, deps, m_own->mediaSession.get());
    });
}

BibleAudioCursorController &AppStores::audioCursor()
{
    // Built on audio(), so reading the cursor also creates the media player and its session if
    // they do not exist yet.
    return provide<BibleAudioCursorController>(
        nullptr, m_own->cursor, [this] { return std::make_unique<BibleAudioCursorController>(audio()); });
}

BibleVerseClipController &AppStores::verseClips()
{
    return provide<BibleVerseClipController>(nullptr, m_own->clips, [this] {
        // Kept in Own first, because the dependencies below take just its raw address. It wraps
        // the app's shared playback store and cursor, so verse clips play through the same player
        // as other audio.
        m_own->clipAudio = std::make_unique<PlayerClipAudio>(audio(), audioCursor());
        BibleVerseClipDeps deps;
        deps.audio = m_own->clipAudio.get();
        deps.listen = &listen();
        // Captures the cursor's address once instead of reading audioCursor() on each lookup. That
        // holds because the cursor is declared above clips and so outlives this callback's owner.
        deps.lookup = [cursor = &audioCursor()](QString translationId, QString bookId, int chapter, int verse) {
            return cursor->timedClipFor(std::move(translationId), std::move(bookId), chapter, verse);
        };
        return std::make_unique<BibleVerseClipController>(std::move(deps));
    });
}

BibleAudioAvailability &AppStores::audioAvailability()
{
    return provide<BibleAudioAvailability>(nullptr, m_own->availability, [this] {
        BibleAudioAvailability::Deps deps;
        deps.connectivity = &connectivity();
        // Only connectivity is supplied; the other fields of Deps keep their defaults.
        return std::make_unique<BibleAudioAvailability>(deps);
    });
}

BibleListenStore &AppStores::listen()
{
    return provide<BibleListenStore>(nullptr, m_own->listen, [] { return std::make_unique<BibleListenStore>(); });
}

BibleDownloadStore &AppStores::downloads()
{
    return provide<BibleDownloadStore>(nullptr, m_own->downloads, [] {
        auto store = std::make_unique<BibleDownloadStore>();
        // Begins when the getter is first read, not at start-up. The search environment below also
        // reads downloads(), so a search can be what triggers it.
        fireAndForget(store->initialize(), QStringLiteral("BibleDownloadStore"));
        return store;
    });
}

BibleAudioDownloadStore &AppStores::audioDownloads()
{
    return provide<BibleAudioDownloadStore>(
        nullptr, m_own->audioDownloads, [] { return std::make_unique<BibleAudioDownloadStore>(BibleAudioDownloadStore::Deps{}); });
}

LexiconUnderlineStore &AppStores::underlines()
{
    return provide<LexiconUnderlineStore>(nullptr, m_own->underlines, [this] {
        auto store = std::make_unique<LexiconUnderlineStore>(m_prefs);
        // Loaded on the spot, as the reader's other preference stores are, so underlines follow
        // the saved choice from the first read.
        initializeLogged("lexiconUnderlines", [&store] { store->initialize(); });
        return store;
    });
}

ReaderTabStore &AppStores::readerTabs()
{
    // The tabs and the bookmarks below belong to places(). Overriding places therefore replaces
    // both, and their references are valid only as long as that object lives.
    return places().readerTabs();
}

VerseBookmarkStore &AppStores::bookmarks()
{
    return places().bookmarks();
}

RecentLettersStore &AppStores::recentLetters()
{
    // Passed through as it is: unlike the downloaded-content stores below, no load is started
    // here.
    return RecentLettersStore::instance();
}

PersonalLetterTopicsStore &AppStores::personalLetterTopics()
{
    return provide<PersonalLetterTopicsStore>(nullptr, m_own->personalLetterTopics, [this] {
        auto store = std::make_unique<PersonalLetterTopicsStore>(&m_prefs);
        // Started with the construction, so the store may still be empty when the first caller
        // gets it.
        fireAndForget(store->initialize(), QStringLiteral("PersonalLetterTopicsStore"));
        return store;
    });
}

DownloadedConfessionAudioStore &AppStores::downloadedConfessionAudio()
{
    // This store and the downloaded hymns, letter audio and letters below share the set in Own.
    // Entries are keyed by address, so each has its own first read and they do not hold one
    // another back.
    return loadedOnFirstRead(DownloadedConfessionAudioStore::instance(), m_own->loading, QStringLiteral("DownloadedConfessionAudioStore"));
}

DownloadedHymnsStore &AppStores::downloadedHymns()
{
    return loadedOnFirstRead(DownloadedHymnsStore::instance(), m_own->loading, QStringLiteral("DownloadedHymnsStore"));
}

DownloadedLetterAudioStore &AppStores::downloadedLetterAudio()
{
    return loadedOnFirstRead(DownloadedLetterAudioStore::instance(), m_own->loading, QStringLiteral("DownloadedLetterAudioStore"));
}

DownloadedLettersStore &AppStores::downloadedLetters()
{
    return loadedOnFirstRead(DownloadedLettersStore::instance(), m_own->loading, QStringLiteral("DownloadedLettersStore"));
}

LetterNarrationInstallController &AppStores::letterNarrationInstall()
{
    return provide<LetterNarrationInstallController>(
        nullptr, m_own->letterNarrationInstall, [] { return std::make_unique<LetterNarrationInstallController>(); });
}

LibraryBulkInstallController &AppStores::libraryBulkInstall()
{
    // Reading this also reads assetPacks(), which starts a refresh if the pack store has to be
    // made here.
    return provide<LibraryBulkInstallController>(nullptr, m_own->libraryBulkInstall,
        [this] { return std::make_unique<LibraryBulkInstallController>(makeAppKitServices(&assetPacks())); });
}

WelcomeCarouselMemory &AppStores::welcomeCarouselMemory()
{
    return provide<WelcomeCarouselMemory>(nullptr, m_own->welcomeCarouselMemory, [] { return std::make_unique<WelcomeCarouselMemory>(); });
}

LibraryRestoreStore &AppStores::libraryRestore()
{
    return provide<LibraryRestoreStore>(nullptr, m_own->libraryRestore, [] { return std::make_unique<LibraryRestoreStore>(); });
}

ConcordanceTrailStore &AppStores::trail()
{
    return provide<ConcordanceTrailStore>(nullptr, m_own->trail, [] { return std::make_unique<ConcordanceTrailStore>(); });
}

AnalyzeQueryController &AppStores::analyzeQuery()
{
    return provide<AnalyzeQueryController>(nullptr, m_own->analyzeQuery, [] { return std::make_unique<AnalyzeQueryController>(); });
}

ConnectivityStore &AppStores::connectivity()
{
    return provide<ConnectivityStore>(nullptr, m_own->connectivity, [] { return std::make_unique<ConnectivityStore>(); });
}

NavigationPreferencesStore &AppStores::navigationPreferences()
{
    return provide<NavigationPreferencesStore>(nullptr, m_own->navigationPreferences, [this] {
        auto store = std::make_unique<NavigationPreferencesStore>(m_prefs);
        // Finished before the getter returns, so a caller choosing its layout gets the saved
        // settings and not defaults that change a moment later. The sidebar below does the same.
        initializeLogged("navigationPreferences", [&store] { store->initialize(); });
        return store;
    });
}

DesktopSidebarStore &AppStores::sidebar()
{
    return provide<DesktopSidebarStore>(nullptr, m_own->sidebar, [this] {
        auto store = std::make_unique<DesktopSidebarStore>(m_prefs);
        initializeLogged("desktopSidebar", [&store] { store->initialize(); });
        return store;
    });
}

ReadingModeStore &AppStores::readingMode()
{
    return provide<ReadingModeStore>(nullptr, m_own->readingMode, [] { return std::make_unique<ReadingModeStore>(); });
}

BottomNavVisibilityStore &AppStores::bottomNav()
{
    return provide<BottomNavVisibilityStore>(nullptr, m_own->bottomNav, [] { return std::make_unique<BottomNavVisibilityStore>(); });
}

TabConfigStore &AppStores::tabConfig()
{
    return provide<TabConfigStore>(nullptr, m_own->tabConfig, [this] {
        auto store = std::make_unique<TabConfigStore>(m_prefs);
        // The handler needs the bare address: the local unique_ptr is gone once the factory
        // returns, while the store lives on in Own.
        TabConfigStore *raw = store.get();
        // Connected before the load below, so a change signalled while loading is handled as well.
        // The store is both sender and context, so the connection ends with it and the captured
        // pointer cannot be used afterwards.
        QObject::connect(raw, &TabConfigStore::changed, raw, [raw] {
            runGuarded(
                [raw] {
                    // A set drops repeats: slots holding tabs 2, 5 and 2 give {2, 5}, so each tab
                    // is passed on for warming once.
                    std::set<int> tabs;
                    for (const auto &[slot, tab] : raw->slotTabs()) {
                        tabs.insert(tab);
                    }
                    warmPinnedCreeds(tabs);
                },
                QStringLiteral("pinned creeds"));
        });
        initializeLogged("tabConfig", [&store] { store->initialize(); });
        return store;
    });
}

DictionaryService &AppStores::dictionary()
{
    return provide<DictionaryService>(nullptr, m_own->dictionary, [] { return std::make_unique<DictionaryService>(); });
}

IsbeService &AppStores::isbe()
{
    return provide<IsbeService>(nullptr, m_own->isbe, [] { return std::make_unique<IsbeService>(); });
}

LatinLexiconService &AppStores::latinLexicon()
{
    // A process-wide instance, so it has no member in Own and is not destroyed with the other
    // dictionaries.
    return LatinLexiconService::instance();
}

WordStudyReferenceIndex &AppStores::wordStudyReferences()
{
    // Takes the three dictionary services through their getters, so the index looks things up in
    // the same instances the rest of the app uses.
    return provide<WordStudyReferenceIndex>(nullptr, m_own->wordStudyReferences,
        [this] { return std::make_unique<ServiceWordStudyReferenceIndex>(dictionary(), isbe(), latinLexicon()); });
}

BibleSearchControllerProvider &AppStores::bibleSearchControllerProvider()
{
    return provide<BibleSearchControllerProvider>(nullptr, m_own->searchControllers, [this] {
        return std::make_unique<BibleSearchControllerProvider>([this] {
            // Runs when the provider asks for an environment, not when the provider is made.
            // Connectivity and downloads are therefore created, and the downloads' load started,
            // only once a search needs them. The callback captures this, so AppStores must outlive
            // its use.
            return bibleSearchEnvironmentProvider(BibleSearchEnvironmentSources{&connectivity(), &downloads()});
        });
    });
}

AdminAccess &AppStores::adminAccess()
{
    // Uses the app's one auth store, so an override for auth reaches admin access too if it was
    // installed before this first read.
    return provide<AdminAccess>(nullptr, m_own->adminAccess, [this] { return std::make_unique<AdminAccess>(AdminAccessDeps{&auth()}); });
}

AdminStatus &AppStores::adminStatus()
{
    // The same object as adminAccess(), seen through the narrower AdminStatus type, so the two
    // cannot disagree.
    return adminAccess();
}

AdminBillingFamily &AppStores::adminBilling()
{
    return provide<AdminBillingFamily>(nullptr, m_own->adminBilling, [] { return std::make_unique<AdminBillingFamily>(); });
}

AdminEvalsFamily &AppStores::adminEvals()
{
    return provide<AdminEvalsFamily>(nullptr, m_own->adminEvals, [] { return std::make_unique<AdminEvalsFamily>(); });
}

AdminOnboardingFunnelFamily &AppStores::adminOnboardingFunnels()
{
    return provide<AdminOnboardingFunnelFamily>(
        nullptr, m_own->adminOnboardingFunnels, [] { return std::make_unique<AdminOnboardingFunnelFamily>(); });
}

AdminIncludeMyRuns &AppStores::adminIncludeMyRuns()
{
    // The runs, devotions and paths views each get their own AdminIncludeMyRuns, kept in separate
    // members. Sharing one would make a change in one view alter the other two.
    return provide<AdminIncludeMyRuns>(nullptr, m_own->adminIncludeMyRuns, [] { return std::make_unique<AdminIncludeMyRuns>(); });
}

AdminDevotionalUsageFamily &AppStores::adminDevotionalUsage()
{
    return provide<AdminDevotionalUsageFamily>(
        nullptr, m_own->adminDevotionalUsage, [] { return std::make_unique<AdminDevotionalUsageFamily>(); });
}

AdminIncludeMyRuns &AppStores::adminIncludeMyDevotions()
{
    return provide<AdminIncludeMyRuns>(nullptr, m_own->adminIncludeMyDevotions, [] { return std::make_unique<AdminIncludeMyRuns>(); });
}

AdminPathsUsageFamily &AppStores::adminPathsUsage()
{
    return provide<AdminPathsUsageFamily>(nullptr, m_own->adminPathsUsage, [] { return std::make_unique<AdminPathsUsageFamily>(); });
}

AdminIncludeMyRuns &AppStores::adminIncludeMyPaths()
{
    // Bound to its own member; naming either of the other two AdminIncludeMyRuns members here
    // would still compile, since the type is the same, but would tie the views together.
    return provide<AdminIncludeMyRuns>(nullptr, m_own->adminIncludeMyPaths, [] { return std::make_unique<AdminIncludeMyRuns>(); });
}
