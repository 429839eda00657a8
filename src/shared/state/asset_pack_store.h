#pragma once

#include "services/asset_packs/asset_pack.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class AssetPackDownloader;
class AssetSource;

struct AssetPackStoreDeps
{
    // Default: AssetPackDownloader::instance(), asked at each download.
    const AssetPackDownloader *downloader = nullptr;
    // Which packs are built in. Default: AssetSource::instance().
    const AssetSource *builtIn = nullptr;
};

// The state screens watch for the five downloadable asset packs: which are installed,
// which are built in, which failed their last download, which one downloads now and how
// far it has got. One download at a time, of one pack or of everything missing; a request
// while one runs is refused, not queued. Emits `changed()` after every change.
//
// Starts empty and not loaded; the first ensureLoaded, downloadOne, downloadMissing or
// remove loads it. The queries and operations are virtual so that a screen test can stand
// a store of hand-set state in for it.
class AssetPackStore : public QObject
{
    Q_OBJECT

public:
    AssetPackStore();
    explicit AssetPackStore(AssetPackStoreDeps deps, QObject *parent = nullptr);
    ~AssetPackStore() override;

    // A refresh has completed at least once.
    virtual bool loaded() const { return m_loaded; }
    // Reads again which packs are installed and which are built in, then notifies.
    Task<> refresh();
    // Refreshes unless loaded or refreshing.
    virtual Task<> ensureLoaded();

    // A download runs.
    virtual bool busy() const { return m_busy; }
    // 0 to 1: of the running download of one pack, or overall for everything missing.
    virtual double progress() const { return m_progress; }
    // The pack being downloaded.
    virtual std::optional<AssetPack> current() const { return m_current; }

    // Its "pack.json" exists.
    virtual bool isInstalled(const QString &packId) const { return m_installed.contains(packId); }
    // Built into the application.
    virtual bool isBundled(const QString &packId) const { return m_inBundle.contains(packId); }
    // Its last download attempt failed.
    virtual bool didFail(const QString &packId) const { return m_failed.contains(packId); }
    // Its last download found nothing published to download (an empty or absent file
    // list); that is not a failure.
    virtual bool isUnpublished(const QString &packId) const { return m_unpublished.contains(packId); }
    // Installed or built in.
    virtual bool isOfflineReady(const QString &packId) const;
    // Every pack that is not optional is offline-ready.
    virtual bool complete() const;
    // The required packs that are neither installed nor built in, in catalogue order.
    virtual QList<AssetPack> missing() const;

    // True when the pack was installed already or its download finished; false when it
    // failed (the pack enters didFail), nothing is published for it (isUnpublished) or
    // another download runs.
    virtual Task<bool> downloadOne(AssetPack pack);
    // Downloads every required pack that is missing and checks the installed ones for a
    // newer version; nothing when the store is complete (or busy).
    virtual Task<> downloadMissing();
    // Deletes the installed pack, then refreshes.
    virtual Task<> remove(AssetPack pack);

Q_SIGNALS:
    void changed();

private:
    const AssetPackDownloader &downloader() const;

    AssetPackStoreDeps m_deps;
    QSet<QString> m_installed;
    QSet<QString> m_inBundle;
    QSet<QString> m_failed;
    QSet<QString> m_unpublished;
    std::optional<AssetPack> m_current;
    double m_progress = 0;
    bool m_busy = false;
    bool m_loaded = false;
    bool m_refreshing = false;
};
