/*
 * Builds the page once, as a hero over a body in one scroll area, and then swaps only the body
 * whenever something changes. Two loads run side by side and store their lists. Those results, the
 * query, tab, sort and filters, and the reader store's changes all lead to a queued rebuild() that
 * reads the current state afresh. The hero stays outside the body, so a rebuild does not replace
 * the search field being typed in. A change in the review store takes a shorter path and updates
 * the quiz card in place.
 */
#include "features/confessions/presentation/screens/confessions_screen.h"

#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/widgets/confessions_discover_view.h"
#include "features/confessions/presentation/widgets/confessions_hero.h"
#include "features/confessions/presentation/widgets/confessions_quiz_card.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "features/confessions/presentation/widgets/confessions_section_label.h"
#include "features/review/application/quiz_teaser.h"
#include "features/review/application/review_store.h"
#include "services/confessions/confession_library_service.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Added to the rounded safe area inset on each side: an inset of 12.4 gives a margin of 20 + 12 =
// 32.
constexpr int kBrowseContentSide = 20;

} // namespace

ConfessionsScreen::ConfessionsScreen(ConfessionsScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("ConfessionsScreen"));
    // These defaults must be in place before the connections and the first rebuild() below, which
    // use the stores without a null check. The router alone may stay null, because router() looks
    // it up at each use.
    if (!m_deps.loadPreview) {
        m_deps.loadPreview = [] { return ConfessionLibraryService::instance().loadCatalogPreview(); };
    }
    if (!m_deps.loadCatalog) {
        m_deps.loadCatalog = [] { return ConfessionLibraryService::instance().loadCatalog(); };
    }
    if (!m_deps.reader) {
        m_deps.reader = &AppStores::instance().confessionReader();
    }
    if (!m_deps.review) {
        m_deps.review = &AppStores::instance().review();
    }
    if (!m_deps.now) {
        m_deps.now = [] { return QDateTime::currentDateTime(); };
    }

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = plainScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ConfessionsScroll"));
    outer->addWidget(m_scroll);
    auto *page = new QWidget;
    m_page = new QVBoxLayout(page);
    m_page->setContentsMargins(0, 0, 0, 32);
    m_page->setSpacing(0);

    ConfessionsHeroSearchSpec hero;
    hero.onChangeQuery = [this](const QString &text) { changeQuery(text); };
    hero.onClearQuery = [this] { clearQuery(); };
    hero.onOpenCatalog = [this] { openCatalog(); };
    m_hero = new ConfessionsHeroSearch(std::move(hero), page);
    m_page->addWidget(m_hero);
    m_page->addSpacing(26);
    // An empty placeholder, so that rebuild() has an old body to replace from its first run on.
    m_body = new QWidget(page);
    m_page->addWidget(m_body);
    m_page->addStretch(1);
    setPlainScrollContent(m_scroll, page);

    // A bookmark made in the reader, or a card graded anywhere, shows on return.
    connect(m_deps.reader, &ConfessionReaderStore::changed, this, &ConfessionsScreen::scheduleRebuild);
    // Grading changes only the quiz card's counts: the rest of the page stays.
    connect(m_deps.review, &ReviewStore::changed, this, &ConfessionsScreen::refreshQuizProgress);
    // Search results are made as the page scrolls towards them.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ConfessionsScreen::fillSearchResults);

    // Runs before either load has been started, so this first body shows the progress ring.
    rebuild();
    // Both at once; neither is retried here.
    fireAndForget(load(false), QStringLiteral("[Confessions] preview"));
    fireAndForget(load(true), QStringLiteral("[Confessions] catalog"));
}

