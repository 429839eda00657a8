#pragma once

#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Waits for the write before (when there is one) to answer, then runs `write`. A failed
// write only ends its turn, so that the next write of its row does not wait for ever;
// this answers once the write has answered or failed, and never throws.
Task<> writeWhenTurnComes(std::optional<SharedFuture<void>> before, std::function<Task<>()> write);

// The writes of one synced row that a store sends without waiting (an upsert per answer,
// a tombstone) go out one after another, in the order they were asked for: sent together
// they could reach the backend in either order and leave an older state on the row.
// Writes of different rows do not wait for each other.
class RowWritesInTurn
{
public:
    using Write = std::function<Task<>()>;

    RowWritesInTurn() = default;
    ~RowWritesInTurn() { *m_alive = false; }
    RowWritesInTurn(const RowWritesInTurn &) = delete;
    RowWritesInTurn &operator=(const RowWritesInTurn &) = delete;

    // Starts `write` once the row's write asked for before has answered; not waited for.
    void send(const QString &rowId, Write write);

private:
    static Task<> runInTurn(RowWritesInTurn *self, std::shared_ptr<bool> alive, QString rowId,
        std::optional<SharedFuture<void>> before, Promise<void> done, Write write);

    QHash<QString, SharedFuture<void>> m_last;
    // Lets a write in flight notice that its owner is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
