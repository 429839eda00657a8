/*
 * Builds the scrolling topics page and keeps it in step with the study store, the search and the
 * scroll position. The model holds the query and the paging; its callback, a store change and a
 * show event lead to rebuild(), which updates the browse sections and then the list. Both reuse
 * what they can: sections are remade when the shell changes, and rows are kept while the list's
 * key stays the same. Geometry is a separate path, where a resize runs applyPadding(), which sets
 * the margins and then places the hero and the list by hand. Opening a topic or adding one goes
 * out through navigate().
 */
#include "features/topics/presentation/screens/topics_screen.h"

#include "features/topics/presentation/widgets/topics_quiz_card.h"

#include "features/topics/application/topics_map_locations.h"
#include "features/topics/application/topics_screen_model.h"
#include "features/topics/presentation/widgets/topics_browse_sections.h"
#include "features/topics/presentation/widgets/topics_cloud_section.h"
#include "features/topics/presentation/widgets/topics_search_bar.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_row_list.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/scroll_bar_run.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The pill's top edge sits at kSearchTop inside the hero stack, and kHeroGap is the room added
// under the hero for the part that hangs below it.
constexpr int kHeroGap = 28;
constexpr int kSearchTop = 316;
constexpr int kListSide = 20;
constexpr int kGridGap = 12;
// A row's fade-in the first time it is made: 320 ms, rising the last 10 px.
constexpr std::chrono::milliseconds kRowFade{320};
constexpr double kRowRise = 10;

// The hero and the 28 px under it; the search pill is laid over both, straddling the
// hero's lower edge, so nothing here clips it.
class HeroStack : public QWidget
{
public:
    // The hero and the pill are in no layout, so the stack calls place on each resize to have them
    // positioned again.
    HeroStack(std::function<void()> place, QWidget *parent)
        : QWidget(parent)
        , m_place(std::move(place))
    { }

protected:
    void resizeEvent(QResizeEvent *) override { m_place(); }

private:
    std::function<void()> m_place;
};

} // namespace

// The order of construction matters: the model comes before the search bar and the scroll
// connection that call it, and rebuild() runs last because it touches the widgets made above it.
TopicsScreen::TopicsScreen(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("TopicsScreen"));
    fillBackground(this, AppColors::background());
    if (!m_deps.study) {
        m_deps.study = &AppStores::instance().study();
    }
    Scheduler &scheduler = m_deps.scheduler ? *m_deps.scheduler : Scheduler::system();
    m_model = std::make_unique<TopicsScreenModel>(scheduler, [this] { runGuarded([this] { rebuild(); }, QStringLiteral("TopicsScreen")); });
    m_run = new ScrollBarRun(m_deps.ticker, this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = plainScrollArea(this);
    outer->addWidget(m_scroll);
    m_content = new QWidget;
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    setPlainScrollContent(m_scroll, m_content);

    // This callback can run while later members are still null; applyPadding() checks for the hero
    // and the list and returns early until both exist.
    m_heroStack = new HeroStack([this] { applyPadding(); }, m_content);
    m_heroStack->setFixedHeight(TopicsHero::kHeight + kHeroGap);
    m_hero = new TopicsHero(0, m_heroStack);
    m_search = new TopicsSearchBar([this](const QString &text) { m_model->onSearchChanged(text); }, m_heroStack);
    m_column->addWidget(m_heroStack);
    m_column->addSpacing(22);

    m_sections = new QWidget(m_content);
    auto *sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(0);
    m_column->addWidget(m_sections);

    // A widget of no height that marks where the list begins. Its y is the scroll target of
    // scrollToList(), and it stays right when the sections above grow, shrink or hide.
    m_anchor = new QWidget(m_content);
    m_anchor->setObjectName(QStringLiteral("TopicsListAnchor"));
    m_anchor->setFixedHeight(0);
    m_column->addWidget(m_anchor);
    m_list = new QWidget(m_content);
    m_list->setObjectName(QStringLiteral("TopicsList"));
    m_column->addWidget(m_list);
    m_rows = new PaintedRowList(m_list, m_deps.ticker);
    m_rows->setObjectName(QStringLiteral("TopicsListRows"));
    m_rows->setReveal({kRowFade, kRowRise});
    m_column->addSpacing(28);
    // Takes up spare height when the content is shorter than the viewport, so the parts above keep
    // their places at the top.
    m_column->addStretch(1);

    // Paging is fed from the bar's value and its current maximum. Scrolls made by code count too,
    // as the signal follows the value and not the user's hand.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        runGuarded(
            [this, value] {
                m_model->paging().onScroll(ScrollPaging::ScrollPosition{double(value), double(m_scroll->verticalScrollBar()->maximum())});
            },
            QStringLiteral("TopicsScreen"));
    });
    connect(m_deps.study, &BibleStudyStore::changed, this, [this] { runGuarded([this] { rebuild(); }, QStringLiteral("TopicsScreen")); });
    rebuild();
}

