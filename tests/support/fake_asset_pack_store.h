/*
 * Answers the pack queries from public fields, so a test writes the state it wants and then calls
 * notify() to tell listeners. The answers build on each other: missing() filters the catalogue
 * through isOfflineReady(), and complete() asks missing(). Downloads and removals only write to
 * the two logs and leave the sets as they were, so a pack does not become ready until the test
 * puts it in.
 */
#pragma once

// An asset pack store whose state a test sets by hand; it records the downloads and
// removals asked and touches neither the disk nor the network.

#include "shared/state/asset_pack_store.h"
#include "utils/errors.h"

#include <QSet>
#include <QStringList>

class FakeAssetPackStore : public AssetPackStore
{
public:
    bool isLoaded = false;
    bool isDownloading = false;
    double currentProgress = 0;
    std::optional<AssetPack> currentPack;
    QSet<QString> ready;
    QSet<QString> failed;
    QSet<QString> unpublished;
    QSet<QString> bundled;
    // Set: every removal throws a StateError with this message.
    std::optional<QString> removalFailure;
    QList<AssetPack> catalogue;
    int ensureLoadedCalls = 0;
    QStringList downloadsAsked;
    QStringList removalsAsked;

    // Changing a field emits nothing, so call this after the last change; listeners then read the
    // whole new state.
    void notify() { Q_EMIT changed(); }

    bool loaded() const override { return isLoaded; }
    Task<> ensureLoaded() override
    {
        ++ensureLoadedCalls;
        co_return;
    }
    bool busy() const override { return isDownloading; }
    double progress() const override { return currentProgress; }
    std::optional<AssetPack> current() const override { return currentPack; }
    bool complete() const override { return missing().isEmpty(); }
    bool didFail(const QString &packId) const override { return failed.contains(packId); }
    bool isUnpublished(const QString &packId) const override { return unpublished.contains(packId); }
    bool isInstalled(const QString &packId) const override { return ready.contains(packId); }
    bool isBundled(const QString &packId) const override { return bundled.contains(packId); }
    bool isOfflineReady(const QString &packId) const override { return ready.contains(packId) || bundled.contains(packId); }
    // Of a ready pack, a bundled one, an optional one and a plain one, only the last is returned.
    // An empty catalogue gives an empty list and so counts as complete.
    QList<AssetPack> missing() const override
    {
        QList<AssetPack> packs;
        for (const AssetPack &pack : catalogue) {
            if (!pack.optional && !isOfflineReady(pack.id)) {
                packs.append(pack);
            }
        }
        return packs;
    }
    Task<bool> downloadOne(AssetPack pack) override
    {
        downloadsAsked << pack.id;
        co_return true;
    }
    Task<> downloadMissing() override
    {
        downloadsAsked << QStringLiteral("*missing*");
        co_return;
    }
    Task<> remove(AssetPack pack) override
    {
        // Logged before the throw, so a failed removal still shows in the log.
        removalsAsked << pack.id;
        if (removalFailure) {
            throw StateError(*removalFailure);
        }
        co_return;
    }
};
