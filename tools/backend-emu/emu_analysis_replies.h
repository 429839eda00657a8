#pragma once

// What a local run of the emulator answers to the passage analyses of "ai-generate" that
// no script matches: an output made from the request alone, so that the analysis views
// can be watched without a model and nobody can take it for a generated analysis. Its
// phrases are clauses cut from the text that was sent, its shares count their words, and
// every prose field begins "Canned reply (local run):" and says how it was made.

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace EmuAnalysisReplies {

inline const QString kCannedPrefix = QStringLiteral("Canned reply (local run): ");

// The words of four letters or more, as they stand in the text, each once.
QStringList longWords(const QString &text);

// The first `count` clauses of the text (cut at "," ";" ":" "." "?" "!", trimmed, blank
// ones skipped), each cut after its sixth word: every phrase occurs in the text.
QStringList clausePhrases(const QString &text, int count);
// The blank-separated words of a text.
int wordCount(const QString &text);
// Each phrase's words × 100 / the words of all phrases, truncated, the remainder added to
// the first; empty for no phrases.
QList<int> wordShares(const QStringList &phrases);

// The "interpretive_weight" output for a request body: one sense per phrase of the text
// after the first " — " of "passage_text" ("literal", "historical", "typological",
// "prophetic"), a highlight per phrase, every tradition with the same shares, five
// evidence texts; one literal sense at 100 without a highlight when no phrase is left.
Json interpretiveOutput(const Json &body);

// The "reference_weight" output: up to three phrases of the SOURCE line's text and three
// of the TARGET line's, dimensions "verbal", "theme", "structure" each carrying the i-th
// phrase of both sides, and the "lexical" evidence of the words both texts share.
Json referenceOutput(const Json &body);
// The "multi_reference_weight" output: the aggregate over the SOURCE text, each source
// phrase taken up by the REF lines sharing a word of four letters or more with it; in
// mode "deep" one reference per REF line (the second label echoed lower-cased with an en
// dash, as a model may write it), in mode "quick" none.
Json synthesisOutput(const Json &body);
// The "topic_verse_weight" output: one topic per TOPIC line, its phrases the verse's words
// found in the topic's name or definition (else the first three words, weaker).
Json topicOutput(const Json &body);

// A reply description of `output`: a status event, the JSON text in about twenty deltas
// 40 ms apart, then "done".
Json streamedReply(const Json &output);

// The assistant's "screen_chat" turn: a tool step, then in about twenty deltas 40 ms apart
// a short reply in the assistant's markup that says it is canned and echoes the last
// message, then "done".
Json screenChatReply(const Json &body);

// The local run's responder of "ai-generate": the analysis kinds above and the assistant's
// turn, none for the rest.
std::function<std::optional<Json>(const Json &body)> localRunResponder();

} // namespace EmuAnalysisReplies
