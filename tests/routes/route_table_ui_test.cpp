/*
 * Checks the route table without building a window: a location goes in, and the match or the
 * redirect that comes out is compared with literal expectations. The matches are flattened to
 * short strings by the helpers at the top, so that one row of kRows can state the screen, layer,
 * page kind, flags and arguments of a route. The later tests take up what one row per route cannot
 * show: defaults for bad arguments, literal routes beside parameterised ones, deep links, screen
 * keys, origins of expanding pages, unknown locations and redirects.
 */
#include "constants/bible_books.h"
#include "routes/route_table.h"

#include "services/deep_links/deep_link_service.h"
#include "shared/navigation/opened_from_menu.h"

#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Default for the tab of a Row, so that a row without a tab can simply end early.
constexpr std::optional<int> none = std::nullopt;

// The words used in the page column of kRows. DesktopNested is written "shell" there, while
// "nested" stands for the plain Nested kind. The switch has no default, which lets a compiler warn
// when a new kind is added without a word.
QString kindName(PageKind kind)
{
    switch (kind) {
    case PageKind::Plain:
        return QStringLiteral("plain");
    case PageKind::Instant:
        return QStringLiteral("instant");
    case PageKind::SlideUp:
        return QStringLiteral("slide-up");
    case PageKind::Nested:
        return QStringLiteral("nested");
    case PageKind::DesktopNested:
        return QStringLiteral("shell");
    }
    // Reached just by a value outside the enumeration; the empty text then matches no row.
    return {};
}

// Gives the layer column of kRows, in the same way as kindName gives the first word of the page
// column.
QString layerName(RouteLayer layer)
{
    switch (layer) {
    case RouteLayer::Root:
        return QStringLiteral("root");
    case RouteLayer::OuterShell:
        return QStringLiteral("outer");
    case RouteLayer::InnerShell:
        return QStringLiteral("inner");
    }
    return {};
}

// "shell -1 +bar +anim" in the notation of the route table.
QString pageOf(const RouteMatch &m)
{
    QString text = kindName(m.pageKind);
    // Tests whether an override is present, not whether it is nonzero: an override of 0 prints
    // "shell 0", while a route with none prints plain "shell". The two must stay apart, as both
    // occur in the rows.
    if (m.options.selectedIndexOverride) {
        text += QLatin1Char(' ') + QString::number(*m.options.selectedIndexOverride);
    }
    // The flags are appended in a fixed order, +bar, +dock, +anim, +expand, and the result is
    // compared as one string. A row must list its flags in that order: "+bar +anim" matches,
    // "+anim +bar" does not.
    if (m.options.mobileBottomNav) {
        text += QStringLiteral(" +bar");
    }
    if (m.options.ownsAudioDock) {
        text += QStringLiteral(" +dock");
    }
    if (m.options.forceAnimate) {
        text += QStringLiteral(" +anim");
    }
    if (m.options.transition == NestedPageTransition::Expand) {
        text += QStringLiteral(" +expand");
    }
    return text;
}

// One expected match. Rows are filled by position, and fields left off at the end take their
// defaults. A row that names a tab must therefore write out the screen key before it, as an empty
// string when there is none.
struct Row
{
    const char *location;
    const char *name;
    const char *screen;
    const char *layer;
    // The text pageOf builds: the kind, then the tab override if there is one, then the flags.
    const char *page;
    // What argumentSummary() returns: name=value pairs separated by spaces, with text in quotes,
    // numbers, booleans and enumeration names bare, and null for an optional argument the location
    // lacks or spells badly.
    const char *arguments;
    // Empty: the route gives its screen no key.
    const char *screenKey = "";
    // The tab index the match itself carries, which is separate from the override in the page
    // column. The rows of the outer layer leave it out even where they override the tab:
    // "/hymns/catalog" has "shell 1" and no tab here.
    std::optional<int> tab = none;
};