TopicsScreen::~TopicsScreen() = default;

void TopicsScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("TopicsScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new TopicsScreen; });
}

bool TopicsScreen::desktop() const
{
    return m_deps.desktop.value_or(useDesktopShell(this));
}

QMarginsF TopicsScreen::padding() const
{
    // The scroll view's own width: its bar comes and goes with the list's length.
    const double available = m_scroll && m_scroll->viewport()->width() > 0 ? m_scroll->viewport()->width() : width();
    return TopicsScreenModel::sidePadding(available, TopicsScreenModel::contentWidth(shellWindowWidth(this)));
}

void TopicsScreen::navigate(const QString &location)
{
    if (m_deps.navigate) {
        m_deps.navigate(location);
    } else if (AppRouter *router = routerOf(this)) {
        router->push(location);
    }
}

bool TopicsScreen::event(QEvent *event)
{
    // The shell and the side padding depend on the window the page is in, which can differ from
    // the one at construction, so both are worked out again when the page is shown.
    if (event->type() == QEvent::Show) {
        rebuild();
    }
    return QWidget::event(event);
}

// A resize moves what exists and makes no rows or sections; the choice between rows and tiles is
// left to rebuild().
void TopicsScreen::resizeEvent(QResizeEvent *)
{
    applyPadding();
}

void TopicsScreen::applyPadding()
{
    if (!m_hero || !m_list) {
        return;
    }
    // The margins must be set before placeList(), which reads them back from m_list. On m_sections
    // they act through its layout instead.
    const QMarginsF side = padding();
    m_sections->setContentsMargins(int(side.left()), 0, int(side.right()), 0);
    m_list->setContentsMargins(int(side.left()), 0, int(side.right()), 0);
    m_hero->setSideInset(side.left());
    placeHero();
    placeList();
}

void TopicsScreen::placeHero()
{
    if (!m_hero || !m_search) {
        return;
    }
    // The search bar's box reaches kShadowReach beyond the pill's place on the left, top and
    // right. With a side padding of 40 the pill's edge belongs at 40 + 20 = 60, so the box starts
    // at 60 - reach.
    const QMarginsF side = padding();
    m_hero->setGeometry(0, 0, m_heroStack->width(), TopicsHero::kHeight);
    const int reach = TopicsSearchBar::kShadowReach;
    const int left = int(side.left()) + 20 - reach;
    const int right = int(side.right()) + 20 - reach;
    // The width is held at zero or more, as a narrow stack could otherwise give a negative one.
    m_search->setGeometry(left, kSearchTop - reach, std::max(0, m_heroStack->width() - left - right), m_search->height());
    // The hero and the search bar are overlapping siblings, so the bar is raised to stay on top.
    m_search->raise();
}

void TopicsScreen::rebuild()
{
    m_search->setSearching(m_model->searching());
    rebuildSections(m_model->browsing());
    rebuildList();
}

