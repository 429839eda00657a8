/*
 * Lays out the lexicon's front page as one scrolling column and replaces the whole column when its
 * data or the kind of shell changes. The constructor fills in default stores, sends the providers'
 * change signals to a queued rebuild and builds the first page at once. rebuild() reads the
 * providers' futures, shows what has settled and asks for another pass when a running one
 * finishes. A resize within the same kind of shell only moves the margins.
 */
#include "features/lexicon/presentation/screens/lexicon_screen.h"

#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/presentation/widgets/lexicon_section_label.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sets.h"
#include "services/asset_packs/asset_pack.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/opaque_scroll_content.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace Layout = LexiconLandingLayout;

LexiconScreen::LexiconScreen(LexiconScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("LexiconScreen"));
    if (!m_deps.lexicon) {
        m_deps.lexicon = &AppStores::instance().lexicon();
    }
    if (!m_deps.packs) {
        m_deps.packs = &AppStores::instance().assetPacks();
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = plainScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("lexicon-landing-scroll"));
    outer->addWidget(m_scroll);

    // The connections below use the screen as their context, so Qt drops them when the screen is
    // destroyed and no late signal reaches a dead rebuild queue.
    LexiconProviders *lexicon = m_deps.lexicon;
    // Several providers change together after an asset-pack change: build once.
    auto later = [this] { m_rebuildQueue.request(); };
    connect(lexicon, &LexiconProviders::dailyThemeSetsChanged, this, later);
    connect(lexicon, &LexiconProviders::themeCatalogChanged, this, later);
    connect(lexicon, &LexiconProviders::lemmaIndexChanged, this, later);
    connect(lexicon, &LexiconProviders::resumeChanged, this, later);
    // Runs directly, not through the queue, so the hero, the column and the theme slot exist as
    // soon as the constructor returns.
    rebuild();
}

int LexiconScreen::columnMargin() const
{
    // The left margin stands for both sides, since rebuild() and resizeEvent() set them equal. The
    // result is 0 before the first build.
    return m_column ? m_column->contentsMargins().left() : 0;
}

void LexiconScreen::openFinder()
{
    // Works on a copy, so the router found here is not stored in m_deps and is looked up anew at
    // each opening.
    LexiconFinderScreenDeps deps = m_deps.finder;
    if (!deps.router) {
        deps.router = m_deps.router ? m_deps.router : routerOf(this);
    }
    LexiconFinderScreen::open(this, FinderMode::english, QString(), std::move(deps));
}

void LexiconScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}

void LexiconScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool desktop = useDesktopShell(this);
    // The footer exists only on the desktop shell, and the hero and the theme sets are built for
    // one kind of shell, so a change of kind needs new blocks. rebuild() reads the new width
    // itself, so nothing is left to adjust afterwards.
    if (m_builtDesktop != desktop) {
        rebuild();
        return;
    }
    const double inset = Layout::sideInset(width(), desktop);
    if (inset != m_builtInset && m_column) {
        m_builtInset = inset;
        // The same sum as in rebuild(): an inset of 20.4 gives 32.4, rounded to 32. The bottom
        // margin is carried over because it holds the shell's padding from the last build.
        const int side = int(std::round(inset + 12));
        m_column->setContentsMargins(side, 16, side, m_column->contentsMargins().bottom());
        m_hero->setInset(inset);
    }
}

