/*
 * Carries out one accepted proposal as a series of awaited store calls. Both references are parsed
 * and resolved to passage ids first, since the link needs both ids and the note and tags need the
 * first. Topic names become ids next, because the note and the tagging share that list. The link,
 * the note and the tags follow, and what each step reported is gathered into the closing sentence.
 * The helpers answer with an empty optional when they find nothing, and run decides whether that
 * stops the work or is skipped.
 */
#include "features/ai_chat/application/ai_chat_proposal_executor.h"

#include "services/bible/bible_reference_parser.h"
#include "services/study/bible_study_store.h"
#include "services/study/note_document.h"
#include "utils/count_label.h"

#include <array>

namespace {

const std::array<const char *, 6> kProposalPalette = {"#3498DB", "#2ECC71", "#9C27B0", "#FF9800", "#E74C3C", "#1ABC9C"};
const QString kProposalArrow = QStringLiteral(" \u2194 ");
const QString kProposalDash = QStringLiteral("\u2014");

// Underscores, spaces, digits and accented letters all drop out, so "cause_effect" comes back as
// "causeeffect".
QString proposalLettersOnly(const QString &text)
{
    QString letters;
    for (const QChar c : text.toLower()) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            letters.append(c);
        }
    }
    return letters;
}

} // namespace

QString AiChatProposalExecutor::paletteColor(int position)
{
    // The unsigned modulo keeps the index inside the array: position 6 wraps to #3498DB and 7 to
    // #2ECC71.
    return QString::fromLatin1(kProposalPalette[size_t(position) % kProposalPalette.size()]);
}

ReferenceType AiChatProposalExecutor::mapType(const QString &typeText)
{
    const QString trimmed = typeText.trimmed();
    // The count relies on disputed being the last enumerator and on values running from 0 without
    // gaps. A kind added after it is not matched until this bound moves.
    constexpr int kinds = int(ReferenceType::disputed) + 1;
    for (int i = 0; i < kinds; ++i) {
        if (referenceTypeName(ReferenceType(i)) == trimmed) {
            return ReferenceType(i);
        }
    }
    // Only the input is stripped to letters here; the kind names are just lower-cased. A kind
    // whose name held a digit or an underscore could match only in the exact pass above.
    const QString letters = proposalLettersOnly(trimmed);
    for (int i = 0; i < kinds; ++i) {
        if (referenceTypeName(ReferenceType(i)).toLower() == letters) {
            return ReferenceType(i);
        }
    }
    return ReferenceType::related;
}

// An unreadable reference and a passage the store could not supply both come back as nullopt, and
// run reports them alike. The text is taken by value so the coroutine owns it across its
// suspension.
Task<std::optional<QString>> AiChatProposalExecutor::resolvePassage(BibleStudyStore *store, QString referenceText)
{
    const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(referenceText);
    if (!parsed) {
        co_return std::nullopt;
    }
    auto ensuring
        = store->ensurePassageForRange(parsed->bookId, parsed->chapter, parsed->verseStart, parsed->verseEnd, QStringLiteral("kjv"));
    co_return co_await ensuring;
}

// Looks the name up without regard to case and adds the topic only when that fails. The new id is
// read back by a second lookup, so the result is empty if the snapshot still lacks the name; run
// then leaves that topic out.
Task<std::optional<QString>> AiChatProposalExecutor::topicId(BibleStudyStore *store, QString name, int position)
{
    const QString wanted = name.toLower();
    const auto findByName = [store, &wanted]() -> std::optional<QString> {
        // A fresh snapshot is taken on each call, which lets the second lookup see the topic just
        // added.
        const BibleStudySnapshot snapshot = store->currentSnapshot();
        for (const Topic &topic : snapshot.topics) {
            if (topic.name.toLower() == wanted) {
                return topic.id;
            }
        }
        return std::nullopt;
    };
    if (std::optional<QString> found = findByName()) {
        co_return found;
    }
    auto adding = store->addTopic(name, paletteColor(position), std::nullopt);
    co_await adding;
    co_return findByName();
}

Task<> AiChatProposalExecutor::saveNote(
    BibleStudyStore *store, QString passageId, QString title, QString content, QStringList topicIds)
{
    // The store takes the content before the passage id, unlike this helper. Both are strings, so
    // swapped arguments would still compile.
    auto saving = store->saveOrCreatePassageNote(std::move(content), std::move(passageId), std::move(title), std::move(topicIds));
    co_await saving;
}

