/*
 * Lays out the journal's main page and fills it from the store: a header and filters that stay
 * put, and below them the grid of entries, the empty state or a no-match message. Store changes,
 * typing and a chosen kind all go through markNeedsBuild(), which gathers them into one build() on
 * a later turn of the event loop, or leaves it to showEvent() while the page is hidden. build()
 * works everything out again from the store, m_kind and the search text. Taps start coroutines
 * that hold the page weakly, as it may close before they resume.
 */
#include "features/journal/presentation/screens/journal_screen.h"

#include "features/journal/application/journal_screen_rules.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_video_links.h"
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"
#include "features/journal/presentation/widgets/journal_new_entry_sheet.h"
#include "features/journal/presentation/widgets/journal_screen_widgets.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hideable_header.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/pull_to_refresh_area.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The dependency is a factory, called once for each sermon list made; without it the list gets an
// empty loader.
SuggestedSermonsLoader sermonLoaderOf(const JournalScreenDeps &deps)
{
    return deps.sermonLoader ? deps.sermonLoader() : SuggestedSermonsLoader();
}

} // namespace

// ---- JournalEmptyState ----

JournalEmptyState::JournalEmptyState(
    std::function<void(JournalEntryKind)> onStartKind, SermonPick onStartSermon, const JournalScreenDeps &deps, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalEmptyState"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *line = new QLabel(
        QStringLiteral("Let AI (LLM) turn a sermon into cited, searchable notes. All notes will be integrated with AI chat reasoning"),
        this);
    // Plain text keeps QLabel from guessing whether the string is rich text.
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setFont(fontPx(14));
    line->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::textSecondary()).name(QColor::HexArgb)));
    column->addWidget(line);
    // Picked from the shared list of kinds, so this card has the same option data as other users
    // of that list. With no match it would stay a default option.
    JournalKindOption video;
    for (const JournalKindOption &option : journalKindOptions()) {
        if (option.kind == JournalEntryKind::youtube) {
            video = option;
        }
    }
    m_video = new JournalKindOptionCard(
        video,
        [onStartKind] {
            // Calling an empty std::function throws, so a missing callback makes the tap do
            // nothing.
            if (onStartKind) {
                onStartKind(JournalEntryKind::youtube);
            }
        },
        true, true);
    column->addWidget(new JournalCtaRing(m_video, this, deps.ticker));
    // The empty braces stand where the grid's list passes the ids of videos already in the
    // journal; with no entries there are none.
    m_sermons = new JournalSuggestedSermons(
        std::move(onStartSermon), QStringLiteral("Or start with a Sermon/Christian video"), {}, sermonLoaderOf(deps), deps.sermons, this);
    column->addWidget(m_sermons);
    column->addStretch(1);
}

// ---- JournalScreen ----

JournalScreen::JournalScreen(JournalScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("JournalScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header lines up with the grid's 16 px sides.
    auto *header = new QWidget;
    auto *headerRow = new QVBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 4);
    headerRow->addWidget(new PageHeader(QStringLiteral("Journal"), 28, nullptr, new FeatureTourButton(FeatureTour::journal)));
    BottomNavVisibilityStore &bottomNav = m_deps.bottomNav ? *m_deps.bottomNav : AppStores::instance().bottomNav();
    column->addWidget(new HideableHeader(header, bottomNav));

    // The filters lie outside the scroll area and do not scroll with the entries. The search field
    // is made once here and not in build(), so its text, focus and cursor survive the rebuild that
    // each keystroke causes.
    auto *filters = new QWidget(this);
    m_filters = new QVBoxLayout(filters);
    m_filters->setContentsMargins(16, 4, 16, 8);
    m_filters->setSpacing(10);
    m_search = new JournalSearchField(filters);
    m_filters->addWidget(m_search);
    column->addWidget(filters);
    connect(m_search->field(), &QLineEdit::textChanged, this, [this] { markNeedsBuild(); });

    auto *content = new QWidget(this);
    // The pull area stays in this stack for good; build() adds the no-match page beside it when
    // needed and takes it out again on the next build.
    m_content = new QStackedLayout(content);
    m_scroll = plainScrollArea(content);
    m_pull = new PullToRefreshArea(m_scroll, {}, content);
    m_pull->setAwaitedRefresh([this] { return refresh(); });
    m_content->addWidget(m_pull);
    column->addWidget(content, 1);

    // The button is in no layout, so placeFab() has to position it after each resize and each
    // build.
    m_fab = new JournalNewEntryFab([this] { _newEntry(); }, this);
    connect(&store(), &JournalStore::changed, this, [this] { markNeedsBuild(); });
    // The first build waits for the page's size: every card is measured at the width the
    // grid has when it is made, and a page not yet shown has none.
    m_buildOnShow = true;
}

