/*
 * Checks which objects an AppStores container hands out and when reading them starts work. A
 * container is made over the test program's one preference store, its getters are read, and the
 * returned addresses are compared with each other or with the process-wide instances. Some of
 * those instances outlive a test, so what an earlier test loaded is still there for a later one.
 * Preferences therefore have to be installed, and saved data written, before a container or store
 * is first read. The checks follow the reads without pumping events, so loading and attaching must
 * be done by the time a getter returns.
 */
#include "shared/providers/app_stores.h"

#include "boot_test_preferences.h"
#include "features/bible/application/navigation/bible_places.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/library/application/library_restore_store.h"
#include "features/review/application/review_store.h"
#include "features/study/application/personal_letter_topics_store.h"
#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/session/user_session.h"
#include "utils/json.h"

#include <gtest/gtest.h>

#include <functional>

// Runs twice, with places installed by the boot and with places the container makes itself. In
// both, the tab and bookmark stores must be the very objects inside places(), or the reader would
// write to one store while the rest of the app reads another.
TEST(AppStores, TheReaderTabsAndBookmarksAreThoseOfThePlacesTheContainerHandsOut)
{
    MemoryPreferenceStore &prefs = bootTestPreferences();
    for (const bool booted : {true, false}) {
        SCOPED_TRACE(booted ? "the boot's places" : "places made on first use");
        // Declared before the container, so it is destroyed after it; the override passes only a
        // pointer to it. In the second pass it exists but is never installed.
        BiblePlaces bootPlaces(&prefs);
        AppStores stores(prefs);
        if (booted) {
            // The override goes in before any getter is called, since a getter may already settle
            // which places the container uses.
            ProviderOverrides overrides;
            overrides.places = &bootPlaces;
            stores.install(overrides);
        }
        // The tab store is read before the places themselves.
        ReaderTabStore *tabs = &stores.readerTabs();
        VerseBookmarkStore *bookmarks = &stores.bookmarks();
        BiblePlaces &places = stores.places();
        // With booted true the two addresses must match. With booted false they must differ, which
        // shows that the container did not find the uninstalled object by some other way.
        EXPECT_EQ(&places == &bootPlaces, booted);
        EXPECT_EQ(tabs, &places.readerTabs());
        EXPECT_EQ(bookmarks, &places.bookmarks());
    }
}

TEST(AppStores, TheDevotionalSyncAttachesOnTheFirstStreakReadOnceAllThreeStoresHaveLoaded)
{
    // Called for its side effect: it makes the shared memory store the one that
    // PreferenceStore::instance() returns on the next line.
    bootTestPreferences();
    AppStores stores(PreferenceStore::instance());
    stores.devotionalProfile();
    stores.devotionalReadingPlan();
    EXPECT_FALSE(stores.devotionalSyncAttached());

    // Each load announces itself before the sync may see the stores.
    QStringList loadedBeforeAttach;
    // Records a name only for a store that reports itself loaded while the sync is still
    // unattached. A change signal sent during loading, or after attachment, leaves no entry.
    const auto noteLoad = [&](const QString &name, bool loaded) {
        if (loaded && !stores.devotionalSyncAttached()) {
            loadedBeforeAttach << name;
        }
    };
    auto &streak = DevotionalStreakStore::instance();
    auto &profile = DevotionalProfileStore::instance();
    auto &plan = DevotionalReadingPlanStore::instance();
    // The stores are process-wide and outlive this test, while the lambdas refer to its locals.
    // Destroying guard cuts the connections, and as it is declared after the list and noteLoad it
    // goes before them.
    QObject guard;
    QObject::connect(&streak, &DevotionalStreakStore::changed, &guard, [&] { noteLoad(QStringLiteral("streak"), streak.isLoaded()); });
    QObject::connect(&profile, &DevotionalProfileStore::changed, &guard, [&] { noteLoad(QStringLiteral("profile"), profile.isLoaded()); });
    QObject::connect(&plan, &DevotionalReadingPlanStore::changed, &guard, [&] { noteLoad(QStringLiteral("plan"), plan.isLoaded()); });

    // This one read has to load the three stores and then attach the sync. The two reads above
    // left the sync unattached, so reading the streak is what triggers it.
    EXPECT_EQ(&stores.devotionalStreak(), &streak);
    // Order counts as well: streak, then profile, then plan. The extra parentheses keep the macro
    // from splitting the braced list at its commas.
    EXPECT_EQ(loadedBeforeAttach, (QStringList{QStringLiteral("streak"), QStringLiteral("profile"), QStringLiteral("plan")}));
    EXPECT_TRUE(stores.devotionalSyncAttached());

    // Later reads start nothing again.
    loadedBeforeAttach.clear();
    stores.devotionalStreak();
    stores.devotionalProfile();
    EXPECT_TRUE(loadedBeforeAttach.isEmpty());
}

