/*
 * Builds the app's shared stores, brings them up one step at a time under the boot deadline, and
 * supplies the callbacks that reload them when the user changes. The makers fill empty slots
 * first; initializeStores then awaits its steps in a fixed order, because later ones read what
 * earlier ones settled, and ends by starting the server sync without waiting for it. The screens
 * get borrowed pointers through overrides, and the session callbacks keep a pointer to the same
 * BootStores, so that object has to outlive both the boot and the session.
 */
#include "bootstrap/boot_stores.h"

#include "bootstrap/boot_step.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/data/ai_chat_conversations_sync.h"
#include "features/auth/application/auth_store.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/application/navigation/bible_places.h"
#include "features/confessions/application/confession_highlight_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/devotional/application/daily_chapter_resolver.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/data/devotional_sync.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/journal/application/journal_store.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/review/application/review_store.h"
#include "features/settings/application/newsletter_subscription_store.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "features/settings/application/theme_telemetry.h"
#include "features/study/application/orphan_cleanup.h"
#include "features/study/application/personal_hymn_refs_store.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "services/backend/backend_config.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/translation_store.h"
#include "services/bible/translation_text_probe.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/daily_surfaces/widget_bridge_service.h"
#include "services/downloads/library_recovery_service.h"
#include "services/hymns/hymn_collection_catalog_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/hymns/recent_hymns_store.h"
#include "services/letters/letter_storage_service.h"
#include "services/letters/recent_letters_store.h"
#include "services/onboarding/onboarding_store.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/session/namespace_migrations.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/sync_service.h"
#include "shared/state/asset_pack_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/flag_store.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/reading_font.h"
#include "utils/async.h"
#include "utils/log.h"
#include "utils/scheduler.h"

using namespace std::chrono_literals;

// Defaulted here, where the includes above complete the store types that the owning pointers must
// be able to delete.
BootStores::BootStores() = default;
BootStores::~BootStores() = default;
BootStores::BootStores(BootStores &&) noexcept = default;
BootStores &BootStores::operator=(BootStores &&) noexcept = default;

// Fills only the empty slots, so a second call keeps the stores already handed out, and a store
// placed beforehand is left alone.
void BootStores::makeSessionStores(PreferenceStore &prefs)
{
    if (!onboarding) {
        onboarding = std::make_unique<OnboardingStore>(prefs);
    }
    if (!auth) {
        auth = makeAppAuthStore(&prefs);
    }
}

void BootStores::makeLongLivedStores(PreferenceStore &prefs)
{
    // Takes a factory rather than a finished store, so that nothing is constructed for a slot that
    // is already filled. The factory runs at once, which is why the lambdas below may capture
    // prefs by reference.
    auto make = [](auto &slot, auto factory) {
        if (!slot) {
            slot = factory();
        }
    };
    make(study, [] { return std::make_unique<BibleStudyStore>(); });
    make(location, [&prefs] { return std::make_unique<BibleLocationStore>(BibleLocationStoreDeps{&prefs}); });
    make(places, [&prefs] { return std::make_unique<BiblePlaces>(&prefs); });
    make(lexiconPreferences, [&prefs] { return std::make_unique<LexiconPreferencesStore>(prefs); });
    make(reading, [&prefs] {
        auto store = std::make_unique<ReadingPreferencesStore>(prefs);
        // Every theme pick is counted, wherever it was made.
        store->setThemePickListener([](const QString &themeId, const QString &via) { ThemeTelemetry::instance().picked(themeId, via); });
        return store;
    });
    make(hymnPreferences, [&prefs] { return std::make_unique<HymnPreferencesStore>(prefs); });
    // Served or not is settled by the boot step "translation" before it initialises the store.
    make(translations, [&prefs] {
        // With no answer known yet the optional is empty and the store starts with the ESV as not
        // served; a known answer is passed on as it is.
        return std::make_unique<TranslationStore>(
            prefs, nullptr, TranslationTextProbe::instance().known(QStringLiteral("esv")).value_or(false));
    });
    make(confessionReader, [&prefs] { return std::make_unique<ConfessionReaderStore>(&prefs); });
    make(drawer, [] { return std::make_unique<DrawerStore>(); });
    make(widgetPreferences, [&prefs] { return std::make_unique<WidgetPreferencesStore>(&prefs); });
    make(reminderPreferences, [&prefs] { return std::make_unique<ReminderPreferencesStore>(&prefs); });
    make(newsletter, [] { return std::make_unique<NewsletterSubscriptionStore>(); });
    make(personalLetterRefs, [&prefs] { return std::make_unique<PersonalLetterRefsStore>(&prefs); });
    make(personalHymnRefs, [&prefs] { return std::make_unique<PersonalHymnRefsStore>(&prefs); });
    make(topicScanResults, [&prefs] { return std::make_unique<TopicScanResultsStore>(&prefs); });
    make(journal, [&prefs] { return std::make_unique<JournalStore>(&prefs); });
    make(assetPacks, [] { return std::make_unique<AssetPackStore>(); });
}

