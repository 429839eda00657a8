/*
 * Shows the insights of one book as tabs of cards under a header and a scope bar, and keeps them
 * in step with the chosen scope, chapter, tab and translation. The handlers change a member and
 * call rebuild(), which derives title, caption, offered tabs and cards from the members, replacing
 * widgets just where their input changed. Slow answers, such as the book's name or a Strong's
 * lookup, end in rebuild() too. The last picked tab is shared by all screens of the process, while
 * the seed and the focus timer belong to one screen.
 */
#include "features/insights/presentation/screens/insights_screen.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/application/insights_telemetry.h"
#include "features/insights/presentation/widgets/insights_header.h"
#include "features/insights/presentation/widgets/insights_scope_bar.h"
#include "features/insights/presentation/widgets/insights_section_telemetry.h"
#include "features/insights/presentation/widgets/insights_sections.h"
#include "features/insights/presentation/widgets/insights_tab_strip.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "services/bible/translation_store.h"
#include "services/bible_canon.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/word_study/lexicon_service.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_swipe_views.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Ticks 1 to 10 try to scroll, from 0.4 s to about 4 s after opening; the 11th ends the series.
// The scroll time is kept shorter than the tick, so that one motion can finish before the next
// begins.
constexpr auto kInsightsFocusEvery = 400ms;
constexpr int kInsightsFocusTicks = 11;
constexpr int kInsightsFocusScrollMs = 250;

// One value for the whole process, handed out by reference so it can be read and written. It
// starts at the words tab and lasts until the program ends.
InsightsTab &insightsLastTab()
{
    static InsightsTab tab = InsightsTab::words;
    return tab;
}

// The top area: on the page's colour, with a bottom border at 60 %.
class InsightsTopArea : public QWidget
{
public:
    InsightsTopArea(bool embedded, QWidget *parent)
        : QWidget(parent)
        , m_embedded(embedded)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(m_embedded ? AppColors::surface() : AppColors::scaffold()));
        painter.fillRect(QRect(0, height() - 1, width(), 1), toQColor(AppColors::border().withOpacity(0.6)));
    }

private:
    bool m_embedded;
};

} // namespace