TEST(AppStores, ProvidersMadeOnFirstUseKeepOneValueAndStartItsLoad)
{
    MemoryPreferenceStore &prefs = bootTestPreferences();
    prefs.setString(QStringLiteral("downloaded_hymns_v1"), toJsonString(Json::array({Json{{"id", "h1"}}})));
    // The key goes through UserSession::key, so the record is filed under the name the session
    // gives it; a plain key could be missed by the load. The record ties topic "grace" to letter
    // "l1", section "s1", which the first case looks up.
    prefs.setString(UserSession::key(QStringLiteral("personal_letter_topics_v1")),
        QStringLiteral(R"([{"id":"plt_1","letterId":"l1","sectionId":"s1","topicId":"grace","createdAt":"2026-03-04T05:06:07.000"}])"));
    AppStores stores(prefs);
    struct Case
    {
        const char *provider;
        // Returns the common base pointer, so that stores of unrelated types fit in one table and
        // their addresses can be compared with each other and with instance.
        std::function<QObject *()> read;
        // The process-wide value it hands out, when it has one.
        QObject *instance;
        // Whether the value is loaded, or in its first state, after the first read.
        std::function<bool()> ready;
    };
    // Building the table already calls instance() for the process-wide stores, which is why the
    // preferences are installed first. The lambdas run only in the loop below, so the container's
    // getters are not touched yet.
    const std::vector<Case> cases = {
        {"personalLetterTopicsStoreProvider", [&] { return &stores.personalLetterTopics(); }, nullptr,
            [&] {
                // Being loaded is not enough here: the saved record must have been parsed. Looking
                // up "l1" and "s1" has to give exactly the one topic "grace".
                return stores.personalLetterTopics().isLoaded()
                    && stores.personalLetterTopics().topicIdsForAnchor(QStringLiteral("l1"), QStringLiteral("s1")) == QStringList{"grace"};
            }},
        {"downloadedConfessionAudioStoreProvider", [&] { return &stores.downloadedConfessionAudio(); },
            &DownloadedConfessionAudioStore::instance(), [&] { return stores.downloadedConfessionAudio().isLoaded(); }},
        // The boot's hymn library loads the process's store too, so an earlier test may
        // have loaded it before "h1" was written.
        {"downloadedHymnsStoreProvider", [&] { return &stores.downloadedHymns(); }, &DownloadedHymnsStore::instance(),
            [&] { return stores.downloadedHymns().isLoaded(); }},
        {"downloadedLetterAudioStoreProvider", [&] { return &stores.downloadedLetterAudio(); }, &DownloadedLetterAudioStore::instance(),
            [&] { return stores.downloadedLetterAudio().isLoaded(); }},
        {"downloadedLettersStoreProvider", [&] { return &stores.downloadedLetters(); }, &DownloadedLettersStore::instance(),
            [&] { return stores.downloadedLetters().isLoaded(); }},
        {"letterNarrationInstallControllerProvider", [&] { return &stores.letterNarrationInstall(); }, nullptr,
            [&] {
                // Reading the controller must not start an install. Comparing progress with 0.0
                // exactly is fine because it is a starting value and not the result of a sum.
                const auto &controller = stores.letterNarrationInstall();
                return controller.state() == BulkInstallState::idle && controller.total() == 0 && controller.progress() == 0.0;
            }},
        {"libraryBulkInstallControllerProvider", [&] { return &stores.libraryBulkInstall(); }, nullptr,
            [&] {
                const auto &controller = stores.libraryBulkInstall();
                return controller.stateOf(LibraryCategory::hymns) == BulkInstallState::idle
                    && controller.totalOf(LibraryCategory::hymns) == 0 && controller.starterKitState() == BulkInstallState::idle
                    && !controller.starterKitProgress();
            }},
        {"libraryRestoreStoreProvider", [&] { return &stores.libraryRestore(); }, nullptr,
            [&] { return !stores.libraryRestore().isRefreshing() && stores.libraryRestore().restorableByType().isEmpty(); }},
        {"devotionalProfileStoreProvider", [&] { return &stores.devotionalProfile(); }, &DevotionalProfileStore::instance(),
            [&] { return stores.devotionalProfile().isLoaded(); }},
        {"devotionalReadingPlanStoreProvider", [&] { return &stores.devotionalReadingPlan(); }, &DevotionalReadingPlanStore::instance(),
            [&] { return stores.devotionalReadingPlan().isLoaded(); }},
        {"reviewStoreProvider", [&] { return &stores.review(); }, &ReviewStore::instance(), [&] { return stores.review().isLoaded(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.provider);
        // Kept before ready() runs, because ready() calls the same getter again. The read after it
        // must still give this address.
        QObject *first = c.read();
        EXPECT_TRUE(c.ready());
        EXPECT_EQ(c.read(), first);
        // A null instance marks a value with no process-wide object to compare with, so for those
        // cases only the repeated read is checked.
        if (c.instance) {
            EXPECT_EQ(first, c.instance);
        }
    }
}
