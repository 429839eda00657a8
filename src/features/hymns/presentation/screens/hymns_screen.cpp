/*
 * Shows the hymn library and turns what the user does into calls on HymnsScreenState, which holds
 * the search, filters, topic and results. Typing, focus, scrolling and sheet choices go into the
 * state; its changed signal asks for a rebuild, which reads the state back and picks what to show.
 * Two stacks do the picking: the outer one chooses between waiting, failed, nothing installed and
 * loaded, the inner one between search spinner, no match and the scrolling content. The pages are
 * made once in the constructor and switched afterwards. Callbacks given to sheets and buttons hold
 * a QPointer, since they may run after the screen is gone.
 */
#include "features/hymns/presentation/screens/hymns_screen.h"

#include "features/hymns/presentation/hymn_playback_actions.h"
#include "features/hymns/presentation/widgets/hymn_filter_sheets.h"
#include "features/hymns/presentation/widgets/hymns_explore_band.h"
#include "features/hymns/presentation/widgets/hymns_header.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/hideable_header.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

const QString kHymnCatalogLocation = QStringLiteral("/hymns/catalog");

// A centred spinner with room above and below it.
QWidget *centredSpinner(double diameter, double stroke, int room, std::optional<Color> color, TickerProvider *ticker)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, room, 0, room);
    auto *ring = new CircularProgress(diameter, stroke, page, ticker);
    ring->setColor(color);
    ring->setFixedSize(int(diameter), int(diameter));
    column->addWidget(ring, 0, Qt::AlignHCenter | Qt::AlignTop);
    // Takes up the remaining height, so the ring is centred only sideways and sits `room` below
    // the top.
    column->addStretch(1);
    return page;
}

// The muted line with 20 around it.
QWidget *mutedLine(const QString &text)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(new DrawerUtilityEmptyState(text, page));
    column->addStretch(1);
    return page;
}

} // namespace

// Resolves the dependencies, builds all the pages, connects the state and then draws for the first
// time.
HymnsScreen::HymnsScreen(HymnsScreenViewDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("HymnsScreen"));
    // Has to be filled in before HymnsScreenState is made below, as the state is constructed from
    // m_deps.state.
    if (!m_deps.state.connectivity) {
        m_deps.state.connectivity = &AppStores::instance().connectivity();
    }
    if (!m_deps.playback) {
        m_deps.playback = &AppStores::instance().audio();
    }
    // Comes after the default for m_deps.playback, so downloads get the same playback store unless
    // they were given their own.
    if (!m_deps.downloads.playback) {
        m_deps.downloads.playback = m_deps.playback;
    }
    BottomNavVisibilityStore &bottomNav = m_deps.bottomNav ? *m_deps.bottomNav : AppStores::instance().bottomNav();
    m_state = new HymnsScreenState(m_deps.state, this);
    // Remembered so that resizeEvent() can tell when the window crosses between the two shells.
    m_desktop = useDesktopShell(this);

    fillBackground(this, AppColors::scaffold());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new QWidget;
    auto *titleColumn = new QVBoxLayout(title);
    titleColumn->setContentsMargins(0, 8, 0, 0);
    titleColumn->addWidget(new PageHeader(QStringLiteral("Hymns"), 28));
    // The title lies outside the stacks and so belongs to every page, while the search header
    // further down is part of the loaded page alone. Both are given the same bottom navigation
    // store.
    column->addWidget(new HideableHeader(title, bottomNav));

    auto *pages = new QWidget(this);
    m_pages = new QStackedLayout(pages);
    column->addWidget(pages, 1);
    m_waitingPage = centredSpinner(36, 3, 40, std::nullopt, m_deps.ticker);
    m_waitingPage->setObjectName(QStringLiteral("HymnsLibraryWaiting"));
    m_pages->addWidget(m_waitingPage);
    m_failedPage = mutedLine(QStringLiteral("Could not load the hymn library."));
    m_pages->addWidget(m_failedPage);
    QPointer<HymnsScreen> self(this);
    m_installPage = new InstallRequiredEmptyState(QStringLiteral("queue_music_outlined"), QStringLiteral("No hymnals installed"),
        QStringLiteral("Download hymnals from the Library to read them offline with lyrics, scripture refs, and tune metadata."),
        QStringLiteral("Open Library"), [self] {
            // The router is looked up at the click, not while building: none if the screen is
            // gone, then the one passed in, then the one found from the widget.
            AppRouter *router = !self ? nullptr : self->m_deps.router ? self->m_deps.router : routerOf(self);
            if (router) {
                router->push(kHymnCatalogLocation);
            }
        });
    m_installPage->setObjectName(QStringLiteral("HymnsInstallPrompt"));
    m_pages->addWidget(m_installPage);

    m_loadedPage = new QWidget;
    auto *loaded = new QVBoxLayout(m_loadedPage);
    loaded->setContentsMargins(0, 0, 0, 0);
    loaded->setSpacing(0);
    m_header = new HymnsHeader(
        [self] {
            if (self) {
                self->openFilters();
            }
        },
        [self] {
            if (self) {
                self->m_state->clearTopic();
            }
        });
    loaded->addWidget(new HideableHeader(m_header, bottomNav));
    auto *contentBox = new QWidget(m_loadedPage);
    m_content = new QStackedLayout(contentBox);
    loaded->addWidget(contentBox, 1);
    m_searchSpinner = centredSpinner(36, 3, 40, AppColors::primary(), m_deps.ticker);
    m_searchSpinner->setObjectName(QStringLiteral("HymnsSearchPending"));
    m_content->addWidget(m_searchSpinner);
    m_noMatchPage = mutedLine(QStringLiteral("No hymns match the current search and filters."));
    m_content->addWidget(m_noMatchPage);
    m_scroll = new LazyRowList(contentBox);
    m_scroll->setObjectName(QStringLiteral("HymnsScroll"));
    m_content->addWidget(m_scroll);
    m_pages->addWidget(m_loadedPage);

    QLineEdit *field = m_header->search()->field();
    connect(field, &QLineEdit::textChanged, m_state, &HymnsScreenState::onSearchTextChanged);
    // QLineEdit has no signal for gaining focus, so focus changes are picked up by eventFilter().
    field->installEventFilter(this);
    // The one scroll view: the paging follows it under the band and the list alike.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this](int value) { m_state->onScroll(value, m_scroll->verticalScrollBar()->maximum()); });
    connect(m_state, &HymnsScreenState::changed, this, [this] { m_rebuild.request(); });
    // Started only after the connections above, so a change reported during the start is not
    // missed. The direct rebuild() then draws the first page without waiting for one.
    m_state->start();
    rebuild();
}

