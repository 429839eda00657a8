// Child process for tests. Commands:
//   prefs-write <db> <count>   writes keys k0..k<count-1>, prints "written" after each
//                              durable write, then waits to be killed.
//   pack-download <root> <base url> <pack>
//                              downloads a translation pack with app paths below <root>,
//                              prints "progress <fraction>" per finished book and "done".
//   hand-over <socket> <link>  gives the link (or, for "-", nothing) to the instance
//                              listening at <socket>; prints "delivered" (exit 0) or
//                              "refused" (exit 1).
//   hold-lock <path>           takes the instance lock at <path>, prints "held" (or
//                              "busy", exit 1) and waits to be killed.
//   study-save <db>            saves study snapshots through the preference store the app
//                              builds, each of N passages and their N notes (N changing
//                              with each save), continuing after the number already stored;
//                              prints "saved <number>" after each, until killed.
//   app-identity <root>        starts as the app does, with app paths below <root>: the
//                              device and sign-in services are reached before the
//                              preference store is installed; prints "device <id>" and
//                              "signed-in <ms>" (the seeded last server sign-in of "u-1").

#include "data/local_bible_study_repository.h"
#include "services/bible/remote_bible_service.h"
#include "services/deep_links/instance_lock.h"
#include "services/deep_links/single_instance_channel.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/lazy_preference_store.h"
#include "services/preferences/sqlite_preference_store.h"
#include "services/session/offline_grace_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/sync_service.h"
#include "study_store_test_access.h"
#include "utils/app_paths.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

Task<> downloadPack(RemoteBibleService *packs, QString pack)
{
    auto download = packs->download(pack, [](double fraction) {
        std::printf("progress %f\n", fraction);
        std::fflush(stdout);
    });
    co_await download;
    std::printf("done\n");
    std::fflush(stdout);
}

// One save of the crash test: passages "p<k>" holding the save's number, each with a note.
BibleStudySnapshot crashTestSnapshot(int number)
{
    BibleStudySnapshot snapshot;
    const int count = 1 + number % 37;
    const QString filler(2048, QLatin1Char('x'));
    for (int k = 0; k < count; ++k) {
        BiblePassage passage;
        passage.id = QStringLiteral("p%1").arg(k);
        passage.text = QStringLiteral("save %1").arg(number);
        snapshot.passages.append(passage);
        StudyNote note;
        note.id = QStringLiteral("n%1").arg(k);
        note.passageId = passage.id;
        note.content = passage.text + QLatin1Char(' ') + filler;
        snapshot.notes.append(note);
    }
    return snapshot;
}

Task<> saveStudiesUntilKilled(QString db)
{
    LazyPreferenceStore prefs(LazyPreferenceStore::sqliteFile(db));
    SyncService sync(SyncServiceDeps{nullptr, nullptr, nullptr, &prefs, nullptr});
    LocalBibleStudyRepository repository(&prefs);
    BibleStudyStore store(BibleStudyStoreDeps{&repository, &sync, nullptr, nullptr, &prefs});
    auto loading = store.initialize();
    co_await loading;
    const QList<BiblePassage> stored = store.currentSnapshot().passages;
    int number = stored.isEmpty() ? 0 : stored.first().text.mid(5).toInt();
    for (;;) {
        ++number;
        auto saving = BibleStudyStoreTestAccess::replaceData(store, crashTestSnapshot(number));
        co_await saving;
        std::printf("saved %d\n", number);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == QLatin1String("prefs-write")) {
        SqlitePreferenceStore store(args.at(2));
        const int count = args.at(3).toInt();
        for (int i = 0; i < count; ++i) {
            store.setString(QStringLiteral("k%1").arg(i), QStringLiteral("value %1").arg(i));
            std::printf("written %d\n", i);
            std::fflush(stdout);
        }
        std::printf("done\n");
        std::fflush(stdout);
        for (;;) {
            QThread::sleep(1);
        }
    }
    if (args.size() >= 5 && args.at(1) == QLatin1String("pack-download")) {
        AppPaths::setRootForTesting(args.at(2));
        RemoteBibleService packs(RemoteBibleService::Deps{nullptr, nullptr, args.at(3)});
        fireAndForget(downloadPack(&packs, args.at(4)), QStringLiteral("pack-download"));
        return app.exec();
    }
    if (args.size() >= 3 && args.at(1) == QLatin1String("study-save")) {
        fireAndForget(saveStudiesUntilKilled(args.at(2)), QStringLiteral("study-save"));
        return app.exec();
    }
    if (args.size() >= 3 && args.at(1) == QLatin1String("app-identity")) {
        AppPaths::setRootForTesting(args.at(2));
        DeviceRegistrationService &devices = DeviceRegistrationService::instance();
        OfflineGraceService &grace = OfflineGraceService::instance();
        SqlitePreferenceStore store(SqlitePreferenceStore::defaultPath());
        PreferenceStore::setInstance(&store);
        std::printf("device %s\n", qPrintable(devices.getDeviceId()));
        grace.seedIfMissing(QStringLiteral("u-1"));
        std::printf(
            "signed-in %lld\n", static_cast<long long>(store.getInt(OfflineGraceService::kKeyPrefix + QStringLiteral("u-1")).value_or(0)));
        std::fflush(stdout);
        PreferenceStore::setInstance(nullptr);
        return 0;
    }
    if (args.size() >= 3 && args.at(1) == QLatin1String("hold-lock")) {
        InstanceLock lock(args.at(2));
        const bool held = lock.tryTake() == InstanceLock::Outcome::taken;
        std::printf(held ? "held\n" : "busy\n");
        std::fflush(stdout);
        if (!held) {
            return 1;
        }
        for (;;) {
            QThread::sleep(1);
        }
    }
    if (args.size() >= 4 && args.at(1) == QLatin1String("hand-over")) {
        const QByteArray link = args.at(3) == QLatin1String("-") ? QByteArray() : args.at(3).toUtf8();
        const bool delivered = SingleInstanceChannel::handOver(args.at(2), link) == SingleInstanceChannel::HandOver::accepted;
        std::printf(delivered ? "delivered\n" : "refused\n");
        return delivered ? 0 : 1;
    }
    std::fprintf(stderr, "unknown command\n");
    return 2;
}
