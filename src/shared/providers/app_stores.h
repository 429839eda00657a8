#pragma once

#include "utils/async.h"

#include <QList>
#include <QStringList>

#include <memory>

class AdminAccess;
class AdminStatus;
class AdminBillingFamily;
class AdminDevotionalUsageFamily;
class AdminEvalsFamily;
class AdminIncludeMyRuns;
class AdminOnboardingFunnelFamily;
class AdminPathsUsageFamily;
class AiChatConversationsStore;
class AiChatSheetOpenState;
class AnalyzeQueryController;
class AssetPackGeneration;
class AtlasData;
struct AtlasLand;
class AtlasRelief;
class AssetPackStore;
class AuthStore;
class BibleAudioAvailability;
class BibleAudioCursorController;
class BibleAudioDownloadStore;
class BibleDownloadStore;
class BibleListenStore;
class BibleLocationStore;
class BiblePlaces;
class BibleSearchControllerProvider;
class BibleStudyStore;
class BibleVerseClipController;
class BottomNavVisibilityStore;
class ConcordanceTrailStore;
class ConfessionReaderStore;
class ConnectivityStore;
class CouncilIndex;
class DesktopSidebarStore;
class DesktopUpdateController;
class DevotionalLanguageProvider;
class DevotionalPlanProvider;
class DevotionalCollectProvider;
class DevotionalCommentaryProvider;
class DevotionalDayHymnProvider;
class DevotionalQuoteProvider;
class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;
class DevotionalTranslationIdProvider;
class DictionaryService;
class DownloadedConfessionAudioStore;
class DownloadedHymnsStore;
class DownloadedLetterAudioStore;
class DownloadedLettersStore;
class DrawerAnimationStore;
class DrawerStore;
class GrammarPlacesProvider;
class HymnAudioPlaybackStore;
class HymnPreferencesStore;
class IsbeService;
class JournalStore;
class LatinLexiconService;
class LetterFullCatalogProvider;
class LetterNarrationInstallController;
class LexiconPreferencesStore;
class LexiconComputations;
class LexiconProviders;
class InsightsProviders;
class LexemeOrbitProvider;
class PathsForSetProvider;
class PathsDocumentProgressProvider;
class PathsSetProgressProvider;
class PathsLanguageProvider;
class PathsSettings;
class PathProgressStore;
class TriviaProgressStore;
class SelectedLexemeOrbit;
class LexiconUnderlineStore;
class LibraryBulkInstallController;
class LibraryHistoryProvider;
class LibraryRestoreStore;
class NavigationPreferencesStore;
class NewsletterSubscriptionStore;
class OnboardingStore;
class PersonalHymnRefsStore;
class PersonalLetterRefsStore;
class PersonalLetterTopicsStore;
class PreferenceStore;
class ReaderTabStore;
class RecentLettersStore;
class ReadingModeStore;
class ReadingPreferencesStore;
class ReminderPreferencesStore;
class ReviewStore;
class TabConfigStore;
class TopicCloudProvider;
class TriviaHeadingsProvider;
struct CanonBook;
struct TriviaIndex;
class TopicMapPanelDataCache;
class TopicScanResultsStore;
class TranslationStore;
class VerseBookmarkStore;
class WelcomeCarouselMemory;
class WidgetPreferencesStore;
class WordStudyReferenceIndex;

// The app's account store: the desktop's browser for provider sign-in, and `prefs` (the
// app's store when null) for the keys it removes.
std::unique_ptr<AuthStore> makeAppAuthStore(PreferenceStore *prefs = nullptr);

