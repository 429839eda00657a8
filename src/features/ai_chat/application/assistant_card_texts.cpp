/*
 * Maps proposals, prevalence values and verse actions to the strings and routes that the cards
 * use. Every function depends on its arguments alone and keeps no state, so calls can come in any
 * order. Missing content shows up as an empty string, except for a pending headline, which gets a
 * placeholder.
 */
#include "features/ai_chat/application/assistant_card_texts.h"

#include "shared/navigation/route_locations.h"

#include <QStringList>

#include <algorithm>

namespace { } // namespace

QString proposalCardExtras(const AiChatProposal &proposal)
{
    QStringList extras;
    // Title and content count as one extra, so a note with both still adds a single "a note".
    if (!proposal.noteTitle.isEmpty() || !proposal.noteContent.isEmpty()) {
        extras.append(QStringLiteral("a note"));
    }
    if (!proposal.topics.isEmpty()) {
        extras.append(proposal.topics.join(QStringLiteral(", ")));
    }
    return extras.isEmpty() ? QString() : QStringLiteral("+ ") + extras.join(QStringLiteral("  +  "));
}

QString featureCardHeader(const AiChatFeatureProposal &proposal)
{
    // Only a journal ingest is tested for, here and in the two functions below; any other kind
    // gets the topic wording.
    return proposal.kind == AiChatFeatureProposalKind::journalIngest ? QStringLiteral("Summarize this sermon into your Journal?")
                                                                     : QStringLiteral("Create & explore this topic?");
}

QString featureCardHeadline(const AiChatFeatureProposal &proposal, bool pending)
{
    QString headline = proposal.kind == AiChatFeatureProposalKind::journalIngest
        ? (proposal.title.isEmpty() ? proposal.url : proposal.title)
        : proposal.name;
    // Once the proposal is no longer pending, an empty headline is returned empty.
    if (pending && headline.isEmpty()) {
        headline = QStringLiteral("…");
    }
    return headline;
}

QString featureCardDetail(const AiChatFeatureProposal &proposal)
{
    return proposal.kind == AiChatFeatureProposalKind::journalIngest ? proposal.reason : proposal.definition;
}

QString prevalenceTagText(AssistantPositionPrevalence prevalence)
{
    switch (prevalence) {
    case AssistantPositionPrevalence::dominant:
        return QStringLiteral("Dominant");
    case AssistantPositionPrevalence::common:
        return QStringLiteral("Common");
    case AssistantPositionPrevalence::minority:
        return QStringLiteral("Minority");
    // Shares the return after the switch, so a value outside the enum also reads "Contested".
    case AssistantPositionPrevalence::contested:
        break;
    }
    return QStringLiteral("Contested");
}

int sermonStripCurrentDot(int pageIndex, int count)
{
    // The count is checked first because std::clamp needs its lower bound not to exceed the upper
    // one, and a count of 0 would make the upper bound -1. With 3 pages, index 5 gives dot 2.
    return count <= 0 ? 0 : std::clamp(pageIndex, 0, count - 1);
}

QString verseActionBibleLocation(const DetectedVerse &verse)
{
    return QStringLiteral("/bible?book=%1&chapter=%2&verse=%3")
        .arg(encodedRouteComponent(verse.bookId))
        .arg(verse.chapter)
        .arg(verse.verseStart);
}

QString verseActionRoute(VerseAction action, const QString &passageId)
{
    switch (action) {
    case VerseAction::map:
        return diagramLocation(passageId, QStringLiteral("reference"), true);
    case VerseAction::connections:
        return diagramLocation(passageId, QStringLiteral("connections"));
    case VerseAction::note:
        return addNoteLocation(passageId);
    case VerseAction::reference:
        return addReferenceLocation(passageId);
    // Opening has no route here and gives an empty string; verseActionBibleLocation builds that
    // location from the verse itself, not from a stored passage's id.
    case VerseAction::open:
        break;
    }
    return QString();
}