Task<AiChatProposalOutcome> AiChatProposalExecutor::run(AiChatProposal proposal, BibleStudyStore *store)
{
    // One after the other: the first passage stays stored when the second fails.
    auto resolvingFrom = resolvePassage(store, proposal.from);
    const std::optional<QString> fromId = co_await resolvingFrom;
    auto resolvingTo = resolvePassage(store, proposal.to);
    const std::optional<QString> toId = co_await resolvingTo;
    // The check waits for both lookups so that one message can name both failures, joined by
    // "and".
    if (!fromId || !toId) {
        QStringList missing;
        if (!fromId) {
            missing.append(proposal.from);
        }
        if (!toId) {
            missing.append(proposal.to);
        }
        throw ProposalExecutionException(QStringLiteral("Couldn't locate ") + missing.join(QStringLiteral(" and ")) + QStringLiteral("."));
    }

    QStringList topicIds;
    for (const QString &name : std::as_const(proposal.topics)) {
        // The colour position is the number of ids so far, not the loop index. After one topic
        // that already existed, a new one gets position 1, #2ECC71, while a name that yielded no
        // id does not advance it.
        auto finding = topicId(store, name, int(topicIds.size()));
        if (std::optional<QString> id = co_await finding) {
            topicIds.append(*id);
        }
    }

    std::optional<QString> linkNote;
    if (!proposal.reason.isEmpty()) {
        linkNote = proposal.reason;
    }
    auto linking = store->addReference(*fromId, *toId, mapType(proposal.referenceType), linkNote);
    // False does not stop the run: the note and tags are still written, and the summary says the
    // passages were already linked.
    const bool linked = co_await linking;

    bool noted = false;
    if (!proposal.noteContent.isEmpty() || !proposal.noteTitle.isEmpty()) {
        // Either half of the note may be missing: the title falls back to the first reference and
        // the content to the reason for the link.
        const QString title = proposal.noteTitle.isEmpty() ? proposal.from : proposal.noteTitle;
        const QString content = proposal.noteContent.isEmpty() ? proposal.reason : proposal.noteContent;
        if (const std::optional<StudyNote> existing = store->getNoteForPassage(*fromId)) {
            // The note's own topics stay in front and only ids it lacks are added, so saving drops
            // none and repeats none.
            QStringList noteTopics = existing->topicIds;
            for (const QString &id : std::as_const(topicIds)) {
                if (!noteTopics.contains(id)) {
                    noteTopics.append(id);
                }
            }
            // Decoding and encoding the whole document keeps the earlier blocks. The note keeps
            // its own title too, so the proposed one goes into the block: title "Grace" with
            // content "Text" appends "— Grace —", then "Text" on the next line, after two line
            // breaks.
            NoteDocument document = NoteDocument::decode(existing->content);
            document.blocks.append(NoteBlock::plainText(QStringLiteral("\n\n") + kProposalDash + QLatin1Char(' ') + title + QLatin1Char(' ')
                + kProposalDash + QLatin1Char('\n') + content));
            auto saving = saveNote(store, *fromId, existing->title, document.encode(), noteTopics);
            co_await saving;
            noted = true;
        } else if (!content.trimmed().isEmpty()) {
            // Blank content makes no note: the summary then claims none either.
            auto saving = saveNote(store, *fromId, title, content, topicIds);
            co_await saving;
            noted = true;
        }
    }

    // The passage's tags are written apart from the note's topic list, so they are stored even
    // when no note was made.
    for (const QString &id : std::as_const(topicIds)) {
        auto tagging = store->assignTopicToPassage(*fromId, id);
        co_await tagging;
    }

    QStringList parts;
    parts.append(linked ? QStringLiteral("linked ") + proposal.from + kProposalArrow + proposal.to
                        : proposal.from + kProposalArrow + proposal.to + QStringLiteral(" was already linked"));
    if (noted) {
        parts.append(QStringLiteral("added a note"));
    }
    if (!topicIds.isEmpty()) {
        parts.append(QStringLiteral("tagged ") + countLabel(topicIds.size(), QStringLiteral("topic")));
    }
    // The fields are filled by position and all three are strings: the first passage id, the
    // sentence, then the second id.
    co_return AiChatProposalOutcome{
        *fromId, QStringLiteral("Done ") + kProposalDash + QLatin1Char(' ') + parts.join(QStringLiteral(", ")) + QLatin1Char('.'), *toId};
}