// One row per route, in table order: the route a location reaches, its screen and the
// arguments read from the location, the page kind with its tab override and flags.
const Row kRows[] = {
    {"/welcome", "welcome", "WelcomeScreen", "root", "plain", ""},
    {"/profile-setup", "profile-setup", "ProfileSetupScreen", "root", "plain", ""},
    {"/personalize", "personalize", "DevotionalSetupScreen", "root", "plain", ""},
    {"/now-playing?play=h12", "now-playing", "HymnNowPlayingScreen", "root", "slide-up", "play=\"h12\" instrument=null"},
    {"/legal/terms", "legal-terms", "LegalDocumentScreen", "root", "plain", "document=\"Terms of Service\""},
    {"/legal/privacy", "legal-privacy", "LegalDocumentScreen", "root", "plain", "document=\"Privacy Policy\""},
    {"/tour/bible", "feature-tour", "FeatureTourScreen", "root", "slide-up", "tour=bible"},

    {"/devotional", "devotional", "DevotionalScreen", "inner", "instant", "", "", 7},
    {"/studies", "studies", "ReadScreen", "inner", "instant", "isTab=true", "", 0},
    {"/topics", "topics", "TopicsScreen", "inner", "instant", "", "", 5},
    {"/bible?book=john&chapter=3", "bible", "BibleScreen", "inner", "instant", "", "", 2},
    {"/hymns", "hymns", "HymnsScreen", "inner", "instant", "", "", 1},
    {"/analyze", "analyze", "AnalyzeScreen", "inner", "instant", "", "", 8},
    {"/letters", "letters", "DrawerLettersScreen", "inner", "instant", "", "", 3},
    {"/library", "library", "LibraryScreen", "inner", "instant", "", "", 4},
    {"/confessions", "confessions", "ConfessionsScreen", "inner", "instant", "", "", 6},
    {"/confessions/pinned/bcp-1662?section=c2&view=full", "confession-pinned", "ConfessionReaderScreen", "inner", "instant",
        "documentId=\"bcp-1662\" section=\"c2\" fullView=true pinned=true", "pinned-creed-bcp-1662", 21},
    {"/councils", "councils", "CouncilsScreen", "inner", "instant", "", "", 11},
    {"/paths", "paths", "PathsScreen", "inner", "instant", "", "", 12},
    {"/journal", "journal", "JournalScreen", "inner", "instant", "", "", 9},
    {"/lexicon", "lexicon", "LexiconScreen", "inner", "instant", "", "", 10},
    {"/analytics", "analytics", "AnalyticsScreen", "inner", "instant", ""},

    {"/about", "about", "DrawerAboutScreen", "outer", "shell -1", ""},
    {"/account", "account", "AccountScreen", "outer", "shell -1", ""},
    {"/devotional/session?step=pray&level=x", "devotional-session", "DevotionalSessionScreen", "outer", "shell -1",
        "step=\"pray\" level=1"},
    {"/devotional/synthesis?book=john&chapter=3&verse=16-18&level=2&hard=true", "devotional-synthesis", "DevotionalSynthesisScreen",
        "outer", "shell -1", "book=\"john\" chapter=3 verse=16 level=2 hard=false"},
    {"/history", "history", "DrawerHistoryScreen", "outer", "shell -1", ""},
    {"/notes", "notes-index", "DrawerNotesScreen", "outer", "shell -1", ""},
    {"/hymns/catalog", "hymnal-catalog", "HymnalCatalogScreen", "outer", "shell 1 +bar", ""},
    {"/hymns/read/h%2012?title=Abide", "hymn-read", "HymnSheetReaderScreen", "outer", "shell 1", "hymnId=\"h 12\" title=\"Abide\""},
    {"/hymns/score-demo?autoplay=true", "hymn-score-demo", "HymnScoreDemoScreen", "outer", "shell 1", "autoplay=true"},
    {"/letters/catalog", "letter-collection-catalog", "LetterCollectionCatalogScreen", "outer", "shell 3 +bar", ""},
    {"/letters/author/calvin", "letters-by-author", "LettersByAuthorScreen", "outer", "shell 3 +bar", "authorSlug=\"calvin\""},
    {"/letters/l-7", "letter-reader", "LetterReaderScreen", "outer", "shell 3 +dock", "letterId=\"l-7\" section=null paragraph=null"},
    {"/highlights", "highlights", "DrawerHighlightsScreen", "outer", "shell -1", ""},
    {"/sync-backup", "sync-backup", "DrawerSyncBackupScreen", "outer", "shell -1", ""},
    {"/export", "export", "ExportScreen", "outer", "shell -1", ""},
    {"/bible-audio/catalog", "bible-audio-catalog", "BibleAudioCatalogScreen", "outer", "shell -1", ""},
    {"/bible-translations/catalog", "bible-translation-catalog", "BibleTranslationCatalogScreen", "outer", "shell -1", ""},
    {"/library/lexicon", "library-lexicon", "LexiconDataCatalogScreen", "outer", "shell -1", ""},
    {"/library/illustrations", "library-illustrations", "IllustrationsCatalogScreen", "outer", "shell -1", ""},
    {"/library/timeline", "library-timeline", "LibraryTimelineScreen", "outer", "shell -1", "era=null"},
    {"/library/history/abc/calvin", "library-history", "LibraryHistoryScreen", "outer", "shell -1 +anim", "kind=person id=\"calvin\""},
    {"/admin/billing", "admin-billing", "AdminBillingScreen", "outer", "shell -1", ""},
    {"/settings", "settings", "SettingsScreen", "outer", "shell -1", ""},
    {"/settings/reading", "settings-reading", "SettingsReadingScreen", "outer", "shell -1", ""},
    {"/settings/notifications", "settings-notifications", "SettingsNotificationsScreen", "outer", "shell -1", ""},
    {"/settings/legal", "settings-legal", "LegalNoticesScreen", "outer", "shell -1", ""},
    {"/settings/bottom-links", "settings-bottom-links", "SettingsBottomLinksScreen", "outer", "shell -1 +expand", ""},

    {"/analyze/stub", "analyze-stub", "AnalyzeStubScreen", "outer", "shell", "title=\"Coming soon\""},
    {"/analyze/browse-topics", "analyze-browse-topics", "AnalyzeBrowseTopicsScreen", "outer", "shell", ""},
    {"/analyze/see-all/verses", "analyze-see-all", "AnalyzeSeeAllScreen", "outer", "shell", "kind=verses"},
    {"/analyze/my-analyses", "analyze-my-analyses", "AnalyzeMyAnalysesScreen", "outer", "shell", "repository=MockAnalyzeRepository(kjv)"},
    {"/analyze/themes", "analyze-all-themes", "AnalyzeAllThemesScreen", "outer", "shell", "repository=MockAnalyzeRepository(kjv)"},
    {"/chronology/era/second", "chronology-era", "EraScreen", "outer", "shell 2 +bar", "eraId=1"},
    {"/commentaries/catalog", "commentary-catalog", "CommentaryCatalogScreen", "outer", "shell 4 +bar", ""},
    {"/analytics/topics", "analytics-focus", "AnalyticsFocusScreen", "outer", "shell 3", "view=\"topics\""},
    {"/insights/romans?chapter=8&focus=grace", "insights", "InsightsScreen", "outer", "shell -1 +expand",
        "bookId=\"romans\" chapter=8 strong=null topic=null focus=\"grace\" embedded=false"},
    {"/commentary/summary/calvin/john/x?run=1", "chapter-summary", "ChapterSummaryScreen", "outer", "shell -1 +anim",
        "authorId=\"calvin\" bookId=\"john\" chapter=1 run=true"},
    {"/commentary/compare/john/3", "chapter-compare", "ChapterCompareScreen", "outer", "shell -1 +anim",
        "bookId=\"john\" chapter=3 lead=\"\""},
    {"/theologian/calvin?book=romans", "theologian", "TheologianScreen", "outer", "shell -1 +anim", "authorId=\"calvin\" book=\"romans\""},
    {"/edition/na28", "edition", "EditionScreen", "outer", "shell -1 +anim", "editionId=\"na28\""},
    {"/lexicon/quiz?set=greek-1", "lexicon-quiz", "LexiconQuizScreen", "outer", "shell 10", "set=\"greek-1\""},
    {"/lexicon/G0025", "lexeme", "LexemeScreen", "outer", "shell 10 +expand", "strongId=\"G0025\""},
    {"/confessions/catalog", "confession-catalog", "ConfessionCatalogScreen", "outer", "shell 6 +bar", ""},
    {"/confessions/saved", "confession-saved", "ConfessionSavedScreen", "outer", "shell 6 +bar", ""},
    {"/confessions/compare?a=wcf", "confession-compare", "ConfessionCompareScreen", "outer", "shell 6 +bar", "a=\"wcf\" b=null"},
    {"/paths/trivia/book/ruth", "paths-trivia-book", "TriviaBookJourneyScreen", "outer", "shell 12 +expand", "bookId=\"ruth\""},
    {"/paths/trivia/play?scope=chapter&book=ruth&chapter=2", "paths-trivia", "TriviaSessionScreen", "outer", "shell 12 +expand",
        "request=\"chapter ruth 2 ramp 0\"", "/paths/trivia/play?scope=chapter&book=ruth&chapter=2"},
    {"/paths/catechism/two", "path-session", "PathSessionScreen", "outer", "shell 12", "setId=\"catechism\" index=1"},
    {"/confessions/quiz?doc=wsc", "confession-quiz", "ConfessionQuizScreen", "outer", "shell 6", "doc=\"wsc\""},
    {"/confessions/westminster?section=1.1", "westminster-confession-legacy", "ConfessionReaderScreen", "outer", "shell 6 +dock",
        "documentId=\"westminster-confession\" section=\"1.1\" q=null fullView=false pinned=false",
        "confession-reader|/confessions/westminster?section=1.1|"},
    {"/confessions/heidelberg?q=comfort&view=full", "confession-reader", "ConfessionReaderScreen", "outer", "shell 6 +dock",
        "documentId=\"heidelberg\" section=null q=\"comfort\" fullView=true pinned=false",
        "confession-reader|/confessions/heidelberg?q=comfort&view=full|"},
    {"/councils/nicaea", "council", "CouncilScreen", "outer", "shell 11 +bar +anim", "councilId=\"nicaea\""},
    {"/diagram/john_3_16?mode=topics&animate=1", "diagram", "DiagramScreen", "outer", "shell 0 +anim",
        "passageId=\"john_3_16\" mode=topicWeight"},
    {"/journal/e1", "journal-detail", "JournalEntryDetailScreen", "outer", "shell 9", "entryId=\"e1\""},
    {"/add-topic", "add-topic", "AddTopicScreen", "outer", "shell 5", ""},
    {"/topics/quiz?topic=grace", "topic-quiz", "TopicQuizScreen", "outer", "shell 5", "topic=\"grace\""},
    {"/topics/grace%20and%20peace", "topic-detail", "TopicDetailScreen", "outer", "shell 5", "topicId=\"grace and peace\""},
    {"/add-note?passageId=john_3_16", "add-note", "AddNoteScreen", "outer", "shell 0", "passageId=\"john_3_16\""},
    {"/sign-in?notice=expired", "sign-in", "SignInScreen", "outer", "shell -1", "notice=\"expired\""},
    {"/forgot-password", "forgot-password", "ForgotPasswordScreen", "outer", "shell -1", ""},
    {"/sign-up", "sign-up", "SignUpScreen", "outer", "nested", ""},
    {"/verify-email", "verify-email", "VerifyEmailScreen", "outer", "shell -1", "email=\"\" flow=\"signup\""},
    {"/add-reference?passageId=p&fromBook=john&fromChapter=3&fromVerse=x&toVerseEnd=9", "add-reference", "AddReferenceScreen", "outer",
        "shell 0",
        "passageId=\"p\" fromBook=\"john\" fromChapter=3 fromVerse=null fromVerseEnd=null toBook=null toChapter=null toVerseStart=null "
        "toVerseEnd=9"},

    {"/grammar?lang=hebrew", "grammar", "GrammarLibraryScreen", "outer", "shell -1", "hebrew=true translationId=\"esv\""},
    {"/grammar/rule/aorist?translation=", "grammar-rule", "GrammarRuleScreen", "outer", "shell -1",
        "ruleId=\"aorist\" translationId=\"esv\""},
    {"/grammar/places/aorist?translation=bsb", "grammar-places", "GrammarPlacesScreen", "outer", "shell -1",
        "ruleId=\"aorist\" translationId=\"bsb\""},
};