InsightsScreen::InsightsScreen(InsightsScreenArgs args, InsightsScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_deps(deps)
    , m_scope{m_args.bookId, m_args.chapter}
    , m_chapter(m_args.chapter.value_or(1))
    , m_tab(insightsLastTab())
    , m_shownTab(insightsLastTab())
{
    // Dependencies left null fall back to the app's shared instances. This has to come before
    // anything else in the constructor, as the code below uses them without a check.
    if (!m_deps.providers) {
        m_deps.providers = &AppStores::instance().insights();
    }
    m_frequencyMemory = std::make_shared<TermFrequencyMemory>();
    if (!m_deps.canon) {
        m_deps.canon = &BibleCanon::instance();
    }
    if (!m_deps.translations) {
        m_deps.translations = &AppStores::instance().translations();
    }
    if (!m_deps.scheduler) {
        m_deps.scheduler = &Scheduler::system();
    }
    if (!m_deps.telemetry) {
        m_deps.telemetry = &InsightsTelemetry::instance();
    }
    if (!m_deps.lifecycle) {
        m_deps.lifecycle = &AppLifecycle::instance();
    }
    if (!m_deps.lexicons) {
        m_deps.lexicons = &LexiconService::instance();
    }
    keepChapterInBook();
    // A focus that names a tab wins, then a Strong's id or topic, then the remembered tab. The
    // remembered tab is not overwritten here, so opening the page through a link does not change
    // what the next plain opening shows.
    if (const std::optional<InsightsTab> focused = InsightsTabs::of(m_args.focus)) {
        m_tab = *focused;
    } else if (!m_args.strong.isEmpty() || !m_args.topic.isEmpty()) {
        m_tab = InsightsTab::words;
    }
    m_title = insightsTitleCase(m_args.bookId);
    // A topic's seed needs no waiting, so it is there before the first paint.
    if (m_args.strong.isEmpty() && !m_args.topic.isEmpty()) {
        // When both are given the Strong's id wins; its seed is set later, by resolveStrongSeed().
        m_seed = FrequencySeed{std::nullopt, m_args.topic, m_deps.providers->topicLabel(m_args.topic)};
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *content = new QWidget(this);
    content->setMaximumWidth(kMaxWidth);
    // The content takes the width up to kMaxWidth; beyond that the stretches on both sides share
    // the rest, which centres it.
    row->addStretch(0);
    row->addWidget(content, 1);
    row->addStretch(0);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new InsightsTopArea(m_args.embedded, content);
    m_top = new QVBoxLayout(top);
    m_top->setContentsMargins(16, 4, 16, 0);
    m_top->setSpacing(0);
    QPointer<InsightsScreen> self(this);
    // An embedded page passes an empty back callback even when onBack is set; the close callback
    // goes through in both cases.
    m_header = new InsightsHeader(m_title, m_args.embedded ? std::function<void()>() : m_args.onBack, m_args.onClose, top);
    m_top->addWidget(m_header);
    m_top->addSpacing(10);
    m_scopeBar = new InsightsScopeBar(
        m_scope, m_chapter, m_deps.canon->chapterCount(m_args.bookId), [this](const InsightsScope &scope) { chooseScope(scope); },
        [this](int chapter) { stepChapter(chapter); }, top);
    m_top->addWidget(m_scopeBar);
    m_top->addSpacing(4);
    column->addWidget(top);
    m_cards = new InsightsCardsBody(content);
    column->addWidget(m_cards, 1);

    // The name shows once the canon has loaded; until then the title-cased id.
    whenSettled(this, m_deps.providers->bookName(m_args.bookId), [this] { rebuild(); });
    connect(m_deps.translations, &TranslationStore::changed, this, [this] { rebuild(); });
    // Header, scope bar and card body must exist by now, because rebuild() uses them unchecked.
    // The tab strip is the exception: the first rebuild() makes it.
    rebuild();
    if (!m_args.strong.isEmpty()) {
        fireAndForget(
            resolveStrongSeed(QPointer<InsightsScreen>(this), m_deps.lexicons, m_args.strong), QStringLiteral("InsightsScreen: seed"));
    }

    // Embedded pages send nothing.
    if (!m_args.embedded) {
        m_sectionTelemetry = new InsightsSectionTelemetry(
            this,
            [this] {
                // Worked out anew on each call, so a tab switch or replaced cards are picked up.
                // Cards that are hidden or have no size yet are left out.
                QList<QPair<QString, QWidget *>> live;
                for (const QString &key : InsightsTabs::sections(m_shownTab)) {
                    QWidget *card = m_cards->cardFor(key);
                    if (card && card->isVisible() && !card->size().isEmpty()) {
                        live.append({key, card});
                    }
                }
                return live;
            },
            [this]() -> QWidget * {
                QScrollArea *page = m_cards->pageFor(m_shownTab);
                return page ? page->viewport() : nullptr;
            },
            *m_deps.telemetry, *m_deps.lifecycle, *m_deps.scheduler);
        m_sectionTelemetry->start(m_args.bookId, m_scope.isWholeBook());
    }

    // Scrolling is for a focus that names a section; any other focus can at most have picked the
    // tab above.
    if (InsightsTabs::sectionKeys().contains(m_args.focus)) {
        m_focusTimer = m_deps.scheduler->schedule(kInsightsFocusEvery, [self] {
            if (self) {
                self->focusTick();
            }
        });
    }
}

InsightsScreen::~InsightsScreen()
{
    // Set while a tick is pending. Cancelling keeps the scheduler from holding a callback for a
    // screen that is gone.
    if (m_focusTimer) {
        m_deps.scheduler->cancel(*m_focusTimer);
    }
}

InsightsTab InsightsScreen::lastTab()
{
    return insightsLastTab();
}

void InsightsScreen::setLastTabForTesting(InsightsTab tab)
{
    insightsLastTab() = tab;
}

void InsightsScreen::keepChapterInBook()
{
    // Scope and chapter are limited with the same count, so the scope bar and the cards cannot
    // disagree about the book's length.
    const int chapterCount = m_deps.canon->chapterCount(m_args.bookId);
    m_scope = m_scope.withinBook(chapterCount);
    m_chapter = InsightsScope::chapterWithin(m_chapter, chapterCount);
}

void InsightsScreen::rebuild()
{
    // While the name is not settled, the title from the constructor stays.
    if (const std::optional<QString> name = settledValue(m_deps.providers->bookName(m_args.bookId))) {
        m_title = *name;
    }
    // The book's chapter count is known once the canon has loaded, which may be after the
    // screen was made.
    keepChapterInBook();
    const int chapterCount = m_deps.canon->chapterCount(m_args.bookId);
    m_caption = insightsScopeLabel(m_scope.isWholeBook(), chapterCount, m_title, m_chapter);
    const QString translationId = m_deps.translations->translationId();
    const bool seedExpected = !m_args.strong.isEmpty() || !m_args.topic.isEmpty();
    // The fifth value tells the cards that a seed was asked for but is not there yet. It stays
    // true if the Strong's lookup throws, since m_seed is then never set.
    const InsightsSectionContext context{
        m_scope, m_title, m_caption, translationId, seedExpected && !m_seed, m_deps.providers, m_seed, m_frequencyMemory};
    const InsightsSectionMap sections = insightsCardBuilders(context);
    const QList<InsightsTab> offered = insightsOfferedTabs(sections);
    // A wanted tab the book does not offer yet shows the first one offered.
    m_shownTab = offered.contains(m_tab) || offered.isEmpty() ? m_tab : offered.first();

    m_header->setTitle(m_title);
    m_scopeBar->setState(m_scope, m_chapter, chapterCount);
    // The strip gets its tabs when it is made, so a changed offer needs a new one; a mere change
    // of selection goes through setSelected() below.
    if (!m_tabStrip || offered != m_offered) {
        auto *strip = new InsightsTabStrip(
            offered, m_shownTab, [this](InsightsTab tab) { selectTab(tab); }, m_header->parentWidget());
        if (m_tabStrip) {
            // replaceWidget() returns the old layout item, which the caller must delete, but
            // leaves the old strip alive. The strip is deleted later rather than at once because
            // this can run inside its own callback, by way of selectTab().
            delete m_top->replaceWidget(m_tabStrip, strip);
            m_tabStrip->hide();
            m_tabStrip->deleteLater();
        } else {
            m_top->addWidget(strip);
        }
        m_tabStrip = strip;
    }
    m_tabStrip->setSelected(m_shownTab);

    // Cards are built again only when what they are given changes.
    const QString key = m_scope.text() + QLatin1Char('|') + m_caption + QLatin1Char('|') + translationId + QLatin1Char('|')
        + (m_seed ? m_seed->key() : QString());
    // Whatever the cards depend on has to be part of the key, or they stay as they were after it
    // changes. The selected tab is left out on purpose: switching tabs keeps the built cards and
    // merely shows another page.
    if (m_builtContext != key || offered != m_offered) {
        m_builtContext = key;
        m_cards->setSections(sections, offered);
    }
    // Stored after both comparisons above, which need the list from the previous rebuild. Setting
    // it earlier would leave the old strip and cards in place when the offer changes.
    m_offered = offered;
    m_cards->showTab(m_shownTab);
}

// Static, with its own copies of the guarded pointer and the id, because the screen may be
// destroyed while the lookup is suspended. Nothing of the screen may be touched after the await
// until `self` has been checked. The lexicon service is a plain pointer and must outlive the
// lookup.
Task<> InsightsScreen::resolveStrongSeed(QPointer<InsightsScreen> self, LexiconService *lexicons, QString strong)
{
    std::optional<LexiconEntryRecord> entry;
    try {
        auto looking = lexicons->lookupByStrong(strong);
        entry = co_await looking;
    } catch (const std::exception &) {
        // No seed: the frequency card stays out for the life of the page.
        co_return;
    }
    if (!self) {
        co_return;
    }
    // A missing entry, a missing lemma and a blank one all end in the id itself as label: without
    // a lemma, "G26" is shown as "G26". The seed is therefore set even when the lookup finds
    // nothing.
    const QString lemma = entry && entry->lemma ? entry->lemma->trimmed() : QString();
    self->m_seed = FrequencySeed{strong, std::nullopt, lemma.isEmpty() ? strong : lemma};
    // The seed's key is part of the card key, so this builds the cards again with the seed in
    // place.
    self->rebuild();
}

void InsightsScreen::chooseScope(const InsightsScope &scope)
{
    // Counted also when the scope is the one shown.
    if (!m_args.embedded) {
        m_deps.telemetry->scopeShown(scope.isWholeBook());
    }
    m_scope = scope;
    rebuild();
}

void InsightsScreen::stepChapter(int chapter)
{
    // No range check is needed here: rebuild() passes both values through keepChapterInBook()
    // before using them.
    m_chapter = chapter;
    m_scope = m_scope.withChapter(chapter);
    rebuild();
}

void InsightsScreen::selectTab(InsightsTab tab)
{
    // Compared with the tab on show, not the wanted one. If the wanted tab is not offered and the
    // first one stands in for it, tapping that first one changes nothing, and the wanted tab still
    // appears once it is offered.
    if (tab == m_shownTab) {
        return;
    }
    insightsLastTab() = tab;
    m_tab = tab;
    rebuild();
}

void InsightsScreen::focusTick()
{
    // The tick that just fired is spent; clearing it keeps the destructor from cancelling an old
    // id.
    m_focusTimer.reset();
    ++m_focusTicks;
    if (m_focusTicks >= kInsightsFocusTicks) {
        return;
    }
    // The card may not exist yet, in which case this tick does nothing and the next one tries
    // again. Repeating also follows a card that moves while the content above it grows.
    if (QWidget *card = m_cards->cardFor(m_args.focus)) {
        scrollIntoView(card);
    }
    QPointer<InsightsScreen> self(this);
    m_focusTimer = m_deps.scheduler->schedule(kInsightsFocusEvery, [self] {
        if (self) {
            self->focusTick();
        }
    });
}

void InsightsScreen::scrollIntoView(QWidget *card)
{
    QScrollArea *page = m_cards->pageFor(m_shownTab);
    // A card on another tab's page is left alone, since its position means nothing to this page's
    // scroll bar.
    if (!page || !page->widget() || !page->widget()->isAncestorOf(card)) {
        return;
    }
    ++m_focusScrolls;
    QScrollBar *bar = page->verticalScrollBar();
    // The card's top within the page is the scroll value that puts it at the upper edge. Near the
    // end the bar's limit wins: a top of 1800 with a maximum of 1500 gives 1500.
    const int target = std::clamp(card->mapTo(page->widget(), QPoint(0, 0)).y(), bar->minimum(), bar->maximum());
    const int duration = MotionPolicy::duration(kInsightsFocusScrollMs);
    // Without motion, or when already there, the value is set directly and no animation is made.
    if (duration == 0 || target == bar->value()) {
        bar->setValue(target);
        return;
    }
    // No start value is given, so the motion begins at the bar's current position. It is deleted
    // when it stops, or with the bar if that goes first.
    auto *motion = new QPropertyAnimation(bar, "value", bar);
    motion->setDuration(duration);
    motion->setEasingCurve(QEasingCurve::InOutCubic);
    motion->setEndValue(target);
    motion->start(QAbstractAnimation::DeleteWhenStopped);
}

void InsightsScreen::requestClose()
{
    if (m_args.onClose) {
        m_args.onClose();
    }
}

void InsightsScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_args.embedded ? AppColors::surface() : AppColors::scaffold()));
}

