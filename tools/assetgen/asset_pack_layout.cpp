/*
 * Rebuilds the bucket folder from whatever lies on disk below the root's assets folder. The paths
 * found there are grouped by owning pack, each pack's files are copied under its id, and the
 * files.json naming them follows once the copies are done. All output goes through the shared
 * AssetWriter, which also records it for the manifest; generate therefore has to run after the
 * assets exist and before the manifest is written.
 */
#include "asset_pack_layout.h"

#include "asset_writer.h"

#include "services/assets/asset_source.h"
#include "utils/json.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace AssetPackLayout {

QList<PackFiles> packFiles(const QStringList &assetPaths)
{
    QList<PackFiles> packs;
    for (const AssetPack &pack : assetPacks()) {
        PackFiles entry{pack, {}};
        for (const QString &path : assetPaths) {
            // The first pack that covers a path owns it, as the app's reader decides.
            const std::optional<AssetPack> owner = packFor(path);
            if (owner && owner->id == pack.id && AssetSource::isSafePath(path)) {
                entry.files.append(path);
            }
        }
        if (!entry.files.isEmpty()) {
            // Directory iteration has no fixed order; sorting gives the same files.json bytes for
            // the same set of files.
            std::sort(entry.files.begin(), entry.files.end());
            packs.append(std::move(entry));
        }
    }
    return packs;
}

QByteArray filesJson(const QStringList &files)
{
    Json list = Json::array();
    for (const QString &file : files) {
        list.push_back(ss(file));
    }
    return toJsonBytes(Json{{"version", kVersion}, {"files", std::move(list)}});
}

QStringList generate(AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    // The old bucket goes first, or a file that has left a pack would linger beside the new list.
    // The bucket lies outside assets, which keeps the copies out of the scan below.
    writer.removePath(kBucketFolder);
    const QString root = writer.root();
    QStringList paths;
    QDirIterator files(root + QStringLiteral("/assets"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        paths.append(files.next().mid(root.size() + 1));
    }
    const QList<PackFiles> packs = packFiles(paths);
    QStringList skipped;
    Json published = Json::object();
    for (const AssetPack &pack : assetPacks()) {
        const auto found = std::find_if(packs.begin(), packs.end(), [&pack](const PackFiles &entry) { return entry.pack.id == pack.id; });
        if (found == packs.end()) {
            skipped.append(QStringLiteral("asset pack %1: no generated files, not published").arg(pack.id));
            continue;
        }
        qint64 bytes = 0;
        for (const QString &path : found->files) {
            QFile file(root + QLatin1Char('/') + path);
            if (!file.open(QIODevice::ReadOnly)) {
                throw std::runtime_error("cannot read " + file.fileName().toStdString());
            }
            // The total covers the copied files only; the size of files.json is not added.
            bytes += writer.writeFile(kBucketFolder + QLatin1Char('/') + pack.id + QLatin1Char('/') + path, file.readAll());
        }
        writer.writeFile(kBucketFolder + QLatin1Char('/') + pack.id + QStringLiteral("/files.json"), filesJson(found->files));
        published[ss(pack.id)] = Json{{"version", kVersion}, {"files", found->files.size()}, {"bytes", bytes}};
        print(QStringLiteral("[assetgen]   %1/%2: %3 files, %4 bytes").arg(kBucketFolder, pack.id).arg(found->files.size()).arg(bytes));
    }
    writer.addManifestSection("assetPacks", Json{{"bucket", ss(kBucketFolder)}, {"packs", std::move(published)}});
    return skipped;
}

} // namespace AssetPackLayout
