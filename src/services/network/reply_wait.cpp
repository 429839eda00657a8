#include "services/network/reply_wait.h"

#include "utils/async.h"

#include <QNetworkReply>
#include <QPointer>

namespace ReplyWait {

namespace {

// Signals are taken queued: the waiting coroutine then resumes from the event loop, never
// inside the reply's own signal emission (where deleting or re-reading it is unsafe).
//
// A reply deleted while it is awaited never wakes its waiter, not even by the time limit.
// Replies go with their network manager, and the manager with the client that owns it;
// the waiting code is that client's, and would read the deleted reply and client.

Task<Outcome> waitOnce(QNetworkReply *reply, Scheduler &scheduler, std::chrono::milliseconds limit)
{
    if (reply->isFinished()) {
        co_return Outcome::finished;
    }
    if (reply->bytesAvailable() > 0) {
        co_return Outcome::activity;
    }
    Promise<Outcome> promise;
    auto future = promise.future();
    const QPointer<QNetworkReply> guard(reply);
    auto wake = [promise, guard](Outcome outcome) mutable {
        if (guard) {
            promise.setValue(outcome);
        }
    };
    QObject context;
    QObject::connect(
        reply, &QNetworkReply::readyRead, &context, [wake]() mutable { wake(Outcome::activity); }, Qt::QueuedConnection);
    QObject::connect(
        reply, &QNetworkReply::metaDataChanged, &context, [wake]() mutable { wake(Outcome::activity); }, Qt::QueuedConnection);
    QObject::connect(
        reply, &QNetworkReply::finished, &context, [wake]() mutable { wake(Outcome::finished); }, Qt::QueuedConnection);
    Scheduler::TimerId timer = 0;
    if (limit.count() > 0) {
        timer = scheduler.schedule(limit, [wake]() mutable { wake(Outcome::timedOut); });
    }
    const Outcome outcome = co_await future;
    if (timer != 0) {
        scheduler.cancel(timer);
    }
    co_return outcome;
}

} // namespace

bool hasHead(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

Task<Outcome> activity(QNetworkReply *reply, Scheduler &scheduler, std::chrono::milliseconds limit)
{
    co_return co_await waitOnce(reply, scheduler, limit);
}

Task<bool> head(QNetworkReply *reply, Scheduler &scheduler, std::chrono::milliseconds limit)
{
    QPointer<QNetworkReply> guard(reply);
    const bool bounded = limit.count() > 0;
    const qint64 deadline = scheduler.clock().monotonicMs() + limit.count();
    while (guard && !hasHead(reply) && !reply->isFinished()) {
        const qint64 left = bounded ? deadline - scheduler.clock().monotonicMs() : 0;
        if (bounded && left <= 0) {
            co_return false;
        }
        const Outcome outcome = co_await waitOnce(reply, scheduler, std::chrono::milliseconds(left));
        if (outcome == Outcome::timedOut) {
            co_return false;
        }
    }
    co_return true;
}

Task<bool> finished(QNetworkReply *reply, Scheduler &scheduler, std::chrono::milliseconds limit)
{
    QPointer<QNetworkReply> guard(reply);
    const qint64 deadline = scheduler.clock().monotonicMs() + limit.count();
    while (guard && !reply->isFinished()) {
        const qint64 left = deadline - scheduler.clock().monotonicMs();
        if (left <= 0) {
            co_return false;
        }
        // Data that nobody reads would make every wait answer at once; the callers of
        // this wait want the whole body buffered, which QNetworkReply does by itself.
        Promise<bool> promise;
        auto future = promise.future();
        auto wake = [promise, guard](bool finished) mutable {
            if (guard) {
                promise.setValue(finished);
            }
        };
        QObject context;
        QObject::connect(
            reply, &QNetworkReply::finished, &context, [wake]() mutable { wake(true); }, Qt::QueuedConnection);
        const auto timer = scheduler.schedule(std::chrono::milliseconds(left), [wake]() mutable { wake(false); });
        const bool done = co_await future;
        scheduler.cancel(timer);
        if (!done) {
            co_return false;
        }
    }
    co_return true;
}

} // namespace ReplyWait