InsightsScreenArgs insightsScreenArgs(const RouteMatch &match)
{
    const auto textOf = [&match](const char *name) {
        const RouteArgument *argument = match.argument(QString::fromLatin1(name));
        return argument ? argument->value.toString() : QString();
    };
    InsightsScreenArgs args;
    args.bookId = textOf("bookId");
    const RouteArgument *chapter = match.argument(QStringLiteral("chapter"));
    // A missing chapter stays unset: the scope then has none and the screen's own chapter starts
    // at 1. Text that is not a number becomes 0 through toInt() and is left to
    // keepChapterInBook().
    if (chapter && chapter->value.isValid()) {
        args.chapter = chapter->value.toInt();
    }
    args.strong = textOf("strong");
    args.topic = textOf("topic");
    args.focus = textOf("focus");
    return args;
}

void registerInsightsScreens(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("InsightsScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        NavigationState *state = router.navigationState();
        if (!state) {
            // A router without pages: the screen's own back.
            return new InsightsScreen(insightsScreenArgs(match));
        }
        return new BackOrGo(
            *state, router, QStringLiteral("/bible"), [args = insightsScreenArgs(match)](std::function<void()> back) mutable -> QWidget * {
                // The lambda is mutable because it writes the back callback into its captured
                // arguments. The screen then gets a copy of them.
                args.onBack = std::move(back);
                return new InsightsScreen(args);
            });
    });
}