JournalScreen::~JournalScreen() = default;

JournalStore &JournalScreen::store() const
{
    return m_deps.journal ? *m_deps.journal : AppStores::instance().journal();
}

AppRouter *JournalScreen::router() const
{
    return m_deps.router ? m_deps.router : routerOf(this);
}

// Shared by the pull area and the no-match page, so both refresh in the same way.
Task<> JournalScreen::refresh()
{
    return m_deps.refresh ? m_deps.refresh() : JournalStoreSync::syncFromRemote(store());
}

// The flag merges requests: of three changes in one turn, the first starts the timer, the other
// two return here, and one build covers them all.
void JournalScreen::markNeedsBuild()
{
    if (m_buildQueued) {
        return;
    }
    m_buildQueued = true;
    // Passing the page as context drops the pending call if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // A build() run in the meantime, as from showEvent(), has cleared the flag and already
        // shows the latest state.
        if (!m_buildQueued) {
            return;
        }
        // A page behind another tab builds when it is shown again.
        if (!isVisible()) {
            m_buildQueued = false;
            m_buildOnShow = true;
            return;
        }
        build();
    });
}

void JournalScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a build put off while hidden runs here; coming back to an unchanged page keeps its
    // widgets.
    if (m_buildOnShow) {
        build();
    }
}

// No kind means "All". The build is queued because the call comes from the tabs, which build()
// replaces.
void JournalScreen::selectKind(std::optional<JournalEntryKind> kind)
{
    m_kind = kind;
    markNeedsBuild();
}

