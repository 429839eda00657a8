/*
 * Keeps the view state of a verse sheet and reports its changes through one signal. The
 * constructor fills in the absent callbacks that have defaults and calls reset, which starts the
 * lookups for the verse; setInputs calls reset again only when the verse, mark object or
 * commentaries object differs. Online answers come back through a static coroutine into
 * applyOnline, which compares generations before storing them. The mutators change their fields
 * first and then call notify, which checks the pager's page before it emits. The tab is also
 * written to a process-wide variable that outlives the sheet.
 */
#include "features/bible/application/verse_sheet/verse_sheet_state.h"

#include "features/bible/application/bible_telemetry.h"
#include "utils/async.h"

namespace {

// Returns a reference to a function-local static, so setTab can assign through it and the value is
// shared by all sheets until the process ends.
CommentarySheetTab &processLastSheetTab()
{
    static CommentarySheetTab tab = CommentarySheetTab::commentaries;
    return tab;
}

} // namespace

CommentarySheetTab VerseSheetState::lastSheetTab()
{
    return processLastSheetTab();
}

VerseSheetState::VerseSheetState(VerseSheetModelInputs inputs, VerseSheetModelDeps deps, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
{
    // The defaults must be in place before reset, which calls the lookups and panelShown straight
    // away. The two installed callbacks get none: entries and commentaryLoading test for them on
    // use.
    if (!m_deps.onlineLookup) {
        m_deps.onlineLookup = [](QString bookName, QString bookId, int chapter, int verse) {
            return CommentaryCatalogService::instance().onlineCommentariesForVerse(std::move(bookName), std::move(bookId), chapter, verse);
        };
    }
    if (!m_deps.confessionLookup) {
        m_deps.confessionLookup = [](QString bookId, int chapter, int verse) {
            return ConfessionLibraryService::instance().findDocumentsForVerse(std::move(bookId), chapter, verse);
        };
    }
    if (!m_deps.panelShown) {
        m_deps.panelShown = [this](const QString &kind) { BibleTelemetry::instance().panelShown(this, kind); };
    }
    if (!m_deps.panelHidden) {
        m_deps.panelHidden = [this] { BibleTelemetry::instance().panelHidden(this); };
    }
    if (!m_deps.countAction) {
        m_deps.countAction = [](const QString &name) { BibleTelemetry::instance().action(name); };
    }
    reset();
}

VerseSheetState::~VerseSheetState()
{
    // Runs in the destructor body, while the members and the `this` captured by the default
    // callback still exist.
    m_deps.panelHidden();
}

void VerseSheetState::setInputs(VerseSheetModelInputs inputs)
{
    // The last two comparisons are between shared pointers, so they test object identity. A
    // different initialTab alone does not reset the sheet and so does not move the tab.
    const bool sameVerse = inputs.bookId == m_inputs.bookId && inputs.chapter == m_inputs.chapter && inputs.verse == m_inputs.verse
        && inputs.initialMark == m_inputs.initialMark && inputs.commentaries == m_inputs.commentaries;
    m_inputs = std::move(inputs);
    if (!sameVerse) {
        reset();
    }
    notify();
}

void VerseSheetState::reset()
{
    // Shared, so that every caller of confessionMatches gets the same lookup instead of starting
    // another.
    m_confessionMatches = share(m_deps.confessionLookup(m_inputs.bookId, m_inputs.chapter, m_inputs.verse));
    m_onlineEntries.clear();
    // The online fields are set before the lookup starts, so that its answer cannot be overwritten
    // by them.
    m_onlineLoading = true;
    m_onlineFailed = false;
    startLookup();
    setTab(m_inputs.initialTab.value_or(CommentarySheetTab::commentaries));
    // Needs the tab chosen just above, since its route key is what telemetry receives.
    m_deps.panelShown(routeKey(m_tab));
    m_voicePage = 0;
    m_voiceBodyMemory.clear();
    Q_EMIT pageResetRequested();
    m_expanded = false;
    m_consensusOpen = false;
    m_expandedBeforeConsensus = false;
    m_referenceTarget.reset();
    m_selectedRefIds.clear();
    m_multiTarget.reset();
    m_markToEdit = m_inputs.initialMark ? std::optional<Markup>(*m_inputs.initialMark) : std::nullopt;
    m_markPanelOpen = false;
}

void VerseSheetState::startLookup()
{
    // Raising the number outdates any lookup still running: if verse 3 asked as 1 and verse 4 as
    // 2, the answer tagged 1 is dropped.
    ++m_loadGeneration;
    fireAndForget(runLookup(QPointer<VerseSheetState>(this), m_deps.onlineLookup, m_inputs.bookName, m_inputs.bookId, m_inputs.chapter,
                      m_inputs.verse, m_loadGeneration),
        QStringLiteral("VerseSheet"));
}

Task<> VerseSheetState::runLookup(
    QPointer<VerseSheetState> self, OnlineLookup lookup, QString bookName, QString bookId, int chapter, int verse, int generation)
{
    // The arguments are held by value in the coroutine, so they stay valid even if the sheet is
    // destroyed during the wait; the sheet itself is looked at only afterwards.
    auto asking = lookup(std::move(bookName), std::move(bookId), chapter, verse);
    const OnlineVerseCommentary result = co_await asking;
    if (self) {
        self->applyOnline(generation, result);
    }
}

void VerseSheetState::applyOnline(int generation, const OnlineVerseCommentary &result)
{
    // Only the newest lookup counts: an answer for an earlier verse or an earlier retry
    // never overwrites a newer one.
    if (generation != m_loadGeneration) {
        return;
    }
    m_onlineEntries = result.entries;
    m_onlineLoading = false;
    m_onlineFailed = result.failed;
    notify();
}

// Writes the sheet's tab and the process-wide one together; assigning m_tab directly would leave
// lastSheetTab behind.
void VerseSheetState::setTab(CommentarySheetTab tab)
{
    m_tab = tab;
    processLastSheetTab() = tab;
}

void VerseSheetState::notify()
{
    // The list can shrink under the pager, for instance when installed commentaries go away, so
    // the page is checked before listeners read it.
    if (entries().size() < m_voicePage) {
        m_voicePage = 0;
    }
    Q_EMIT changed();
}

QList<CommentaryEntry> VerseSheetState::entries() const
{
    QList<CommentaryEntry> all;
    // The callback wins over the opener's list even when it returns nothing; the list is used only
    // if no callback was given.
    if (m_deps.installedEntries) {
        all = m_deps.installedEntries(m_inputs.bookName, m_inputs.chapter, m_inputs.verse);
    } else if (m_inputs.commentaries) {
        all = *m_inputs.commentaries;
    }
    all.append(m_onlineEntries);
    return all;
}

bool VerseSheetState::commentaryLoading() const
{
    // Without an installedReady callback the installed commentaries count as loaded, and the
    // online flag decides alone.
    return m_onlineLoading || (m_deps.installedReady && !m_deps.installedReady());
}

bool VerseSheetState::chromeCollapsed() const
{
    return m_expanded || m_referenceTarget || m_multiTarget || m_markPanelOpen;
}

double VerseSheetState::heightFactor() const
{
    // The conditional applies to the whole expression: an open multi-reference analysis is tall on
    // any tab, while expanding alone gives 0.85 only on verseNotes and 0.67 elsewhere.
    return (m_expanded && m_tab == CommentarySheetTab::verseNotes) || m_multiTarget ? kTallHeightFactor : kHeightFactor;
}

void VerseSheetState::selectTab(CommentarySheetTab tab)
{
    if (tab == m_tab) {
        return;
    }
    m_deps.panelShown(routeKey(tab));
    // The page, expansion, targets and ticks belong to the tab being left and are dropped; the
    // comparison flag and mark panel are not touched.
    setTab(tab);
    m_voicePage = 0;
    m_expanded = false;
    m_referenceTarget.reset();
    m_multiTarget.reset();
    m_selectedRefIds.clear();
    notify();
}

void VerseSheetState::toggleExpanded()
{
    // Only the expanding half of the toggle is counted.
    if (!m_expanded) {
        m_deps.countAction(QStringLiteral("expand"));
    }
    m_expanded = !m_expanded;
    notify();
}

void VerseSheetState::toggleComparison()
{
    m_consensusOpen = !m_consensusOpen;
    if (m_consensusOpen) {
        // Saved before the flag is forced on. A folded sheet saves false, expands, and folds again
        // on closing; one already expanded stays expanded.
        m_expandedBeforeConsensus = m_expanded;
        m_expanded = true;
    } else {
        m_expanded = m_expandedBeforeConsensus;
    }
    notify();
}

void VerseSheetState::setVoicePage(int page)
{
    if (page == m_voicePage) {
        return;
    }
    m_voicePage = page;
    // The card paged to starts in the modern wording with its introductions closed.
    m_voiceBodyMemory.clear();
    notify();
}

void VerseSheetState::selectReferenceTarget(const QString &target)
{
    m_referenceTarget = target;
    notify();
}

void VerseSheetState::clearReferenceTarget()
{
    m_referenceTarget.reset();
    m_expanded = false;
    notify();
}

void VerseSheetState::toggleReferenceId(const QString &id)
{
    // Ids keep the order they were ticked in. Adding one expands the sheet, while removing one
    // leaves the expansion alone. With six ticked, a new id returns early and nothing is emitted.
    if (m_selectedRefIds.contains(id)) {
        m_selectedRefIds.removeAll(id);
    } else if (m_selectedRefIds.size() < kMaxSelectedReferences) {
        m_selectedRefIds.append(id);
        m_expanded = true;
    } else {
        return;
    }
    notify();
}

void VerseSheetState::openMultiTarget(const QStringList &target)
{
    m_multiTarget = target;
    notify();
}

void VerseSheetState::closeMultiTarget()
{
    // Folds the sheet but keeps the ticked ids; clearSelection is what drops those.
    m_multiTarget.reset();
    m_expanded = false;
    notify();
}

void VerseSheetState::clearSelection()
{
    m_selectedRefIds.clear();
    m_expanded = false;
    notify();
}

void VerseSheetState::openMarkPanel(std::optional<Markup> mark)
{
    m_markPanelOpen = true;
    m_markToEdit = std::move(mark);
    notify();
}

void VerseSheetState::finishMarkPanel()
{
    m_markPanelOpen = false;
    m_markToEdit.reset();
    notify();
}

void VerseSheetState::retryOnline()
{
    m_onlineLoading = true;
    m_onlineFailed = false;
    // Announces the loading state before the new lookup begins. Earlier online entries stay listed
    // until applyOnline replaces them.
    notify();
    startLookup();
}

void VerseSheetState::installedChanged()
{
    notify();
}

void VerseSheetState::countAction(const QString &name)
{
    m_deps.countAction(name);
}
