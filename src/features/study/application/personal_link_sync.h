#pragma once

// Included by the personal link stores' sources only: the row sync of a link list.

#include "services/sync/user_row_sync.h"

#include <QPointer>

#include <exception>
#include <type_traits>

// The apply step of a list replaced synchronously.
inline Task<> personalLinksApplied()
{
    co_return;
}

// Pulls the collection, merges it into `current()` (tombstoned links out, live remote
// links the device lacks appended, a row that does not decode skipped), hands a changed
// list to `apply`, then uploads every link the backend has no row for, each with its
// creation time as update time.
template<typename Link>
Task<> syncPersonalLinks(QString collection, std::function<Task<>(QList<Link>)> apply, std::function<QList<Link>()> current)
{
    std::function<std::optional<Link>(const Json &)> fromData = [](const Json &data) -> std::optional<Link> {
        try {
            return Link::fromJson(data);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    };
    std::function<QString(const Link &)> idOf = [](const Link &link) { return link.id; };
    std::function<Json(const Link &)> toData = [](const Link &link) { return link.toJson(); };
    std::function<QDateTime(const Link &)> updatedAtOf = [](const Link &link) { return link.createdAt; };
    auto syncing = syncObjectCollection<Link>(std::move(apply), std::move(collection), std::move(current), std::move(fromData),
        std::move(idOf), std::move(toData), std::move(updatedAtOf));
    co_await syncing;
}

// The pull of a link store (`refs()`, `replaceRefs`, `kCollection`): nothing before it is
// loaded or once the user changed since; the store may be gone when the fetch answers.
template<typename Store>
Task<> syncPersonalLinkStore(Store *store)
{
    using Link = typename std::decay_t<decltype(store->refs())>::value_type;
    if (!store->isLoaded() || !store->isCurrentUser()) {
        co_return;
    }
    const QPointer<Store> guard(store);
    std::function<Task<>(QList<Link>)> apply = [guard](QList<Link> merged) {
        if (guard) {
            guard->replaceRefs(std::move(merged));
        }
        return personalLinksApplied();
    };
    std::function<QList<Link>()> current = [guard] { return guard ? guard->refs() : QList<Link>(); };
    auto syncing = syncPersonalLinks<Link>(Store::kCollection, std::move(apply), std::move(current));
    co_await syncing;
}

// The load of a link store: the current user's records, announced, then the pull
// registered with the resume refresh and started.
template<typename Store>
void loadPersonalLinkStore(Store *store)
{
    using Link = typename std::decay_t<decltype(store->refs())>::value_type;
    store->replaceRefs(store->template readStoredRecords<Link>(), false);
    store->setLoaded(true);
    Q_EMIT store->changed();
    UserRowSyncRefresh::registerStore(Store::kCollection, store);
    fireAndForget(store->syncFromRemote(), store->tag());
}
