/*
 * Drives a router over placeholder screens and compares what ends up on view: the location, the
 * stack of entries, the routes on each navigator and the screen on top. Tests that need the reader
 * or the shells complete the intro first, since until then the router leads to the welcome page.
 * They then navigate, settle and look, because replaced screens and finished transitions only show
 * after settling. Comparing route and screen pointers tells a page updated in place from a rebuilt
 * one.
 */
#include "router_fixture.h"

#include "shared/navigation/menu_destination.h"
#include "shared/widgets/page_header.h"

#include "services/deep_links/deep_link_service.h"
#include "services/deep_links/incoming_link_source.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>

namespace {

// Route names from bottom to top. A null navigator, which is what the router gives for a shell not
// on view, yields an empty list, so a size check fails instead of crashing.
QStringList names(const Navigator *navigator)
{
    QStringList out;
    if (!navigator) {
        return out;
    }
    for (Route *route : navigator->routes()) {
        out << route->name();
    }
    return out;
}

// Reports no link at start; the test hands its links to the service's handle itself.
class FakeLinks : public IncomingLinkSource
{
public:
    std::optional<QUrl> initialLink() const override { return std::nullopt; }
};

} // namespace

TEST_F(RouterTest, TheRootLeadsToTheWelcomeUntilTheIntroIsCompletedThenToTheReader)
{
    makeRouter();
    router->start();
    EXPECT_EQ(router->location(), QStringLiteral("/welcome"));
    EXPECT_EQ(shownScreen(), QStringLiteral("WelcomeScreen"));
    EXPECT_EQ(router->outerShellNavigator(), nullptr);

    // Completing the intro on the welcome page runs the redirect again.
    QSignalSpy changes(router.get(), &Router::locationChanged);
    onboarding.markComplete();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/bible"));
    EXPECT_EQ(shownScreen(), QStringLiteral("BibleScreen"));
    // One route on the root: the shell has taken the welcome page's place instead of covering it,
    // so no intro is left beneath to go back to.
    EXPECT_EQ(names(router->rootNavigator()).size(), 1);
    EXPECT_EQ(names(router->innerShellNavigator()), QStringList{QStringLiteral("/bible")});
    // The spy was set up after start, so it counts only the step from /welcome to /bible; a second
    // count would mean a stop in between was reported.
    EXPECT_EQ(changes.count(), 1);

    // The redirect also works the other way, from a page already inside the shell.
    onboarding.reset();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/welcome"));
    EXPECT_EQ(shownScreen(), QStringLiteral("WelcomeScreen"));
}

TEST_F(RouterTest, StartsOnTheReaderOnceTheIntroWasCompleted)
{
    // The flag must be stored before initialize reads it, and both must come before start, which
    // picks the first location from the store's state.
    prefs.setBool(OnboardingStore::kIntroCompletedKey, true);
    onboarding.initialize();
    makeRouter();
    router->start();
    EXPECT_EQ(router->location(), QStringLiteral("/bible"));
    EXPECT_EQ(shownScreen(), QStringLiteral("BibleScreen"));
}

