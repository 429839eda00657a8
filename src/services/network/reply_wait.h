#pragma once

#include "utils/scheduler.h"
#include "utils/task.h"

#include <chrono>

class QNetworkReply;

// Waits on a network reply with limits kept by a Scheduler, so the product's time-outs
// (60 s for a response head, 60 s of body silence, 25 s for a token refresh) can be
// driven by a fake clock in tests. A reply deleted while it is awaited (its network
// manager went, and with it the manager's owner) never wakes its waiter, limit or not.
namespace ReplyWait {

enum class Outcome { activity, finished, timedOut };

// Resumes when the reply has data to read, has new headers, or has finished; or when
// `limit` passes first (a limit of 0 waits without one). Answers at once when data or the
// end is already there.
Task<Outcome> activity(QNetworkReply *reply, Scheduler &scheduler, std::chrono::milliseconds limit);

// Resumes once the status line and headers are in (or the reply finished). Answers false
// when `limit` passed first; a limit of 0 waits without one.
Task<bool> head(QNetworkReply *reply, Scheduler &scheduler, std::chrono::milliseconds limit);

// Resumes when the reply finished, or answers false when `limit` passed first.
Task<bool> finished(QNetworkReply *reply, Scheduler &scheduler, std::chrono::milliseconds limit);

// True when a status line was received (an HTTP reply of any status).
bool hasHead(QNetworkReply *reply);

} // namespace ReplyWait
