/*
 * Creates an installed item's folder under the documents directory, adds its picture, and later
 * deletes the whole folder starting from the path of the data file.
 */
#include "services/downloads/installed_content.h"

#include "services/downloads/content_storage_root.h"
#include "utils/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

Task<QString> createContentFolder(QString relativeFolder, QString what)
{
    auto asking = currentDocumentsDir();
    const std::optional<QString> documents = co_await asking;
    if (!documents) {
        throw StateError(QStringLiteral("No documents folder to install %1 in").arg(what));
    }
    const QString folder = *documents + QLatin1Char('/') + relativeFolder;
    // mkpath also succeeds when the folder is already there, so installing again passes.
    if (!QDir().mkpath(folder)) {
        throw StateError(QStringLiteral("Cannot create %1").arg(folder));
    }
    QFile keep(folder + QStringLiteral("/.keep"));
    if (!keep.open(QIODevice::WriteOnly)) {
        throw StateError(QStringLiteral("Cannot create %1").arg(keep.fileName()));
    }
    keep.close();
    co_return folder;
}

Task<std::optional<QString>> storeCatalogPicture(std::optional<QString> url, QString folder, QString fileName)
{
    if (!url || url->isEmpty()) {
        co_return std::nullopt;
    }
    const QString path = folder + QLatin1Char('/') + fileName;
    auto fetching = storeCatalogFile(QUrl(*url), path);
    co_await fetching;
    co_return path;
}

void removeInstalledFiles(const QString &dataPath)
{
    if (QFileInfo::exists(dataPath)) {
        QFile::remove(dataPath);
    }
    // The folder is derived from the data file, so each install needs a folder to itself: for
    // "/docs/kind/a/data.json" all of "/docs/kind/a" goes, with the marker and any picture.
    const QString folder = QFileInfo(dataPath).absolutePath();
    if (QFileInfo::exists(folder)) {
        QDir(folder).removeRecursively();
    }
}
