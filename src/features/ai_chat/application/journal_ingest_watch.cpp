#include "features/ai_chat/application/journal_ingest_watch.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/journal/application/journal_store.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/scheduler.h"

#include <QPointer>

#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kJournalWatchLimit = 900s;

class JournalIngestWatch final : public QObject
{
public:
    JournalIngestWatch(AiChatConversationsStore &conversations, QString entryId, JournalStore &journal, Scheduler &scheduler)
        : QObject(&journal)
        , m_conversations(&conversations)
        , m_journal(&journal)
        , m_entryId(std::move(entryId))
        , m_scheduler(scheduler)
    {
        m_listening = connect(&journal, &JournalStore::changed, this, [this] { examine(); });
        QPointer<JournalIngestWatch> self(this);
        m_timer = m_scheduler.schedule(kJournalWatchLimit, [self] {
            if (self) {
                self->m_timer.reset();
                self->stop();
            }
        });
    }

private:
    void examine()
    {
        if (m_stopped || !m_journal) {
            return;
        }
        const std::optional<JournalEntry> entry = m_journal->byId(m_entryId);
        if (!entry) {
            stop();
            return;
        }
        if (entry->status == JournalIngestStatus::processing) {
            return;
        }
        stop();
        const QString line = journalIngestChatLine(entry->status, entry->title);
        if (m_conversations) {
            const Clock &clock = m_scheduler.clock();
            fireAndForget(m_conversations->appendMessage(AiChatMessage::assistant(line, {}, clock)), QStringLiteral("AiChat journal line"));
        }
    }

    void stop()
    {
        if (m_stopped) {
            return;
        }
        m_stopped = true;
        if (m_timer) {
            m_scheduler.cancel(*m_timer);
        }
        disconnect(m_listening);
        deleteLater();
    }

    QPointer<AiChatConversationsStore> m_conversations;
    QPointer<JournalStore> m_journal;
    QString m_entryId;
    Scheduler &m_scheduler;
    std::optional<Scheduler::TimerId> m_timer;
    QMetaObject::Connection m_listening;
    bool m_stopped = false;
};

} // namespace

void watchJournalIngestForChat(AiChatConversationsStore &conversations, const QString &entryId, JournalStore &journal)
{
    watchJournalIngestForChat(conversations, entryId, journal, Scheduler::system());
}

void watchJournalIngestForChat(AiChatConversationsStore &conversations, const QString &entryId, JournalStore &journal, Scheduler &scheduler)
{
    new JournalIngestWatch(conversations, entryId, journal, scheduler);
}

QString journalIngestChatLine(JournalIngestStatus status, const QString &title)
{
    if (status == JournalIngestStatus::ready) {
        return QStringLiteral("Your notes on “") + title.trimmed()
            + QStringLiteral("” are ready in the Journal — ask me about the sermon whenever you like.");
    }
    if (status == JournalIngestStatus::rejected) {
        return QStringLiteral(
            "That video didn’t make it into the Journal — it didn’t look like a sermon or Bible teaching, so no notes were saved.");
    }
    return QStringLiteral("Summarizing “") + title.trimmed() + QStringLiteral("” failed — you can retry it from the Journal.");
}
