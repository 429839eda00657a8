/*
 * Finds, loads and keeps the app's plugin libraries and resolves entries in them. Each request
 * takes the registry's lock, searches the folders in order, reuses a library already loaded from
 * the same file and otherwise loads it. A failure comes back as null with a reason, logged once
 * per plugin name.
 */
#include "shared/platform/platform_plugin.h"

#include "utils/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QSet>

namespace {

struct Registry
{
    // Guards all fields below; entry and setFoldersForTesting hold it for their whole run.
    QMutex mutex;
    QStringList testFolders;
    // By file; never unloaded: objects the plugins made may outlive any owner here.
    QHash<QString, QLibrary *> loaded;
    QSet<QString> reported;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

// The caller must hold the registry's lock. `error` is written only when null is returned.
QLibrary *load(Registry &state, const QString &name, QString *error)
{
    // Test folders replace the program's folders entirely. Without an application object the list
    // is empty, and nothing but the not-installed reason results.
    const QStringList folders = !state.testFolders.isEmpty()
        ? state.testFolders
        : PlatformPlugin::foldersFor(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
    QStringList reasons;
    for (const QString &folder : folders) {
        const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".so");
        if (!QFileInfo(file).isFile()) {
            continue;
        }
        // Keyed by full path, so a plugin of the same name in another folder is loaded as a
        // library of its own.
        if (QLibrary *library = state.loaded.value(file)) {
            return library;
        }
        auto *library = new QLibrary(file);
        if (library->load()) {
            state.loaded.insert(file, library);
            return library;
        }
        // A file that fails to load does not end the search; the next folder may hold one that
        // works.
        reasons << library->errorString();
        delete library;
    }
    *error = reasons.isEmpty() ? QStringLiteral("%1 is not installed (looked in %2)").arg(name, folders.join(QStringLiteral(", ")))
                               : reasons.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace

QStringList PlatformPlugin::foldersFor(const QString &applicationDir)
{
    if (applicationDir.isEmpty()) {
        return {};
    }
    // For "/opt/app/bin" this gives "/opt/app/lib/vellumar" and then "/opt/app/lib".
    return {
        QDir::cleanPath(applicationDir + QStringLiteral("/../lib/vellumar")), QDir::cleanPath(applicationDir + QStringLiteral("/../lib"))};
}

void *PlatformPlugin::entry(const QString &name, const char *symbol, QString *error)
{
    Registry &state = registry();
    const QMutexLocker lock(&state.mutex);
    QString why;
    void *found = nullptr;
    if (QLibrary *library = load(state, name, &why)) {
        found = reinterpret_cast<void *>(library->resolve(symbol));
        if (!found) {
            why = QStringLiteral("%1 has no %2 (a plugin of another version)").arg(library->fileName(), QLatin1String(symbol));
        }
    }
    if (!found) {
        // Only the log line is limited to one per name; `error` is filled on each failure.
        if (!state.reported.contains(name)) {
            state.reported.insert(name);
            debugPrint(QStringLiteral("[plugin] %1: %2").arg(name, why));
        }
        if (error) {
            *error = why;
        }
    }
    return found;
}

void PlatformPlugin::setFoldersForTesting(const QStringList &folders)
{
    Registry &state = registry();
    const QMutexLocker lock(&state.mutex);
    state.testFolders = folders;
    // Lets a failure in the new folders be logged again. Libraries already loaded stay loaded.
    state.reported.clear();
}