// Replaces the tabs and the content wholesale, while the header, the search field and the scroll
// area stay. It needs the page's real width, so the first call comes from showEvent().
void JournalScreen::build()
{
    // Cleared at the start, so a change that arrives during the build can queue another.
    m_buildQueued = false;
    m_buildOnShow = false;
    const QList<JournalEntry> entries = store().entries();
    // A kind none of the entries has any more falls back to "All" before anything else.
    m_kind = journalEffectiveKind(m_kind, entries);
    const QString query = journalSearchQuery(m_search->field()->text());

    // This asks about the whole journal, not the filtered list: false leads to the empty state,
    // while true with nothing shown leads to the no-match message.
    const bool any = !entries.isEmpty();
    m_search->setVisible(any);
    if (m_tabs) {
        m_filters->removeWidget(m_tabs);
        m_tabs->deleteLater();
        m_tabs = nullptr;
    }
    if (any) {
        m_tabs = new JournalKindTabs(entries, m_kind, [this](std::optional<JournalEntryKind> kind) { selectKind(kind); });
        m_filters->addWidget(m_tabs);
        m_tabs->setVisible(journalShowsKindTabs(entries));
    }
    m_filters->parentWidget()->setVisible(any);

    // These three live in the scrolled page that is replaced further down, so here they are only
    // forgotten, not deleted.
    m_grid = nullptr;
    m_empty = nullptr;
    m_gridSermons = nullptr;
    // The no-match page is a direct member of the stack and outlives a change of scroll content,
    // so it has to be removed here.
    if (m_noMatch) {
        m_content->removeWidget(m_noMatch);
        m_noMatch->deleteLater();
        m_noMatch = nullptr;
    }

    const QPointer<JournalScreen> self(this);
    auto startSermon = [self](SuggestedSermon sermon) {
        if (self) {
            self->_startSermon(std::move(sermon));
        }
    };
    // Given all entries and not just the shown ones, so a passing filter does not decide which
    // texts are kept for the next search.
    m_noteTexts.retain(entries);
    const QList<JournalEntry> shown = journalShownEntries(entries, query, m_kind, &m_noteTexts);
    // With five entries and a query that fits none, the search field stays visible and the message
    // takes the grid's place. The scroll area gets a blank widget so that the old grid does not
    // linger behind it.
    if (any && shown.isEmpty()) {
        m_noMatch = new JournalRefreshableEmptyState(kJournalNoMatchMessage, [this] { return refresh(); });
        m_content->addWidget(m_noMatch);
        m_content->setCurrentWidget(m_noMatch);
        setPlainScrollContent(m_scroll, new QWidget);
        placeFab();
        return;
    }
    auto *page = new QWidget;
    auto *body = new QVBoxLayout(page);
    if (!any) {
        const QMargins padding = shellContentPadding(this, 16, 4, 16, 96).toMargins();
        body->setContentsMargins(padding);
        m_empty = new JournalEmptyState(
            [self](JournalEntryKind kind) {
                if (self) {
                    self->_startKind(kind);
                }
            },
            startSermon, m_deps, page);
        body->addWidget(m_empty);
    } else {
        const QMargins padding = shellContentPadding(this, 16, 12, 16, 96).toMargins();
        body->setContentsMargins(padding);
        QWidget *trailing = nullptr;
        // Without the sermon list the grid gets a null trailing widget and m_gridSermons stays
        // null.
        if (journalShowsSermonsBelowGrid(query, m_kind)) {
            m_gridSermons = new JournalSuggestedSermons(startSermon, QStringLiteral("Start with a Sermon/Christian video"),
                ingestedVideoIds(entries), sermonLoaderOf(m_deps), m_deps.sermons);
            trailing = m_gridSermons;
        }
        m_grid = new JournalEntriesGrid(
            shown,
            [self](const JournalEntry &entry) {
                if (self) {
                    self->_openEntry(entry);
                }
            },
            [self](const JournalEntry &entry) {
                if (self) {
                    self->_entryActions(entry);
                }
            },
            trailing, m_deps.cards, page);
        body->addWidget(m_grid);
    }
    body->addStretch(1);
    // A grid sure to overflow gets its scroll bar before it is measured, not after: the
    // bar's arrival would narrow the columns and measure every card again.
    const int viewportWidth = m_scroll->width();
    // The height is a lower bound at the width left inside the margins: a scroll area 400 px wide
    // with 16 px on each side leaves 368 px. Only a bound above the area's height forces the bar;
    // a closer case is left to Qt, and the empty state never forces it.
    const bool overflows = m_grid
        && JournalEntriesGrid::leastHeight(
               int(shown.size()), viewportWidth - body->contentsMargins().left() - body->contentsMargins().right())
            > m_scroll->height();
    // Set before the viewport's width is read below, because a visible bar can take part of that
    // width.
    m_scroll->setVerticalScrollBarPolicy(overflows ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    // Sized to the viewport first: a page without a size is fitted to its size hint, which
    // would measure every card once more at a width the grid never has.
    page->resize(m_scroll->viewport()->width(), 0);
    setPlainScrollContent(m_scroll, page);
    // Brings the pull area forward again after a no-match page.
    m_content->setCurrentWidget(m_pull);
    placeFab();
}

void JournalScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFab();
}

// Measures from the page's right and bottom edges: on a page 400 px wide, a right distance of 16
// and a button 56 wide put its left edge at 328. The bottom distance depends on the dock's inset
// and on whether the desktop shell is in use.
void JournalScreen::placeFab()
{
    const QSize size = m_fab->sizeHint();
    m_fab->resize(size);
    const double bottom = journalFabBottomDistance(shellBottomDockInset(this), useDesktopShell(this));
    const double right = journalFabRightDistance(0);
    m_fab->move(int(width() - right - size.width()), int(height() - bottom - size.height()));
    // Keeps the button above the sibling widgets it overlaps.
    m_fab->raise();
}