TEST_F(RouterTest, AnUnknownLocationShowsItsPageInsideTheShellWithAWayBack)
{
    onboarding.markComplete();
    makeRouter();
    // Looks the page up anew at each call, since navigation replaces both navigator and page;
    // pointers from before a settle may be gone. No shell or no top route gives null.
    const auto errorPage = [this]() -> RouteErrorScreen * {
        Navigator *outer = router->outerShellNavigator();
        return outer && outer->topRoute() ? outer->topRoute()->view()->findChild<RouteErrorScreen *>() : nullptr;
    };

    // Opened on its own, as a link at start opens it: inside the shell, its back arrow
    // goes to the reader.
    router->go(QStringLiteral("/nowhere?x=<b>1</b>"));
    settle();
    EXPECT_TRUE(router->isError());
    // An unknown location has no match, so code that reads currentMatch must be ready for null;
    // the location for telemetry is still the one asked for, query included.
    EXPECT_EQ(router->currentMatch(), nullptr);
    EXPECT_EQ(telemetryLocationOf(*router), QStringLiteral("/nowhere?x=<b>1</b>"));
    RouteErrorScreen *error = errorPage();
    ASSERT_NE(error, nullptr);
    // The query carries markup on purpose: the message has to hold it letter for letter.
    EXPECT_EQ(error->message(), QStringLiteral("No route for location: /nowhere?x=<b>1</b>"));
    ASSERT_NE(error->findChild<QLabel *>(), nullptr);
    ASSERT_NE(error->backButton(), nullptr);
    error->backButton()->click();
    settle();
    EXPECT_FALSE(router->isError());
    EXPECT_EQ(router->location(), QStringLiteral("/bible"));

    // Pushed over a page, by a link while the app runs: back pops to that page.
    router->go(QStringLiteral("/hymns"));
    router->push(QStringLiteral("/nowhere"));
    settle();
    ASSERT_NE(errorPage(), nullptr);
    EXPECT_TRUE(router->canPop());
    errorPage()->backButton()->click();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/hymns"));
    EXPECT_EQ(shownScreen(), QStringLiteral("HymnsScreen"));

    // Two unknown locations one after the other are two pages, each naming its own.
    router->go(QStringLiteral("/first-unknown"));
    settle();
    router->go(QStringLiteral("/second-unknown"));
    settle();
    ASSERT_NE(errorPage(), nullptr);
    EXPECT_EQ(errorPage()->message(), QStringLiteral("No route for location: /second-unknown"));

    // Any later navigation leaves it.
    router->go(QStringLiteral("/hymns"));
    settle();
    EXPECT_FALSE(router->isError());
    EXPECT_EQ(shownScreen(), QStringLiteral("HymnsScreen"));

    // A link's location of thousands of letters shows its start and never widens the page
    // past a narrow window.
    const QString endless = QStringLiteral("/insights/") + QString(4000, QLatin1Char('a'));
    RouteErrorScreen page(endless);
    // The message keeps all 4033 characters, 23 of prefix and 4010 of location, while each label
    // below has to stay under 220: shortening belongs to the display, not to the message.
    EXPECT_EQ(page.message(), QStringLiteral("No route for location: ") + endless);
    // A window cannot be made smaller than its layout's minimum, so a wide hint here would defeat
    // the resize to 420.
    EXPECT_LT(page.minimumSizeHint().width(), 420);
    page.resize(420, 800);
    page.show();
    // Lets the layout run, as label positions are not settled before that.
    QCoreApplication::processEvents();
    for (QLabel *shown : page.findChildren<QLabel *>()) {
        EXPECT_LT(shown->text().size(), 220);
        EXPECT_LE(shown->geometry().right(), 420);
    }
}

TEST_F(RouterTest, PagesGoOnTheNavigatorOfTheirLayerAndPopsShortenTheStack)
{
    onboarding.markComplete();
    makeRouter();
    router->go(QStringLiteral("/bible"));
    EXPECT_FALSE(router->canPop());

    router->push(QStringLiteral("/settings"));
    settle();
    // Two routes: the one holding the inner shell, and the settings page over it.
    EXPECT_EQ(names(router->outerShellNavigator()).size(), 2);
    EXPECT_EQ(names(router->outerShellNavigator()).last(), QStringLiteral("/settings"));
    EXPECT_EQ(router->location(), QStringLiteral("/settings"));
    EXPECT_TRUE(router->canPop());

    // The match list the back swipe reads: the outer shell holding the inner shell (the
    // reader) and the settings page.
    const std::vector<NavigationMatch> matches = router->currentMatches();
    // The sizes are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(matches.size(), 1u);
    ASSERT_TRUE(matches[0].shell);
    EXPECT_EQ(matches[0].shellNavigator, router->outerShellNavigator());
    ASSERT_EQ(matches[0].children.size(), 2u);
    EXPECT_TRUE(matches[0].children[0].shell);
    EXPECT_EQ(matches[0].children[0].shellNavigator, router->innerShellNavigator());
    EXPECT_EQ(matches[0].children[0].children.size(), 1u);
    EXPECT_FALSE(matches[0].children[1].shell);

    router->pop();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/bible"));
    EXPECT_EQ(router->entries().size(), 1);

    // A pop the navigator makes itself (a back swipe, a key) shortens the stack as well.
    router->push(QStringLiteral("/hymns"));
    // Read without settling: the route is on the navigator as soon as push returns, while its
    // transition still runs.
    EXPECT_EQ(names(router->innerShellNavigator()), (QStringList{QStringLiteral("/bible"), QStringLiteral("/hymns")}));
    QSignalSpy changes(router.get(), &Router::locationChanged);
    router->innerShellNavigator()->maybePop();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/bible"));
    // The router takes note of the navigator's own pop and reports it once; popping again in
    // answer would take a second page off.
    EXPECT_EQ(changes.count(), 1);

    // A full-window page goes above the shell; going anywhere in the shell again replaces it.
    router->push(QStringLiteral("/now-playing?play=h1"));
    settle();
    // The shell stays on the root beneath the player, which makes two routes; going to /studies
    // brings it back to one.
    EXPECT_EQ(names(router->rootNavigator()).size(), 2);
    EXPECT_EQ(shownScreen(), QStringLiteral("HymnNowPlayingScreen"));
    router->go(QStringLiteral("/studies"));
    settle();
    EXPECT_EQ(names(router->rootNavigator()).size(), 1);
    EXPECT_EQ(shownScreen(), QStringLiteral("ReadScreen"));
}

