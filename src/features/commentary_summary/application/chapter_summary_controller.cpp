/*
 * Drives one summary page through its phases, from the lookup on the device to a finished, failed
 * or awaited run. load picks the entry point; start and attach both lead to settle, which ends in
 * done or failed, or in waiting when the analysis is already in progress. Waiting polls the
 * service until the item is ready and then starts again. Asynchronous work reports back through
 * callbacks guarded by a shared alive flag, which dispose clears.
 */
#include "features/commentary_summary/application/chapter_summary_controller.h"

#include "services/ai/ai_generation_client.h"
#include "utils/errors.h"

#include <QPointer>

namespace {

// Looks the summary up on the device, then hands the answer to `found` unless the
// controller went first.
Task<> findKeptChapterSummary(
    ChapterSummaryCache *cache, QString key, std::shared_ptr<bool> alive, std::function<void(std::optional<ChapterSummary>)> found)
{
    auto lookup = cache->summary(key);
    std::optional<ChapterSummary> kept = co_await lookup;
    // The flag is shared, so it can still be read here after the controller is gone, when a
    // pointer to the controller could not be used.
    if (*alive) {
        found(std::move(kept));
    }
}

// Waits for a run's result and hands it on as a summary or the error, unless the
// controller went first.
Task<> awaitChapterSummaryRun(SharedFuture<ChapterSummary> result, std::shared_ptr<bool> alive,
    std::function<void(std::optional<ChapterSummary>, std::exception_ptr)> settled)
{
    // Exactly one of these two is set after the try block, so the receiver may rethrow the failure
    // whenever there is no summary.
    std::optional<ChapterSummary> summary;
    std::exception_ptr failure;
    try {
        summary = co_await result;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        settled(std::move(summary), failure);
    }
}

// One tick of waiting: whether the item of the commentator and chapter is ready. A failed
// tick answers false.
Task<> askChapterSummaryReady(ChapterSummaryService *service, QString bookId, int chapter, QString commentatorId,
    std::shared_ptr<bool> alive, std::function<void()> ready)
{
    try {
        auto asking = service->quote(bookId, {commentatorId}, chapter);
        const ChapterQuoteResult standing = co_await asking;
        const std::optional<ChapterQuoteItem> item = standing.item(commentatorId, chapter);
        // An item that is missing or not ready ends the tick silently; the next one has been
        // scheduled by poll before this question was asked.
        if (item && item->ready && *alive) {
            ready();
        }
    } catch (const std::exception &) {
        // The next tick asks again.
    }
}

} // namespace

// Only stores its arguments. No lookup or run begins until load, start or attach is called, so
// listeners can connect to changed first.
ChapterSummaryController::ChapterSummaryController(bool startAtOnce, QString bookId, int chapter, QString commentatorId,
    ChapterSummaryService *service, Scheduler *scheduler, QObject *parent)
    : QObject(parent)
    , m_startAtOnce(startAtOnce)
    , m_bookId(std::move(bookId))
    , m_chapter(chapter)
    , m_commentatorId(std::move(commentatorId))
    , m_service(service)
    , m_scheduler(scheduler)
{ }

ChapterSummaryController::~ChapterSummaryController()
{
    dispose();
}

ChapterSummaryService &ChapterSummaryController::service() const
{
    return m_service ? *m_service : ChapterSummaryService::instance();
}

Scheduler &ChapterSummaryController::scheduler() const
{
    return m_scheduler ? *m_scheduler : Scheduler::system();
}

QString ChapterSummaryController::key() const
{
    return ChapterSummaryCache::summaryKey(m_commentatorId, m_bookId, m_chapter);
}

