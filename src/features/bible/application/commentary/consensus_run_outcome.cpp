/*
 * Turns the end of a run into plain data, and a failure into a sentence to show, so that followers
 * need no try block around their wait.
 */
#include "features/bible/application/commentary/consensus_run_outcome.h"

#include "utils/errors.h"
#include "utils/log.h"

Task<ConsensusRunOutcome> consensusRunOutcome(std::shared_ptr<ConsensusRun> run)
{
    ConsensusRunOutcome outcome;
    try {
        outcome.result = co_await run->result();
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

QString consensusFailureMessage(std::exception_ptr failure, const QString &fallback, const QString &tag, const QString &label)
{
    if (!failure) {
        return fallback;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const StateError &error) {
        return error.message();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("%1 %2: %3").arg(tag, label, errorMessage(error)));
    } catch (...) { }
    // Also reached by exceptions outside std::exception, which leave no log line.
    return fallback;
}
