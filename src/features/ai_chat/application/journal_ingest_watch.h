#pragma once

#include <QString>

class AiChatConversationsStore;
class JournalStore;
class Scheduler;
enum class JournalIngestStatus;

// Follows a journal entry the assistant started summarising and posts one assistant line
// into whichever conversation is current when the entry leaves processing: ready,
// rejected, or failed for any other status. The entry is looked at only when the journal
// changes, never at the start; a gone entry or 900 s end the watch without a line. Returns
// at once; the watch lives with the journal store at the longest.
void watchJournalIngestForChat(AiChatConversationsStore &conversations, const QString &entryId, JournalStore &journal);
void watchJournalIngestForChat(
    AiChatConversationsStore &conversations, const QString &entryId, JournalStore &journal, Scheduler &scheduler);

// The line posted for an entry of that title that left processing with that status.
QString journalIngestChatLine(JournalIngestStatus status, const QString &title);