void ChapterSummaryController::setPhase(ChapterSummaryPhase phase)
{
    // The phase is stored before the signal, and callers set m_summary or m_error before calling
    // this, so a slot that reads the controller on changed sees matching values.
    m_phase = phase;
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

void ChapterSummaryController::load()
{
    QPointer<ChapterSummaryController> self(this);
    fireAndForget(findKeptChapterSummary(&service().cache(), key(), m_alive,
                      [self](std::optional<ChapterSummary> kept) {
                          if (!self || self->m_disposed) {
                              return;
                          }
                          // The order matters: a kept summary needs no run, and a run already
                          // under way is joined even when m_startAtOnce is false, so the reader is
                          // asked to confirm only when neither exists.
                          if (kept) {
                              self->m_summary = std::move(kept);
                              self->setPhase(ChapterSummaryPhase::done);
                          } else if (auto running = self->service().runFor(self->m_commentatorId, self->m_bookId, self->m_chapter)) {
                              self->attach(std::move(running));
                          } else if (self->m_startAtOnce) {
                              self->start();
                          } else {
                              self->setPhase(ChapterSummaryPhase::needsConfirm);
                          }
                      }),
        QStringLiteral("[ChapterSummaryController]"));
}

void ChapterSummaryController::start()
{
    attach(service().start(m_bookId, m_chapter, m_commentatorId));
}

void ChapterSummaryController::attach(std::shared_ptr<ChapterSummaryRun> run)
{
    // m_run marks the run whose outcome counts. It has to be set before settle, whose callback
    // compares against it, and clearing the error first keeps an earlier failure from showing
    // beside the running phase.
    m_run = run;
    m_error.reset();
    setPhase(ChapterSummaryPhase::running);
    settle(std::move(run));
}

void ChapterSummaryController::settle(std::shared_ptr<ChapterSummaryRun> run)
{
    QPointer<ChapterSummaryController> self(this);
    fireAndForget(awaitChapterSummaryRun(run->result(), m_alive,
                      [self, run](std::optional<ChapterSummary> summary, std::exception_ptr failure) {
                          // If attach has meanwhile been given another run, the older run's late
                          // outcome is dropped here and cannot overwrite the newer one's phase.
                          if (!self || self->m_disposed || self->m_run != run) {
                              return;
                          }
                          if (summary) {
                              self->m_summary = std::move(summary);
                              self->setPhase(ChapterSummaryPhase::done);
                              return;
                          }
                          try {
                              std::rethrow_exception(failure);
                          } catch (const AnalysisInProgress &) {
                              // Not a failure for the reader: the summary is already being
                              // written, so the controller polls for it.
                              self->beginWaiting();
                          } catch (const StateError &error) {
                              // A StateError carries its own message to the page; every other
                              // failure gets the general kFailedMessage.
                              self->m_error = error.message();
                              self->setPhase(ChapterSummaryPhase::failed);
                          } catch (...) {
                              self->m_error = kFailedMessage;
                              self->setPhase(ChapterSummaryPhase::failed);
                          }
                      }),
        QStringLiteral("[ChapterSummaryController]"));
}

void ChapterSummaryController::beginWaiting()
{
    setPhase(ChapterSummaryPhase::waiting);
    // Cancels any tick still pending from an earlier wait, so that one chain of ticks runs at a
    // time.
    stopPolling();
    QPointer<ChapterSummaryController> self(this);
    m_poll = scheduler().schedule(kPollInterval, [self] {
        if (self) {
            self->poll();
        }
    });
}

void ChapterSummaryController::poll()
{
    if (m_disposed) {
        return;
    }
    QPointer<ChapterSummaryController> self(this);
    // The next tick is due whatever this one answers; ticks may overlap.
    m_poll = scheduler().schedule(kPollInterval, [self] {
        if (self) {
            self->poll();
        }
    });
    fireAndForget(askChapterSummaryReady(&service(), m_bookId, m_chapter, m_commentatorId, m_alive,
                      [self] {
                          // Since ticks may overlap, two can both answer ready. The first calls
                          // start, which moves the phase from waiting to running, so the second
                          // stops here and no second start follows.
                          if (!self || self->m_disposed || self->m_phase != ChapterSummaryPhase::waiting) {
                              return;
                          }
                          self->stopPolling();
                          self->start();
                      }),
        QStringLiteral("[ChapterSummaryController]"));
}

void ChapterSummaryController::stopPolling()
{
    // Zero means that no tick is scheduled, which makes repeated calls harmless.
    if (m_poll != 0) {
        scheduler().cancel(m_poll);
        m_poll = 0;
    }
}

void ChapterSummaryController::dispose()
{
    // The destructor calls this too, so an explicit dispose followed by destruction does the work
    // once.
    if (m_disposed) {
        return;
    }
    // From here on setPhase emits nothing and pending callbacks return early. The run itself is
    // not cancelled; this controller merely stops listening to it.
    m_disposed = true;
    *m_alive = false;
    stopPolling();
}
