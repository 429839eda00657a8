#pragma once

#include "features/ai_chat/domain/ai_chat_feature_proposal.h"
#include "features/ai_chat/domain/ai_chat_proposal.h"
#include "features/ai_chat/domain/assistant_positions.h"
#include "models/detected_verse.h"

#include <QString>

// The texts of the cards under an assistant reply and the routes of the verse actions,
// worked out apart from the views that show them.

// "+ a note  +  Grace, Faith": the proposal's extras (a note when it has a note title or
// content, then its topics joined by ", "), or "" when it has none.
QString proposalCardExtras(const AiChatProposal &proposal);

// "Summarize this sermon into your Journal?" or "Create & explore this topic?".
QString featureCardHeader(const AiChatFeatureProposal &proposal);
// The title (else the link) of a journal ingest, the name of a topic scan; "…" while
// pending and empty.
QString featureCardHeadline(const AiChatFeatureProposal &proposal, bool pending);
// The reason of a journal ingest, the definition of a topic scan.
QString featureCardDetail(const AiChatFeatureProposal &proposal);

// "Dominant", "Common", "Minority", "Contested".
QString prevalenceTagText(AssistantPositionPrevalence prevalence);

// The sermon strip's dot that is current: the page index clamped to the list.
int sermonStripCurrentDot(int pageIndex, int count);

// The five actions of the verse actions sheet, in their order.
enum class VerseAction { open, map, connections, note, reference };

// The reader at the verse range's first verse, without the landing flash:
// "/bible?book=<id>&chapter=<c>&verse=<first>".
QString verseActionBibleLocation(const DetectedVerse &verse);
// The route pushed for an action other than open, over the stored passage's id (one
// encoded path segment in "/diagram/", an encoded query value in "?passageId=").
QString verseActionRoute(VerseAction action, const QString &passageId);
