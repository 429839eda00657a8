#pragma once

#include <QList>
#include <QString>

#include <optional>

// One downloadable pack of reference data: a fixed set of asset files that is either built
// into the application or downloaded below the application-support folder.
struct AssetPack
{
    // Also the folder name on disk and in the storage bucket.
    QString id;
    // The name shown in download lists.
    QString title;
    // What the pack is needed for.
    QString usedFor = {};
    QString description = {};
    // The asset-path prefix the pack covers; ends with "/".
    QString assetPrefix = {};
    // When set, only the paths under the prefix for which it holds belong to the pack.
    bool (*includes)(const QString &path) = nullptr;
    qint64 approxBytes = 0;
    // Never counted as missing and never fetched by the download of everything missing.
    bool optional = false;
    // The pack counts as built in when the built-in assets hold this path.
    QString probeAsset = {};

    // Whether `path` belongs to the pack.
    bool covers(const QString &path) const;

    bool operator==(const AssetPack &) const = default;
};

// The five packs, in the order of every listing and of every download loop.
const QList<AssetPack> &assetPacks();
// The catalogue pack with that id, or none.
std::optional<AssetPack> packById(const QString &id);
// The first pack in catalogue order that covers the asset path, or none.
std::optional<AssetPack> packFor(const QString &assetPath);
// A lexicon definition file: its last path segment is one of the five dictionary files.
bool isLexiconDefinitionFile(const QString &assetPath);
