/*
 * Picks a player address from the source's prefix: web and file addresses pass through, other text
 * is taken as a local path, and only "assets/" sources are read and copied to disk. An asset path
 * that is refused, an asset that cannot be read or a copy that cannot be written gives an empty
 * URL, which callers must check for.
 */
#include "services/hymns/hymn_audio_source.h"

#include "services/assets/asset_source.h"
#include "utils/app_paths.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

QUrl hymnPlayableUrl(const QString &source, const AssetSource &assets, const QString &folder)
{
    if (source.startsWith(QLatin1String("http://")) || source.startsWith(QLatin1String("https://"))
        || source.startsWith(QLatin1String("file:"))) {
        return QUrl(source);
    }
    if (!source.startsWith(QLatin1String("assets/"))) {
        return QUrl::fromLocalFile(source);
    }
    if (!AssetSource::isSafePath(source)) {
        return QUrl();
    }
    const std::optional<QByteArray> bytes = assets.read(source);
    if (!bytes) {
        return QUrl();
    }
    const QString into = folder.isEmpty() ? AppPaths::cache() + QStringLiteral("/hymn_audio") : folder;
    // Named after the content, so a newer build's recording is copied again; the name
    // keeps the extension, by which the player recognises the format.
    const QString key = QString::fromLatin1(QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1).toHex().left(16));
    const QString target = into + QLatin1Char('/') + key + QLatin1Char('_') + QFileInfo(source).fileName();
    // The name already carries the content's hash, so only the length is compared: a copy cut
    // short differs and is written again.
    if (QFileInfo(target).size() == bytes->size()) {
        return QUrl::fromLocalFile(target);
    }
    try {
        QDir().mkpath(into);
        FileWrites::writeValidated(target, *bytes);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnScorePlayerNative] built-in recording not copied: ") + errorMessage(error));
        return QUrl();
    }
    return QUrl::fromLocalFile(target);
}