// A locked entry has to pass the authentication before its route is pushed; a refusal, or a page
// closed meanwhile, ends it without navigating.
void JournalScreen::_openEntry(const JournalEntry &entry)
{
    const QPointer<JournalScreen> self(this);
    const JournalEntryActionDeps deps = m_deps.actions;
    // The entry is copied into the coroutine because a rebuild during the wait can destroy the
    // card that supplied it.
    auto open = [](QPointer<JournalScreen> screen, JournalEntry entry, JournalEntryActionDeps deps) -> Task<> {
        if (entry.locked) {
            auto gate = journalEntryAuthGate(deps);
            const bool allowed = co_await gate;
            if (!allowed || !screen) {
                co_return;
            }
        }
        // The page is tested again here, and a missing router makes the tap do nothing.
        if (AppRouter *router = screen ? screen->router() : nullptr) {
            router->push(journalEntryRoute(entry));
        }
    };
    fireAndForget(open(self, entry, deps), QStringLiteral("[JournalScreen] open"));
}

void JournalScreen::_entryActions(const JournalEntry &entry)
{
    const QPointer<JournalScreen> self(this);
    // The store is held weakly as well, since it is used only after the sheet closes and might be
    // gone by then.
    const QPointer<JournalStore> journal(&store());
    auto run = [](QPointer<JournalScreen> screen, QPointer<JournalStore> journal, JournalEntry entry) -> Task<> {
        auto sheet = showJournalEntryActionsSheet(screen, entry);
        const std::optional<JournalEntryAction> action = co_await sheet;
        // A sheet closed without a choice gives no action. Otherwise the action runs on the entry
        // as it was when the sheet opened, even if the store has changed since.
        if (!action || !screen || !journal) {
            co_return;
        }
        auto running = runJournalEntryAction(QPointer<QWidget>(screen.data()), *journal, entry, *action, screen->m_deps.actions);
        co_await running;
    };
    fireAndForget(run(self, journal, entry), QStringLiteral("[JournalScreen] actions"));
}

// A supplied chooser replaces the sheet. The chosen kind then goes through _startKind(), the same
// way as the empty state's video card.
void JournalScreen::_newEntry()
{
    const QPointer<JournalScreen> self(this);
    auto run = [](QPointer<JournalScreen> screen) -> Task<> {
        auto chosen
            = screen->m_deps.chooseKind ? screen->m_deps.chooseKind(screen) : showNewJournalEntrySheet(screen, screen->m_deps.ticker);
        const std::optional<JournalEntryKind> kind = co_await chosen;
        if (!kind || !screen) {
            co_return;
        }
        screen->_startKind(*kind);
    };
    fireAndForget(run(self), QStringLiteral("[JournalScreen] new entry"));
}

void JournalScreen::_startKind(JournalEntryKind kind)
{
    // Works on a copy, so filling in the store leaves m_deps as it was. A store set for new
    // entries wins over the page's own, and with neither it stays null.
    JournalNewEntryDeps deps = m_deps.newEntries;
    if (!deps.journal) {
        deps.journal = m_deps.journal;
    }
    fireAndForget(handleNewJournalEntry(QPointer<QWidget>(this), kind, deps), QStringLiteral("[JournalScreen] start kind"));
}

// The router is passed on as a QPointer because the task is not awaited and may outlast it.
void JournalScreen::_startSermon(SuggestedSermon sermon)
{
    fireAndForget(
        handleSuggestedSermon(store(), std::move(sermon), QPointer<AppRouter>(router())), QStringLiteral("[JournalScreen] start sermon"));
}

// The page gets the factory's router explicitly and so need not search its parents for one. The
// entry page is registered along with it, so one call covers both.
void registerJournalScreens(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("JournalScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        JournalScreenDeps deps;
        deps.router = &router;
        return new JournalScreen(deps);
    });
    registerJournalEntryDetailScreen(screens);
}