// Runs one of the two loads and records how it ended. The loads may finish in either order,
// because each writes its own fields and documents() chooses between them.
Task<> ConfessionsScreen::load(bool full)
{
    // The screen may be destroyed while the load is awaited. After the await, members are reached
    // through this pointer, and only once it has been checked.
    QPointer<ConfessionsScreen> self(this);
    // Copied into the coroutine, so the function being called stays alive across the await even if
    // the screen and its m_deps are gone.
    ConfessionDocumentsLoad loader = full ? m_deps.loadCatalog : m_deps.loadPreview;
    std::optional<QList<ConfessionDocument>> documents;
    try {
        auto loading = loader();
        documents = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[Confessions] %1 load failed: %2")
                       .arg(full ? QStringLiteral("full") : QStringLiteral("preview"), errorMessage(error)));
    }
    if (!self) {
        co_return;
    }
    // Null means the load threw. An answer with no documents still gives a list, an empty one, so
    // it counts as arrived and not as failed.
    auto list = documents ? std::make_shared<const QList<ConfessionDocument>>(std::move(*documents)) : nullptr;
    if (full) {
        self->m_full = list;
        self->m_fullFailed = !list;
        // Set on failure too. Otherwise a search would show the pending row for good; this way it
        // falls back to the preview's documents.
        self->m_fullSettled = true;
    } else {
        self->m_preview = list;
        self->m_previewFailed = !list;
    }
    self->scheduleRebuild();
}

// A failed full load leaves m_full null, so the preview stays on show. The caller shares ownership
// and can go on using its list after a later load has replaced it.
std::shared_ptr<const QList<ConfessionDocument>> ConfessionsScreen::documents() const
{
    return m_full ? m_full : m_preview;
}

// May return null, so the actions that navigate check the result and do nothing without a router.
AppRouter *ConfessionsScreen::router() const
{
    return m_deps.router ? m_deps.router : routerOf(this);
}

// Keeps the text as typed. buildContent() trims it to choose the page, so a query of spaces alone
// still shows the discovery page.
void ConfessionsScreen::changeQuery(const QString &text)
{
    m_query = text;
    m_hero->setQuery(text);
    scheduleRebuild();
}

// Resets the query explicitly after emptying the field, so the result does not depend on whether
// the field reports its own clearing.
void ConfessionsScreen::clearQuery()
{
    m_hero->pill()->field()->clear();
    changeQuery(QString());
}

// Tab, sort and filters live in the screen because the views showing them are made anew on each
// build. Clearing the query does not reset them, so the next search opens with the same tab and
// sort.
void ConfessionsScreen::changeTab(ConfessionSearchTab tab)
{
    m_tab = tab;
    scheduleRebuild();
}

void ConfessionsScreen::changeSort(ConfessionSearchSort sort)
{
    m_sort = sort;
    scheduleRebuild();
}

void ConfessionsScreen::changeFilters(const ConfessionFilters &filters)
{
    m_filters = filters;
    scheduleRebuild();
}

void ConfessionsScreen::openDocument(const ConfessionDocument &document)
{
    if (AppRouter *to = router()) {
        to->push(confessionDocumentLocation(document.meta.id));
    }
}

// The query goes into the location as typed, untrimmed; it is empty when the section is opened
// without a search.
void ConfessionsScreen::openSection(const ConfessionDocument &document, const ConfessionSection &section)
{
    if (AppRouter *to = router()) {
        to->push(confessionSectionLocation(document.meta.id, section.id, m_query));
    }
}

void ConfessionsScreen::openSaved()
{
    if (AppRouter *to = router()) {
        to->push(QStringLiteral("/confessions/saved"));
    }
}

void ConfessionsScreen::openCatalog()
{
    if (AppRouter *to = router()) {
        to->push(QStringLiteral("/confessions/catalog"));
    }
}

void ConfessionsScreen::openQuiz()
{
    if (AppRouter *to = router()) {
        to->push(QStringLiteral("/confessions/quiz"));
    }
}

// This and the two lookups below search inside the current body. The result is good only until the
// next rebuild, which hides that body and deletes it later.
ConfessionsDiscoverView *ConfessionsScreen::discoverView() const
{
    return m_body ? m_body->findChild<ConfessionsDiscoverView *>() : nullptr;
}

