// The insights page: what its route opens, the title and scope label, the scope bar and
// tabs, the sections a book has, the focus that keeps a card in view, and the page
// embedded in the reader's inspector.

#include "features/insights/presentation/screens/insights_screen.h"

#include "bootstrap/feature_views.h"
#include "features/atlas/presentation/widgets/atlas_insights_card.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/application/insights_telemetry.h"
#include "features/insights/presentation/widgets/insights_header.h"
#include "features/insights/presentation/widgets/insights_scope_bar.h"
#include "features/insights/presentation/widgets/insights_sections.h"
#include "features/insights/presentation/widgets/insights_tab_strip.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/insights/presentation/widgets/top_terms_card.h"
#include "routes/route_table.h"
#include "services/assets/asset_source.h"
#include "services/bible/translation_store.h"
#include "services/bible_canon.h"
#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/insights_toggle.h"
#include "utils/scheduler.h"

#include "shared/state/app_colors.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The page's own behaviour, not its cards' data: every book has no tagged text, at once.
InsightsProvidersDeps insightsScreenProviderDeps(BibleCanon *canon)
{
    InsightsProvidersDeps deps;
    deps.canon = canon;
    deps.loadScan = [](QString) -> Task<BookTermScan::Ptr> {
        return []() -> Task<BookTermScan::Ptr> { co_return std::make_shared<const BookTermScan>(); }();
    };
    return deps;
}

class InsightsScreenTest : public ::testing::Test
{
protected:
    InsightsScreenTest()
    {
        installFeatureViews();
        assets.add(QStringLiteral("assets/bible/bible-index.json"), R"({"books":[
            {"id":"genesis","name":"Genesis","chapterCount":50},{"id":"ruth","name":"Ruth","chapterCount":4},
            {"id":"1-chronicles","name":"1 Chronicles","chapterCount":29},{"id":"matthew","name":"Matthew","chapterCount":28},
            {"id":"john","name":"John","chapterCount":21}]})");
        InsightsScreen::setLastTabForTesting(InsightsTab::words);
    }

    ~InsightsScreenTest() override { InsightsScreen::setLastTabForTesting(InsightsTab::words); }

    std::unique_ptr<InsightsScreen> page(InsightsScreenArgs args, int width = 420, InsightsTelemetry *telemetry = nullptr)
    {
        InsightsScreenDeps deps;
        deps.telemetry = telemetry;
        deps.lifecycle = &lifecycle;
        deps.providers = &providers;
        deps.canon = &canon;
        deps.translations = &translations;
        deps.scheduler = &scheduler;
        auto screen = std::make_unique<InsightsScreen>(std::move(args), deps);
        screen->resize(width, 800);
        screen->show();
        TestSupport::waitFor(
            [&screen] { return screen->title() != insightsTitleCase(screen->bookId()) || !screen->scopeLabel().startsWith('0'); }, 200ms);
        QCoreApplication::processEvents();
        return screen;
    }

    std::unique_ptr<InsightsScreen> routed(const QString &location, int width = 420)
    {
        const std::optional<RouteMatch> match = routes.resolve(location);
        EXPECT_TRUE(match && match->screen == QLatin1String("InsightsScreen")) << location.toStdString();
        return page(insightsScreenArgs(*match), width);
    }

    static QString captionOf(const InsightsScreen &screen, const QString &section)
    {
        auto *card = qobject_cast<InsightsCard *>(screen.cards()->cardFor(section));
        return card ? card->texts().caption.value_or(QString()) : QStringLiteral("<none>");
    }

    FakeAssetSource assets;
    BibleCanon canon{BibleCanon::Deps{&assets}};
    InsightsProviders providers{insightsScreenProviderDeps(&canon)};
    MemoryPreferenceStore prefs;
    TranslationStore translations{prefs};
    FakeClock clock;
    FakeScheduler scheduler{&clock};
    RouteTable routes{RouteTableDeps{}};
    AppLifecycle lifecycle;
};

} // namespace

