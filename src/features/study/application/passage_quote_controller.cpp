/*
 * Gets a quote for the chosen verses from an asynchronous quoter and signals each change of state.
 * Requests and toggles go through a debounced call to askNow, which starts a detached coroutine
 * that reports back to answered. The generation number ties the two together: every new request,
 * toggle, clear or dispose raises it, and an answer carrying an older number is dropped.
 */
#include "features/study/application/passage_quote_controller.h"

#include "utils/async.h"
#include "utils/debounced_call.h"
#include "utils/errors.h"
#include "utils/scheduler.h"

#include <QPointer>

// Takes everything by value because it may outlive the controller; the QPointer turns null in that
// case and the answer is discarded.
Task<> askPassageQuote(
    QPointer<PassageQuoteController> controller, PassageQuoter quoter, PassageQuoteController::Request request, int generation)
{
    std::optional<PassageQuote> quote;
    std::optional<QString> error;
    try {
        auto asking = quoter(request.bookId, request.bookName, request.chapter, request.first, request.last);
        quote = co_await asking;
    } catch (const StateError &failure) {
        // A StateError carries its own message for display; other exceptions get a general text.
        error = failure.message();
    } catch (const std::exception &) {
        error = QStringLiteral("Couldn't size this selection — try again.");
    }
    if (controller) {
        controller->answered(generation, std::move(quote), std::move(error));
    }
}

PassageQuoteController::PassageQuoteController(PassageQuoter quoter, QObject *parent)
    : PassageQuoteController(std::move(quoter), Scheduler::system(), parent)
{ }

PassageQuoteController::PassageQuoteController(PassageQuoter quoter, Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_quoter(std::move(quoter))
    , m_debounce(std::make_unique<DebouncedCall>(scheduler, kDebounce, [this] { askNow(); }))
{ }

PassageQuoteController::~PassageQuoteController() = default;

void PassageQuoteController::request(const QString &bookId, const QString &bookName, int chapter, int first, int last)
{
    if (m_disposed) {
        return;
    }
    m_last = Request{bookId, bookName, chapter, first, last};
    // Makes answers still under way stale at once, before the debounce fires: an answer for
    // generation 4 is ignored once this is 5.
    ++m_generation;
    m_quote.reset();
    m_error.reset();
    m_loading = true;
    Q_EMIT changed();
    m_debounce->trigger();
}

void PassageQuoteController::clear()
{
    if (m_disposed) {
        return;
    }
    m_debounce->cancel();
    ++m_generation;
    m_last.reset();
    m_quote.reset();
    m_error.reset();
    m_loading = false;
    Q_EMIT changed();
}

void PassageQuoteController::toggle(const QString &optionId)
{
    // Without a recompute function the options cannot be changed locally, so the toggle does
    // nothing.
    if (m_disposed || !m_quote || !m_quote->recompute) {
        return;
    }
    QSet<QString> chosen;
    for (const PassageQuoteOption &option : m_quote->options) {
        if (option.chosen) {
            chosen.insert(option.id);
        }
    }
    if (chosen.contains(optionId)) {
        chosen.remove(optionId);
    } else {
        chosen.insert(optionId);
    }
    // Shows a locally computed quote immediately, then asks the quoter again for the same verses.
    // Loading is not raised, so the recomputed quote stands until the answer arrives.
    m_quote = m_quote->recompute(chosen);
    m_error.reset();
    Q_EMIT changed();
    ++m_generation;
    m_debounce->trigger();
}

void PassageQuoteController::retry()
{
    if (m_last) {
        // Copied because request() takes its strings by reference and overwrites m_last.
        const Request last = *m_last;
        request(last.bookId, last.bookName, last.chapter, last.first, last.last);
    }
}

void PassageQuoteController::dispose()
{
    m_disposed = true;
    m_debounce->cancel();
    ++m_generation;
}

void PassageQuoteController::askNow()
{
    if (m_disposed || !m_last || !m_quoter) {
        return;
    }
    fireAndForget(
        askPassageQuote(QPointer<PassageQuoteController>(this), m_quoter, *m_last, m_generation), QStringLiteral("[PassageQuote] ask"));
}

void PassageQuoteController::answered(int generation, std::optional<PassageQuote> quote, std::optional<QString> error)
{
    if (m_disposed || generation != m_generation) {
        return;
    }
    if (quote) {
        m_quote = std::move(quote);
    } else {
        // The quote is left in place: after a toggle, a failed answer shows its error beside the
        // recomputed quote. After request() there is none to keep.
        m_error = std::move(error);
    }
    m_loading = false;
    Q_EMIT changed();
}