HymnsScreen::~HymnsScreen()
{
    // The header is a child and is still alive here; the QWidget base deletes it later. Taking the
    // filter off first keeps the field's last events from reaching a screen that is already partly
    // destroyed.
    m_header->search()->field()->removeEventFilter(this);
}

// Only listens for the search field's focus and passes the event on, so the field still handles it
// as usual.
bool HymnsScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header->search()->field() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_state->onSearchFocusChanged(event->type() == QEvent::FocusIn);
    }
    return QWidget::eventFilter(watched, event);
}

void HymnsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only crossing between the desktop and the other shell asks for a rebuild; ordinary resizing
    // does not. As the two values differ, flipping the flag gives it the new one.
    if (useDesktopShell(this) != m_desktop) {
        m_desktop = !m_desktop;
        m_rebuild.request();
    }
}

HymnsExploreBand *HymnsScreen::band() const
{
    // m_band may exist while something else is in front, so it is returned only when both stacks
    // show the scroll view and that view holds the band instead of the list.
    return m_showsList || m_pages->currentWidget() != m_loadedPage || m_content->currentWidget() != m_scroll ? nullptr : m_band;
}

bool HymnsScreen::showsInstallPrompt() const
{
    return m_pages->currentWidget() == m_installPage;
}

bool HymnsScreen::showsLibrarySpinner() const
{
    return m_pages->currentWidget() == m_waitingPage;
}

bool HymnsScreen::showsHeader() const
{
    return m_pages->currentWidget() == m_loadedPage;
}

bool HymnsScreen::showsSearchSpinner() const
{
    return showsHeader() && m_content->currentWidget() == m_searchSpinner;
}