bool BootStores::complete() const
{
    // Says that the stores exist, not that they are initialised. It needs both makers to have run:
    // after makeLongLivedStores alone, onboarding and auth are still empty and the answer is
    // false. A new slot has to be added here, in its maker and in overrides.
    return onboarding && auth && study && location && places && assetPacks && translations && confessionReader && lexiconPreferences
        && reading && hymnPreferences && widgetPreferences && reminderPreferences && newsletter && personalLetterRefs && personalHymnRefs
        && topicScanResults && journal && drawer;
}

// Hands out borrowed pointers: ownership stays with this object, and a slot that was not made yet
// comes out as null. Ask for them after the makers have run.
ProviderOverrides BootStores::overrides() const
{
    ProviderOverrides o;
    o.auth = auth.get();
    o.onboarding = onboarding.get();
    o.study = study.get();
    o.location = location.get();
    o.places = places.get();
    o.assetPacks = assetPacks.get();
    o.translations = translations.get();
    o.confessionReader = confessionReader.get();
    o.lexiconPreferences = lexiconPreferences.get();
    o.reading = reading.get();
    o.hymnPreferences = hymnPreferences.get();
    o.widgetPreferences = widgetPreferences.get();
    o.reminderPreferences = reminderPreferences.get();
    o.personalLetterRefs = personalLetterRefs.get();
    o.personalHymnRefs = personalHymnRefs.get();
    o.topicScanResults = topicScanResults.get();
    o.journal = journal.get();
    o.drawer = drawer.get();
    // The process-wide instance, not a slot of this object, so it is set even before any maker has
    // run and complete does not look at it.
    o.drawerAnimation = &DrawerAnimationStore::instance();
    o.newsletter = newsletter.get();
    return o;
}

namespace {

// One line per run names the text the reader opens with, so that a start's log shows the
// built-in Bible was found (an installed copy's smoke test reads it).
void logBibleIndexLoaded(const QString &translationId)
{
    const BibleJsonService &bibles = BibleJsonService::instance();
    // An index that is not loaded leaves no line at all. A loaded "kjv" with 66 books logs "[boot]
    // KJV loaded: 66 books".
    if (bibles.isBibleLoaded(translationId)) {
        debugPrint(QStringLiteral("[boot] %1 loaded: %2 books")
                       .arg(translationId.toUpper())
                       .arg(bibles.getBibleIndex(translationId).books.size()));
    }
}

// The id is taken by value because the coroutine uses it again after the wait, when the caller's
// string may be gone.
Task<> loadBibleIndex(QString translationId)
{
    auto loading = BibleJsonService::instance().loadBibleData(translationId);
    // A load that throws leaves from here, so the log line is skipped and the step answers false,
    // which is what starts the fallback.
    co_await loading;
    logBibleIndexLoaded(translationId);
}

Task<> fallBackToKjv(TranslationStore *translations)
{
    // The choice is switched before the load, so the store already names the KJV while its index
    // comes in. If the load then fails, the store still says "kjv".
    translations->setTranslationId(QStringLiteral("kjv"));
    auto loading = BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"));
    co_await loading;
    logBibleIndexLoaded(QStringLiteral("kjv"));
}

Task<> pullThenBackfill(BibleStudyStore *study)
{
    // Both jobs are only started here and the task ends straight after, so the backfill does not
    // wait for the pull to finish, and the study store must stay alive beyond this task.
    fireAndForget(SyncService::instance().pullAndRefresh(*study), QStringLiteral("boot study pull"));
    fireAndForget(LibraryRecoveryService::instance().backfillInstalledToServer(), QStringLiteral("boot library backfill"));
    co_return;
}

// The first choice of translation and the one-time move to the ESV wait for whether the
// ESV can be read here; a store that decides neither reads no answer. The probe is bounded:
// without an answer in time the ESV counts as not served for this run.
Task<> initializeTranslationChoice(TranslationStore *store)
{
    if (store->choiceDependsOnEsv()) {
        auto read = TranslationTextProbe::instance().canRead(QStringLiteral("esv"));
        auto probe = withTimeout(Scheduler::system(), std::chrono::seconds(2), std::move(read));
        // Empty when the 2 s pass without an answer. A yes after 1 s gives true, a no gives false,
        // and an empty result is turned into false below.
        const std::optional<bool> served = co_await probe;
        store->setEsvServed(served.value_or(false));
    }
    // Comes last because the choice is made here, from the answer set above. Initialising first
    // would decide on the value given at construction.
    store->initialize();
}

} // namespace

