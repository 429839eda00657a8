/*
 * Gives history tests a loaded or still loading provider over shelves given as JSON, next to real
 * storage services that start out empty. The fixture makes its memory preferences the global store
 * for the length of a test. history() fills the asset source, builds the service and then the
 * provider on it, and waits unless told not to. The shelves at the end are matched to the tests'
 * lookups by their ids.
 */
#pragma once

// A small library history served from memory, and the storages its rows read, for the
// history views' tests.

#include "features/library/application/library_history_service.h"
#include "services/assets/asset_source.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/confessions/confession_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>

class HistoryViewsTest : public ::testing::Test
{
protected:
    HistoryViewsTest() { PreferenceStore::setInstance(&prefs); }
    // Runs before the members are destroyed, so the global pointer is cleared while `prefs` still
    // exists.
    ~HistoryViewsTest() override { PreferenceStore::setInstance(nullptr); }

    // Serves the three shelves (empty texts leave a shelf missing) and waits for the load.
    LibraryHistoryProvider &history(const QByteArray &people, const QByteArray &creeds, const QByteArray &hymns, bool wait = true)
    {
        // The shelves are added before the service and provider are made, so a load finds them
        // whenever it begins.
        if (!people.isEmpty()) {
            assets.add(LibraryHistoryService::kPeoplePath, people);
        }
        if (!creeds.isEmpty()) {
            assets.add(LibraryHistoryService::kCreedsPath, creeds);
        }
        if (!hymns.isEmpty()) {
            assets.add(LibraryHistoryService::kHymnsPath, hymns);
        }
        // Call history() once per test: the provider refers to this service, and the returned
        // reference to the provider.
        service = std::make_unique<LibraryHistoryService>(&assets);
        provider = std::make_unique<LibraryHistoryProvider>(*service);
        // With `wait` false the caller gets the provider before events have run and can look at
        // the state before loading.
        if (wait) {
            EXPECT_TRUE(TestSupport::waitFor([&] { return provider->hasValue(); }));
        }
        return *provider;
    }

    // Comes before the storages, which are given its address as they are built.
    MemoryPreferenceStore prefs;
    FakeAssetSource assets;
    std::unique_ptr<LibraryHistoryService> service;
    std::unique_ptr<LibraryHistoryProvider> provider;
    CommentaryStorageService commentaries{CommentaryStorageDeps{&prefs, nullptr, nullptr, {}}};
    LetterStorageService letters{LetterStorageDeps{&prefs, nullptr, nullptr}};
    ConfessionStorageService confessions{ConfessionStorageDeps{&prefs, nullptr, nullptr}};
    CommentatorDirectoryProvider directory;
};

// The records differ on purpose: Luther has neither commentary nor letters, Henry has a
// commentary, the Desert Fathers have letters but no "entity", and Écrits begins with a letter
// outside a-z.
inline const QByteArray kHistoryPeopleFixture = R"json({"items":[
    {"id":"martin-luther","name":"Martin Luther","anchor":1523,"entity":"person","period":"1483–1546"},
    {"id":"matthew-henry","name":"Matthew Henry","anchor":1706,"entity":"person","commentary":"mhcc"},
    {"id":"desert-fathers","name":"The Desert Fathers","anchor":400,"lettersAuthor":"The Desert Fathers (Vol. 2)","letters":"desert"},
    {"id":"ecrits","name":"Écrits","anchor":1650,"entity":"person","lettersAuthor":"Écrits spirituels","letters":"ecrits"}]})json";
// Only the second has a "kind"; the first is the council document for which the backlink test
// expects no chip.
inline const QByteArray kHistoryCreedsFixture = R"json({"items":[
    {"id":"nicaea-i-creed","name":"Creed of Nicaea","anchor":325},
    {"id":"westminster-confession","name":"Westminster Confession of Faith","anchor":1647,"kind":"confession"}]})json";
// The space in "old hundredth" shows whether an id is encoded when it goes into a route.
inline const QByteArray kHistoryHymnsFixture = R"json({"items":[
    {"id":"a_mighty_fortress-ein_feste_burg","name":"A Mighty Fortress","anchor":1523,"author":"Luther, Martin (1483-1546)"},
    {"id":"old hundredth","name":"Old Hundredth","anchor":1600}]})json";
