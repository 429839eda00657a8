// Child process for tests. Commands:
//   prefs-write <db> <count>   writes keys k0..k<count-1>, prints "written" after each
//                              durable write, then waits to be killed.
//   pack-download <root> <base url> <pack>
//                              downloads a translation pack with app paths below <root>,
//                              prints "progress <fraction>" per finished book and "done".
//   hand-over <socket> <link>  gives the link to the instance listening at <socket>;
//                              prints "delivered" (exit 0) or "refused" (exit 1).

#include "services/bible/remote_bible_service.h"
#include "services/deep_links/single_instance_channel.h"
#include "services/preferences/sqlite_preference_store.h"
#include "utils/app_paths.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

QCoro::Task<> downloadPack(RemoteBibleService *packs, QString pack)
{
    auto download = packs->download(pack, [](double fraction) {
        std::printf("progress %f\n", fraction);
        std::fflush(stdout);
    });
    co_await download;
    std::printf("done\n");
    std::fflush(stdout);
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
    if (args.size() >= 4 && args.at(1) == QLatin1String("hand-over")) {
        const bool delivered = SingleInstanceChannel::handOver(args.at(2), QUrl(args.at(3)));
        std::printf(delivered ? "delivered\n" : "refused\n");
        return delivered ? 0 : 1;
    }
    std::fprintf(stderr, "unknown command\n");
    return 2;
}
