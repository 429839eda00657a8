#pragma once

// A scripted row sync for the confession stores: every call is written down as a line,
// and each pull answers the rows the test set (or nothing, or waits until the test
// answers it).

#include "services/sync/row_sync_calls.h"
#include "utils/async.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

class ScriptedConfessionRowSync
{
public:
    using Rows = std::optional<QList<SyncedRow>>;

    // What the next pulls answer: these rows, or nothing (a failure, or signed out).
    Rows answer = QList<SyncedRow>{};
    // While set, a pull waits until release() answers it.
    bool holdPulls = false;
    // "fetch <collection>", "upsert <collection> <id> <data> <ms>", "upsertAll <collection>
    // <id>,<id>", "tombstone <collection> <id>".
    QStringList calls;

    RowSyncCalls rowSync()
    {
        RowSyncCalls sync;
        sync.fetchAll = [this](QString collection) {
            calls.append(QStringLiteral("fetch ") + collection);
            Promise<Rows> promise;
            if (holdPulls) {
                m_held.append(promise);
            } else {
                promise.setValue(answer);
            }
            return awaitRows(promise.future());
        };
        sync.upsert = [this](QString collection, Json data, QString id, QDateTime updatedAt) {
            calls.append(QStringLiteral("upsert %1 %2 %3 %4").arg(collection, id, toJsonString(data)).arg(updatedAt.toMSecsSinceEpoch()));
            return written();
        };
        sync.upsertAll = [this](QString collection, QList<SyncedRow> rows) {
            QStringList ids;
            for (const SyncedRow &row : rows) {
                ids.append(row.id + (row.data == Json::object() ? QString() : QStringLiteral("(data)")));
            }
            calls.append(QStringLiteral("upsertAll %1 %2").arg(collection, ids.join(QLatin1Char(','))));
            return written();
        };
        sync.tombstone = [this](QString collection, QString id) {
            calls.append(QStringLiteral("tombstone %1 %2").arg(collection, id));
            return written();
        };
        return sync;
    }

    // Answers the held pulls with `rows`.
    void release(Rows rows)
    {
        const QList<Promise<Rows>> held = std::exchange(m_held, {});
        for (Promise<Rows> promise : held) {
            promise.setValue(rows);
        }
    }

    // The lines of one kind ("fetch", "upsertAll", ...).
    QStringList callsOf(const QString &kind) const
    {
        return calls.filter(QRegularExpression(QStringLiteral("^") + kind + QStringLiteral(" ")));
    }

private:
    static Task<Rows> awaitRows(SharedFuture<Rows> future) { co_return co_await future; }
    static Task<> written() { co_return; }

    QList<Promise<Rows>> m_held;
};
