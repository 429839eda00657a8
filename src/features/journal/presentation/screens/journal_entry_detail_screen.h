#pragma once

#include "features/journal/domain/journal_entry.h"
#include "features/journal/presentation/journal_entry_actions_ui.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/journal/presentation/widgets/journal_summary_panel.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class JournalIngestProgressStore;
class JournalIngestService;
class JournalQuizView;
class JournalRecordingTabs;
class JournalStore;
class PageHeader;
class QVBoxLayout;
class ScreenFactory;
class TickerProvider;

// What the entry page works with; each left out is the app's.
struct JournalEntryDetailDeps
{
    JournalStore *journal = nullptr;
    JournalIngestService *ingest = nullptr;
    JournalIngestProgressStore *progress = nullptr;
    // The unlock's device authentication.
    JournalEntryActionDeps actions = {};
    TickerProvider *ticker = nullptr;
    // The folder holding "journal_drawings"; default the documents folder.
    QString documents = {};
    JournalSummaryPanel::Deps summary = {};
    JournalTranscriptView::Deps transcript = {};
    JournalRefLaunchers launchers = {};
    // Fetches a missing transcript once when the page is made; default the store's sync.
    std::function<void(JournalStore &, QString id)> ensureTranscript = {};
    // Leaves the page after a delete; default: the page's navigator pops it.
    std::function<void()> pop = {};
};

// The header's "View transcript" for an entry that carries a transcript but has no
// Transcript tab; null for every other entry.
QWidget *journalTranscriptHeaderAction(QWidget *context, const JournalEntry &entry);

// "/journal/<id>": one entry under its header, the body chosen by its lock, status and kind
// (the live progress, the failed or refused message, the drawing, the summary or the four
// tabs). It follows the store: every change looks the entry up again, so an entry that
// finishes processing switches by itself and one removed elsewhere turns into "Entry not
// found.". An unlock lasts as long as the page.
class JournalEntryDetailScreen : public QWidget
{
    Q_OBJECT

public:
    enum class Body { notFound, locked, processing, failed, rejected, drawing, summary, tabs };

    explicit JournalEntryDetailScreen(QString entryId, JournalEntryDetailDeps deps = {}, QWidget *parent = nullptr);
    ~JournalEntryDetailScreen() override;

    const QString &entryId() const { return m_entryId; }
    bool unlocked() const { return m_unlocked; }
    Body body() const { return m_bodyKind; }
    // Null while the entry is missing.
    PageHeader *header() const { return m_header; }
    QWidget *headerAction() const { return m_action; }
    QWidget *bodyWidget() const { return m_body; }
    JournalRecordingTabs *tabs() const { return m_tabs; }

    // Looks the entry up and shows it now (the store's changes do it on the next turn).
    void build();

    void _unlock();
    void _delete(const JournalEntry &entry);

private:
    void markNeedsBuild();
    JournalStore &store() const;
    QWidget *_body(const JournalEntry &entry, Body kind);
    QWidget *tabsFor(const JournalEntry &entry);
    JournalReferencesView::Inputs referenceInputs(const JournalEntry &entry) const;
    void updateTabs(const JournalEntry &entry);

    QString m_entryId;
    JournalEntryDetailDeps m_deps;
    bool m_unlocked = false;
    QueuedRebuild m_buildQueue{this, [this] {
                                   m_buildQueue.ran();
                                   build();
                               }};
    QVBoxLayout *m_column;
    PageHeader *m_header = nullptr;
    QWidget *m_action = nullptr;
    QString m_headerTitle;
    bool m_headerHasAction = false;
    QWidget *m_body = nullptr;
    Body m_bodyKind = Body::notFound;
    // What the body was built from, so that a change that leaves it alike updates it in place.
    std::optional<JournalEntry> m_shown;
    JournalRecordingTabs *m_tabs = nullptr;
    QPointer<JournalSummaryPanel> m_summary;
    QPointer<JournalTranscriptView> m_transcript;
    QPointer<JournalReferencesView> m_references;
    QPointer<JournalQuizView> m_quiz;
};

// "JournalEntryDetailScreen" for the "/journal/:id" row, given the route's "entryId".
void registerJournalEntryDetailScreen(ScreenFactory &screens);