TEST_F(RouterTest, APageShowsANewQueryInPlaceAndANewScreenKeyBuildsANewScreen)
{
    onboarding.markComplete();
    makeRouter();
    router->go(QStringLiteral("/bible?chapter=3"));
    settle();
    PlaceholderScreen *reader = shownPlaceholder();
    Route *page = router->innerShellNavigator()->topRoute();
    router->go(QStringLiteral("/bible?chapter=4"));
    settle();
    // Only the query changed, from chapter 3 to 4, so route and screen are the same objects and
    // the screen just receives the new location.
    EXPECT_EQ(router->innerShellNavigator()->topRoute(), page);
    EXPECT_EQ(shownPlaceholder(), reader);
    EXPECT_EQ(reader->location(), QStringLiteral("/bible?chapter=4"));

    router->go(QStringLiteral("/paths/trivia/play?scope=chapter&book=ruth&chapter=1"));
    settle();
    // A QPointer, since this screen is to be deleted: it turns null then, where a plain pointer
    // would dangle.
    QPointer<PlaceholderScreen> round = shownPlaceholder();
    page = router->outerShellNavigator()->topRoute();
    router->go(QStringLiteral("/paths/trivia/play?scope=chapter&book=ruth&chapter=1"));
    settle();
    EXPECT_EQ(shownPlaceholder(), round.data());
    router->go(QStringLiteral("/paths/trivia/play?scope=chapter&book=jonah&chapter=2"));
    settle();
    // The route stays and only the screen inside it is rebuilt, so the page itself is not replaced
    // on the navigator.
    EXPECT_EQ(router->outerShellNavigator()->topRoute(), page);
    EXPECT_TRUE(round.isNull());
    // The request comes from the new query: scope chapter, book jonah, chapter 2; ramp is 0
    // although the query names none.
    EXPECT_EQ(shownPlaceholder()->argumentLines(), QStringList{QStringLiteral("request: \"chapter jonah 2 ramp 0\"")});
}

TEST_F(RouterTest, EveryArrivingLinkBuildsAFreshConfessionReader)
{
    onboarding.markComplete();
    makeRouter();
    router->go(QStringLiteral("/bible"));
    FakeLinks links;
    DeepLinkService deepLinks(*router, links, QStringLiteral("vellumar.example"));
    const QUrl link(QStringLiteral("vellumar://confessions?id=westminster-confession&section=1"));

    deepLinks.handle(link);
    settle();
    // The link's host and id become the path, and section stays behind as the query.
    EXPECT_EQ(router->location(), QStringLiteral("/confessions/westminster-confession?section=1"));
    QPointer<PlaceholderScreen> first = shownPlaceholder();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->screenName(), QStringLiteral("ConfessionReaderScreen"));

    deepLinks.handle(link);
    settle();
    // Going twice to one location keeps the screen in the trivia case above, but the same link
    // handled twice must not.
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(shownPlaceholder(), nullptr);
    // The location is the same both times, so it cannot tell the two openings apart; the key's
    // last part can, and it is 2 for the second link.
    EXPECT_EQ(router->currentMatch()->screenKey, QStringLiteral("confession-reader|/confessions/westminster-confession?section=1|2"));
}

TEST_F(RouterTest, ReplacementAndNamedNavigation)
{
    onboarding.markComplete();
    makeRouter();
    router->go(QStringLiteral("/bible"));
    router->push(QStringLiteral("/account"));
    router->pushReplacement(QStringLiteral("/settings"));
    settle();
    // The stack went from /bible, /account to /bible, /settings; an ordinary push would have left
    // three routes here.
    EXPECT_EQ(names(router->outerShellNavigator()).size(), 2);
    EXPECT_EQ(router->location(), QStringLiteral("/settings"));

    router->goNamed(QStringLiteral("topic-detail"), {{QStringLiteral("id"), QStringLiteral("grace and peace")}},
        {{QStringLiteral("from"), QStringLiteral("a&b")}});
    settle();
    // The space becomes %20 in the path and the ampersand %26 in the query, where a bare one would
    // split the value in two. The screen gets the id decoded again.
    EXPECT_EQ(router->location(), QStringLiteral("/topics/grace%20and%20peace?from=a%26b"));
    EXPECT_EQ(shownPlaceholder()->argumentLines(), QStringList{QStringLiteral("topicId: \"grace and peace\"")});
}

