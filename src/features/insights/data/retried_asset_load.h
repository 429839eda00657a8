#pragma once

#include "services/asset_packs/asset_packs.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/log.h"
#include "utils/task.h"

#include <QString>

#include <functional>
#include <optional>

// The one-asset loaders that retry: `Map::parse(text)` runs on a worker, a parse that
// throws or an asset that cannot be read gives the empty `Map`, and such a failure is
// forgotten so that the next call reads again; a good load is kept for the process.

// A load stored while it is pending or succeeded; a failed one is forgotten by whoever
// sees it fail first, so that the next call reads again.
template<typename Map>
struct RetriedLoadOutcome
{
    Map map;
    bool read = false;
};

template<typename Map>
struct RetriedLoad
{
    std::optional<SharedFuture<RetriedLoadOutcome<Map>>> pending;
    // Tells a forgotten load from the one stored now.
    quint64 generation = 0;
};

template<typename Map>
Task<RetriedLoadOutcome<Map>> readRetriedAsset(QString path, QString tag)
{
    try {
        auto loading = AssetPacks::loadString(path);
        QString text = co_await loading;
        std::function<Map()> work = [text = std::move(text)] { return Map::parse(text); };
        auto parsing = runInBackground(std::move(work));
        // Awaited into a variable first: GCC mishandles a co_await inside a braced initialiser.
        Map map = co_await parsing;
        co_return RetriedLoadOutcome<Map>{std::move(map), true};
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[%1] not read: %2").arg(tag, QString::fromUtf8(error.what())));
    }
    co_return RetriedLoadOutcome<Map>{};
}

template<typename Map>
Task<Map> loadRetried(RetriedLoad<Map> &load, QString path, QString tag)
{
    if (!load.pending) {
        ++load.generation;
        load.pending = share(readRetriedAsset<Map>(path, tag));
    }
    const quint64 generation = load.generation;
    const SharedFuture<RetriedLoadOutcome<Map>> pending = *load.pending;
    RetriedLoadOutcome<Map> outcome = co_await pending;
    if (!outcome.read && load.generation == generation) {
        load.pending.reset();
    }
    co_return std::move(outcome.map);
}
