#pragma once

#include "utils/json.h"

// The local run's one canned commentator comparison, so that the consensus can be tried
// without the hosted AI function: a reply script of "ai-generate" for the kind
// "commentary_consensus" on Psalms 23:1, streamed as the function streams, over the
// generated commentaries of that verse. Its voices are numbered as a new user's device
// numbers them (the hosted verse index's order: commentary id descending), its readings
// and quotes are taken from the commentaries' own words, and its summary and script name
// say that it is canned. Beside it, one "commentary_range_consensus" script for Psalms
// 23:1–3: the roster of those commentators with their own texts on the three verses, then
// one reading per voice of its opening words, no senses, agreements or disagreements.
// Null when fewer than two commentaries have the verse.
Json cannedConsensusSeed(const Json &catalogRows, const Json &verseRows);
