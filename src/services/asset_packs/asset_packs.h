#pragma once

#include "services/asset_packs/asset_pack.h"
#include "utils/task.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class AssetSource;

// The one way to read a reference-data asset, and the install state of the asset packs.
// A path that an asset pack covers is read from the installed pack file first and from the
// built-in assets second, so readers never need to know where a file came from.
//
// On disk a pack lives in applicationSupport() + "/asset_packs/<id>/": each file at its full
// asset path below that folder, and "pack.json" ({"id", "version", "files"}) written when a
// download completes. A pack is installed exactly when its "pack.json" exists.
class AssetPacks
{
public:
    static inline const QString kNoSupportDirectory = QStringLiteral("no application support directory for asset packs");

    // The asset's text; fails with "Unable to load asset: <path>" when neither an installed
    // pack nor the built-in assets hold it.
    static Task<QString> loadString(QString path, const AssetSource *builtIn = nullptr);
    // The asset's bytes, read at once (on a background worker, for large files that are
    // parsed there); installed pack file first, like loadString; throws the same error.
    static QByteArray readBytes(const QString &path, const AssetSource *builtIn = nullptr);
    // The asset paths that begin with `prefix`, sorted, each once: the files of the
    // installed packs whose asset root overlaps the prefix, and the built-in assets the
    // generated-asset manifest lists (a manifest that cannot be read adds nothing).
    static Task<QStringList> listFiles(QString prefix, const AssetSource *builtIn = nullptr);
    // The installed pack file for the asset path when it exists on disk.
    static std::optional<QString> installedFile(const QString &path);

    // The pack folder (not created), or none without an application-support folder.
    static std::optional<QString> packDirOrNull(const AssetPack &pack);
    // The same; throws StateError kNoSupportDirectory instead of answering none.
    static QString packDir(const AssetPack &pack);
    static QString manifestFile(const QString &packDir);

    // Whether the pack's "pack.json" exists; false for an id outside the catalogue. The
    // answer is kept until `invalidate`, so a folder deleted behind the application's
    // back still counts as installed until the process restarts.
    static bool isInstalled(const QString &packId);
    // The manifest's integer "version"; none when absent, unreadable or not an integer.
    static std::optional<int> installedVersion(const QString &packId);
    // The packs that are not optional and neither installed nor built in.
    static QList<AssetPack> missing(const AssetSource *builtIn = nullptr);
    // The packs that are not optional and installed: those a download run compares with
    // the published version.
    static QList<AssetPack> stale();

    // Records a completed install ("pack.json" through a ".tmp" and a rename) and notifies
    // AssetPackChanges. Throws StateError when it cannot be written.
    static void writeManifest(const AssetPack &pack, const QStringList &files, int version);
    // Deletes an installed pack and notifies AssetPackChanges (also when nothing was on
    // disk); an id outside the catalogue does nothing.
    static void remove(const QString &packId);
    // Forgets the kept installed answer of the pack.
    static void invalidate(const QString &packId);

    // Where the asset generator lists the built-in files it wrote.
    static inline const QString kBuiltInManifestPath = QStringLiteral("assets/bible/generated-manifest.json");
};

// Whether a pack is built into the application: its probe asset is a built-in asset.
namespace AssetPackBundleProbe {
bool isBundled(const AssetPack &pack, const AssetSource *builtIn = nullptr);
}

// Fires whenever an asset pack's manifest is written (install or update) or a pack is
// removed, so that caches of pack-backed assets can look again.
class AssetPackChanges : public QObject
{
    Q_OBJECT

public:
    static AssetPackChanges &instance();

    void notify() { emit changed(); }

signals:
    void changed();
};
