#pragma once

#include "services/asset_packs/asset_pack.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

// The state screens watch for the downloadable asset packs: which are offline-ready,
// which failed, which one downloads now and how far it has got. One download at a time.
// Emits `changed()` after every change.
//
// Stand-in: only the interface the views read; the store over the real pack downloads
// implements it when the downloads arrive.
class AssetPackStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A refresh has completed at least once.
    virtual bool loaded() const = 0;
    // Loads the installed and built-in sets once, unless loaded or loading.
    virtual QCoro::Task<> ensureLoaded() = 0;
    virtual bool downloading() const = 0;
    // 0 to 1, of the running download.
    virtual double progress() const = 0;
    virtual std::optional<AssetPack> current() const = 0;
    // Every pack that is not optional is offline-ready.
    virtual bool complete() const = 0;
    virtual bool didFail(const QString &packId) const = 0;
    // Installed or built into the application.
    virtual bool isOfflineReady(const QString &packId) const = 0;
    // The required packs that are neither installed nor built in, in catalogue order.
    virtual QList<AssetPack> missing() const = 0;
    virtual QCoro::Task<bool> downloadOne(AssetPack pack) = 0;
    virtual QCoro::Task<> downloadMissing() = 0;

Q_SIGNALS:
    void changed();
};