TEST_F(InsightsScreenTest, TheRouteOpensTheBookOrTheChapterItNames)
{
    const struct
    {
        const char *location;
        std::optional<int> chapter;
        int chapterOption;
        InsightsTab wanted;
        const char *caption;
    } cases[] = {
        {"/insights/ruth", std::nullopt, 1, InsightsTab::words, "4 chapters"},
        {"/insights/genesis?chapter=x", std::nullopt, 1, InsightsTab::words, "50 chapters"},
        {"/insights/john?chapter=3&focus=witness_map", 3, 3, InsightsTab::text, "John 3"},
        {"/insights/romans?strong=G3551", std::nullopt, 1, InsightsTab::words, "0 chapters"},
        {"/insights/matthew?focus=grace", std::nullopt, 1, InsightsTab::words, "28 chapters"},
        // A chapter a link names is held within the book.
        {"/insights/john?chapter=2147483647", 21, 21, InsightsTab::words, "John 21"},
        {"/insights/john?chapter=-5", 1, 1, InsightsTab::words, "John 1"},
        {"/insights/romans?chapter=0", 1, 1, InsightsTab::words, "romans 1"},
    };
    for (const auto &c : cases) {
        const auto screen = routed(QString::fromLatin1(c.location));
        EXPECT_EQ(screen->scope().chapter, c.chapter) << c.location;
        EXPECT_EQ(screen->chapter(), c.chapterOption) << c.location;
        EXPECT_EQ(screen->scopeBar()->toggle()->segments().at(1)->text(), QStringLiteral("Chapter %1").arg(c.chapterOption)) << c.location;
        EXPECT_EQ(screen->wantedTab(), c.wanted) << c.location;
        // Every tab has sections now: each wanted tab is shown.
        EXPECT_EQ(
            screen->offeredTabs(), QList<InsightsTab>({InsightsTab::words, InsightsTab::themes, InsightsTab::atlas, InsightsTab::text}))
            << c.location;
        EXPECT_EQ(screen->shownTab(), c.wanted) << c.location;
        EXPECT_EQ(screen->scopeLabel(), QString::fromLatin1(c.caption)) << c.location;
        // The shown tab's first card carries the scope label.
        const QString shownCard = c.wanted == InsightsTab::text ? QStringLiteral("editions") : QStringLiteral("terms");
        EXPECT_EQ(captionOf(*screen, shownCard), QString::fromLatin1(c.caption)) << c.location;
        // A focus that names no card on the page keeps nothing in view; the Witness map
        // card is brought into view ten times in four seconds.
        scheduler.advance(4s);
        EXPECT_EQ(screen->focusScrolls(), c.wanted == InsightsTab::text ? 10 : 0) << c.location;
    }
}

TEST_F(InsightsScreenTest, AFocusedSectionIsBroughtIntoViewTenTimesInItsFirstFourSeconds)
{
    const auto screen = routed(QStringLiteral("/insights/genesis?focus=places"));
    EXPECT_EQ(screen->wantedTab(), InsightsTab::atlas);
    EXPECT_EQ(screen->focusScrolls(), 0);
    scheduler.advance(400ms);
    EXPECT_EQ(screen->focusScrolls(), 1);
    scheduler.advance(3600ms);
    EXPECT_EQ(screen->focusScrolls(), 10);
    scheduler.advance(10s);
    EXPECT_EQ(screen->focusScrolls(), 10);
}

TEST_F(InsightsScreenTest, TheTitleIsTheCanonsNameAndAnUnknownBookKeepsItsId)
{
    const auto ruth = routed(QStringLiteral("/insights/ruth"));
    EXPECT_EQ(ruth->title(), "Ruth");
    EXPECT_EQ(ruth->header()->title(), "Ruth");

    InsightsScreenArgs unknown;
    unknown.bookId = QStringLiteral("tobit");
    unknown.chapter = 1;
    const auto tobit = page(unknown);
    EXPECT_EQ(tobit->title(), "tobit");
    EXPECT_EQ(tobit->scopeLabel(), "tobit 1");
    EXPECT_FALSE(tobit->scopeBar()->next()->isEnabled());
    EXPECT_FALSE(tobit->scopeBar()->previous()->isEnabled());

    // A link's unknown book, even one spelt as a path, is opened by the route the same way:
    // its text as the title, no chapters, and no step.
    const auto hostile = routed(QStringLiteral("/insights/..%2F..%2Fetc"));
    EXPECT_EQ(hostile->bookId(), "../../etc");
    EXPECT_EQ(hostile->title(), "../../etc");
    EXPECT_EQ(hostile->header()->title(), "../../etc");
    EXPECT_EQ(hostile->scopeLabel(), "0 chapters");
    EXPECT_FALSE(hostile->scopeBar()->next()->isEnabled());
}

