/*
 * Shows one book's trivia levels as a scrolling list under a header strip, and replaces the whole
 * view when its inputs change. Progress, language and arriving data go through scheduleBuild to
 * build, which shows a spinner until the index and canon are there, then derives m_plan and lays
 * the levels out as one column or a two-page grid. Both layouts call back into band for their
 * level views, which reads m_plan and m_data at that moment. m_scroll and m_strip point into the
 * latest view; they serve to keep the offset across rebuilds and to jump once to the current
 * level.
 */
#include "features/paths/presentation/screens/trivia_book_journey_screen.h"

#include "features/paths/application/paths_settings.h"
#include "features/paths/application/trivia_headings_provider.h"
#include "features/paths/application/trivia_plates_loader.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/domain/trivia_map_rules.h"
#include "features/paths/domain/trivia_plates.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "features/paths/presentation/widgets/trivia_screen_data.h"
#include "shared/navigation/route_match.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/feature_views/plates_views.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/study_language_scope.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kJourneyMaxWidth = 720;
constexpr int kJourneyFooter = 40;
// Counts retries, not tries: attempts 0 to 3 may wait for another turn, and attempt 4 scrolls with
// whatever extent there is, so the wait ends after five turns at most.
constexpr int kJumpSettleTurns = 4;

// A column as wide as the page up to `maxWidth`, centred.
QWidget *journeyCentred(QWidget *child, int maxWidth)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    child->setMaximumWidth(maxWidth);
    // No alignment is passed, so the child fills the row until its maximum width stops it, and Qt
    // then centres it in its cell. With a limit of 720, a box 1000 wide leaves 140 on either side,
    // and one 600 wide is filled. An alignment flag would shrink the child to its size hint
    // instead.
    row->addWidget(child, 1);
    return box;
}

} // namespace

TriviaBookJourneyScreen::TriviaBookJourneyScreen(QString bookId, TriviaScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_bookId(std::move(bookId))
    , m_deps(deps.resolved())
    , m_data(new TriviaScreenData(m_deps, QStringLiteral("[TriviaBookJourneyScreen]"), this))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("TriviaBookJourneyScreen"));
    fillBackground(this, AppColors::scaffold());
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    PathsLanguageProvider &language = AppStores::instance().pathsLanguageProvider();
    StudyLanguageScope::set(this, language.language());
    connect(&language, &PathsLanguageProvider::changed, this, [this, &language] {
        // The scope changes before the build is queued, because build reads the language of its
        // message back from it.
        StudyLanguageScope::set(this, language.language());
        scheduleBuild();
    });
    connect(m_deps.progress, &TriviaProgressStore::changed, this, &TriviaBookJourneyScreen::scheduleBuild);
    // Runs before the data is asked for, so the page has content from the start. `arrived` is
    // connected ahead of start(), so an arrival signalled from inside start() still leads to a
    // build.
    build();
    connect(m_data, &TriviaScreenData::arrived, this, &TriviaBookJourneyScreen::scheduleBuild);
    m_data->start();
}

TriviaBookJourneyScreen::~TriviaBookJourneyScreen() = default;

void TriviaBookJourneyScreen::scheduleBuild()
{
    m_buildQueue.request();
}

bool TriviaBookJourneyScreen::twoPages() const
{
    return m_deps.twoPages ? m_deps.twoPages() : triviaShowsTwoPages(this);
}

void TriviaBookJourneyScreen::setContent(QWidget *content)
{
    retireLaidContent(m_column, m_content);
    m_content = content;
    m_column->addWidget(content, 1);
    // Shown now, so the jump after this turn finds the views sized.
    content->show();
}