// The objects the boot built, handed to the provider container in place of its own:
// one field per overridden provider, in the order the boot lists them.
struct ProviderOverrides
{
    AuthStore *auth = nullptr;
    OnboardingStore *onboarding = nullptr;
    BibleStudyStore *study = nullptr;
    BibleLocationStore *location = nullptr;
    BiblePlaces *places = nullptr;
    AssetPackStore *assetPacks = nullptr;
    TranslationStore *translations = nullptr;
    ConfessionReaderStore *confessionReader = nullptr;
    LexiconPreferencesStore *lexiconPreferences = nullptr;
    ReadingPreferencesStore *reading = nullptr;
    HymnPreferencesStore *hymnPreferences = nullptr;
    WidgetPreferencesStore *widgetPreferences = nullptr;
    ReminderPreferencesStore *reminderPreferences = nullptr;
    PersonalLetterRefsStore *personalLetterRefs = nullptr;
    PersonalHymnRefsStore *personalHymnRefs = nullptr;
    TopicScanResultsStore *topicScanResults = nullptr;
    JournalStore *journal = nullptr;
    DrawerStore *drawer = nullptr;
    DrawerAnimationStore *drawerAnimation = nullptr;
    NewsletterSubscriptionStore *newsletter = nullptr;

    // The overridden providers' names, in order.
    static QStringList providerNames();
    // How many of the twenty are set.
    int count() const;
};

// The provider container: the one process-wide registry through which screens reach the
// long-lived stores and controllers. The boot installs its own objects for the twenty
// overridden providers; every other value is made on first use and kept for the process.
// A store made here that loads starts its load without awaiting it, so its first readers
// see it empty until it notifies. The boot-built objects stay owned by the boot.
// Screens reach it through this header; bootstrap/app_stores.cpp, which knows every
// feature's stores, fills it, in the widget library, so GUI-free code cannot call it
// and takes its stores through its deps instead.
class AppStores
{
public:
    static AppStores &instance();
    explicit AppStores(PreferenceStore &prefs);
    ~AppStores();

    // Replaces the overrides (a later boot attempt installs its own).
    void install(const ProviderOverrides &overrides);
    const ProviderOverrides &overrides() const { return m_overrides; }

    // Overridden at boot. Without an override each is made here on first use.
    AuthStore &auth();
    OnboardingStore &onboarding();
    BibleStudyStore &study();
    BibleLocationStore &location();
    BiblePlaces &places();
    AssetPackStore &assetPacks();
    TranslationStore &translations();
    ConfessionReaderStore &confessionReader();
    LexiconPreferencesStore &lexiconPreferences();
    ReadingPreferencesStore &reading();
    HymnPreferencesStore &hymnPreferences();
    WidgetPreferencesStore &widgetPreferences();
    ReminderPreferencesStore &reminderPreferences();
    PersonalLetterRefsStore &personalLetterRefs();
    PersonalHymnRefsStore &personalHymnRefs();
    TopicScanResultsStore &topicScanResults();
    JournalStore &journal();
    DrawerStore &drawer();
    DrawerAnimationStore &drawerAnimation();
    NewsletterSubscriptionStore &newsletter();