TEST_F(InsightsScreenTest, TheScopeBarChangesTheScopeAndTheCardsFollow)
{
    const auto screen = routed(QStringLiteral("/insights/ruth"));
    QWidget *wholeBookCard = screen->cards()->cardFor(QStringLiteral("terms"));
    QTest::mouseClick(screen->scopeBar()->toggle()->segments().at(1), Qt::LeftButton);
    EXPECT_EQ(screen->scope(), (InsightsScope{QStringLiteral("ruth"), 1}));
    EXPECT_EQ(captionOf(*screen, QStringLiteral("terms")), "Ruth 1");
    EXPECT_NE(screen->cards()->cardFor(QStringLiteral("terms")), wholeBookCard);
    QTest::mouseClick(screen->scopeBar()->next(), Qt::LeftButton);
    EXPECT_EQ(screen->scope(), (InsightsScope{QStringLiteral("ruth"), 2}));
    EXPECT_EQ(screen->chapter(), 2);
    EXPECT_EQ(captionOf(*screen, QStringLiteral("terms")), "Ruth 2");
    auto *terms = qobject_cast<TopTermsCard *>(screen->cards()->cardFor(QStringLiteral("terms")));
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->scope(), (InsightsScope{QStringLiteral("ruth"), 2}));
    // Back to the whole book: the chapter option still names chapter 2.
    QTest::mouseClick(screen->scopeBar()->toggle()->segments().at(0), Qt::LeftButton);
    EXPECT_TRUE(screen->scope().isWholeBook());
    EXPECT_EQ(screen->scopeBar()->toggle()->segments().at(1)->text(), "Chapter 2");
    EXPECT_EQ(captionOf(*screen, QStringLiteral("terms")), "4 chapters");
}

TEST_F(InsightsScreenTest, TheAtlasTabHoldsTheChronologyCardsOfTheBooksTheyCover)
{
    const struct
    {
        const char *book;
        bool synchronism;
        bool patriarch;
    } cases[] = {{"genesis", false, true}, {"1-chronicles", true, true}, {"matthew", false, false}, {"isaiah", true, false}};
    InsightsScreen::setLastTabForTesting(InsightsTab::atlas);
    for (const auto &c : cases) {
        InsightsScreenArgs args;
        args.bookId = QString::fromLatin1(c.book);
        const auto screen = page(args);
        const InsightsCardsBody &cards = *screen->cards();
        EXPECT_TRUE(qobject_cast<AtlasInsightsCard *>(cards.cardFor(QStringLiteral("places")))) << c.book;
        EXPECT_EQ(cards.cardFor(QStringLiteral("synchronism")) != nullptr, c.synchronism) << c.book;
        EXPECT_EQ(cards.cardFor(QStringLiteral("patriarch")) != nullptr, c.patriarch) << c.book;
    }
}

TEST_F(InsightsScreenTest, TheLastTabChosenIsWantedByTheNextPage)
{
    InsightsScreen::setLastTabForTesting(InsightsTab::themes);
    const auto first = routed(QStringLiteral("/insights/ruth"));
    EXPECT_EQ(first->wantedTab(), InsightsTab::themes);
    // Tapping the tab already shown changes nothing; a strong's number wants Words.
    ASSERT_EQ(first->shownTab(), InsightsTab::themes);
    QTest::mouseClick(first->tabStrip()->cells().at(1), Qt::LeftButton);
    EXPECT_EQ(InsightsScreen::lastTab(), InsightsTab::themes);
    EXPECT_EQ(routed(QStringLiteral("/insights/romans?topic=grace"))->wantedTab(), InsightsTab::words);
    EXPECT_EQ(routed(QStringLiteral("/insights/romans?focus=places"))->wantedTab(), InsightsTab::atlas);
    EXPECT_EQ(InsightsScreen::lastTab(), InsightsTab::themes);
}

