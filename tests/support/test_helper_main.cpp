// Child process for tests. Commands:
//   prefs-write <db> <count>   writes keys k0..k<count-1>, prints "written" after each
//                              durable write, then waits to be killed.

#include "services/preferences/sqlite_preference_store.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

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
    std::fprintf(stderr, "unknown command\n");
    return 2;
}