// Makes the browse sections on first need and again when the shell changes. While hidden they keep
// m_sectionsDesktop, so a shell change made during a search is noticed when browsing returns.
void TopicsScreen::rebuildSections(bool browsing)
{
    if (!browsing) {
        // Hidden at once while a search is typed or applied; kept for its return.
        m_sections->hide();
        m_sectionsShown = false;
        return;
    }
    const bool onDesktop = desktop();
    QList<Topic> own;
    for (const Topic &topic : m_deps.study->currentSnapshot().topics) {
        if (topic.isCustom) {
            own.append(topic);
        }
    }
    auto *column = static_cast<QVBoxLayout *>(m_sections->layout());
    if (!m_featured || m_sectionsDesktop != onDesktop) {
        // takeAt() hands over the layout item but not its widget, so both are deleted. Spacing
        // items have no widget, and deleting null does nothing.
        while (QLayoutItem *item = column->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        m_featured = new FeaturedTopicsGrid(
            onDesktop, [this](const QString &id) { navigate(topicsMapTopicLocation(id)); }, [this] { scrollToList(); });
        column->addWidget(m_featured);
        column->addSpacing(24);
        TopicsQuizCardDeps quiz;
        quiz.ticker = m_deps.ticker;
        quiz.navigate = [this](const QString &location) { navigate(location); };
        if (m_deps.study) {
            // The lambda captures the store pointer and takes a snapshot per call, so the quiz
            // card reads the same store as this page and sees its later topics.
            BibleStudyStore *study = m_deps.study;
            quiz.model.topics = [study] { return study->currentSnapshot().topics; };
        }
        m_quizCard = new TopicsQuizCard(std::move(quiz));
        column->addWidget(m_quizCard);
        column->addSpacing(24);
        m_yourTopicsHolder = new QWidget;
        auto *holder = new QVBoxLayout(m_yourTopicsHolder);
        holder->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_yourTopicsHolder);
        column->addSpacing(24);
        // The old your-topics view was a child of the holder deleted above. Without this reset the
        // delete further down would free it a second time; null also makes the next step build a
        // new one. The map section is cleared for the same reason, as the phone shell makes none.
        m_yourTopics = nullptr;
        m_mapSection = nullptr;
        if (onDesktop) {
            m_mapSection = m_deps.makeMapSection ? m_deps.makeMapSection() : new TopicsCloudSection;
            column->addWidget(m_mapSection);
            column->addSpacing(24);
        }
    }
    // Compared by value, so a store change that leaves the user's own topics alone keeps the view.
    if (!m_yourTopics || own != m_ownShown) {
        delete m_yourTopics;
        m_yourTopics = new TopicsYourTopics(
            onDesktop, own, [this](const Topic &topic) { navigate(topicsMapTopicLocation(topic.id)); },
            [this] { navigate(QStringLiteral("/add-topic")); });
        m_yourTopicsHolder->layout()->addWidget(m_yourTopics);
        m_ownShown = own;
    }
    m_sections->show();
    m_sectionsShown = true;
    m_sectionsDesktop = onDesktop;
}

