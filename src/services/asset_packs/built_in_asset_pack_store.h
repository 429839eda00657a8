#pragma once

#include "shared/state/asset_pack_store.h"

// The asset pack state of this build: no pack catalogue is published yet, so every
// required pack counts as built in, nothing is missing and nothing downloads.
//
// Stand-in: replaced by the store over the real pack downloads when they arrive.
class BuiltInAssetPackStore final : public AssetPackStore
{
    Q_OBJECT

public:
    using AssetPackStore::AssetPackStore;

    bool loaded() const override { return m_loaded; }
    QCoro::Task<> ensureLoaded() override;
    bool downloading() const override { return false; }
    double progress() const override { return 0; }
    std::optional<AssetPack> current() const override { return std::nullopt; }
    bool complete() const override { return true; }
    bool didFail(const QString &) const override { return false; }
    bool isOfflineReady(const QString &) const override { return true; }
    QList<AssetPack> missing() const override { return {}; }
    QCoro::Task<bool> downloadOne(AssetPack pack) override;
    // Refreshes the (empty) state; there is nothing to download.
    QCoro::Task<> downloadMissing() override;

    int refreshCount() const { return m_refreshes; }

private:
    bool m_loaded = false;
    int m_refreshes = 0;
};
