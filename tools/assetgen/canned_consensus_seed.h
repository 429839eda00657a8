#pragma once

#include "utils/json.h"

// The local run's one canned commentator comparison, so that the consensus can be tried
// without the hosted AI function: a reply script of "ai-generate" for the kind
// "commentary_consensus" on Psalms 23:1, streamed as the function streams, over the
// generated commentaries of that verse. Its voices are numbered as a new user's device
// numbers them (the hosted verse index's order: commentary id descending), its readings
// and quotes are taken from the commentaries' own words, and its summary and script name
// say that it is canned. Null when fewer than two commentaries have the verse.
Json cannedConsensusSeed(const Json &catalogRows, const Json &verseRows);