// The callback supplies the translation used when a location names none. "esv" therefore appears
// in the grammar rows whose translation is missing or empty, while "?translation=bsb" wins over
// it. The analyze rows show kjv, so they do not take their translation from here.
RouteTable table()
{
    return RouteTable(RouteTableDeps{[] { return QStringLiteral("esv"); }});
}

} // namespace

// Resolves the location of each row and compares the whole match, then turns the question round
// and asks whether the rows cover the whole table. A new route needs a row in kRows, or the checks
// at the end fail.
TEST(RouteTable, EveryRouteShowsItsScreenWithTheArgumentsOfTheLocation)
{
    const RouteTable routes = table();
    QSet<QString> covered;
    for (const Row &row : kRows) {
        const QString location = QString::fromUtf8(row.location);
        SCOPED_TRACE(row.location);
        const std::optional<RouteMatch> m = routes.resolve(location);
        // Stops here when nothing matches, since the lines below dereference the match.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->name, QString::fromUtf8(row.name));
        EXPECT_EQ(m->screen, QString::fromUtf8(row.screen));
        EXPECT_EQ(layerName(m->layer), QString::fromUtf8(row.layer));
        EXPECT_EQ(pageOf(*m), QString::fromUtf8(row.page));
        EXPECT_EQ(m->argumentSummary(), QString::fromUtf8(row.arguments));
        // A missing key and an empty one compare alike here, which is why the default "" in Row
        // can stand for "no key".
        EXPECT_EQ(m->screenKey.value_or(QString()), QString::fromUtf8(row.screenKey));
        EXPECT_EQ(m->tabIndex, row.tab);
        // The page is identified by the path, without the query, while the state keeps the
        // location exactly as it came in. For "/hymns/read/h%2012?title=Abide" the uri still holds
        // the escape and the query, although the argument reads "h 12".
        EXPECT_EQ(m->pageKey, routePathOf(location));
        EXPECT_EQ(m->state.uri, location);
        covered.insert(m->name);
    }
    // No route goes untested, and the table holds each name once.
    const QStringList names = routes.routeNames();
    // The set comparison finds a route without a row. Sets drop duplicates, so the count is needed
    // as well: a name that stands twice in the table against one row leaves the sets equal but
    // makes the list one longer than kRows.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), covered);
    EXPECT_EQ(names.size(), qsizetype(std::size(kRows)));
}