// Reads the sentence back from the label on the page in front. The install prompt and the spinners
// have no such sentence and give an empty string.
QString HymnsScreen::messageText() const
{
    QWidget *page = m_pages->currentWidget() == m_failedPage           ? m_failedPage
        : showsHeader() && m_content->currentWidget() == m_noMatchPage ? m_noMatchPage
                                                                       : nullptr;
    auto *line = page ? page->findChild<DrawerUtilityEmptyState *>() : nullptr;
    return line ? line->message() : QString();
}

// Picks the outer page from the state's body. The first three cases return early and leave the
// loaded page as it was, ready to come back; the build is counted in those cases too.
void HymnsScreen::rebuild()
{
    m_rebuild.ran();
    ++m_builds;
    switch (m_state->body()) {
    case HymnsScreenState::Body::waiting:
        m_pages->setCurrentWidget(m_waitingPage);
        return;
    case HymnsScreenState::Body::failed:
        m_pages->setCurrentWidget(m_failedPage);
        return;
    case HymnsScreenState::Body::noHymnals:
        m_pages->setCurrentWidget(m_installPage);
        return;
    case HymnsScreenState::Body::loaded:
        break;
    }
    m_pages->setCurrentWidget(m_loadedPage);
    showLoaded();
}

// Updates the header first, so that the filter count and topic are right even when a search is
// pending and the method stops early. The order of the checks after it matters: pending, then no
// match, then content.
void HymnsScreen::showLoaded()
{
    const HymnFilterState &filter = m_state->filter();
    // Two traditions and one kind give 3. The topic is not counted, as the header shows it
    // separately.
    m_header->setFilterCount(int(filter.selectedTraditions.size() + filter.selectedKinds.size()));
    // The header is told only when the topic differs from the one it was last given, not on each
    // build.
    if (filter.selectedTopicId != m_headerTopic) {
        m_headerTopic = filter.selectedTopicId;
        m_header->setTopicId(m_headerTopic);
    }
    if (m_state->searchPending()) {
        // The list is left as it was: a keystroke inside the wait builds nothing.
        m_content->setCurrentWidget(m_searchSpinner);
        return;
    }
    const bool explores = m_state->explores();
    // While exploring, an empty result is not a failed search, so the band is shown and not the
    // no-match line.
    if (!explores && m_state->passing().isEmpty()) {
        m_content->setCurrentWidget(m_noMatchPage);
        return;
    }
    m_content->setCurrentWidget(m_scroll);
    if (explores) {
        showBand();
    } else {
        showList();
    }
}

// Sends a tapped hymn to the `play` function if one was given, and otherwise to the shared
// play-or-toggle action with this screen's playback store. Either way it gets the hymn's
// traditions from the state.
void HymnsScreen::playHymn(const Hymn &hymn)
{
    const QStringList traditions = m_state->traditionsFor(hymn);
    if (m_deps.play) {
        m_deps.play(hymn, traditions);
        return;
    }
    fireAndForget(playOrToggleHymn(this, hymn, m_deps.playback, traditions), QStringLiteral("[Hymns] play"));
}

// Opens the filter sheet with callbacks in place of a copy of the filters, so the sheet can read
// the current choice again after each toggle. The list of traditions, by contrast, is handed over
// once, at opening.
void HymnsScreen::openFilters()
{
    QPointer<HymnsScreen> self(this);
    HymnFiltersSheetActions actions;
    actions.state = [self]() -> const HymnFilterState & {
        // A sheet still open while the screen goes reads an empty choice.
        static const HymnFilterState none;
        // The result is a reference, so the fallback has to be static; a local value would be gone
        // by the time the sheet read it.
        return self ? self->m_state->filter() : none;
    };
    actions.toggleTradition = [self](const QString &tradition) {
        if (self) {
            self->m_state->toggleTradition(tradition);
        }
    };
    actions.toggleKind = [self](HymnKind kind) {
        if (self) {
            self->m_state->toggleKind(kind);
        }
    };
    actions.clearAll = [self] {
        if (self) {
            self->m_state->clearFilters();
        }
    };
    showHymnFiltersSheet(this, std::move(actions), m_state->index().allTraditions());
}

// The topic ids are those known at opening. A choice goes to the state if the screen still exists
// and is dropped if it does not.
void HymnsScreen::openTopicsSheet()
{
    QPointer<HymnsScreen> self(this);
    showHymnTopicsSheet(this, m_state->hymnTopicIds(), [self](const QString &topicId) {
        if (self) {
            self->m_state->selectTopic(topicId);
        }
    });
}