    // Made on first use.
    // Rises on every install, update and removal of an asset pack: data built from pack
    // files watches it and rebuilds.
    AssetPackGeneration &assetPackGeneration();
    // What the lexicon screens watch: the theme sets, the lemma index, the selected and
    // recent words and the page's view state.
    LexiconProviders &lexicon();
    // The insights pages' shared values: book names, indexes, the canon, verse texts and a
    // verse's commentary voices, each kept per key for the process.
    InsightsProviders &insights();
    // The values the lexeme page and the lexicon landing page watch, over lexicon().
    LexiconComputations &lexiconComputations();
    // The word orbit maps per Strong's id.
    LexemeOrbitProvider &lexemeOrbitForProvider();
    // The orbit map of the word the lexicon page shows, over lexicon() and the maps per id.
    SelectedLexemeOrbit &lexemeOrbitProvider();
    // The topic cloud over the study store's topic names, its asset read on first use.
    TopicCloudProvider &topicCloud();
    // The topic map panel's summary of each topic, loaded once per id and kept for the run.
    TopicMapPanelDataCache &topicMapPanelData();
    // The rule places index the grammar screens watch, asked for again after every
    // asset-pack change.
    GrammarPlacesProvider &grammarPlacesProvider();
    DesktopUpdateController &desktopUpdateController();
    // The streak store; the first read loads all three devotional stores and, once all
    // three have loaded, attaches the devotional sync to them.
    DevotionalStreakStore &devotionalStreak();
    // Process-wide; the first read here starts their load.
    DevotionalProfileStore &devotionalProfile();
    DevotionalReadingPlanStore &devotionalReadingPlan();
    // The translation and the study language the devotional reads in, each notifying only
    // when its own value changes.
    DevotionalTranslationIdProvider &devotionalTranslationIdProvider();
    DevotionalLanguageProvider &devotionalLanguageProvider();
    // The full letter catalogue, loaded once on its first value().
    LetterFullCatalogProvider &letterFullCatalogProvider();
    // The library's history, loaded once for the run on its first read; it notifies when
    // the history arrives, and reads as the empty history until then.
    LibraryHistoryProvider &libraryHistoryProvider();
    // The steps of each (day key, level), kept for the process and built again when what
    // they are made from changes.
    DevotionalPlanProvider &devotionalPlanProvider();
    // The collect of each day key, read once from the built-in prayer book.
    DevotionalCollectProvider &devotionalCollectProvider();
    // The walk's stops: the first commentary on each anchored verse, and each day key's
    // pull quote and hymn, kept for the process.
    DevotionalCommentaryProvider &devotionalCommentaryProvider();
    DevotionalQuoteProvider &devotionalQuoteProvider();
    DevotionalDayHymnProvider &devotionalDayHymnProvider();
    ReviewStore &review();
    // The device-wide Paths language; the first read here starts its load.
    PathsSettings &pathsSettingsProvider();
    // The Paths language alone: it notifies only when the language changes.
    PathsLanguageProvider &pathsLanguageProvider();
    // The study paths of each catechism a view holds, in the Paths language: one shared
    // value per set id, loaded again after the language changes.
    PathsForSetProvider &pathsForSetProvider();
    // The user's trivia and study path progress; a read while the store is not loaded
    // starts its load (once while it runs).
    TriviaProgressStore &triviaProgressStoreProvider();
    PathProgressStore &pathProgressStoreProvider();
    // How far the user has come in each catechism (paths done of all) and in each creed or
    // confession (articles learned in review), recomputed when their store notifies.
    PathsSetProgressProvider &pathsSetProgressProvider();
    PathsDocumentProgressProvider &pathsDocumentProgressProvider();
    // The atlas's data, land and relief, each read once for the run through
    // `AtlasAssets::instance()`: loading until the future settles, then a value that is null
    // when the file is missing or does not decode. They never fail.
    SharedFuture<std::shared_ptr<const AtlasData>> atlasDataProvider();
    SharedFuture<std::shared_ptr<const AtlasLand>> atlasLandProvider();
    SharedFuture<std::shared_ptr<AtlasRelief>> atlasReliefProvider();
    // The trivia index, read once for the process.
    SharedFuture<TriviaIndex> triviaIndexProvider();
    // The councils' index, made on first use and kept for the process; it never fails (an
    // unreadable file is the fallback index).
    SharedFuture<CouncilIndex> councilIndexProvider();
    // The trivia headings in the Paths language, made again when the language changes.
    TriviaHeadingsProvider &triviaHeadingsProvider();
    // The canon's books, the book order of the trivia hub, journeys and rounds; read once
    // (a failed read is asked again next time).
    SharedFuture<QList<CanonBook>> triviaCanonProvider();
    // Loaded on first use, then its sync is attached.
    AiChatConversationsStore &aiChatConversations();
    // Whether the assistant's sheet or full-screen page is showing.
    AiChatSheetOpenState &aiChatSheetOpen();
    // The app-wide player, over QMediaPlayer.
    HymnAudioPlaybackStore &audio();
    // The verse being read, over audio().
    BibleAudioCursorController &audioCursor();
    // One verse played and paused at its end, over audio() and audioCursor().
    BibleVerseClipController &verseClips();
    // Whether a translation can be listened to; its kept answers clear when connectivity() goes online.
    BibleAudioAvailability &audioAvailability();
    BibleListenStore &listen();
    BibleDownloadStore &downloads();
    BibleAudioDownloadStore &audioDownloads();
    LexiconUnderlineStore &underlines();
    ReaderTabStore &readerTabs();
    VerseBookmarkStore &bookmarks();
    PersonalLetterTopicsStore &personalLetterTopics();
    // The letters the user opened last; the letters room reads it as it opens, the reader
    // records each letter, and a change of user reads that user's list.
    RecentLettersStore &recentLetters();
    // The process-wide download records; their first read here starts their load.
    DownloadedConfessionAudioStore &downloadedConfessionAudio();
    DownloadedHymnsStore &downloadedHymns();
    DownloadedLetterAudioStore &downloadedLetterAudio();
    DownloadedLettersStore &downloadedLetters();
    // Held here so that a run goes on after the screen that started it closes.
    LetterNarrationInstallController &letterNarrationInstall();
    LibraryBulkInstallController &libraryBulkInstall();
    // Where the welcome carousel was, while the app runs.
    WelcomeCarouselMemory &welcomeCarouselMemory();
    LibraryRestoreStore &libraryRestore();
    ConcordanceTrailStore &trail();
    // The analyze hub's one selection, kept while the hub is closed.
    AnalyzeQueryController &analyzeQuery();
    ConnectivityStore &connectivity();
    NavigationPreferencesStore &navigationPreferences();
    DesktopSidebarStore &sidebar();
    ReadingModeStore &readingMode();
    BottomNavVisibilityStore &bottomNav();
    // Its slot layout warms the pinned creeds on every change, from before it loads.
    TabConfigStore &tabConfig();
    // The dictionary and the encyclopedia, over their built-in headword indexes and the
    // process's backend client.
    DictionaryService &dictionary();
    IsbeService &isbe();
    // The process's Latin lexicon, the one the word-study lookup reads too, so that both
    // share its remembered answers.
    LatinLexiconService &latinLexicon();
    // What the word-study sheet asks of the three above.
    WordStudyReferenceIndex &wordStudyReferences();
    // The search controller of each open search view, shared per translation id; made
    // over the environment of connectivity() and downloads().
    BibleSearchControllerProvider &bibleSearchControllerProvider();
    // Whether the signed-in account is an admin, following the auth store's user.
    AdminAccess &adminAccess();
    // The same, as the pages that only read the answer see it.
    AdminStatus &adminStatus();
    // The admin dashboard's snapshot per window in hours, held while a view holds it.
    AdminBillingFamily &adminBilling();
    // The AI quality tab's evaluation report per window in hours, held while the tab shows.
    AdminEvalsFamily &adminEvals();
    // The onboarding funnel per window fetched without the admin's own runs, held while a
    // view holds it; and the switch "Include my test runs", on at start, never stored.
    AdminOnboardingFunnelFamily &adminOnboardingFunnels();
    AdminIncludeMyRuns &adminIncludeMyRuns();
    // The devotional and Paths usage per window fetched without the admin's own activity,
    // each held while a view holds it, and each section's own "Include my activity"
    // switch, on at start, never stored.
    AdminDevotionalUsageFamily &adminDevotionalUsage();
    AdminIncludeMyRuns &adminIncludeMyDevotions();
    AdminPathsUsageFamily &adminPathsUsage();
    AdminIncludeMyRuns &adminIncludeMyPaths();

    bool devotionalSyncAttached() const { return m_devotionalSyncAttached; }

private:
    struct Own;

    PreferenceStore &m_prefs;
    ProviderOverrides m_overrides;
    std::unique_ptr<Own> m_own;
    bool m_devotionalSyncAttached = false;
};
