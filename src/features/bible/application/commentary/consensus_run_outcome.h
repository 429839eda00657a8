#pragma once

#include "features/bible/application/commentary/consensus_run.h"
#include "utils/task.h"

#include <QString>

#include <exception>
#include <memory>
#include <optional>

// How a commentator comparison run ended: its result, or what it failed with.
struct ConsensusRunOutcome
{
    std::optional<CommentaryConsensus> result;
    std::exception_ptr failure;
};

// Awaits `run`'s result; never throws, a failure is the outcome's.
Task<ConsensusRunOutcome> consensusRunOutcome(std::shared_ptr<ConsensusRun> run);

// The sentence a failed comparison run shows: a StateError's own; anything else shows
// `fallback`, a std::exception logged first as "<tag> <label>: <message>".
QString consensusFailureMessage(std::exception_ptr failure, const QString &fallback, const QString &tag, const QString &label);