void LexiconScreen::rebuild()
{
    LexiconProviders *lexicon = m_deps.lexicon;
    const SharedFuture<QList<ResolvedThemeSet>> daily = lexicon->dailyThemeSets();
    const SharedFuture<LexiconThemeCatalog> catalog = lexicon->themeCatalog();
    const SharedFuture<std::optional<LexemeChip>> resume = lexicon->resume();
    const SharedFuture<bool> missing = lexicon->indexMissing();
    // A future that is ready is read in this same pass and needs no watch; watching it too could
    // make each build ask for the next one.
    auto whenReady = [this](auto future) {
        if (!future.isReady()) {
            whenSettled(this, future, std::function<void()>([this] { m_rebuildQueue.request(); }));
        }
    };
    whenReady(daily);
    whenReady(catalog);
    whenReady(resume);
    whenReady(missing);

    const bool desktop = useDesktopShell(this);
    const double inset = Layout::sideInset(width(), desktop);
    m_builtDesktop = desktop;
    m_builtInset = inset;
    // A failed or running flag counts as false.
    const bool indexMissing = settledValue(missing).value_or(false);
    AppRouter *router = m_deps.router ? m_deps.router : routerOf(this);

    // Put back at the end, so data that arrives late does not throw the reader to the top of the
    // page.
    const int scrolled = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    if (m_content) {
        // A tap in the old page (the quiz card, a set) may still be running: let it go later.
        m_scroll->takeWidget();
        // takeWidget() hands the old page's ownership back, so it has to be deleted here. Left in
        // place, it would be deleted at once by the setWidget() call below.
        m_content->hide();
        m_content->deleteLater();
    }
    // These point into the old page. Each is set again only when its block is built, so the
    // accessors give null for a block that is left out.
    m_resume = nullptr;
    m_quiz = nullptr;
    m_footer = nullptr;
    m_slot = nullptr;

    // In the background the screen paints anyway, opaque, so a scroll moves what is painted.
    auto *content = new OpaqueScrollContent;
    m_content = content;
    auto *page = new QVBoxLayout(content);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_hero = new LexiconHeroWithSearch([this] { openFinder(); }, inset, desktop, content);
    page->addWidget(m_hero);

    auto *columnBox = new QWidget(content);
    m_column = new QVBoxLayout(columnBox);
    const int side = int(std::round(inset + 12));
    m_column->setContentsMargins(side, 16, side, 32 + int(shellContentPadding(this).bottom()));
    m_column->setSpacing(12);

    const std::optional<std::optional<LexemeChip>> word = settledValue(resume);
    // Two levels: the outer optional is empty while there is no settled value, the inner one when
    // there is no word to resume. Both must hold before the card is built.
    if (word && *word) {
        m_column->addWidget(new LexiconSectionLabel(Layout::resumeHeading()));
        m_resume = new LexiconResumeCard(**word, router);
        m_column->addWidget(m_resume);
    }
    if (Layout::showsQuizCard(indexMissing)) {
        LexiconQuizCardDeps quiz = m_deps.quiz;
        if (!quiz.router) {
            quiz.router = router;
        }
        m_quiz = new LexiconQuizCard(quiz);
        m_column->addWidget(m_quiz);
    }

    const std::optional<QList<ResolvedThemeSet>> sets = settledValue(daily);
    // Passes on three states: no value yet, an empty list, or a list with sets in it.
    const std::optional<bool> setsEmpty = sets ? std::optional<bool>(sets->isEmpty()) : std::nullopt;
    m_slotKind = Layout::themeSlot(setsEmpty, daily.isReady() && daily.hasError(), indexMissing);
    switch (m_slotKind) {
    case Layout::ThemeSlot::spinner: {
        auto *box = new QWidget;
        auto *centre = new QVBoxLayout(box);
        centre->setContentsMargins(0, 24, 0, 24);
        centre->addWidget(new CircularProgress(28, 3, box), 0, Qt::AlignHCenter);
        m_slot = box;
        break;
    }
    case Layout::ThemeSlot::failed:
        m_slot = plainTextLabel(Layout::setsFailedText(), fontPx(14), AppColors::textMuted(), nullptr, true);
        break;
    case Layout::ThemeSlot::packCard:
        m_slot = new AssetPackProgressCard(*m_deps.packs, packById(QStringLiteral("lexicon-indexes")), Layout::packExplanation());
        break;
    case Layout::ThemeSlot::sets: {
        // The section can be shown before the catalog has loaded: the total is then left empty,
        // and the build that follows the catalog's future fills it in. The list in `sets` is
        // dereferenced unchecked, so this case must only be chosen when the day's sets have
        // loaded.
        const std::optional<LexiconThemeCatalog> loaded = settledValue(catalog);
        const std::optional<qsizetype> total = loaded ? std::optional<qsizetype>(loaded->sets.size()) : std::nullopt;
        m_slot = new LexiconThemeSetsSection(*sets, total, desktop, {router, lexicon});
        break;
    }
    }
    m_column->addWidget(m_slot);
    if (desktop) {
        LexiconLandingFooterDeps footer = m_deps.footer;
        if (!footer.router) {
            footer.router = router;
        }
        m_footer = new LexiconLandingFooter(footer);
        m_column->addWidget(m_footer);
    }
    m_column->addStretch(1);
    page->addWidget(columnBox, 1);
    m_scroll->setWidget(content);
    // QScrollArea::setWidget() turns the fill on, so it can only be turned off after that call.
    content->setAutoFillBackground(false);
    if (m_scroll->verticalScrollBar()) {
        // The scroll bar holds the value within its current range, so an old position beyond a
        // shorter page is cut back.
        m_scroll->verticalScrollBar()->setValue(scrolled);
    }
}

void registerLexiconLandingScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("LexiconScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        // Only the router is given; the stores stay null and the constructor takes them from
        // AppStores.
        LexiconScreenDeps deps;
        deps.router = &router;
        return new LexiconScreen(deps);
    });
}
