#pragma once

#include "features/ai_chat/domain/ai_chat_proposal.h"
#include "models/study_records.h"
#include "utils/errors.h"
#include "utils/task.h"

#include <QString>

#include <optional>

class BibleStudyStore;

// A proposal that names a passage the store cannot build; the message says which
// ("Couldn't locate Hezekiah 3:1.").
class ProposalExecutionException : public VellumarError
{
public:
    using VellumarError::VellumarError;
};

// What an accepted proposal made: the stored ids of its two passages and the sentence the
// assistant posts ("Done — linked John 3:16 ↔ Romans 5:8, added a note, tagged 2 topics.").
struct AiChatProposalOutcome
{
    QString fromPassageId;
    QString summary;
    QString toPassageId;
};

// Applies an assistant's connection proposal to the study store in one go: both passages
// stored (from the KJV text when new), the link between them, the note on the first
// passage (appended to its note as a last block when it has one) and the topics, found by
// name or created, tagged on the first passage. Every store call is awaited before the
// next; what was written before a failure stays.
class AiChatProposalExecutor
{
public:
    // Throws ProposalExecutionException, before anything but the first passage is written,
    // when a reference does not parse or its passage cannot be built; passes on any
    // failure of the store's writes.
    static Task<AiChatProposalOutcome> run(AiChatProposal proposal, BibleStudyStore *store);

    // The link kind a server type name means: a kind's own name exactly, else the name
    // lower-cased with everything but a-z dropped ("cause_effect", "OT background"),
    // else `related`.
    static ReferenceType mapType(const QString &typeText);
    // The palette of the topics a proposal creates, taken by the number of topic ids
    // gathered so far, modulo its size.
    static QString paletteColor(int position);

private:
    static Task<std::optional<QString>> resolvePassage(BibleStudyStore *store, QString referenceText);
    static Task<std::optional<QString>> topicId(BibleStudyStore *store, QString name, int position);
    static Task<> saveNote(BibleStudyStore *store, QString passageId, QString title, QString content, QStringList topicIds);
};
