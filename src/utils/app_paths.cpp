/*
 * Each directory function returns a path whose folder has been requested on the spot, taken either
 * from the platform or from one shared override root. The override is read again on every call, so
 * changing it affects later calls only, and strings already handed out keep naming the old place.
 */
#include "utils/app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString g_testRoot;

QString ensure(const QString &path)
{
    // mkpath creates missing parents as well and leaves an existing folder as it is, so repeated
    // calls change nothing.
    QDir().mkpath(path);
    return path;
}

QString underTestRoot(const char *name)
{
    return ensure(g_testRoot + QLatin1Char('/') + QLatin1String(name));
}

} // namespace

namespace AppPaths {

QString documents()
{
    if (!g_testRoot.isEmpty()) {
        return underTestRoot("documents");
    }
    return ensure(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Vellumar"));
}

QString applicationSupport()
{
    if (!g_testRoot.isEmpty()) {
        return underTestRoot("support");
    }
    return ensure(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

QString applicationData()
{
    if (!g_testRoot.isEmpty()) {
        return underTestRoot("data");
    }
    return ensure(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString temporary()
{
    if (!g_testRoot.isEmpty()) {
        return underTestRoot("tmp");
    }
    return ensure(QDir::tempPath());
}

QString cache()
{
    if (!g_testRoot.isEmpty()) {
        return underTestRoot("cache");
    }
    return ensure(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

void setRootForTesting(const QString &root)
{
    g_testRoot = root;
}

} // namespace AppPaths
