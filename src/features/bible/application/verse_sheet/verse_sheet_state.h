#pragma once

#include "features/bible/application/commentary/commentary_card_content.h"
#include "features/bible/application/verse_sheet/verse_sheet_tabs.h"
#include "features/bible/domain/desktop_inspector.h"
#include "models/commentary_entry.h"
#include "models/markup.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// What a verse sheet is opened on. The installed commentaries and the mark to edit count
// as new only as new objects: the sheet resets for another list or mark object, never for
// an equal copy, and not for a change of translation.
struct VerseSheetModelInputs
{
    InspectorSurfaceMode surface = InspectorSurfaceMode::bottomSheet;
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString translationId;
    std::shared_ptr<const QList<CommentaryEntry>> commentaries;
    std::shared_ptr<const Markup> initialMark;
    std::optional<CommentarySheetTab> initialTab;
};

struct VerseSheetModelDeps
{
    // The online commentators of a verse; default: the commentary catalogue's lookup.
    std::function<Task<OnlineVerseCommentary>(QString bookName, QString bookId, int chapter, int verse)> onlineLookup;
    // The installed commentaries on the verse now, and whether they have finished loading;
    // default: the opener's list, loaded.
    std::function<QList<CommentaryEntry>(const QString &bookName, int chapter, int verse)> installedEntries;
    std::function<bool()> installedReady;
    // Usage telemetry; default: the reader's, with the sheet as the panel's owner.
    std::function<void(const QString &kind)> panelShown;
    std::function<void()> panelHidden;
    std::function<void(const QString &name)> countAction;
    // The confession sections whose proofs cite the verse; default the confession library's.
    std::function<Task<QList<ConfessionDocumentMatch>>(QString bookId, int chapter, int verse)> confessionLookup;
};

// The view state of one verse sheet: the tab shown, the commentary pager's page, the
// online commentators with the lookup's generation, the expanded and comparison flags,
// the references selected for an analysis and the mark panel. Every change emits
// `changed`; the view rebuilds from it.
class VerseSheetState : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxSelectedReferences = 6;
    static constexpr double kHeightFactor = 0.67;
    static constexpr double kTallHeightFactor = 0.85;

    // The tab last shown by any verse sheet of the process: the reader reopens a sheet on
    // it when the window crosses between the bottom sheet and the inspector.
    static CommentarySheetTab lastSheetTab();

    VerseSheetState(VerseSheetModelInputs inputs, VerseSheetModelDeps deps = {}, QObject *parent = nullptr);
    ~VerseSheetState() override;

    const VerseSheetModelInputs &inputs() const { return m_inputs; }
    // New inputs: everything starts again only for another verse, mark object or
    // commentaries object.
    void setInputs(VerseSheetModelInputs inputs);

    CommentarySheetTab tab() const { return m_tab; }
    int voicePage() const { return m_voicePage; }
    // The wording and open introductions of the commentator card in view; forgotten when
    // the pager moves or the sheet starts again on another verse.
    CommentaryVoiceBodyMemory &voiceBodyMemory() { return m_voiceBodyMemory; }
    bool expanded() const { return m_expanded; }
    bool consensusOpen() const { return m_consensusOpen; }
    bool markPanelOpen() const { return m_markPanelOpen; }
    const std::optional<Markup> &markToEdit() const { return m_markToEdit; }
    const std::optional<QString> &referenceTarget() const { return m_referenceTarget; }
    const QStringList &selectedReferenceIds() const { return m_selectedRefIds; }
    const std::optional<QStringList> &multiTarget() const { return m_multiTarget; }
    const QList<CommentaryEntry> &onlineEntries() const { return m_onlineEntries; }
    bool onlineLoading() const { return m_onlineLoading; }
    bool onlineFailed() const { return m_onlineFailed; }
    int loadGeneration() const { return m_loadGeneration; }
    // The creeds tab's documents, looked up once per verse so that switching tabs does
    // not ask again.
    SharedFuture<QList<ConfessionDocumentMatch>> confessionMatches() const { return m_confessionMatches; }

    // Installed entries, then the online ones.
    QList<CommentaryEntry> entries() const;
    // The online lookup runs, or the installed commentaries are still loading.
    bool commentaryLoading() const;
    // The header rows and tab bars are folded away.
    bool chromeCollapsed() const;
    // The share of the height a bottom sheet takes.
    double heightFactor() const;

    // Selecting the tab shown does nothing.
    void selectTab(CommentarySheetTab tab);
    void toggleExpanded();
    // The inspector's inline comparison: opening expands the sheet, closing puts the
    // expanded flag back as it was.
    void toggleComparison();
    void setVoicePage(int page);
    void selectReferenceTarget(const QString &target);
    void clearReferenceTarget();
    // A seventh reference is refused.
    void toggleReferenceId(const QString &id);
    void openMultiTarget(const QStringList &target);
    void closeMultiTarget();
    void clearSelection();
    // The mark picker takes the tab's place, editing `mark` (none: a new mark).
    void openMarkPanel(std::optional<Markup> mark);
    void finishMarkPanel();
    // A new online lookup; the installed voices stay meanwhile.
    void retryOnline();
    // The installed commentaries changed.
    void installedChanged();
    // Counts a use of the sheet under its short name ("share", "copy", ...).
    void countAction(const QString &name);

Q_SIGNALS:
    void changed();
    // The pager is to show its first page again (after the next frame).
    void pageResetRequested();

private:
    using OnlineLookup = std::function<Task<OnlineVerseCommentary>(QString, QString, int, int)>;
    static Task<> runLookup(
        QPointer<VerseSheetState> self, OnlineLookup lookup, QString bookName, QString bookId, int chapter, int verse, int generation);

    void reset();
    void startLookup();
    void applyOnline(int generation, const OnlineVerseCommentary &result);
    void setTab(CommentarySheetTab tab);
    void notify();

    VerseSheetModelInputs m_inputs;
    VerseSheetModelDeps m_deps;
    QList<CommentaryEntry> m_onlineEntries;
    bool m_onlineLoading = false;
    bool m_onlineFailed = false;
    int m_loadGeneration = 0;
    SharedFuture<QList<ConfessionDocumentMatch>> m_confessionMatches;
    CommentarySheetTab m_tab = CommentarySheetTab::commentaries;
    int m_voicePage = 0;
    CommentaryVoiceBodyMemory m_voiceBodyMemory;
    bool m_expanded = false;
    bool m_consensusOpen = false;
    bool m_expandedBeforeConsensus = false;
    std::optional<QString> m_referenceTarget;
    QStringList m_selectedRefIds;
    std::optional<QStringList> m_multiTarget;
    bool m_markPanelOpen = false;
    std::optional<Markup> m_markToEdit;
};