ConfessionsSearchView *ConfessionsScreen::searchView() const
{
    return m_body ? m_body->findChild<ConfessionsSearchView *>() : nullptr;
}

QWidget *ConfessionsScreen::pendingRow() const
{
    return m_body ? m_body->findChild<ConfessionsPendingRow *>() : nullptr;
}

// Does nothing while search results, the progress ring or an error are shown; the counts are
// worked out again when the discovery page is next built.
void ConfessionsScreen::refreshQuizProgress()
{
    ConfessionsDiscoverView *view = discoverView();
    if (!view) {
        return;
    }
    // Read once, so that the teaser and its counts belong to the same moment.
    const QDateTime now = m_deps.now();
    const std::optional<ConfessionQuizTeaser> &teaser = m_teaser.teaserFor(documents(), now);
    const QuizProgress progress = confessionQuizProgress(teaser, m_deps.review->states(), now);
    view->quizCard()->set(teaser, progress.due, progress.learned);
}

// Turns the bottom edge of the visible area into the view's own coordinates and has the view fill
// up to there. With a viewport 800 high, a page scrolled by 500 and a view starting 300 below the
// page's top, that is 500 + 800 - 300 = 1000.
void ConfessionsScreen::fillSearchResults()
{
    ConfessionsSearchView *view = searchView();
    if (!view) {
        return;
    }
    QWidget *viewport = m_scroll->viewport();
    view->fillTo(view->mapFrom(viewport, QPoint(0, viewport->height())).y());
}

void ConfessionsScreen::scheduleRebuild()
{
    m_rebuild.request();
}

void ConfessionsScreen::rebuildNow()
{
    rebuild();
}

void ConfessionsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Compares with the layout of the last build, so a resize that stays within the same layout
    // costs no rebuild.
    if (useDesktopShell(this) != m_desktop) {
        scheduleRebuild();
    }
}

// Makes the new body completely before the old one is taken out. It also runs directly, from the
// constructor and rebuildNow(), and calls ran() in those cases too.
void ConfessionsScreen::rebuild()
{
    m_rebuild.ran();
    m_desktop = useDesktopShell(this);
    QWidget *next = nullptr;
    // Holds a share of the list for the whole build, since buildContent() works on a plain
    // reference to it.
    const auto shown = documents();
    if (shown) {
        next = buildContent(*shown);
    } else {
        next = new QWidget;
        auto *column = new QVBoxLayout(next);
        column->setSpacing(0);
        // The error needs both loads to have failed. If the preview fails while the full list is
        // still loading, the ring stays.
        if (m_previewFailed && m_fullFailed) {
            column->setContentsMargins(20, 20, 20, 20);
            column->addWidget(plainTextLabel(kUnableToLoad, fontPx(14), AppColors::textMuted(), next, true));
        } else {
            column->setContentsMargins(0, 60, 0, 0);
            column->addWidget(new CircularProgress(36, 3, next), 0, Qt::AlignHCenter);
        }
    }
    next->setObjectName(QStringLiteral("ConfessionsBody"));
    QWidget *old = m_body;
    // The new body takes the old one's place between the spacing and the stretch. replaceWidget()
    // hands back the old layout item, which is ours to delete; deleting it leaves the old widget
    // itself alive.
    delete m_page->replaceWidget(old, next);
    m_body = next;
    // Never deleted at once: the tap that asked for this build may still be running in it.
    old->hide();
    old->deleteLater();
    if (searchView()) {
        // Once laid out, the first cards may leave part of a tall window empty.
        QTimer::singleShot(0, this, &ConfessionsScreen::fillSearchResults);
    }
}

