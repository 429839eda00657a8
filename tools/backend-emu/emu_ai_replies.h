#pragma once

// Reply builders of "ai-generate" that every kind of canned reply shares: the status and
// delta events of a streamed output and the "sse" reply that carries them, in the shapes
// of `BackendEmulator::scriptFunction`.

#include "utils/json.h"

#include <QString>

namespace EmuAiReplies {

// {"type": "status", "stage": <stage>}.
Json statusEvent(const QString &stage);
// The output's compact JSON text as `pieces` "delta" events of about equal length, never
// cut between the two halves of a surrogate pair.
Json deltaEvents(const Json &output, int pieces);
// A status event "reading", the deltas, then "done" with the output.
Json streamedEvents(const Json &output, int pieces);
// {"mode": "sse", "events": …, "then": "end"}, the events `intervalMs` apart (0: at once).
Json sseReply(const Json &events, int intervalMs = 0);

} // namespace EmuAiReplies
