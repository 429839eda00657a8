/*
 * Sorts a portrait reference by its prefix, then by the folder it lies in, and falls back to the
 * placeholder; no picture is opened here.
 */
#include "shared/state/portrait_source.h"

#include "services/assets/asset_source.h"

#include <QDir>
#include <QFileInfo>

const QStringList &portraitContentFolders()
{
    static const QStringList folders{QStringLiteral("commentaries"), QStringLiteral("confessions"), QStringLiteral("letters"),
        QStringLiteral("hymnals"), QStringLiteral("bible-audio"), QStringLiteral("hymn_downloads")};
    return folders;
}

PortraitSource portraitSourceOf(const std::optional<QString> &reference, const QString &documents)
{
    if (!reference || reference->isEmpty()) {
        return PortraitSource::placeholder;
    }
    if (reference->startsWith(QStringLiteral("assets/"))) {
        // A refused asset path ends as a placeholder and is not tried as a file.
        return AssetSource::isSafePath(*reference) ? PortraitSource::asset : PortraitSource::placeholder;
    }
    if (reference->startsWith(QStringLiteral("http://")) || reference->startsWith(QStringLiteral("https://"))) {
        return PortraitSource::address;
    }
    if (documents.isEmpty()) {
        return PortraitSource::placeholder;
    }
    // Only pictures the app downloaded itself: the path, with ".." resolved, must lie in
    // one of its content folders.
    const QString path = QDir::cleanPath(QFileInfo(*reference).absoluteFilePath());
    // Cleaned like the path, so a trailing slash does not spoil the comparison.
    const QString root = QDir::cleanPath(documents);
    for (const QString &folder : portraitContentFolders()) {
        // The closing slash makes the folder name match whole: under /data, /data/letters/a.png
        // passes, but /data/letters2/a.png does not.
        if (path.startsWith(root + QLatin1Char('/') + folder + QLatin1Char('/'))) {
            return PortraitSource::deviceFile;
        }
    }
    return PortraitSource::placeholder;
}