TriviaLevelBand *TriviaBookJourneyScreen::band(int position, std::optional<double> height)
{
    // `position` counts from 0 and must lie within m_plan.levels, as QList::at requires; the level
    // number handed to the band counts from 1.
    const QList<int> &chapters = m_plan.levels.at(position);
    const PlateIndex *plates = m_data->platesLoaded() ? triviaPlates(m_deps.plates) : nullptr;
    std::optional<PlateEntry> bookPlate;
    std::optional<PlateEntry> levelPlate;
    if (plates) {
        bookPlate = triviaBookPlate(plates, m_plan.book.id, m_plan.book.chapterCount, m_plan.currentChapter);
        levelPlate = triviaLevelPlate(plates, m_plan.book.id, chapters, m_plan.currentChapter, bookPlate);
    }
    // The callbacks hold a weak pointer, so a tap that comes after the screen is gone does
    // nothing.
    const QPointer<TriviaBookJourneyScreen> self(this);
    TriviaLevelBand::Inputs inputs;
    inputs.bookId = m_plan.book.id;
    inputs.number = m_plan.number();
    inputs.level = position + 1;
    inputs.chapters = chapters;
    inputs.store = m_deps.progress->chapters();
    inputs.isCurrentLevel = position == m_plan.currentLevel;
    inputs.currentChapter = m_plan.currentChapter;
    inputs.plate = levelPlate;
    inputs.onPlay = [self](int chapter, std::optional<QRectF> origin) {
        if (self) {
            self->_play(chapter, origin);
        }
    };
    if (const TriviaHeadings *headings = m_data->headings()) {
        inputs.title = headings->levelTitle(m_plan.book.id, chapters);
    }
    inputs.height = height;
    // With 5 levels, position 3 has a next one (4 < 5) and position 4 has none.
    inputs.hasNext = position + 1 < m_plan.levels.size();
    // Stacked bands run their trail on into their neighbours; the grid's stand alone.
    inputs.connected = !height.has_value();
    if (levelPlate) {
        // The plate is captured by value, since levelPlate ends with this call and the tap comes
        // later.
        inputs.onPlateTap = [self, plate = *levelPlate] {
            if (self) {
                self->openPlate(plate);
            }
        };
    }
    return new TriviaLevelBand(std::move(inputs), nullptr, m_deps.ticker);
}

void TriviaBookJourneyScreen::openPlate(const PlateEntry &plate)
{
    fireAndForget(
        ViewFactory<PlateViewerSheetView>::make(this, QList<PlateEntry>{plate}, 0), QStringLiteral("[TriviaBookJourneyScreen] plate"));
}

void TriviaBookJourneyScreen::build()
{
    m_buildQueue.ran();
    // A rebuild (progress, plates, headings) keeps where the reader is.
    const int keptOffset = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    const bool rebuilt = m_scroll != nullptr;
    // Cleared by hand: the old views are still laid out here, so the weak pointers would not have
    // emptied themselves. The spinner and message returns below then leave no list to scroll or
    // jump in.
    m_scroll = nullptr;
    m_strip = nullptr;
    if (!m_data->index() || !m_data->canon()) {
        setContent(pathsCentredSpinner(this, m_deps.ticker));
        return;
    }
    m_plan = triviaJourneyPlan(m_bookId, *m_data->canon(), *m_data->index(), m_deps.progress->chapters());
    if (!m_plan.found()) {
        setContent(pathsCentredMessage(triviaNoSuchBook(StudyLanguageScope::of(this)), this));
        return;
    }

    const QPointer<TriviaBookJourneyScreen> self(this);
    TriviaJourneyStrip::Inputs strip;
    strip.book = m_plan.book;
    strip.number = m_plan.number();
    strip.completed = m_plan.completed;
    strip.chapterCount = int(m_plan.chapters.size());
    strip.onBack = [self] {
        if (!self) {
            return;
        }
        if (Navigator *navigator = Navigator::of(self)) {
            navigator->maybePop();
        }
    };
    auto *stripView = new TriviaJourneyStrip(std::move(strip), nullptr, m_deps.ticker);
    stripView->setObjectName(QStringLiteral("triviaJourneyStripKey"));
    m_strip = stripView;

    const bool pages = twoPages();
    // Remembered for the jump, which runs turns later and must compute its offset for the layout
    // that was built, not for what twoPages() would answer by then.
    m_twoPagesBuilt = pages;
    QWidget *content = nullptr;
    if (pages) {
        auto *grid = new TriviaJourneyDuoGrid(
            m_plan.levels, [self](int index, double height) -> TriviaLevelBand * { return self ? self->band(index, height) : nullptr; },
            nullptr, m_deps.pageQuery);
        grid->setHeader(stripView);
        m_scroll = grid->list();
        content = grid;
    } else {
        auto *list = new LazyRowList;
        list->setHeader(stripView);
        auto *footer = new QWidget;
        footer->setFixedHeight(kJourneyFooter);
        list->setFooter(footer);
        list->setRows(
            int(m_plan.levels.size()), [self](int index) -> QWidget * { return self ? self->band(index) : nullptr; },
            int(kTriviaLevelHeaderHeight + 420), 0);
        m_scroll = list;
        content = journeyCentred(list, kJourneyMaxWidth);
    }
    setContent(content);
    // Applies only when a list was there before; the first list after the spinner has no offset to
    // keep. It waits a turn because the new list has only just been put in the layout.
    if (rebuilt) {
        QTimer::singleShot(0, this, [self, keptOffset] {
            if (self && self->m_scroll) {
                self->m_scroll->verticalScrollBar()->setValue(keptOffset);
            }
        });
    }
    _jumpToLevel(m_plan.currentLevel, m_plan.levels);
}

