#pragma once

// One device of a study-sync test: its own backend client and session, preference store,
// device id, sync service and study store, against the test's shared emulator.

#include "backend_test_fixture.h"
#include "data/local_bible_study_repository.h"
#include "services/bible/bible_text_source.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/offline_grace_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/sync_service.h"
#include "utils/errors.h"

#include <functional>
#include <memory>

// No translation is loaded on these devices, whatever another test of the program
// loaded into the app's text service: a pull builds no passage from the text, so a device
// holds exactly what the edits made.
class UnloadedBibleText final : public BibleTextSource
{
public:
    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return false; }
    const BibleIndex &getBibleIndex(const QString &id) const override
    {
        throw StateError(QStringLiteral("Bible index not loaded for ") + id);
    }
    bool translationHasBook(const QString &, const QString &) const override { return false; }
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString id) override
    {
        throw StateError(QStringLiteral("Bible index not loaded for ") + id);
        co_return {};
    }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
};

struct SyncDevice
{
    using ClientFactory = std::function<std::unique_ptr<SupabaseClient>(SecretStore &)>;

    SyncDevice(const ClientFactory &makeClient, Scheduler &scheduler, const Clock &clock)
        : client(makeClient(secrets))
        , devices(DeviceRegistrationService::Deps{&prefs, &clock, client.get()})
        , grace(OfflineGraceService::Deps{&prefs, &clock})
        , sync(SyncServiceDeps{client.get(), &devices, &grace, &prefs, &scheduler})
        , local(&prefs)
        , store(BibleStudyStoreDeps{&local, &sync, nullptr, nullptr, &prefs, &text})
    {
        TestSupport::runTask(store.initialize());
    }

    // Not running and nothing waiting.
    bool pushSettled() const { return !sync.isPushRunning() && !sync.hasPendingPush(); }
    BibleStudySnapshot data() const { return store.currentSnapshot(); }

    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    MemoryPreferenceStore prefs;
    DeviceRegistrationService devices;
    OfflineGraceService grace;
    SyncService sync;
    LocalBibleStudyRepository local;
    UnloadedBibleText text;
    BibleStudyStore store;
};