TEST_F(RouterTest, MenuDestinationsReplaceOneAnotherInsteadOfPilingUp)
{
    onboarding.markComplete();
    makeRouter();
    router->go(QStringLiteral("/bible"));
    openMenuDestination(*router, QStringLiteral("/account"));
    openMenuDestination(*router, QStringLiteral("/settings"));
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/settings"));
    // /bible and /settings: the second menu page took the place of /account.
    EXPECT_EQ(router->entries().size(), 2);
    EXPECT_EQ(names(router->outerShellNavigator()).size(), 2);
    // The mark sits on the match, so the next menu choice can tell a menu page on top from an
    // ordinary push.
    EXPECT_TRUE(router->currentMatch()->openedFromMenu());

    // The one on top again: nothing happens.
    Route *top = router->outerShellNavigator()->topRoute();
    openMenuDestination(*router, QStringLiteral("/settings"));
    settle();
    EXPECT_EQ(router->outerShellNavigator()->topRoute(), top);
    EXPECT_EQ(router->entries().size(), 2);

    // Above an ordinary push a menu page is pushed.
    router->push(QStringLiteral("/history"));
    openMenuDestination(*router, QStringLiteral("/settings"));
    settle();
    // The stack is /bible, /settings, /history, /settings. The page on top was not opened from the
    // menu, so it is kept, and one location may stand in the stack twice.
    EXPECT_EQ(router->entries().size(), 4);
    EXPECT_EQ(router->location(), QStringLiteral("/settings"));
}

// A page whose screen is not built yet shows what the user knows it by and one sentence,
// with the back arrow where it can go back; never the router's developer details.
TEST_F(RouterTest, AScreenNotBuiltYetShowsItsTitleAndOneSentence)
{
    onboarding.markComplete();
    makeRouter();
    router->go(QStringLiteral("/bible"));
    settle();
    const struct
    {
        const char *location;
        bool pushed;
        const char *title;
        // The drawer toggle: on a tab's root page, never beside a back arrow, and not on a
        // page over the shells, which has no drawer to open.
        bool toggle;
    } cases[] = {
        {"/studies", false, "Studies", true},
        {"/hymns", false, "Hymns", true},
        {"/settings", true, "Settings", false},
        {"/topics/grace", true, "Topic", false},
        {"/history", true, "History", false},
        {"/legal/terms", false, "Legal", false},
    };
    for (const auto &c : cases) {
        // Names the row in a failure message, as all rows share the same checks.
        SCOPED_TRACE(c.location);
        if (c.pushed) {
            // Puts the reader beneath each pushed page, so the back arrow has a known place to
            // return to whatever the previous row left open.
            router->go(QStringLiteral("/bible"));
            settle();
            router->push(QString::fromLatin1(c.location));
        } else {
            router->go(QString::fromLatin1(c.location));
        }
        settle();
        PlaceholderScreen *screen = shownPlaceholder();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->header()->title(), QString::fromLatin1(c.title));
        EXPECT_EQ(screen->sentence(), QStringLiteral("This part of Vellumar is not built yet."));
        // The arrow must be there for pushed rows and absent for the others; /legal/terms, opened
        // with go, has neither arrow nor toggle.
        EXPECT_EQ(screen->header()->backButton() != nullptr, c.pushed);
        EXPECT_EQ(screen->header()->drawerToggle() != nullptr, c.toggle);
        for (const QLabel *label : screen->findChildren<QLabel *>()) {
            // The word Screen fails anywhere in a label, the two prefixes only at its start.
            EXPECT_FALSE(label->text().contains(QStringLiteral("Screen")) || label->text().startsWith(QStringLiteral("Route:"))
                || label->text().startsWith(QStringLiteral("Location:")))
                << label->text().toStdString();
        }
        if (c.pushed) {
            screen->header()->backButton()->click();
            settle();
            EXPECT_EQ(router->location(), QStringLiteral("/bible"));
        }
    }
}