// Covers the readings of an argument that the single row of its route leaves open: absent,
// malformed, unknown or escaped.
TEST(RouteTable, ArgumentsFallBackToTheirDefaultsAndLiteralsOnlySetFlags)
{
    const RouteTable routes = table();
    struct Case
    {
        const char *location;
        const char *arguments;
    };
    // Unknown words fall back to a default: "mode=weights" gives reference, "see-all/anything"
    // gives pairs. A number that does not parse becomes null, or the default where the argument
    // has one, as level=1 with no level given. A verse range keeps its start, so "16-18" reads as
    // 16 in kRows, while "x-3" has no number to keep. A flag is set by one exact literal: "hard=1"
    // is true and "hard=true" is false, but autoplay takes "true" and not "1". In a query "+"
    // reads as a space and "%40" as "@".
    const Case cases[] = {
        {"/diagram/x?mode=topic-weight", "passageId=\"x\" mode=topicWeight"},
        {"/diagram/x?mode=weights", "passageId=\"x\" mode=reference"},
        {"/diagram/x", "passageId=\"x\" mode=reference"},
        {"/diagram/x?mode=connections", "passageId=\"x\" mode=connections"},
        {"/diagram/x?mode=topics", "passageId=\"x\" mode=topicWeight"},
        {"/diagram/x?mode=notes", "passageId=\"x\" mode=notes"},
        {"/diagram/x?mode=concept", "passageId=\"x\" mode=concept"},
        {"/diagram/x?mode=interpretive", "passageId=\"x\" mode=interpretive"},
        {"/diagram/x?mode=synthesis", "passageId=\"x\" mode=synthesis"},
        {"/diagram/x?mode=map&animate=1", "passageId=\"x\" mode=reference"},
        {"/diagram/x?mode=reference", "passageId=\"x\" mode=reference"},
        {"/analyze/see-all/anything", "kind=pairs"},
        {"/analyze/see-all/clusters", "kind=clusters"},
        {"/library/history/creed/wcf", "kind=creed id=\"wcf\""},
        {"/library/history/hymn/h1", "kind=hymn id=\"h1\""},
        {"/chronology/era/7", "eraId=7"},
        {"/letters/l-7?section=s2&paragraph=4", "letterId=\"l-7\" section=\"s2\" paragraph=4"},
        {"/letters/l-7?section=s2&paragraph=x", "letterId=\"l-7\" section=\"s2\" paragraph=null"},
        {"/paths/set/4", "setId=\"set\" index=4"},
        {"/paths/trivia/play?book=ruth&mode=quick", "request=\"bible ramp 10\""},
        {"/paths/trivia/play?scope=missed&count=5", "request=\"missed any 20\""},
        {"/analyze/stub?title=Later", "title=\"Later\""},
        {"/verify-email?email=a%40b.c&flow=recovery", "email=\"a@b.c\" flow=\"recovery\""},
        {"/hymns/score-demo?autoplay=1", "autoplay=false"},
        {"/devotional/synthesis?verse=x-3&hard=1", "book=null chapter=null verse=null level=1 hard=true"},
        {"/confessions/pinned/scots-confession?view=sections", "documentId=\"scots-confession\" section=null fullView=false pinned=true"},
        {"/commentary/compare/john/3?lead=calvin", "bookId=\"john\" chapter=3 lead=\"calvin\""},
        {"/now-playing?play=a+b&instrument=organ", "play=\"a b\" instrument=\"organ\""},
        {"/analytics/network", "view=\"network\""},
    };
    for (const Case &c : cases) {
        const std::optional<RouteMatch> m = routes.resolve(QString::fromUtf8(c.location));
        ASSERT_TRUE(m) << c.location;
        // The summary holds the full argument list, so an argument that turns up unasked fails the
        // case just as a wrong value does.
        EXPECT_EQ(m->argumentSummary(), QString::fromUtf8(c.arguments)) << c.location;
    }
}