void warmReadingFonts(const ReadingPreferencesStore &reading)
{
    // Warms two weights of one family, the body text's and the one quotations derive from it.
    // Family and weight are those the store holds at the time of the call, so a later change of
    // font is not covered.
    runGuarded(
        [&reading] {
            warmReadingFont(reading.fontFamily(), reading.fontWeight());
            warmReadingFont(reading.fontFamily(), quotationFontWeight(reading.fontWeight()));
        },
        QStringLiteral("reading font"));
}

// Awaits the steps strictly one after another. bootStep answers false instead of throwing, so a
// failed step does not stop the ones after it; its trace is in the diagnostics. The stores, the
// deadline and the diagnostics are held by reference and must outlive the task, and the stores
// must also outlive any step body that timed out and still runs.
Task<> initializeStores(
    BootStores &stores, BootDeadline &deadline, BootDiagnostics &diagnostics, QHash<QString, BootStepBody> replaced)
{
    // Has to come before the steps, whose bodies use the slots without checking them for null.
    stores.makeLongLivedStores(PreferenceStore::instance());
    BootStores *s = &stores;
    // Wraps bootStep so that a body in replaced, found by step name, runs in place of the built-in
    // one. The limit and the critical flag stay those of the step: a replacement for "bibleIndex"
    // still gets 4 s, and if it fails the KJV fallback still follows.
    const auto step = [&deadline, &diagnostics, &replaced](QString name, BootStepBody body, BootStepOptions options = {}) {
        const auto swapped = replaced.constFind(name);
        return bootStep(std::move(name), swapped != replaced.constEnd() ? *swapped : std::move(body), deadline, diagnostics, options);
    };

    {
        // The task is a named local in its own block, so it lives through the wait and is
        // destroyed before the next step begins. The steps below keep the same shape.
        auto running = step(QStringLiteral("bibleLocation"), syncStep([s] { s->location->initialize(); }));
        co_await running;
    }
    {
        auto running = step(QStringLiteral("biblePlaces"), [s] { return s->places->initialize(); });
        co_await running;
    }
    {
        auto running = step(QStringLiteral("lexiconPreferences"), syncStep([s] { s->lexiconPreferences->initialize(); }));
        co_await running;
    }
    {
        auto running = step(QStringLiteral("readingPreferences"), syncStep([s] { s->reading->initialize(); }));
        co_await running;
    }
    {
        auto running = step(QStringLiteral("hymnPreferences"), syncStep([s] { s->hymnPreferences->initialize(); }));
        co_await running;
    }
    {
        // Must run before "bibleIndex", which loads whichever translation is settled here. The
        // probe's 2 s wait fits inside the default limit of 5 s.
        auto running = step(QStringLiteral("translation"), [s] { return initializeTranslationChoice(s->translations.get()); });
        co_await running;
    }
    {
        auto running = step(QStringLiteral("confessionReader"), [s] { return s->confessionReader->initialize(); });
        co_await running;
    }
    {
        auto running = step(QStringLiteral("widgetPreferences"), [s] { return s->widgetPreferences->initialize(); });
        co_await running;
    }
    {
        auto running = step(QStringLiteral("reminderPreferences"), [s] { return s->reminderPreferences->initialize(); });
        co_await running;
    }
    {
        auto running = step(QStringLiteral("personalLetterRefs"), [s] { return s->personalLetterRefs->initialize(); });
        co_await running;
    }
    {
        auto running = step(QStringLiteral("personalHymnRefs"), [s] { return s->personalHymnRefs->initialize(); });
        co_await running;
    }
    {
        auto running = step(QStringLiteral("topicScanResults"), [s] { return s->topicScanResults->initialize(); });
        co_await running;
    }
    // The id is read when the body runs, not when the step is written down. The failure is not
    // critical because the fallback below can still make up for it.
    auto indexStep = step(QStringLiteral("bibleIndex"), [s] { return loadBibleIndex(s->translations->translationId()); }, {4s, false});
    const bool indexLoaded = co_await indexStep;
    // False covers a throw, a timeout and a skip alike. After a skip the budget is spent, so the
    // fallback is skipped too and recorded as critical.
    if (!indexLoaded) {
        {
            // The last chance to have a text to read, hence critical and with a longer limit; the
            // two steps together wait at most 12 s. A first load that only timed out keeps
            // running, so its log line may still turn up after the KJV's.
            auto running = step(QStringLiteral("bibleIndexFallback"), [s] { return fallBackToKjv(s->translations.get()); }, {8s, true});
            co_await running;
        }
    }
    {
        auto running = step(QStringLiteral("commentaryStorage"), [] { return CommentaryStorageService::instance().initialize(); });
        co_await running;
    }
    {
        auto running = step(QStringLiteral("confessionStorage"), [] { return ConfessionStorageService::instance().initialize(); });
        co_await running;
    }
    {
        auto running = step(QStringLiteral("letterStorage"), [] { return LetterStorageService::instance().initialize(); });
        co_await running;
    }
    {
        auto running = step(QStringLiteral("hymnStorage"), [] { return HymnStorageService::instance().initialize(); });
        co_await running;
    }
    {
        auto running = step(QStringLiteral("bibleAudioStorage"), [] { return BibleAudioStorageService::instance().initialize(); });
        co_await running;
    }
    // Started after the hymn storage step and not awaited, so it neither holds up the next step
    // nor shows in the diagnostics if it fails.
    fireAndForget(HymnCollectionCatalogService::instance().refreshOutdatedInstalls(), QStringLiteral("hymnal refresh"));
    {
        auto running = step(QStringLiteral("orphanCleanup"), [] { return pruneOrphanedUserData(); });
        co_await running;
    }
    {
        // Has the longest limit here, but the budget still caps it: with 12 s left it waits 12 s,
        // not 20. A failure makes hasCriticalFailure true, yet the steps after it go on.
        auto running = step(QStringLiteral("studyData"), [s] { return s->study->initializeSettingAsideUnreadable(); }, {20s, true});
        co_await running;
    }
    {
        // Placed after the storage and study steps, so both storages and the study data have had
        // their turn before the listeners are attached. It runs even if "studyData" failed. Should
        // the first attach throw, the second is not reached.
        auto running = step(QStringLiteral("studyDataListeners"), syncStep([s] {
            s->study->attachHymnStorageListener();
            s->study->attachCommentaryStorageListener();
        }));
        co_await running;
    }
    // Outside the steps on purpose of time: the boot ends without waiting for the server, and the
    // pull starts after the study data step has had its turn.
    fireAndForget(pullThenBackfill(stores.study.get()), QStringLiteral("boot sync"));
}

