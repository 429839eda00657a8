#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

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
