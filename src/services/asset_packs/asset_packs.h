#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

class AssetSource;

// The one way to read a reference-data asset. Installed asset packs are not part of this
// build yet, so every read is served by the built-in assets.
class AssetPacks
{
public:
    // The asset's text; fails with "Unable to load asset: <path>" when it does not exist.
    static QCoro::Task<QString> loadString(QString path, const AssetSource *builtIn = nullptr);
    // The asset's bytes, read at once (on a background worker, for large files that are
    // parsed there); throws the same error.
    static QByteArray readBytes(const QString &path, const AssetSource *builtIn = nullptr);
    // The asset paths that begin with `prefix`, sorted, each once: the files of the
    // installed packs whose asset root overlaps the prefix, and the built-in assets the
    // generated-asset manifest lists (a manifest that cannot be read adds nothing).
    static QCoro::Task<QStringList> listFiles(QString prefix, const AssetSource *builtIn = nullptr);

    // Where the asset generator lists the built-in files it wrote.
    static inline const QString kBuiltInManifestPath = QStringLiteral("assets/bible/generated-manifest.json");
};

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
