#pragma once

#include "services/asset_packs/asset_pack.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class AssetWriter;

// The local backend's public bucket "asset-packs", from the assets the generator wrote:
// for every pack of the app's catalogue that has files among them,
// packs/asset-packs/<id>/files.json ({"version": 1, "files": [asset paths]}) and a copy of
// each listed file beside it at its asset path, as the app's downloader fetches them. A
// pack with no files here (the illustrations) gets no folder, so it is not published.
namespace AssetPackLayout {

inline const QString kBucketFolder = QStringLiteral("packs/asset-packs");
inline constexpr int kVersion = 1;

struct PackFiles
{
    AssetPack pack;
    // Sorted asset paths.
    QStringList files;
};

// The asset paths each pack holds (by the catalogue's own test), in catalogue order; packs
// without any are left out, and so are paths no pack covers.
QList<PackFiles> packFiles(const QStringList &assetPaths);
// {"version": kVersion, "files": [...]}.
QByteArray filesJson(const QStringList &files);

// Rewrites the bucket folder from every file below <root>/assets (this run's and those an
// earlier run left for steps this one skipped); answers the skipped lines.
QStringList generate(AssetWriter &writer, const std::function<void(const QString &)> &print);

} // namespace AssetPackLayout
