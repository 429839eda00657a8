#pragma once

#include "features/journal/application/journal_screen_rules.h"
#include "features/journal/application/suggested_sermons.h"
#include "features/journal/presentation/journal_entry_actions_ui.h"
#include "features/journal/presentation/widgets/journal_entry_card.h"
#include "features/journal/presentation/widgets/journal_new_entry_flows.h"
#include "features/journal/presentation/widgets/journal_suggested_sermons.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class BottomNavVisibilityStore;
class JournalEntriesGrid;
class JournalKindOptionCard;
class JournalKindTabs;
class JournalNewEntryFab;
class JournalRefreshableEmptyState;
class JournalSearchField;
class JournalStore;
class PullToRefreshArea;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class ScreenFactory;
class TickerProvider;

// What the journal page works with; each left out is the app's.
struct JournalScreenDeps
{
    JournalStore *journal = nullptr;
    BottomNavVisibilityStore *bottomNav = nullptr;
    // Where entries open; the router showing the page when left out.
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
    JournalCardDeps cards = {};
    JournalEntryActionDeps actions = {};
    JournalNewEntryDeps newEntries = {};
    JournalSermonViewDeps sermons = {};
    // Where the suggested sermons are loaded from; default: the built-in list.
    std::function<SuggestedSermonsLoader()> sermonLoader = {};
    // The pull-to-refresh, whose ring turns until the task ends; default: the store's sync
    // with the backend.
    std::function<Task<>()> refresh = {};
    // The new-entry sheet; default: the journal's own.
    std::function<Task<std::optional<JournalEntryKind>>(QWidget *context)> chooseKind = {};
};

// The empty journal's invitation: the sentence, the video-link offer in its ring and the
// suggested sermons, in a list that can always be scrolled.
class JournalEmptyState : public QWidget
{
    Q_OBJECT

public:
    JournalEmptyState(std::function<void(JournalEntryKind)> onStartKind, SermonPick onStartSermon, const JournalScreenDeps &deps,
        QWidget *parent = nullptr);

    JournalKindOptionCard *videoOption() const { return m_video; }
    JournalSuggestedSermons *sermons() const { return m_sermons; }

private:
    JournalKindOptionCard *m_video;
    JournalSuggestedSermons *m_sermons;
};

// "/journal": the header with the journal's tour, the search and kind tabs, the masonry grid
// of the entries (pinned first), the empty and no-match states, and "New Entry". Every
// change of the store or the search rebuilds it on the next turn of the event loop.
class JournalScreen : public QWidget
{
    Q_OBJECT

public:
    explicit JournalScreen(JournalScreenDeps deps = {}, QWidget *parent = nullptr);
    ~JournalScreen() override;

    // What the page shows now.
    JournalSearchField *searchField() const { return m_search; }
    JournalKindTabs *kindTabs() const { return m_tabs; }
    JournalEntriesGrid *grid() const { return m_grid; }
    JournalEmptyState *emptyState() const { return m_empty; }
    JournalRefreshableEmptyState *noMatch() const { return m_noMatch; }
    JournalSuggestedSermons *gridSermons() const { return m_gridSermons; }
    JournalNewEntryFab *newEntryButton() const { return m_fab; }
    std::optional<JournalEntryKind> selectedKind() const { return m_kind; }

    void selectKind(std::optional<JournalEntryKind> kind);
    // Builds now instead of on the next turn (tests); a page builds first when it is shown.
    void build();

    // The screen's operations, as the cards and the button call them.
    void _openEntry(const JournalEntry &entry);
    void _entryActions(const JournalEntry &entry);
    void _newEntry();
    void _startKind(JournalEntryKind kind);
    void _startSermon(SuggestedSermon sermon);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void markNeedsBuild();
    void placeFab();
    JournalStore &store() const;
    AppRouter *router() const;
    Task<> refresh();

    JournalScreenDeps m_deps;
    std::optional<JournalEntryKind> m_kind;
    QVBoxLayout *m_filters = nullptr;
    JournalSearchField *m_search = nullptr;
    JournalKindTabs *m_tabs = nullptr;
    QStackedLayout *m_content = nullptr;
    QScrollArea *m_scroll = nullptr;
    PullToRefreshArea *m_pull = nullptr;
    JournalEntriesGrid *m_grid = nullptr;
    JournalEmptyState *m_empty = nullptr;
    JournalRefreshableEmptyState *m_noMatch = nullptr;
    JournalSuggestedSermons *m_gridSermons = nullptr;
    JournalNewEntryFab *m_fab = nullptr;
    // The notes' plain texts between keystrokes.
    JournalNoteTextCache m_noteTexts;
    bool m_buildQueued = false;
    bool m_buildOnShow = false;
};

// "JournalScreen" for the "/journal" row and the entry page for "/journal/:id".
void registerJournalScreens(ScreenFactory &screens);
