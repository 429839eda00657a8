/*
 * Builds the studies page: a header with search and filter chips above a list of study cards, laid
 * out as one column or, in the desktop shell, as a grid. Filter taps, typing, store changes and
 * width changes end in markNeedsBuild, whose queued build runs buildNow. That sorts and filters
 * the store's passages, refreshes the chips and replaces the rows only if the ids shown, the
 * layout or the empty state differ from the last build. Cards of replaced rows are set aside first
 * so the new rows can take them over. Dialogs, deletions and the index load run as coroutines that
 * hold the page by QPointer, since it may be gone when they resume.
 */
#include "features/study/presentation/screens/read_screen.h"

#include "features/study/presentation/screens/new_study_flow.h"
#include "features/study/presentation/screens/studies_filter_sheets.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "features/study/presentation/widgets/studies_filter_views.h"
#include "services/bible/bible_text_source.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hideable_header.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/page_link_button.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/swipe_to_delete.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The testament filter reads its book index from this translation alone.
const QString kStudiesKjv = QStringLiteral("kjv");
const QString kStudiesMapMode = QStringLiteral("map");
// Side margin of both the filter bar and the list, so search box and cards line up. buildNow and
// followWidth take it off twice to get the width for cards: a viewport of 1000 leaves 960.
constexpr int kStudiesSide = 20;
constexpr int kStudiesTop = 14;
constexpr int kStudiesNarrowGap = 10;
constexpr int kStudiesRowEstimate = 190;

// The ids in list order, which buildNow compares with the last build's: a reordered list counts as
// changed, while an edited study with the same id and place does not.
QStringList studiesIdsOf(const QList<BiblePassage> &passages)
{
    QStringList ids;
    ids.reserve(passages.size());
    for (const BiblePassage &p : passages) {
        ids.append(p.id);
    }
    return ids;
}

// The centred line, or the spinner, where no card is left.
QWidget *studiesEmptyView(StudiesEmptyState state, TickerProvider *ticker)
{
    // Made without a parent and handed to the list's setEmptyView. A state other than spinner or
    // noMatch gets the general empty text, so `none` must not come here; refreshEmptyView passes
    // null for it.
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("StudiesEmptyState"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 48, 0, 48);
    if (state == StudiesEmptyState::spinner) {
        column->addWidget(new CircularProgress(36, 3, box, ticker), 0, Qt::AlignHCenter | Qt::AlignTop);
    } else {
        auto *label = new QLabel(state == StudiesEmptyState::noMatch ? kStudiesNoMatchText : kStudiesEmptyText, box);
        label->setObjectName(QStringLiteral("StudiesEmptyText"));
        // Plain text keeps QLabel from guessing at markup in the line.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(fontPx(15));
        setTextColor(label, AppColors::textMuted());
        column->addWidget(label, 0, Qt::AlignTop);
    }
    column->addStretch(1);
    return box;
}

} // namespace

// Loads the index the testament filter needs. Nothing is handed back: the build queued at the end
// finds the index through isBibleLoaded in kjvIndex. The QPointer is copied into the coroutine, so
// it can be tested after the wait even if the page was closed meanwhile.
Task<> readScreenLoadKjv(QPointer<ReadScreen> screen)
{
    BibleTextSource *text = screen->m_deps.text ? screen->m_deps.text : &BibleTextSource::app();
    try {
        auto loading = text->loadBibleData(kStudiesKjv);
        co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[Studies] the KJV index could not be loaded: %1").arg(errorMessage(error)));
    }
    if (screen) {
        screen->m_kjvLoading = false;
        screen->markNeedsBuild();
    }
}

// The delete button's path in the grid: asks first, then deletes. The passage is taken by value
// because the coroutine outlives the call that started it. The list is not touched here; the
// store's changed signal brings the rebuild.
Task<> readScreenDeleteFromGrid(QPointer<ReadScreen> screen, BiblePassage passage)
{
    auto asking = confirmDeletion(screen, QStringLiteral("Delete study"), deleteStudyMessage(passage));
    const bool yes = co_await asking;
    // The page can be closed while the question is open, so a yes counts only if the screen still
    // exists.
    if (!yes || !screen) {
        co_return;
    }
    auto deleting = screen->store().deleteStudy(passage.id);
    co_await deleting;
}