TEST_F(InsightsScreenTest, TheRoutedPageGoesBackAndTheEmbeddedOneCloses)
{
    int backs = 0;
    InsightsScreenArgs routedArgs;
    routedArgs.bookId = QStringLiteral("genesis");
    routedArgs.onBack = [&backs] { ++backs; };
    const auto full = page(routedArgs, 1000);
    ASSERT_TRUE(full->header()->backButton());
    EXPECT_FALSE(full->header()->closeButton());
    QTest::mouseClick(full->header()->backButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);
    // Centred, at most 760 wide.
    EXPECT_EQ(full->header()->parentWidget()->parentWidget()->width(), InsightsScreen::kMaxWidth);
    TestSupport::saveGrab(TestSupport::renderWidget(full.get(), 1.0), QStringLiteral("insights-page-genesis-1000"));

    int closes = 0;
    InsightsScreenArgs embedded;
    embedded.bookId = QStringLiteral("genesis");
    embedded.chapter = 1;
    embedded.embedded = true;
    embedded.onBack = [&backs] { ++backs; };
    embedded.onClose = [&closes] { ++closes; };
    const auto panel = page(embedded, 436);
    EXPECT_FALSE(panel->header()->backButton());
    ASSERT_TRUE(panel->header()->closeButton());
    EXPECT_EQ(panel->header()->closeButton()->toolTip(), "Close");
    QTest::mouseClick(panel->header()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(closes, 1);
    const QImage image = TestSupport::renderWidget(panel.get(), 1.0);
    EXPECT_EQ(image.pixelColor(2, image.height() - 2), toQColor(AppColors::surface()));
    TestSupport::saveGrab(image, QStringLiteral("insights-page-genesis-1-embedded"));
}

TEST_F(InsightsScreenTest, TheRoutedPageReportsItsSectionsInViewTouchedAndLeft)
{
    DeviceRegistrationService devices({&prefs, nullptr, nullptr});
    InsightsTelemetry telemetry(InsightsTelemetryDeps{&prefs, &scheduler, nullptr, &devices, nullptr, &lifecycle, true});
    // On the Atlas tab, whose cards do not wait for data.
    InsightsScreen::setLastTabForTesting(InsightsTab::atlas);
    InsightsScreenArgs args;
    args.bookId = QStringLiteral("genesis");
    auto screen = page(args, 420, &telemetry);
    // Tall enough for every card: the places card grows once its map has laid out, and on
    // a short page that would push the card below it out of view part way through.
    screen->resize(420, 2400);
    QCoreApplication::processEvents();
    const InsightsTelemetryDay &day = telemetry.day();
    EXPECT_EQ(day.opens, 1);
    EXPECT_EQ(day.books, (Json{{"b_genesis", 1}}));
    EXPECT_EQ(day.scopes, (Json{{"book", 1}}));

    // The places card is laid out, and the patriarch card too where the generated chart
    // data is installed (it takes no room without it).
    scheduler.advance(1s);
    const QWidget *patriarch = screen->cards()->cardFor(QStringLiteral("patriarch"));
    const bool chart = patriarch && patriarch->isVisible() && patriarch->height() > 0 && !patriarch->visibleRegion().isEmpty();
    const auto laidOut = [chart](int value) {
        Json counts{{"places", value}};
        if (chart) {
            counts["patriarch"] = value;
        }
        return counts;
    };
    EXPECT_EQ(day.views, laidOut(1));
    EXPECT_EQ(day.ms, laidOut(1000));
    scheduler.advance(1s);
    EXPECT_EQ(day.views, laidOut(1));
    EXPECT_EQ(day.ms, laidOut(2000));

    // A release inside the card counts; one in the header does not.
    QTest::mouseClick(screen->cards()->cardFor(QStringLiteral("places")), Qt::LeftButton);
    QTest::mouseClick(screen->header(), Qt::LeftButton);
    EXPECT_EQ(day.touches, (Json{{"places", 1}}));

    // The same scope chosen again is counted too.
    QTest::mouseClick(screen->scopeBar()->toggle()->segments().at(0), Qt::LeftButton);
    EXPECT_EQ(day.scopes, (Json{{"book", 2}}));

    // Hidden, nothing is in view; shown again, the section comes into view once more.
    screen->hide();
    scheduler.advance(1s);
    screen->show();
    QCoreApplication::processEvents();
    scheduler.advance(1s);
    EXPECT_EQ(day.views, laidOut(2));
    EXPECT_EQ(day.ms, laidOut(3000));

    // The background reports the page left: nothing is in view until the app returns.
    lifecycle.setState(AppLifecycleState::paused);
    scheduler.advance(1s);
    EXPECT_EQ(day.ms, laidOut(3000));
    lifecycle.setState(AppLifecycleState::resumed);
    scheduler.advance(1s);
    EXPECT_EQ(day.views, laidOut(3));

    // An embedded page counts nothing.
    InsightsScreenArgs embedded = args;
    embedded.embedded = true;
    const auto panel = page(embedded, 420, &telemetry);
    scheduler.advance(2s);
    EXPECT_EQ(day.opens, 1);
    screen.reset();
    scheduler.advance(5s);
    EXPECT_EQ(day.views, laidOut(3));
}

TEST_F(InsightsScreenTest, ATopicSeedIsThereAtOnceAndAStrongsSeedWhenTheLexiconAnswers)
{
    InsightsScreenArgs topic;
    topic.bookId = QStringLiteral("romans");
    topic.topic = QStringLiteral("justification-by-faith");
    InsightsScreenDeps deps;
    deps.providers = &providers;
    deps.canon = &canon;
    deps.translations = &translations;
    deps.scheduler = &scheduler;
    deps.lifecycle = &lifecycle;
    const InsightsScreen unshown(topic, deps);
    ASSERT_TRUE(unshown.seed());
    EXPECT_EQ(unshown.seed()->key(), "topic:justification-by-faith");
    EXPECT_EQ(unshown.seed()->label, "Justification By Faith");

    InsightsScreenArgs strong;
    strong.bookId = QStringLiteral("romans");
    strong.strong = QStringLiteral("G3551");
    const auto screen = page(strong);
    EXPECT_EQ(screen->wantedTab(), InsightsTab::words);
    // No frequency card until the lexicon has made the seed; the top terms are there at once.
    if (!screen->seed()) {
        EXPECT_FALSE(screen->cards()->cardFor(QStringLiteral("frequency")));
    }
    EXPECT_TRUE(screen->cards()->cardFor(QStringLiteral("terms")));
    ASSERT_TRUE(TestSupport::waitFor([&screen] { return screen->seed().has_value(); }));
    EXPECT_EQ(screen->seed()->key(), "G3551");
    EXPECT_FALSE(screen->seed()->label.isEmpty());
    EXPECT_EQ(*screen->seed(), (FrequencySeed{QStringLiteral("G3551"), std::nullopt, QStringLiteral("another label")}));
    QCoreApplication::processEvents();
    auto *frequency = qobject_cast<TermFrequencyCard *>(screen->cards()->cardFor(QStringLiteral("frequency")));
    ASSERT_TRUE(frequency);
    EXPECT_EQ(frequency->objectName(), "freq-G3551");
    // This book has no tagged text here: the seed is still offered, first.
    ASSERT_FALSE(frequency->offered().isEmpty());
    EXPECT_EQ(frequency->offered().first().key(), "G3551");

    // Without a seed the card is there from the start.
    InsightsScreenArgs plain;
    plain.bookId = QStringLiteral("ruth");
    EXPECT_TRUE(qobject_cast<TermFrequencyCard *>(page(plain)->cards()->cardFor(QStringLiteral("frequency"))));
}
