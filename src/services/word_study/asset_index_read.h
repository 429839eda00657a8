#pragma once

#include "services/asset_packs/asset_packs.h"
#include "utils/background.h"
#include "utils/task.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class AssetSource;

// Reads the index asset at `path` (an installed pack's copy before the built-in one) and
// decodes it with `decode` on a worker; null when the read or the decoding fails, so that
// the caller can keep it, or ask again later.
template<typename T>
Task<std::shared_ptr<const T>> readAssetIndex(QString path, const AssetSource *assets, T (*decode)(const QByteArray &))
{
    std::shared_ptr<const T> index;
    try {
        auto reading = AssetPacks::loadString(std::move(path), assets);
        const QString text = co_await reading;
        std::function<std::shared_ptr<const T>()> work = [text, decode] { return std::make_shared<const T>(decode(text.toUtf8())); };
        auto running = runInBackground(std::move(work));
        index = co_await running;
    } catch (const std::exception &) {
        index = nullptr;
    }
    co_return index;
}