// Guards the border between two routes: the empty segment after the slash must not be taken for a
// view.
TEST(RouteTable, AnAnalyticsLocationWithoutAViewIsTheHub)
{
    // No location leaves the focus route's view out: a trailing slash is the hub, so the
    // focus route's "references" default is only the screen's own fallback.
    const std::optional<RouteMatch> m = table().resolve(QStringLiteral("/analytics/"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, QStringLiteral("analytics"));
}

TEST(RouteTable, LiteralRoutesWinOverTheParameterisedOnesBesideThem)
{
    const RouteTable routes = table();
    // The pairs set a literal segment beside an ordinary id at the same depth.
    // "/paths/trivia/play" would also fit the path-session route, with "trivia" as the set and
    // "play" as the step, which is where "/paths/trivia/7" does go. "/confessions/pinned" without
    // an id has one segment too few for the pinned route, so "pinned" is read as a document id.
    // Moving a parameterised route ahead of its literal neighbours in the table is the kind of
    // change these cases are there to notice.
    const std::pair<const char *, const char *> cases[] = {
        {"/confessions/saved", "confession-saved"},
        {"/confessions/compare", "confession-compare"},
        {"/confessions/quiz", "confession-quiz"},
        {"/confessions/catalog", "confession-catalog"},
        {"/confessions/westminster", "westminster-confession-legacy"},
        {"/confessions/pinned", "confession-reader"},
        {"/lexicon/quiz", "lexicon-quiz"},
        {"/lexicon/H7225", "lexeme"},
        {"/topics/quiz", "topic-quiz"},
        {"/topics/love", "topic-detail"},
        {"/paths/trivia/play", "paths-trivia"},
        {"/paths/trivia/7", "path-session"},
        {"/letters/catalog", "letter-collection-catalog"},
        {"/letters/l1", "letter-reader"},
    };
    for (const auto &[location, name] : cases) {
        EXPECT_EQ(routes.resolve(QString::fromLatin1(location))->name, QString::fromLatin1(name)) << location;
    }
}

// A link may name any id. As a location it opens the page of that id, never another page
// of the app whose name the id spells (a literal row beside the id's row), and an insights
// page for any book id up to a book's length (one the canon does not know shows the page's
// not-found state); a longer text is "Page Not Found".
TEST(RouteTable, ALinkOpensThePageOfTheIdItNamesOrNothing)
{
    const RouteTable routes = table();
    // The targets whose id route has literal neighbours. The first field is the word a link names
    // after the scheme, the second the route that takes the id, and the third the argument that
    // carries the id.
    const struct
    {
        const char *target;
        const char *route;
        const char *argument;
    } targets[] = {{"topics", "topic-detail", "topicId"}, {"confessions", "confession-reader", "documentId"}};
    for (const auto &target : targets) {
        // Takes the prefix from the table itself, up to and including the last slash. The topic
        // route gives "/topics/", which is then used both to build a location and to find the
        // neighbours.
        const QString idPattern = *routes.patternOf(QString::fromLatin1(target.route));
        const QString prefix = idPattern.left(idPattern.lastIndexOf(QLatin1Char('/')) + 1);
        // The expected screen comes from an id that is no literal route, so it is known to be the
        // page of the id.
        const QString screen = routes.resolve(prefix + QStringLiteral("some-id"))->screen;
        QStringList words{QStringLiteral("some-id")};
        for (const QString &name : routes.routeNames()) {
            const QString pattern = *routes.patternOf(name);
            // Picks the names an id could collide with: patterns one segment below the prefix that
            // are literal, not a ":" parameter. For "/topics/" that is "quiz".
            // "/confessions/pinned/" and its id are passed over because another slash follows. A
            // literal route added later joins the check by itself.
            if (pattern.startsWith(prefix) && !pattern.mid(prefix.size()).contains(QLatin1Char('/'))
                && !pattern.mid(prefix.size()).startsWith(QLatin1Char(':'))) {
                words.append(pattern.mid(prefix.size()));
            }
        }
        // The list starts with "some-id", so a size of 1 would mean that no literal neighbour was
        // found and the loop below would test no collision at all.
        ASSERT_GT(words.size(), 1) << target.target;
        for (const QString &word : words) {
            // The id travels in the query of the link, so "quiz" arrives as plain data. Turning it
            // into a location that still opens the id's page is the work of locationForDeepLink;
            // the table then has to agree.
            const QUrl link(QStringLiteral("vellumar://") + QLatin1String(target.target) + QStringLiteral("?id=") + word);
            const std::optional<QString> location = DeepLinkService::locationForDeepLink(link, QStringLiteral("vellumar.app"));
            ASSERT_TRUE(location) << word.toStdString();
            const std::optional<RouteMatch> match = routes.resolve(*location);
            ASSERT_TRUE(match) << location->toStdString();
            // Compares the screen and not the route name, because a confession can also be reached
            // by the legacy route, which shows the same ConfessionReaderScreen under another name.
            EXPECT_EQ(match->screen, screen) << location->toStdString();
            // The id is compared when the id's own route matched. The legacy route fills in a
            // document id of its own: "/confessions/westminster" gives "westminster-confession",
            // which differs from the word in the link.
            if (match->name == QLatin1String(target.route)) {
                EXPECT_EQ(match->argument(QLatin1String(target.argument))->value.toString(), word);
            }
        }
    }

    // The length limit tested below must not shut out a real book, so the ids of the whole book
    // table are tried first.
    for (const BibleBookEntry &book : bibleBookTable()) {
        const std::optional<RouteMatch> match = routes.resolve(QStringLiteral("/insights/") + book.id + QStringLiteral("?chapter=3"));
        ASSERT_TRUE(match) << book.id.toStdString();
        EXPECT_EQ(match->name, QStringLiteral("insights"));
    }
    // The limit lies between 24 and 25 characters: a book of 24 letters opens the page and one of
    // 25 does not. The short entries show that length is what counts, as neither dots and slashes,
    // nor a capital letter, nor an unknown name keeps the page from opening.
    const struct
    {
        QString book;
        bool opens;
    } books[] = {{QStringLiteral("../../etc"), true}, {QStringLiteral("Romans"), true}, {QStringLiteral("x"), true},
        {QString(24, QLatin1Char('a')), true}, {QString(25, QLatin1Char('a')), false}, {QString(4000, QLatin1Char('a')), false}};
    for (const auto &[book, opens] : books) {
        // The book is percent-encoded before it goes into the link, so the slashes of "../../etc"
        // stay part of one query value and do not act as separators in the URL.
        const std::optional<QString> location = DeepLinkService::locationForDeepLink(
            QUrl(QStringLiteral("vellumar://insights?book=") + QString::fromLatin1(QUrl::toPercentEncoding(book))),
            QStringLiteral("vellumar.app"));
        // A link with a text that is too long still yields a location. The refusal comes one step
        // later, when the table finds no match for it, so both steps are needed to see the result.
        // Messages are cut short because one book has 4000 characters.
        ASSERT_TRUE(location) << book.left(20).toStdString();
        const std::optional<RouteMatch> match = routes.resolve(*location);
        EXPECT_EQ(match.has_value(), opens) << location->left(40).toStdString();
        if (match) {
            // The id as the link spelt it, never a path the page would walk.
            EXPECT_EQ(match->argument(QLatin1String("bookId"))->value.toString(), book);
        }
    }
}

// Two keys are at work: the page key says whether it is still the same page, and the screen key
// whether the screen on it has to be built afresh.
TEST(RouteTable, ScreenKeysFollowTheQueryAndTheDeepLinkArrival)
{
    const RouteTable routes = table();

    // A trivia round restarts on a new query; the page stays the same.
    const auto first = routes.resolve(QStringLiteral("/paths/trivia/play?book=ruth"));
    const auto second = routes.resolve(QStringLiteral("/paths/trivia/play?book=jonah"));
    EXPECT_NE(first->screenKey, second->screenKey);
    EXPECT_EQ(first->pageKey, second->pageKey);
    // The same query gives the same key again, so the key follows from the location and does not
    // change from one call to the next.
    EXPECT_EQ(routes.resolve(QStringLiteral("/paths/trivia/play?book=ruth"))->screenKey, first->screenKey);

    // Each arriving link rebuilds the confession reader, even at the same location.
    const QString reader = QStringLiteral("/confessions/westminster-confession?section=2");
    // The key is made of the route's word, the full location and the number of the arrival, joined
    // by "|". Without an arrival the last part is empty, which is why the reader rows in kRows end
    // in a bare "|".
    EXPECT_EQ(
        routes.resolve(reader, deepLinkArrivalExtra(3))->screenKey, QStringLiteral("confession-reader|") + reader + QStringLiteral("|3"));
    // The location is the same on both sides, so the arrival number alone makes the difference.
    EXPECT_NE(routes.resolve(reader, deepLinkArrivalExtra(3))->screenKey, routes.resolve(reader, deepLinkArrivalExtra(4))->screenKey);
}

// The extra is one slot shared by rectangles, deep-link arrivals and the menu mark, so a route has
// to look at what kind of value it was given before using it.
TEST(RouteTable, AnExpandTakesItsOriginFromARectangleExtraOnly)
{
    const RouteTable routes = table();
    const QRectF origin(10, 20, 96, 96);
    EXPECT_EQ(routes.resolve(QStringLiteral("/settings/bottom-links"), QVariant(origin))->options.expandOrigin, origin);
    // An integer rectangle is accepted too and is widened to QRectF.
    EXPECT_EQ(routes.resolve(QStringLiteral("/lexicon/G0025"), QVariant(QRect(1, 2, 3, 4)))->options.expandOrigin, QRectF(1, 2, 3, 4));
    // This page does expand, but the arrival extra is no rectangle, so it is left without an
    // origin.
    EXPECT_EQ(routes.resolve(QStringLiteral("/lexicon/G0025"), deepLinkArrivalExtra(1))->options.expandOrigin, std::nullopt);
    // A slide page ignores a rectangle.
    EXPECT_EQ(routes.resolve(QStringLiteral("/settings"), QVariant(origin))->options.expandOrigin, std::nullopt);

    EXPECT_TRUE(routes.resolve(QStringLiteral("/settings"), openedFromMenuExtra())->openedFromMenu());
    // A rectangle in the same slot must not pass for the menu mark.
    EXPECT_FALSE(routes.resolve(QStringLiteral("/settings"), QVariant(origin))->openedFromMenu());
}

TEST(RouteTable, UnknownLocationsMatchNothing)
{
    const RouteTable routes = table();
    // The locations fail for different reasons: an unknown word; extra segments after a route that
    // takes none; "/tour" without the tour it needs; an empty text; a known word without its
    // leading slash; and one segment too many after an id. A match therefore needs the whole path,
    // not just its beginning.
    for (const char *location : {"/nowhere", "/bible/extra/segments", "/tour", "", "bible", "/lexicon/G1/x"}) {
        EXPECT_FALSE(routes.resolve(QString::fromLatin1(location))) << location;
    }
    // A trailing slash and a fragment do not hide a route.
    EXPECT_EQ(routes.resolve(QStringLiteral("/hymns/"))->name, QStringLiteral("hymns"));
    EXPECT_EQ(routes.resolve(QStringLiteral("/journal#top"))->name, QStringLiteral("journal"));
}

// Redirects are worked out from the location and the intro flag alone. The outcome gives the final
// location and how many steps led to it.
TEST(RouteTable, RedirectsEndAtTheReaderOrTheWelcome)
{
    const RouteTable routes = table();
    struct Case
    {
        const char *location;
        bool introCompleted;
        const char *shown;
        // The number of redirects followed, 0 when the location is shown as asked. It catches a
        // detour that ends in the right place.
        int redirects;
    };
    // Before the intro is complete, "/" goes straight to the welcome in one step, not by way of
    // the reader, and a reader location loses its query on the way there. Sign-up and the legal
    // pages stay open at that stage. Once it is complete, the welcome and the profile setup lead
    // to the reader. An unknown tour depends on the same flag: "/tour/nowhere" ends at the reader
    // with the intro done and at the welcome without it, while the known "/tour/journal" is shown
    // as it stands.
    const Case cases[] = {
        {"/", false, "/welcome", 1},
        {"/", true, "/bible", 1},
        {"/welcome", true, "/bible", 1},
        {"/bible?book=john", false, "/welcome", 1},
        {"/sign-up", false, "/sign-up", 0},
        {"/legal/privacy", false, "/legal/privacy", 0},
        {"/profile-setup", true, "/bible", 1},
        {"/tour/nowhere", true, "/bible", 1},
        {"/tour/journal", true, "/tour/journal", 0},
        {"/tour/nowhere", false, "/welcome", 1},
    };
    for (const Case &c : cases) {
        const RedirectOutcome outcome = routes.redirect(QString::fromLatin1(c.location), c.introCompleted);
        EXPECT_EQ(outcome.location, QString::fromLatin1(c.shown)) << c.location;
        EXPECT_EQ(outcome.redirects, c.redirects) << c.location;
        // The final location alone would not tell whether the redirects ended in an error, so that
        // is checked on its own.
        EXPECT_FALSE(outcome.error) << c.location;
    }
}