namespace {

// Gives a synchronous call the task shape that the session callbacks return. The body runs inside
// the coroutine, so a throw travels through the task to whoever awaits it. Unlike syncStep it
// returns the task itself, not a body to be run later.
Task<> reloadSync(std::function<void()> body)
{
    body();
    co_return;
}

// Gathers the widget settings, the devotional profile and the reminder window as they stand when
// it runs, and hands them over in one push. After a change of user it therefore belongs behind the
// reloads; run earlier, it would push the previous user's values.
Task<> repushWidgets(WidgetPreferencesStore *widget, ReminderPreferencesStore *reminders)
{
    const DevotionalProfileStore &profiles = DevotionalProfileStore::instance();
    const DevotionalProfile &profile = profiles.profile();
    auto pushing = WidgetBridgeService::instance().rebuildAndPush(widget->catechismSourceId(), widgetContentTypeName(widget->contentType()),
        widget->lordsDayDisplay(), widget->translationId(), dailyChapterResolver(profiles), profile.votdPool(), profile.votdShuffleSalt(),
        reminders->lordsDayWindow());
    co_await pushing;
}

} // namespace

// Only builds the callbacks; none of them runs here. Each one that needs a store goes through the
// address of stores, so that object must stay where it is: moving it elsewhere would leave the
// callbacks looking at emptied slots.
UserSessionLifecycleActions userSessionLifecycleActions(BootStores &stores)
{
    BootStores *s = &stores;
    UserSessionLifecycleActions actions;
    actions.downloadMissing = [s] { fireAndForget(s->assetPacks->downloadMissing(), QStringLiteral("asset packs")); };
    // The target is copied into the inner lambda, so it is still there when the migration runs
    // inside the task.
    actions.migrate = [](QString target) { return reloadSync([target] { migrateAdminNamespaceTo(target); }); };
    // Uses the plain initialize, whereas the boot step calls the variant that sets unreadable data
    // aside. Study is kept apart from the named reloads below and has its own clear.
    actions.reloadStudy = [s] { return s->study->initialize(); };
    actions.clearStudy = [s] { s->study->clear(); };
    using Named = UserSessionLifecycleActions::NamedStep;
    // Each entry pairs a name with a call that returns a task to await. Slots are reached through
    // s at the time of the call, the others through their process-wide instances. A store that
    // holds one user's data in memory has to be listed here or under reloadStudy, or it carries
    // the old values into the next session.
    actions.reloads = {
        Named{QStringLiteral("bibleLocation"), [s] { return reloadSync([s] { s->location->initialize(); }); }},
        Named{QStringLiteral("biblePlaces"), [s] { return s->places->initialize(); }},
        Named{QStringLiteral("confessionReader"), [s] { return s->confessionReader->reload(); }},
        Named{QStringLiteral("confessionHighlights"), [] { return ConfessionHighlightStore::instance().reload(); }},
        Named{QStringLiteral("personalLetterRefs"), [s] { return s->personalLetterRefs->reload(); }},
        Named{QStringLiteral("personalHymnRefs"), [s] { return s->personalHymnRefs->reload(); }},
        Named{QStringLiteral("topicScanResults"), [s] { return s->topicScanResults->reload(); }},
        Named{QStringLiteral("journal"), [s] { return s->journal->load(); }},
        Named{QStringLiteral("widgetPreferences"), [s] { return s->widgetPreferences->initialize(); }},
        Named{QStringLiteral("reminderPreferences"), [s] { return s->reminderPreferences->initialize(); }},
        Named{QStringLiteral("devotionalStreak"), [] { return DevotionalStreakStore::instance().initialize(); }},
        Named{QStringLiteral("devotionalProfile"), [] { return DevotionalProfileStore::instance().initialize(); }},
        Named{QStringLiteral("devotionalReadingPlan"), [] { return DevotionalReadingPlanStore::instance().initialize(); }},
        Named{QStringLiteral("review"), [] { return ReviewStore::instance().initialize(); }},
        Named{QStringLiteral("pathProgress"), [] { return PathProgressStore::instance().initialize(); }},
        Named{QStringLiteral("triviaProgress"), [] { return TriviaProgressStore::instance().initialize(); }},
        Named{QStringLiteral("recentHymns"), [] { return RecentHymnsStore::instance().initialize(); }},
        // Else the reader's next record would write the previous user's letters under the
        // new user's key.
        Named{QStringLiteral("recentLetters"), [] { return RecentLettersStore::instance().initialize(); }},
        // Else a word opened after the switch would join the previous user's list.
        Named{QStringLiteral("recentLexemes"), [] { return RecentLexemesStore::instance().reload(); }},
        Named{QStringLiteral("lexiconViewState"), [] { return reloadSync([] { AppStores::instance().lexicon().reloadViewState(); }); }},
        // Else one user's conversations would reach the next account.
        Named{QStringLiteral("aiChatConversations"), [] { return AppStores::instance().aiChatConversations().reload(); }},
    };
    actions.repushWidgets = [s] { return repushWidgets(s->widgetPreferences.get(), s->reminderPreferences.get()); };
    // Pause and resume must name the same services: one that is paused here but left out of
    // resumePushes would stay paused after the switch.
    actions.pausePushes = [] {
        DevotionalSync::instance().setPushesPaused(true);
        AiChatConversationsSync::instance().setPushesPaused(true);
    };
    actions.resumePushes = [] {
        DevotionalSync::instance().setPushesPaused(false);
        AiChatConversationsSync::instance().setPushesPaused(false);
    };
    // These start work and return nothing to await, so the caller cannot learn from them when a
    // pull has ended. The study pull dereferences its slot when called, which needs the long-lived
    // stores to have been made.
    actions.syncStarts = {
        [] { fireAndForget(SyncService::instance().initialize(), QStringLiteral("sync initialize")); },
        [s] { fireAndForget(SyncService::instance().pullAndRefresh(*s->study), QStringLiteral("sync pull")); },
        [] { SyncService::instance().resumePendingPush(); },
        [] { fireAndForget(AiChatConversationsSync::instance().pullAndMerge(), QStringLiteral("assistant pull")); },
        [] { fireAndForget(DevotionalSync::instance().pullAndMerge(), QStringLiteral("devotional pull")); },
        [] { fireAndForget(LibraryRecoveryService::instance().backfillInstalledToServer(), QStringLiteral("library backfill")); },
    };
    return actions;
}