// The order matters: buildNow writes to the chips that buildHeader makes and to m_list, so both
// must exist before it runs.
ReadScreen::ReadScreen(ReadScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("ReadScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BottomNavVisibilityStore &bottomNav = m_deps.bottomNav ? *m_deps.bottomNav : AppStores::instance().bottomNav();
    column->addWidget(new HideableHeader(buildHeader(), bottomNav, false, this));
    m_list = new LazyRowList(this);
    m_list->setObjectName(QStringLiteral("StudiesList"));
    column->addWidget(m_list, 1);
    connect(m_list, &LazyRowList::widthChanged, this, &ReadScreen::followWidth);
    connect(&store(), &BibleStudyStore::changed, this, &ReadScreen::markNeedsBuild);
    // Built at once rather than queued, so the list has content from the start. The layout has not
    // run yet, so the width is provisional; followWidth queues another build if the real one gives
    // other columns.
    buildNow();
}

ReadScreen::~ReadScreen() = default;

BibleStudyStore &ReadScreen::store() const
{
    return m_deps.store ? *m_deps.store : AppStores::instance().study();
}

QWidget *ReadScreen::buildHeader()
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(10);
    // The charts of the whole study graph: how the studies listed here link up.
    auto *analytics = new PageLinkButton(QStringLiteral("Analytics"), QStringLiteral("/analytics"), QStringLiteral("insights"), block);
    analytics->setObjectName(QStringLiteral("studies-analytics-link"));
    column->addWidget(new PageHeader(QStringLiteral("Studies"), 28, analytics, new FeatureTourButton(FeatureTour::studies), block));

    auto *bar = new QWidget(block);
    auto *rows = new QVBoxLayout(bar);
    rows->setContentsMargins(kStudiesSide, 0, kStudiesSide, 0);
    rows->setSpacing(10);
    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(10);
    m_search = new StudiesSearchBox(
        QStringLiteral("Search studies\u2026"), [this](const QString &text) { setQuery(text); }, bar);
    searchRow->addWidget(m_search, 1);
    m_newStudy = new StudiesPrimaryPill(
        QStringLiteral("New Study"), [this] { startNewStudy(); }, bar);
    searchRow->addWidget(m_newStudy);
    rows->addLayout(searchRow);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    // Chips start with the label for a count of zero, matching the empty filter; refreshChips sets
    // label and state on each build.
    m_topicChip = new StudiesFilterChip(
        topicChipLabel(0), QStringLiteral("add_circle_outline"), [this] { openTopicFilter(); }, bar);
    m_otChip = new StudiesFilterChip(
        QStringLiteral("OT"), QString(), [this] { tapTestament(QStringLiteral("OT")); }, bar);
    m_ntChip = new StudiesFilterChip(
        QStringLiteral("NT"), QString(), [this] { tapTestament(QStringLiteral("NT")); }, bar);
    m_refTypeChip = new StudiesFilterChip(
        refTypeChipLabel(0), QStringLiteral("add_circle_outline"), [this] { openRefTypeFilter(); }, bar);
    for (StudiesFilterChip *chip : {m_topicChip, m_otChip, m_ntChip, m_refTypeChip}) {
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    rows->addLayout(chips);
    column->addWidget(bar);
    return block;
}

// Cheap to call on each keystroke: requests are merged into one build, and the rows stay if the
// new query leaves the same studies in the same order.
void ReadScreen::setQuery(const QString &query)
{
    m_filter.query = query;
    markNeedsBuild();
}

void ReadScreen::setTopicIds(QSet<QString> ids)
{
    m_filter.topicIds = std::move(ids);
    markNeedsBuild();
}

void ReadScreen::setRefTypes(QList<ReferenceType> types)
{
    m_filter.refTypes = std::move(types);
    markNeedsBuild();
}

// The filter holds a single testament or none, so OT and NT cannot both be on; toggledTestament
// works out the next value from the current one and the chip tapped.
void ReadScreen::tapTestament(const QString &testament)
{
    m_filter.testament = toggledTestament(m_filter.testament, testament);
    markNeedsBuild();
}

// The sheet stays open after this call returns, hence the QPointer instead of a bare `this`.
void ReadScreen::openTopicFilter()
{
    fireAndForget(openTopicFilterSheet(QPointer<ReadScreen>(this)), QStringLiteral("Studies"));
}

void ReadScreen::openRefTypeFilter()
{
    fireAndForget(openRefTypeFilterSheet(QPointer<ReadScreen>(this)), QStringLiteral("Studies"));
}

// A start function given in the deps replaces the default flow entirely. It receives only the page
// and the store; the router is passed on the default path alone.
void ReadScreen::startNewStudy()
{
    QPointer<QWidget> page(this);
    if (m_deps.startNewStudy) {
        fireAndForget(m_deps.startNewStudy(page, &store()), QStringLiteral("Studies"));
        return;
    }
    NewStudyFlowDeps flow;
    flow.router = m_deps.router;
    fireAndForget(startNewStudyFlow(page, &store(), flow), QStringLiteral("Studies"));
}

void ReadScreen::markNeedsBuild()
{
    m_buildQueue.request();
}

// The index if it is loaded, else null. A load is started only when a testament is chosen, so a
// page that never uses that filter does not ask for one. m_kjvLoading keeps builds that run during
// the load from starting a second.
const BibleIndex *ReadScreen::kjvIndex()
{
    BibleTextSource &text = m_deps.text ? *m_deps.text : BibleTextSource::app();
    if (text.isBibleLoaded(kStudiesKjv)) {
        return &text.getBibleIndex(kStudiesKjv);
    }
    // The testament filter waits for the index instead of hiding every study.
    if (m_filter.testament && !m_kjvLoading) {
        m_kjvLoading = true;
        fireAndForget(readScreenLoadKjv(QPointer<ReadScreen>(this)), QStringLiteral("Studies"));
    }
    return nullptr;
}

void ReadScreen::buildNow()
{
    // Told to the queue here because buildNow is also called directly, as by the constructor.
    m_buildQueue.ran();
    const BibleStudyStore &studies = store();
    const QList<BiblePassage> &stored = studies.currentSnapshot().passages;
    QList<BiblePassage> shown = filterNotesPassages(sortStudiesByReference(stored), m_filter, studies, kjvIndex());
    const bool grid = useDesktopShell(this);
    const int inner = std::max(0, m_list->viewport()->width() - 2 * kStudiesSide);
    const int columns = grid ? studiesGridColumns(inner) : 1;
    const QStringList ids = studiesIdsOf(shown);
    m_emptyState = studiesEmptyState(int(shown.size()), int(stored.size()), studies.isSyncing());
    // Chips and margins are refreshed ahead of the early return below: choosing a topic that every
    // shown study already has changes the chip but not the rows.
    refreshChips();
    const int bottom = int(std::round(shellContentPadding(this, 0, 0, 0, 32).bottom()));
    m_list->setContentMargins(QMargins(kStudiesSide, kStudiesTop, kStudiesSide, bottom));
    // The cards follow the store themselves: rows are made again only when what is shown,
    // or how it is laid out, changed.
    if (m_built && ids == m_shownIds && grid == m_grid && columns == m_columns && m_emptyState == m_emptyShown) {
        // Rows made later, on scrolling, read m_shown by index, so it must take the fresh passages
        // even when the existing rows stay.
        m_shown = shown;
        return;
    }
    m_built = true;
    m_shown = std::move(shown);
    m_shownIds = ids;
    m_grid = grid;
    m_columns = columns;
    m_cardsMade = 0;
    refreshEmptyView();
    // A card already made for a study shown again is moved into its new row, not made anew.
    const bool sameCards = m_keptCardsHolder && m_keptCardsHolder->property("grid").toBool() == m_grid;
    keepCardsOfRows();
    if (!sameCards) {
        dropKeptCards();
    }
    m_keptCardsHolder->setProperty("grid", m_grid);
    if (m_grid) {
        m_list->setRows(
            studiesGridRows(int(m_shown.size()), m_columns), [this](int row) { return makeGridRow(row); }, kStudiesRowEstimate,
            kStudiesGridGap);
    } else {
        m_list->setRows(
            int(m_shown.size()), [this](int row) { return makeNarrowRow(row); }, kStudiesRowEstimate, kStudiesNarrowGap);
    }
    // Cards that no row has taken by now are let go; a row made later gets a new card.
    dropKeptCards();
}

// Moves the cards out of the current rows into a hidden holder, keyed by the object name makeCard
// gave them. It has to run before setRows, because a widget is deleted along with its parent. Rows
// not made yet have no widget and are skipped.
void ReadScreen::keepCardsOfRows()
{
    if (!m_keptCardsHolder) {
        m_keptCardsHolder = new QWidget(this);
        m_keptCardsHolder->hide();
    }
    for (int i = 0; i < m_list->rowCount(); ++i) {
        QWidget *row = m_list->rowAt(i);
        if (!row) {
            continue;
        }
        for (PassageCard *card : row->findChildren<PassageCard *>()) {
            const QString id = card->objectName();
            // With two cards of one name the first is kept and the other stays in its row.
            if (!m_keptCards.contains(id)) {
                card->setParent(m_keptCardsHolder);
                m_keptCards.insert(id, card);
            }
        }
    }
}

// The pointers are guarded, so a card deleted elsewhere is skipped. The hash is emptied so
// makeCard cannot hand out a card that is due for deletion.
void ReadScreen::dropKeptCards()
{
    for (const QPointer<QWidget> &card : std::as_const(m_keptCards)) {
        if (card) {
            card->deleteLater();
        }
    }
    m_keptCards.clear();
}

// An unset testament equals neither string, which turns both testament chips off.
void ReadScreen::refreshChips()
{
    m_topicChip->set(topicChipLabel(int(m_filter.topicIds.size())), !m_filter.topicIds.isEmpty());
    m_otChip->set(QStringLiteral("OT"), m_filter.testament == QStringLiteral("OT"));
    m_ntChip->set(QStringLiteral("NT"), m_filter.testament == QStringLiteral("NT"));
    m_refTypeChip->set(refTypeChipLabel(int(m_filter.refTypes.size())), !m_filter.refTypes.isEmpty());
}

// Keeps the current view, and so a running spinner, while the state is unchanged. The second test
// also checks that the list really has a view exactly when the state calls for one.
void ReadScreen::refreshEmptyView()
{
    if (m_emptyState == m_emptyShown && (m_list->emptyView() != nullptr) == (m_emptyState != StudiesEmptyState::none)) {
        return;
    }
    m_emptyShown = m_emptyState;
    m_list->setEmptyView(m_emptyState == StudiesEmptyState::none ? nullptr : studiesEmptyView(m_emptyState, m_deps.ticker));
}

// Returns a kept card of the same study if there is one, otherwise a new card. A kept card retains
// the passage and delete callback it was built with; the ones prepared here are then dropped. Only
// new cards count in m_cardsMade.
QWidget *ReadScreen::makeCard(const BiblePassage &passage, bool withDelete)
{
    PassageCard::Deps cardDeps;
    cardDeps.store = &store();
    cardDeps.router = m_deps.router;
    cardDeps.weights = m_deps.weights;
    cardDeps.clock = m_deps.clock;
    cardDeps.ticker = m_deps.ticker;
    std::function<void()> onDelete;
    if (withDelete) {
        QPointer<ReadScreen> self(this);
        onDelete = [self, passage] {
            if (self) {
                fireAndForget(readScreenDeleteFromGrid(self, passage), QStringLiteral("Studies"));
            }
        };
    }
    const QString name = QStringLiteral("study-") + passage.id;
    // take() removes the entry, so one card cannot land in two rows and the final dropKeptCards
    // spares it. Moving to the holder left the card hidden, hence show().
    if (QPointer<QWidget> kept = m_keptCards.take(name)) {
        kept->show();
        return kept;
    }
    ++m_cardsMade;
    auto *card = new PassageCard(passage, kStudiesMapMode, std::move(onDelete), cardDeps);
    card->setObjectName(name);
    return card;
}

QWidget *ReadScreen::makeNarrowRow(int index)
{
    const BiblePassage passage = m_shown.value(index);
    // The cast holds because makeCard returns nothing but PassageCards: new ones, or kept ones
    // that keepCardsOfRows found by that type.
    auto *card = static_cast<PassageCard *>(makeCard(passage, false));
    // The band stands where the card does, not under the room its shadow takes.
    const QMargins shadowRoom = card->view() && card->view()->layout() ? card->view()->layout()->contentsMargins() : QMargins();
    auto *zone = new DrawerSwipeOpenZone(card);
    QPointer<BibleStudyStore> studies(&store());
    const QString id = passage.id;
    auto *row = new SwipeToDelete(
        QStringLiteral("study-") + id, QStringLiteral("Delete study"), deleteStudyMessage(passage),
        [studies, id] {
            if (studies) {
                fireAndForget(studies->deleteStudy(id), QStringLiteral("Studies"));
            }
        },
        zone);
    row->setBandRadius(12);
    row->setBandInsets(shadowRoom);
    return row;
}

// Fills one row from m_shown. With 7 studies in 3 columns, row 2 covers positions 6, 7 and 8: the
// first gets a card, the other two blank widgets that keep the card at one column's width.
QWidget *ReadScreen::makeGridRow(int index)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("StudiesGridRow"));
    auto *cells = new QHBoxLayout(row);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(kStudiesGridGap);
    for (int c = 0; c < m_columns; ++c) {
        const int at = index * m_columns + c;
        QWidget *cell = at < m_shown.size() ? makeCard(m_shown[at], true) : new QWidget(row);
        // Ignored width with equal stretch makes the columns equal whatever the cards' size hints.
        // The new policy replaces the cell's own, so its height-for-width flag is carried over;
        // without it the row would not adapt its height to wrapped text.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHorizontalStretch(1);
        policy.setHeightForWidth(cell->sizePolicy().hasHeightForWidth());
        cell->setSizePolicy(policy);
        cells->addWidget(cell, 1);
    }
    return row;
}

void ReadScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}

void ReadScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followWidth();
}

// Queues a build only when the layout or column count would change; the narrow list has one column
// at any width. The column sum must stay the same as in buildNow, or resizes would ask for builds
// that change nothing.
void ReadScreen::followWidth()
{
    const bool grid = useDesktopShell(this);
    const int columns = grid ? studiesGridColumns(std::max(0, m_list->viewport()->width() - 2 * kStudiesSide)) : 1;
    if (grid != m_grid || columns != m_columns) {
        markNeedsBuild();
    }
}

// The route and router arguments are unused: the page is made with default deps and so falls back
// on the app's own stores.
void registerStudiesScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("ReadScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new ReadScreen; });
}
