#pragma once

// Devices of one signed-in user against the test's emulator: each device has its own
// preference store and its own places stores, all on the test's fake clock.

#include "backend_test_fixture.h"
#include "features/bible/application/navigation/bible_places.h"
#include "services/preferences/preference_store.h"

#include <chrono>
#include <memory>

class PlacesSyncTest : public BackendTest
{
protected:
    struct Device
    {
        explicit Device(const Clock *clock)
            : places(BiblePlacesDeps{&prefs, clock, {}, {}})
        { }
        MemoryPreferenceStore prefs;
        BiblePlaces places;
        VerseBookmarkStore &bookmarks() { return places.bookmarks(); }
        ReaderTabStore &tabs() { return places.readerTabs(); }
    };

    void SetUp() override
    {
        UserRowSyncRefresh::clearForTesting();
        signInAsServiceClient();
    }
    void TearDown() override { UserRowSyncRefresh::clearForTesting(); }

    std::unique_ptr<Device> makeDevice() { return std::make_unique<Device>(&clock); }

    // Loads both stores and waits for the pulls their loading starts.
    void load(Device &device)
    {
        const int before = pulls();
        TestSupport::runTask(device.places.initialize());
        ASSERT_TRUE(TestSupport::waitFor([&] { return pulls() >= before + 2; }));
    }

    int pulls() const
    {
        return int(log.linesStartingWith(QStringLiteral("[RowSync:bible_bookmarks] pull OK")).size()
            + log.linesStartingWith(QStringLiteral("[RowSync:bible_tabs] pull OK")).size());
    }

    Json stored(const QString &collection, const QString &id) const
    {
        for (const Json &value : emulator.rows(UserRowSync::kTable)) {
            if (value["collection"] == ss(collection) && value["id"] == ss(id)) {
                return value;
            }
        }
        return nullptr;
    }
    bool isLive(const QString &collection, const QString &id) const
    {
        const Json row = stored(collection, id);
        return !row.is_null() && row["deleted_at"].is_null();
    }
    bool isTombstone(const QString &collection, const QString &id) const
    {
        const Json row = stored(collection, id);
        return !row.is_null() && !row["deleted_at"].is_null();
    }

    // The next write to the synced rows fails.
    void failNextWrite()
    {
        emulator.injectFault(Json::parse(
            R"({"match":{"method":"POST","path_re":"user_synced_rows"},"times":1,"action":{"type":"status","status":500,"body":{"message":"boom"}}})"));
    }

    LogCapture log;
};
