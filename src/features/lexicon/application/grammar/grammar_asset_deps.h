#pragma once

#include <QMetaObject>

#include <functional>

class AssetSource;

// Where a grammar data store reads its asset and hears of asset-pack changes.
struct GrammarAssetDeps
{
    // Default: the process's asset source. Read on a worker.
    const AssetSource *assets = nullptr;
    // Registers a callback for asset-pack changes. Default: the asset-pack change signal.
    std::function<QMetaObject::Connection(std::function<void()>)> listenForPackChanges;
};
