#pragma once

#include "bootstrap/user_session_lifecycle.h"
#include "shared/providers/app_stores.h"

#include "bootstrap/boot_step.h"
#include "utils/task.h"

#include <QHash>

#include <memory>

class BootDeadline;
class BootDiagnostics;

// The long-lived stores the boot builds, in the boot's order. They are made once per
// process and reused by a later boot attempt (whose steps load them again), so that two
// copies never write the same keys.
struct BootStores
{
    std::unique_ptr<OnboardingStore> onboarding;
    std::unique_ptr<AuthStore> auth;
    std::unique_ptr<BibleStudyStore> study;
    std::unique_ptr<BibleLocationStore> location;
    std::unique_ptr<BiblePlaces> places;
    std::unique_ptr<AssetPackStore> assetPacks;
    std::unique_ptr<TranslationStore> translations;
    std::unique_ptr<ConfessionReaderStore> confessionReader;
    std::unique_ptr<LexiconPreferencesStore> lexiconPreferences;
    std::unique_ptr<ReadingPreferencesStore> reading;
    std::unique_ptr<HymnPreferencesStore> hymnPreferences;
    std::unique_ptr<WidgetPreferencesStore> widgetPreferences;
    std::unique_ptr<ReminderPreferencesStore> reminderPreferences;
    std::unique_ptr<NewsletterSubscriptionStore> newsletter;
    std::unique_ptr<PersonalLetterRefsStore> personalLetterRefs;
    std::unique_ptr<PersonalHymnRefsStore> personalHymnRefs;
    std::unique_ptr<TopicScanResultsStore> topicScanResults;
    std::unique_ptr<JournalStore> journal;
    std::unique_ptr<DrawerStore> drawer;

    BootStores();
    ~BootStores();
    BootStores(BootStores &&) noexcept;
    BootStores &operator=(BootStores &&) noexcept;

    // The onboarding and authentication stores, made before the session phase.
    void makeSessionStores(PreferenceStore &prefs);
    // The others, in the order the stores phase makes them (the study store first, the
    // asset packs last). Stores already made are kept.
    void makeLongLivedStores(PreferenceStore &prefs);
    bool complete() const;

    // The twenty provider overrides: these stores, the process's drawer animation store.
    ProviderOverrides overrides() const;
};

// The stores phase: makes the long-lived stores (if not yet made), loads each in its own
// step, starts the study pull and the library back-fill without awaiting them.
// `replaced` swaps the bodies of named steps (tests).
Task<> initializeStores(
    BootStores &stores, BootDeadline &deadline, BootDiagnostics &diagnostics, QHash<QString, BootStepBody> replaced = {});

// Loads the reading font at the chosen weight and at the quotation weight, so that the
// chapter's first rows find it ready. The boot runs it after the first frame: the chapter's
// words come a few frames later, and the first frame's own text needs none of it.
void warmReadingFonts(const ReadingPreferencesStore &reading);

// What a change of user does to these stores (and the process-wide ones).
UserSessionLifecycleActions userSessionLifecycleActions(BootStores &stores);
