#pragma once

#include "features/ai_chat/domain/ai_chat_result.h"

#include <QString>

// The blocks an assistant reply carries besides its prose. A block is an opening marker,
// a JSON value and the nearest closing marker of its name, markers upper case and matched
// case-sensitively:
//
//   [[PROPOSAL]] {object} [[/PROPOSAL]]         a feature proposal (its "kind" is
//                                               "journal_ingest" or "topic_scan") or a
//                                               reference proposal
//   [[RESOURCES]] [objects] [[/RESOURCES]]      web links
//   [[CONFESSIONS]] [objects] [[/CONFESSIONS]]  confession citations
//   [[POSITIONS]] {object} [[/POSITIONS]]       positions on a question
//   [[QUIZ]] ... [[/QUIZ]]                      removed without a finding
//
// and citation markers "[C1]" in the prose, removed and never read. Each record's
// `extract` takes the first block of its kind out of a reply (defined in the .cpp of this
// header); `finalizeAssistantReply` runs them in their one order.

// The reply with every complete block, every unclosed block (its marker to the end), every
// stray marker and every run of citation markers removed, trimmed. With `streaming`, a
// marker still being written at the very end ("[[POS") goes too.
QString stripAssistantDirectives(const QString &text, bool streaming = false);

// The feature proposal, the reference proposal, the resources, the confessions and the
// positions taken out in that order, each from what the one before left, then the rest
// cleaned. Throws JsonDecodeError for a feature proposal member of the wrong type.
AiChatResult finalizeAssistantReply(const QString &raw);
