/*
 * Queues asynchronous writes per row by chaining futures. A send records its own future as the
 * row's last and starts runInTurn, which waits for the previous one, runs the write and then
 * fulfils its own.
 */
#include "services/sync/row_writes_in_turn.h"

Task<> writeWhenTurnComes(std::optional<SharedFuture<void>> before, std::function<Task<>()> write)
{
    if (before) {
        // Every write answers or fails within the sync request limit, so the turn comes.
        co_await *before;
    }
    try {
        auto writing = write();
        co_await writing;
    } catch (...) { }
}

void RowWritesInTurn::send(const QString &rowId, Write write)
{
    std::optional<SharedFuture<void>> before;
    if (const auto found = m_last.constFind(rowId); found != m_last.constEnd()) {
        before = *found;
    }
    Promise<void> done;
    // Recorded before the write starts, so that a later send for this row finds it and waits.
    m_last.insert(rowId, done.future());
    fireAndForget(runInTurn(this, m_alive, rowId, std::move(before), std::move(done), std::move(write)), QStringLiteral("RowWritesInTurn"));
}

Task<> RowWritesInTurn::runInTurn(RowWritesInTurn *self, std::shared_ptr<bool> alive, QString rowId,
    std::optional<SharedFuture<void>> before, Promise<void> done, Write write)
{
    const SharedFuture<void> mine = done.future();
    // The row sync logs its own failures.
    auto writing = writeWhenTurnComes(std::move(before), std::move(write));
    co_await writing;
    // Set even when the owner is gone, as a queued write may be waiting for it. `self` may be used
    // only after the `alive` check below.
    done.setValue();
    if (*alive) {
        // An equal state means no later send has replaced the entry, so the row has nothing left
        // to wait for.
        if (const auto found = self->m_last.constFind(rowId); found != self->m_last.constEnd() && found->state() == mine.state()) {
            self->m_last.erase(found);
        }
    }
}
