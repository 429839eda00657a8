/*
 * Checks a store of restorable-item counts whose refresh wraps an injected computation. The gate
 * decides when that computation ends and the answer decides whether it succeeds, so one store is
 * taken through an overlapping refresh, a success, and a failure that leaves the earlier counts
 * standing.
 */
#include "features/library/application/library_restore_store.h"

#include "utils/async.h"
#include "utils/errors.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

RestorableLibrary restorableOf(const QStringList &types)
{
    RestorableLibrary library;
    for (const QString &type : types) {
        library.items.append(RestorableItem{type, type + QStringLiteral("-1"), 10, {}});
    }
    return library;
}

// Answers `library` once `gate` is set, or fails.
Task<RestorableLibrary> restorableAfter(SharedFuture<void> gate, std::optional<RestorableLibrary> library)
{
    co_await gate;
    // No library stands for a failed read; it throws after the gate, as a late failure would.
    if (!library) {
        throw StateError(QStringLiteral("installed library unreadable"));
    }
    co_return *library;
}

} // namespace

TEST(LibraryRestoreStoreTest, OneRefreshAtATimeAndAFailureKeepsTheCounts)
{
    int computations = 0;
    std::optional<Promise<void>> gate;
    std::optional<RestorableLibrary> answer = restorableOf({QStringLiteral("commentary"), QStringLiteral("letter")});
    LibraryRestoreStore store(RestorableLibraryCompute([&]() {
        // Gate and answer are read at each call, so both must be set before refresh(). The answer
        // is copied into the coroutine, so a later reset does not reach a computation already
        // running.
        ++computations;
        return restorableAfter(gate->future(), answer);
    }));
    int notifications = 0;
    QObject::connect(&store, &LibraryRestoreStore::changed, [&] { ++notifications; });

    gate.emplace();
    fireAndForget(store.refresh());
    EXPECT_TRUE(store.isRefreshing());
    // A second call while one runs returns at once, computing nothing.
    TestSupport::runTask(store.refresh());
    EXPECT_EQ(computations, 1);
    EXPECT_EQ(notifications, 0);
    gate->setValue();
    EXPECT_TRUE(TestSupport::waitFor([&] { return !store.isRefreshing(); }));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(store.restorableByType(), (QMap<QString, int>{{QStringLiteral("commentary"), 1}, {QStringLiteral("letter"), 1}}));

    answer.reset();
    // A promise can be set once, so the second refresh needs a new one. It is set beforehand, and
    // this refresh has nothing to wait for.
    gate.emplace();
    gate->setValue();
    TestSupport::runTask(store.refresh());
    // A failed refresh notifies too, although the counts did not change.
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(store.restorableByType(), (QMap<QString, int>{{QStringLiteral("commentary"), 1}, {QStringLiteral("letter"), 1}}));
}