void TopicsScreen::rebuildList()
{
    // The filter runs over the full snapshot, and paging then decides how many of the matches get
    // a row and whether a spinner follows.
    const QList<Topic> filtered = m_model->filtered(m_deps.study->currentSnapshot().topics);
    const ScrollPaging &paging = m_model->paging();
    const int shown = paging.shownRows(int(filtered.size()));
    const bool hasMore = paging.showsSpinner(int(filtered.size()));
    const bool onDesktop = desktop();
    // A new query (or shell) makes a fresh list whose rows fade in again.
    const QString key = (onDesktop ? QStringLiteral("topics-grid-") : QStringLiteral("topics-")) + m_model->query();
    // Makes the rows from index from up to shown. With 20 rows present and shown at 40 it makes 20
    // to 39; with from equal to shown it makes none. Each tap handler copies the topic's id,
    // because filtered ends with this call.
    const auto rowsFrom = [&](int from) {
        PaintedRowList::Rows rows;
        for (int i = from; i < shown; ++i) {
            const Topic &topic = filtered[i];
            rows.push_back(std::make_unique<TopicListRow>(
                topic, [this, id = topic.id] { navigate(topicsMapTopicLocation(id)); }, m_deps.ticker,
                onDesktop ? std::optional<double>(kTileHeight) : std::nullopt));
        }
        return rows;
    };
    if (key != m_listKey) {
        m_listKey = key;
        // For an inner width of 900 the sum is (900 + 12) / 312 = 2.92, rounded up to 3 columns.
        // At 924 it is exactly 3, with tiles of 300, and at 925 it becomes 4. Rounding up is what
        // keeps a tile from passing the maximum width.
        if (onDesktop) {
            // Tiles at most 300 wide, as many columns as fit, 12 between columns, none between rows.
            m_rows->setColumns(
                [](double inner) { return std::max(1, int(std::ceil((inner + kGridGap) / (kTileMaxWidth + kGridGap)))); }, kGridGap);
        } else {
            m_rows->setColumns({}, 0);
        }
        m_rows->setRows(rowsFrom(0));
    } else if (m_rows->rowCount() > shown) {
        m_rows->truncate(shown);
    } else {
        // Rows already made for this query stay (they never fade again); only new ones are made.
        m_rows->appendRows(rowsFrom(m_rows->rowCount()));
    }
    delete m_empty;
    m_empty = nullptr;
    if (filtered.isEmpty()) {
        auto *label = new QLabel(kNoMatches, m_list);
        label->setFont(fontPx(14));
        setTextColor(label, AppColors::textMuted());
        // A child added to a parent that is already visible stays hidden until it is shown.
        label->show();
        m_empty = label;
    }
    // The spinner is made or removed just when hasMore flips, so a rebuild in between does not
    // restart its animation.
    if (hasMore && !m_spinnerRow) {
        m_spinnerRow = new QWidget(m_list);
        auto *box = new QVBoxLayout(m_spinnerRow);
        box->setContentsMargins(0, 16, 0, 16);
        auto *spinner = new CircularProgress(22, 2.2, m_spinnerRow, m_deps.ticker);
        spinner->setFixedSize(22, 22);
        box->addWidget(spinner, 0, Qt::AlignCenter);
        m_spinnerRow->show();
    } else if (!hasMore && m_spinnerRow) {
        delete m_spinnerRow;
        m_spinnerRow = nullptr;
    }
    // Placed last, because the empty text, the row count and the spinner all change the list's
    // height.
    placeList();
}

// Stacks the empty text, the rows and the spinner from the top down. m_list has no layout to do
// this or to report a height, so the total is set on it at the end.
void TopicsScreen::placeList()
{
    const QMarginsF margins = m_list->contentsMargins();
    const double available = std::max(
        0.0, m_list->width() > 0 ? m_list->width() - margins.left() - margins.right() : width() - margins.left() - margins.right());
    const double inner = std::max(0.0, available - 2 * kListSide);
    const double left = margins.left() + kListSide;
    double y = 0;
    // The text has 24 px above and below it; a label 18 high makes the rows start at 24 + 18 + 24
    // = 66.
    if (m_empty) {
        m_empty->setGeometry(int(left), 24, int(inner), m_empty->sizeHint().height());
        y = 24 + m_empty->sizeHint().height() + 24;
    }
    const int rowsHeight = m_rows->heightForWidth(int(inner));
    m_rows->setGeometry(int(left), int(y), int(inner), rowsHeight);
    // Read after the geometry is set, as the number of columns follows from the width.
    m_columns = m_rows->columnCount();
    y += rowsHeight;
    if (m_spinnerRow) {
        // The spinner's 22 px plus the 16 px margins above and below it, 54 in all.
        m_spinnerRow->setGeometry(int(left), int(y), int(inner), 22 + 32);
        y += 22 + 32;
    }
    // Rounded up so that a fraction of a pixel does not cut off the last row. The fixed height is
    // what the content column, and so the scroll range, goes by.
    m_list->setFixedHeight(int(std::ceil(y)));
}

void TopicsScreen::scrollToList()
{
    if (!m_anchor) {
        return;
    }
    // The anchor's y is measured in the scrolled content, so it can serve directly as the bar's
    // value.
    m_run->run(m_scroll->verticalScrollBar(), m_anchor->y(), kScrollToListDuration, Curves::easeInOut());
}