// Returns a widget without a parent, which rebuild() puts into the page. It holds the pending row,
// the search results or the discovery page, in that order of choice.
QWidget *ConfessionsScreen::buildContent(const QList<ConfessionDocument> &documents)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const QMarginsF insets = safeAreaInsets(this);
    column->setContentsMargins(
        kBrowseContentSide + int(std::round(insets.left())), 8, kBrowseContentSide + int(std::round(insets.right())), 0);
    column->setSpacing(0);
    const QString trimmed = m_query.trimmed();
    // The callbacks below hold this guarded pointer instead of the bare screen, so one that is
    // called after the screen is gone does nothing.
    const QPointer<ConfessionsScreen> self(this);
    const ConfessionOpenDocument onOpenDocument = [self](const ConfessionDocument &document) {
        if (self) {
            self->openDocument(document);
        }
    };
    const ConfessionOpenSection onOpenSection = [self](const ConfessionDocument &document, const ConfessionSection &section) {
        if (self) {
            self->openSection(document, section);
        }
    };

    if (!trimmed.isEmpty()) {
        // A search waits for the full load to settle even when the preview is already there, so it
        // does not first list results from the preview and then change them.
        if (stillLoadingFullText()) {
            column->addWidget(new ConfessionsPendingRow(ConfessionsPendingRow::kSearchPending, content));
            return content;
        }
        ConfessionsSearchViewSpec search;
        search.tab = m_tab;
        search.onChangeTab = [self](ConfessionSearchTab tab) {
            if (self) {
                self->changeTab(tab);
            }
        };
        search.sectionHits = sectionHitsFor(documents, m_query, m_tab, m_sort);
        search.documentHits = documentHitsFor(documents, m_query, m_sort);
        search.onOpenSection = onOpenSection;
        search.onOpenDocument = onOpenDocument;
        search.query = trimmed;
        search.sort = m_sort;
        search.onChangeSort = [self](ConfessionSearchSort sort) {
            if (self) {
                self->changeSort(sort);
            }
        };
        column->addWidget(new ConfessionsSearchView(std::move(search), content));
        return content;
    }

    const ConfessionReaderStore *reader = m_deps.reader;
    const ConfessionDocumentSaved isSaved = [reader](const QString &id) { return reader->isDocumentBookmarked(id); };
    const QList<ConfessionBookmarkRef> bookmarks = reader->sectionBookmarks();
    const QDateTime now = m_deps.now();

    ConfessionsDiscoverSpec discover;
    discover.filters = m_filters;
    discover.traditions = traditionsFor(documents);
    discover.centuries = centuriesFor(documents);
    discover.onChangeFilters = [self](const ConfessionFilters &filters) {
        if (self) {
            self->changeFilters(filters);
        }
    };
    discover.featured = featuredFor(documents);
    discover.saved = savedFor(documents, isSaved);
    discover.savedSections = savedSectionsFor(documents, bookmarks);
    discover.browse = browseFor(documents, m_filters, isSaved);
    discover.browseSavedSections = browseSavedSectionsFor(documents, bookmarks, m_filters);
    discover.onOpenDocument = onOpenDocument;
    discover.onOpenSection = onOpenSection;
    discover.onOpenSaved = [self] {
        if (self) {
            self->openSaved();
        }
    };
    discover.onOpenQuiz = [self] {
        if (self) {
            self->openQuiz();
        }
    };
    // The parameter hides the method of the same name, hence this->. The teaser cache takes the
    // shared pointer, not the plain list.
    discover.teaser = m_teaser.teaserFor(this->documents(), now);
    const QuizProgress progress = confessionQuizProgress(discover.teaser, m_deps.review->states(), now);
    discover.dueCount = progress.due;
    discover.learnedCount = progress.learned;
    discover.desktop = m_desktop;
    column->addWidget(new ConfessionsDiscoverView(std::move(discover), content));
    return content;
}

// Only the router is handed over, so the constructor fills in the app's own loads, stores and
// clock. The screen keeps the bare pointer, so the router must outlive it.
void registerConfessionsScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("ConfessionsScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        ConfessionsScreenDeps deps;
        deps.router = &router;
        return new ConfessionsScreen(deps);
    });
}