void TriviaBookJourneyScreen::_jumpToLevel(int currentLevel, const QList<QList<int>> &levels)
{
    Q_UNUSED(levels);
    // build calls this each time, and the flag lets one jump through. It is set before the timer
    // is queued, so a rebuild during the wait can't start a second one. A current level of 0
    // returns without setting it, so a later build with a higher level may still jump.
    if (m_jumped || currentLevel <= 0) {
        return;
    }
    m_jumped = true;
    jumpAfterFrame(currentLevel, 0);
}

void TriviaBookJourneyScreen::jumpAfterFrame(int currentLevel, int attempt)
{
    const QPointer<TriviaBookJourneyScreen> self(this);
    // After the frame: the strip has its laid-out height and the list its extent.
    QTimer::singleShot(0, this, [self, currentLevel, attempt] {
        // m_scroll is read afresh each turn, so a list replaced during the wait is followed to its
        // successor, and a vanished one ends the jump uncounted.
        if (!self || !self->m_scroll) {
            return;
        }
        self->m_column->activate();
        QScrollBar *bar = self->m_scroll->verticalScrollBar();
        const double stripHeight = self->m_strip ? self->m_strip->height() : 0;
        // The huge extent gives the offset the level would have in a list long enough to reach it.
        // The real maximum is used only for the final scroll, so a level near the end still lands
        // as far down as the list goes.
        const double wanted = *triviaJourneyJumpOffset(currentLevel, stripHeight, self->m_twoPagesBuilt, 1e9);
        // A list placed by its owner's resize gets its extent a turn later; wait a few
        // turns for it rather than stop short at the top.
        if (bar->maximum() < wanted && attempt < kJumpSettleTurns) {
            self->jumpAfterFrame(currentLevel, attempt + 1);
            return;
        }
        bar->setValue(int(*triviaJourneyJumpOffset(currentLevel, stripHeight, self->m_twoPagesBuilt, bar->maximum())));
        ++self->m_jumpsMade;
    });
}

void TriviaBookJourneyScreen::_play(int chapter, std::optional<QRectF> origin)
{
    triviaPush(m_deps.router ? m_deps.router : routerOf(this), triviaChapterPlay(m_bookId, chapter).toLocation(), origin);
}

void registerTriviaBookJourneyScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("TriviaBookJourneyScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        QString bookId;
        // A missing or invalid argument still opens the screen, with an empty id that goes through
        // the same plan lookup as the others.
        if (const RouteArgument *arg = match.argument(QStringLiteral("bookId")); arg && arg->value.isValid()) {
            bookId = arg->value.toString();
        }
        return new TriviaBookJourneyScreen(bookId);
    });
}
