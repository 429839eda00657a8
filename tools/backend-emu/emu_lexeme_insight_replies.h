#pragma once

// Canned replies of "ai-generate" for the lexicon's AI readings (kind "lexeme_insight"): a
// comparison of two words and a word's history, in the shapes the function returns them,
// as reply scripts for `BackendEmulator::scriptFunction`. Each script answers only the
// requests whose passage text begins with its mode's line ("MODE:compare",
// "MODE:history"), so the chart explanation's script can stand beside them.

#include "utils/json.h"

#include <QString>

namespace EmuLexemeInsight {

// ἀγαπάω (G0025) and φιλέω (G5368): two words, a divergence and a key passage.
Json compareOutput();
// ἀγάπη (G0026): all four periods (the New Testament's listed before the Septuagint's,
// as a model may write them) and a summary.
Json historyOutput();

// The match of a mode: {"body": {"kind": "lexeme_insight"}, "passage_text_re": "^MODE:<mode>\n"}.
Json match(const QString &mode);

// The output's JSON text as four "delta" events, then "done" with the output.
Json streamedEvents(const Json &output);
// A streamed reply of the output; `times` 0 answers every matching request.
Json streamed(const QString &mode, const Json &output, int times = 1);
// A plain JSON reply {"output": ...}.
Json plain(const QString &mode, const Json &output, int times = 1);
// A JSON reply of status 200 that holds no output object.
Json withoutOutput(const QString &mode, int times = 1);
// A stream whose only event is an "error" with `message`.
Json errorEvent(const QString &mode, const QString &message, int times = 1);
// A stream that sends the first half of the output's deltas and then falls silent, for the 60 s
// between chunks; with `beforeHead` a reply that never begins, for the 25 s to the head.
Json stall(const QString &mode, const Json &output, bool beforeHead = false, int times = 1);

// What a local run of the emulator answers: the streamed comparison and history, for
// every request of their modes.
Json localRunScripts();

} // namespace EmuLexemeInsight
