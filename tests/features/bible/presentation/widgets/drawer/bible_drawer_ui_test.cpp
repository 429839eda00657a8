#include "features/bible/presentation/widgets/drawer/bible_drawer.h"

#include "backend_test_fixture.h"
#include "features/auth/application/auth_store.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/presentation/widgets/drawer/bible_drawer_settings_rail.h"
#include "features/bible/presentation/widgets/drawer/drawer_current_location.h"
#include "features/bible/presentation/widgets/drawer/drawer_tab_switch.h"
#include "recording_navigator.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/offline_grace_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/cell_grid.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/ticker.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrlQuery>

#include <set>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Books and verse counts a test sets per translation; counts may be held until released.
class DrawerFakeText final : public BibleTextSource
{
public:
    struct Translation
    {
        QList<BibleBookMeta> books;
        QHash<QString, QList<int>> counts;
        bool fails = false;
    };
    QHash<QString, Translation> translations;
    QSet<QString> loaded;
    QHash<QString, Promise<bool>> held;

    Task<> loadBibleData(QString translationId) override
    {
        if (!translations.contains(translationId) || translations[translationId].fails) {
            throw StateError(QStringLiteral("no index for ") + translationId);
        }
        loaded.insert(translationId);
        co_return;
    }
    bool isBibleLoaded(const QString &translationId) const override { return loaded.contains(translationId); }
    const BibleIndex &getBibleIndex(const QString &translationId) const override
    {
        m_index.books = translations.value(translationId).books;
        return m_index;
    }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString) override { co_return QList<BibleVerseData>(); }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
    Task<QList<int>> getChapterVerseCounts(QString bookId, QString translationId) override
    {
        if (held.contains(bookId)) {
            const SharedFuture<bool> release = held.value(bookId).future();
            co_await release;
        }
        if (!translations.value(translationId).counts.contains(bookId)) {
            throw StateError(QStringLiteral("no counts"));
        }
        co_return translations.value(translationId).counts.value(bookId);
    }

private:
    mutable BibleIndex m_index;
};

BibleBookMeta drawerBook(const QString &id, const QString &name, const QString &testament, int order)
{
    BibleBookMeta meta;
    meta.id = id;
    meta.name = name;
    meta.testament = testament;
    meta.order = order;
    return meta;
}

// A short canon: six Old Testament books and three New Testament ones.
QList<BibleBookMeta> drawerCanon(const QString &genesisName = QStringLiteral("Genesis"))
{
    return {drawerBook("genesis", genesisName, "OT", 1), drawerBook("exodus", "Exodus", "OT", 2),
        drawerBook("leviticus", "Leviticus", "OT", 3), drawerBook("numbers", "Numbers", "OT", 4), drawerBook("micah", "Micah", "OT", 33),
        drawerBook("malachi", "Malachi", "OT", 39), drawerBook("matthew", "Matthew", "NT", 40), drawerBook("romans", "Romans", "NT", 45),
        drawerBook("jude", "Jude", "NT", 65)};
}

class BibleDrawerTest : public BackendTest
{
protected:
    BibleDrawerTest()
        : motion(true)
        , navigation(prefs)
        , translations(prefs)
        , location(BibleLocationStoreDeps{&prefs, &clock, nullptr})
        , grace({&prefs, &clock})
    {
        client = makeClient(secrets);
        auth = std::make_unique<AuthStore>(AuthStoreDeps{client.get(), &grace});
        auth->initialize();
        DrawerFakeText::Translation kjv;
        kjv.books = drawerCanon();
        kjv.counts = {{"genesis", QList<int>(50, 30)}, {"exodus", QList<int>(40, 22)}, {"micah", {16, 13, 12, 13, 15, 16, 20}},
            {"romans", {32, 29, 31, 25, 21, 23, 25, 39, 33, 21, 36, 21, 14, 23, 33, 27}}};
        text.translations.insert("kjv", kjv);
        DrawerFakeText::Translation web = kjv;
        web.books = drawerCanon(QStringLiteral("Genesis (WEB)"));
        text.translations.insert("web", web);
        DrawerFakeText::Translation nt;
        nt.books = {drawerBook("matthew", "Matthew", "NT", 40), drawerBook("romans", "Romans", "NT", 45)};
        text.translations.insert("ntonly", nt);
        text.loaded.insert("kjv");
        DrawerAnimationStore::instance().initializeController(frames);
    }
    ~BibleDrawerTest() override { DrawerAnimationStore::instance().dispose(); }

    // A side drawer over a side column of the shell with the given system inset on its side.
    std::unique_ptr<BibleDrawer> railDrawer(ShellSideColumn side, double inset, QSize size = QSize(360, 760))
    {
        return drawer(false, size, [side, inset, size](BibleDrawer::Options &options) {
            options.onRight = side == ShellSideColumn::Right;
            options.sideColumn = [side] { return std::optional<ShellSideColumn>(side); };
            options.windowMetrics = [side, inset, size] {
                ShellWindowMetrics metrics;
                metrics.size = QSizeF(size);
                metrics.viewInsets = side == ShellSideColumn::Right ? QMarginsF(0, 24, inset, 0) : QMarginsF(inset, 24, 0, 0);
                return metrics;
            };
        });
    }

    std::unique_ptr<BibleDrawer> drawer(
        bool docked = false, QSize size = QSize(360, 760), const std::function<void(BibleDrawer::Options &)> &adjust = {})
    {
        BibleDrawer::Options options;
        options.docked = docked;
        options.navigator = &router;
        options.preferences = &navigation;
        options.text = &text;
        options.translations = &translations;
        options.location = &location;
        options.auth = auth.get();
        options.ticker = &frames;
        if (adjust) {
            adjust(options);
        }
        auto view = std::make_unique<BibleDrawer>(options);
        view->resize(size);
        view->show();
        TestSupport::pumpFrame();
        return view;
    }

    static void settleCounts(BibleDrawer &view)
    {
        ASSERT_TRUE(TestSupport::waitFor([&] { return !view.countsLoading(); }));
    }

    static QUrlQuery queryOf(const QString &location) { return QUrlQuery(location.section(QLatin1Char('?'), 1)); }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    MemoryPreferenceStore prefs;
    NavigationPreferencesStore navigation;
    TranslationStore translations;
    BibleLocationStore location;
    OfflineGraceService grace;
    std::unique_ptr<AuthStore> auth;
    DrawerFakeText text;
    RecordingNavigator router;
};

} // namespace

TEST_F(BibleDrawerTest, BooksPairInTwoColumnsAndAChaptersVersesFollowItsRowOfFive)
{
    auto view = drawer();
    const QStringList rows = view->bookRowsOutline();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], QStringLiteral("genesis|matthew"));
    EXPECT_EQ(rows[3], QStringLiteral("numbers|"));

    // Micah has 7 chapters: two rows, the second 6, 7 and three empty cells; chapter 7's
    // verses come after the second row.
    view->selectBook(QStringLiteral("micah"));
    settleCounts(*view);
    view->selectChapter(7);
    EXPECT_EQ(view->bookRowsOutline(),
        (QStringList{"genesis|matthew", "exodus|romans", "leviticus|jude", "numbers|", "micah|", "chapters:1,2,3,4,5", "chapters:6,7,0,0,0",
            "verses:20", "malachi|"}));
    view->selectChapter(2);
    EXPECT_EQ(view->bookRowsOutline().mid(5, 3), (QStringList{"chapters:1,2,3,4,5", "verses:13", "chapters:6,7,0,0,0"}));

    // A book in the other column moves the grid under its row; the expanded book again
    // collapses it.
    view->selectBook(QStringLiteral("romans"));
    settleCounts(*view);
    EXPECT_EQ(view->bookRowsOutline().mid(1, 5),
        (QStringList{"exodus|romans", "chapters:1,2,3,4,5", "chapters:6,7,8,9,10", "chapters:11,12,13,14,15", "chapters:16,0,0,0,0"}));
    EXPECT_FALSE(view->selectedChapter());
    view->selectBook(QStringLiteral("romans"));
    EXPECT_FALSE(view->expandedBook());
    EXPECT_EQ(view->bookRowsOutline().size(), 6);

    // A New-Testament-only translation leaves the left column empty in every row.
    translations.setTranslationId(QStringLiteral("ntonly"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->loadedTranslation() == QStringLiteral("ntonly"); }));
    EXPECT_EQ(view->bookRowsOutline(), (QStringList{"|matthew", "|romans"}));
}

TEST_F(BibleDrawerTest, AChangeOfTranslationClosesTheGridAndAStaleCountsLoadIsDropped)
{
    auto view = drawer();
    view->selectBook(QStringLiteral("genesis"));
    settleCounts(*view);
    view->selectChapter(3);
    text.loaded.insert("web");
    translations.setTranslationId(QStringLiteral("web"));
    TestSupport::pumpFrame();
    EXPECT_FALSE(view->expandedBook());
    EXPECT_EQ(view->loadedTranslation(), QStringLiteral("web"));
    EXPECT_EQ(view->bookButtons().first()->text(), QStringLiteral("Genesis (WEB)"));

    // Two quick taps: only the book expanded last gets its counts.
    text.held.insert("genesis", Promise<bool>());
    text.held.insert("exodus", Promise<bool>());
    view->selectBook(QStringLiteral("genesis"));
    view->selectBook(QStringLiteral("exodus"));
    text.held["exodus"].setValue(true);
    settleCounts(*view);
    text.held["genesis"].setValue(true);
    TestSupport::pumpEvents();
    EXPECT_EQ(view->expandedBook(), QStringLiteral("exodus"));
    EXPECT_EQ(view->verseCounts().size(), 40);
}

TEST_F(BibleDrawerTest, AVerseJumpCarriesTheReadersOwnTranslationWithAFreshFlash)
{
    struct Case
    {
        QString translation;
        QString shown;
    };
    // A failing index falls back to "kjv", and an id that is no plain id stays one value.
    text.translations["web"].fails = true;
    const Case cases[] = {{"kjv", "kjv"}, {"web", "kjv"}, {"kjv&verse=9", "kjv"}};
    QStringList flashes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.translation.toStdString());
        translations.setTranslationId(c.translation);
        auto view = drawer();
        ASSERT_TRUE(TestSupport::waitFor([&] { return view->loadedTranslation().has_value(); }));
        EXPECT_EQ(view->loadedTranslation(), c.shown);
        view->selectBook(QStringLiteral("romans"));
        settleCounts(*view);
        view->selectChapter(8);
        auto *verses = view->findChild<CellGrid *>(QStringLiteral("drawer-verses"));
        ASSERT_TRUE(verses);
        verses->tapCell(27);
        ASSERT_FALSE(router.locations.isEmpty());
        const QUrlQuery query = queryOf(router.locations.last());
        EXPECT_EQ(query.queryItemValue("translation", QUrl::FullyDecoded), c.translation);
        EXPECT_EQ(query.allQueryItemValues("verse"), QStringList{"28"});
        EXPECT_EQ(query.queryItemValue("book"), QStringLiteral("romans"));
        flashes.append(query.queryItemValue("flash"));
        // The jump collapses the list.
        EXPECT_FALSE(view->expandedBook());
    }
    EXPECT_NE(flashes[0], flashes[1]);
    EXPECT_NE(flashes[1], flashes[2]);
}

TEST_F(BibleDrawerTest, TheLocationPillNamesTheRememberedPlaceAndRefreshesAsTheDrawerOpens)
{
    navigation.setDrawerTab(DrawerTab::Books);
    {
        auto view = drawer();
        ASSERT_TRUE(view->currentLocation());
        EXPECT_FALSE(view->currentLocation()->place()) << "no remembered location";
        EXPECT_TRUE(view->currentLocation()->isHidden());
    }
    location.setLocation(QStringLiteral("genesis"), 3);
    auto view = drawer();
    ASSERT_TRUE(view->currentLocation()->place());
    EXPECT_EQ(view->currentLocation()->place()->label, QStringLiteral("Genesis 3"));
    EXPECT_EQ(view->currentLocation()->accessibleName(), QStringLiteral("Current Location, Genesis 3"));

    // A place reached after the drawer was made shows once the drawer starts to open.
    location.setLocation(QStringLiteral("romans"), 8);
    location.rememberVerse(QStringLiteral("romans"), 8, 28);
    EXPECT_EQ(view->currentLocation()->place()->label, QStringLiteral("Genesis 3"));
    DrawerAnimationStore::instance().openDrawer();
    EXPECT_EQ(view->currentLocation()->place()->label, QStringLiteral("Romans 8:28"));

    // The pill goes back there; a place without a verse goes to the reader as it is.
    view->currentLocation()->setFocus();
    TestSupport::tapCentre(view->currentLocation());
    ASSERT_FALSE(router.locations.isEmpty());
    EXPECT_TRUE(router.locations.last().startsWith(QStringLiteral("/bible?book=romans&chapter=8&verse=28&translation=kjv&flash=")));
    EXPECT_EQ(BibleDrawer::resumeRoute(QStringLiteral("genesis"), 3, std::nullopt, QStringLiteral("kjv")), QStringLiteral("/bible"));
}

TEST_F(BibleDrawerTest, TheTabsKeepTheirScrollAndTheShownTabOnlyClosesTheDock)
{
    auto view = drawer(false, QSize(324, 420));
    EXPECT_EQ(view->shownTab(), DrawerTab::Menu);
    // The dock column: 300 available inside the insets gives 228.
    EXPECT_EQ(view->tabSwitch()->width(), 228);

    view->toggleSettingsDock();
    frames.advanceInFrames(std::chrono::milliseconds(300));
    EXPECT_TRUE(view->settingsDockOpen());
    EXPECT_TRUE(view->settingsPanel()->isVisible());
    EXPECT_TRUE(view->scrim()->isVisible());
    TestSupport::tapCentre(view->tabSwitch()->segment(DrawerTab::Menu));
    frames.advanceInFrames(std::chrono::milliseconds(300));
    EXPECT_FALSE(view->settingsDockOpen());
    EXPECT_FALSE(prefs.contains(QStringLiteral("nav_drawer_tab"))) << "nothing saved";

    view->menuScroll()->verticalScrollBar()->setValue(120);
    TestSupport::tapCentre(view->tabSwitch()->segment(DrawerTab::Books));
    EXPECT_EQ(view->shownTab(), DrawerTab::Books);
    EXPECT_EQ(prefs.getString(QStringLiteral("nav_drawer_tab")), QStringLiteral("books"));
    view->booksScroll()->verticalScrollBar()->setValue(40);
    TestSupport::tapCentre(view->tabSwitch()->segment(DrawerTab::Menu));
    EXPECT_EQ(view->menuScroll()->verticalScrollBar()->value(), 120);
    view->selectDrawerTab(DrawerTab::Books);
    EXPECT_EQ(view->booksScroll()->verticalScrollBar()->value(), 40);
}

TEST_F(BibleDrawerTest, TheMenuAndTheSettingsLinksCloseTheDrawerAndGo)
{
    auto view = drawer();
    const QStringList labels = [&] {
        QStringList out;
        for (QAbstractButton *button : view->destinations()) {
            out.append(button->text());
        }
        return out;
    }();
    EXPECT_EQ(labels,
        (QStringList{"Bible", "Paths", "Topics", "Studies", "Journal", "Analyze", "Lexicon", "Devotional", "Hymns", "Creeds", "Letters",
            "Library", "Studies", "Marks", "History", "Sync & Backup", "Settings", "Account", "Reading & Text", "Customize Links",
            "Sign In"}));
    DrawerAnimationStore::instance().openDrawer();
    frames.advanceInFrames(std::chrono::milliseconds(300));
    view->destination(QStringLiteral("Creeds"))->click();
    EXPECT_EQ(router.locations.last(), QStringLiteral("/confessions"));
    frames.advanceInFrames(std::chrono::milliseconds(300));
    EXPECT_FALSE(DrawerAnimationStore::instance().isDrawerOpen());

    // The saved things open their own pages; their "Studies" is the notes list, not the
    // studies tab of the same name above it.
    for (const auto &[name, location] : {std::pair{"drawer-menu-notes", "/notes"}, std::pair{"drawer-menu-highlights", "/highlights"},
             std::pair{"drawer-menu-history", "/history"}, std::pair{"drawer-menu-sync-backup", "/sync-backup"}}) {
        DrawerAnimationStore::instance().openDrawer();
        frames.advanceInFrames(std::chrono::milliseconds(300));
        auto *row = view->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << name;
        row->click();
        EXPECT_EQ(router.locations.last(), QString::fromLatin1(location));
        frames.advanceInFrames(std::chrono::milliseconds(300));
        EXPECT_FALSE(DrawerAnimationStore::instance().isDrawerOpen());
    }

    // "Settings" from the open dock: the dock is closed at once, without its animation.
    DrawerAnimationStore::instance().openDrawer();
    view->toggleSettingsDock();
    frames.advanceInFrames(std::chrono::milliseconds(300));
    TestSupport::saveGrab(TestSupport::renderWidget(view.get()), "drawer_menu_dock_open");
    view->destination(QStringLiteral("Settings"))->click();
    EXPECT_EQ(router.locations.last(), QStringLiteral("/settings"));
    EXPECT_FALSE(view->settingsDockOpen());
    EXPECT_EQ(view->settingsDockValue(), 0.0);
    EXPECT_FALSE(view->settingsPanel()->isVisible());

    // Signed out the last link reads "Sign In" and opens "/sign-in".
    view->destination(QStringLiteral("Sign In"))->click();
    EXPECT_EQ(router.locations.last(), QStringLiteral("/sign-in"));
}

TEST_F(BibleDrawerTest, SignOutSignsOutAgainstTheBackendAndThenLandsOnTheReader)
{
    signIn(*client);
    ASSERT_TRUE(TestSupport::waitFor([&] { return auth->isSignedIn(); }));
    auto view = drawer();
    QAbstractButton *out = view->destination(QStringLiteral("Sign Out"));
    ASSERT_TRUE(out);
    EXPECT_FALSE(view->destination(QStringLiteral("Sign In")));
    out->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !router.locations.isEmpty(); }));
    EXPECT_EQ(router.locations.last(), QStringLiteral("/bible"));
    EXPECT_FALSE(auth->isSignedIn());
    EXPECT_FALSE(client->isSignedIn());
    // The link follows the change at once.
    EXPECT_TRUE(view->destination(QStringLiteral("Sign In")));
}

TEST_F(BibleDrawerTest, TheDesktopPanelShowsOnlyTheHeaderAndTheBooks)
{
    auto view = drawer(true, QSize(332, 700));
    EXPECT_FALSE(view->tabSwitch());
    EXPECT_FALSE(view->settingsButton());
    EXPECT_FALSE(view->currentLocation());
    EXPECT_TRUE(view->destinations().isEmpty());
    EXPECT_EQ(view->bookRowsOutline().first(), QStringLiteral("genesis|matthew"));
    TestSupport::saveGrab(TestSupport::renderWidget(view.get()), "drawer_desktop_panel");
}

TEST_F(BibleDrawerTest, ASideColumnOnTheDrawersSideShowsTheSettingsAsARailWithTagsFacingIt)
{
    // Without a side column (always, on this desktop) the dock stays.
    EXPECT_EQ(drawer()->settingsRail(), nullptr);

    struct Case
    {
        double inset;
        int width;
        int disc;
    };
    for (const Case &c : {Case{40, 48, 30}, Case{120, 84, 66}}) {
        auto view = railDrawer(ShellSideColumn::Right, c.inset);
        ASSERT_NE(view->settingsRail(), nullptr);
        EXPECT_FALSE(view->settingsButton()->isVisible()) << "the tab switch alone stays at the foot";
        const QList<RailDisc *> discs = view->railDiscs();
        ASSERT_EQ(discs.size(), 5);
        EXPECT_EQ(discs.first()->width(), c.disc) << c.inset;
        // The rail's centre line is the column's glyph axis, inset / 2 + 6 from the right.
        const QRect first = discs.first()->geometry().translated(view->settingsRail()->pos());
        EXPECT_NEAR(view->width() - (first.center().x() + 0.5), c.inset / 2 + 6, 1.0) << c.inset;
        // Nothing occludes the column: its top band is 180, the action top 16 above it.
        EXPECT_EQ(first.top(), 180 - 16 + 14) << "the column's action top, then the rail's inner space";
    }
    // A column on the other side than the drawer's is not under it.
    auto across = drawer(false, QSize(360, 760), [](BibleDrawer::Options &options) {
        options.onRight = false;
        options.sideColumn = [] { return std::optional<ShellSideColumn>(ShellSideColumn::Right); };
    });
    EXPECT_EQ(across->settingsRail(), nullptr);
}

TEST_F(BibleDrawerTest, TheRailsTagsShowWithTheVeilAndHideOnAVeilTapOrARunLink)
{
    for (const ShellSideColumn side : {ShellSideColumn::Right, ShellSideColumn::Left}) {
        auto view = railDrawer(side, 120);
        RailVeil *veil = view->railVeil();
        ASSERT_NE(veil, nullptr);
        EXPECT_FALSE(veil->isVisible());
        EXPECT_FALSE(view->railTagsVisible());
        EXPECT_EQ(view->railLabelsToggle()->accessibleName(), QStringLiteral("Show labels"));

        TestSupport::tapCentre(view->railLabelsToggle());
        frames.advanceInFrames(std::chrono::milliseconds(200));
        EXPECT_TRUE(view->railLabelsShown());
        EXPECT_TRUE(veil->isVisible());
        EXPECT_NEAR(veil->opacity(), 0.72, 1e-9);
        EXPECT_TRUE(view->railTagsVisible());
        EXPECT_EQ(view->railLabelsToggle()->accessibleName(), QStringLiteral("Hide labels"));

        // Each tag is level with its disc, on the side facing the rail, aligned to it.
        const QList<RailNameTag *> tags = view->railTags();
        const QList<RailDisc *> discs = view->railDiscs();
        ASSERT_EQ(tags.size(), 5);
        const QRect rail = discs.first()->geometry().translated(view->settingsRail()->pos());
        std::set<int> facingEdges;
        for (int i = 0; i < tags.size(); ++i) {
            const QRect tag = tags[i]->geometry().translated(tags[i]->parentWidget()->pos());
            const QRect disc = discs[i]->geometry().translated(view->settingsRail()->pos());
            EXPECT_NEAR(tag.center().y(), disc.center().y(), 1.5) << i;
            if (side == ShellSideColumn::Right) {
                EXPECT_LT(tag.right(), rail.left());
                facingEdges.insert(tag.right());
            } else {
                EXPECT_GT(tag.left(), rail.right());
                facingEdges.insert(tag.left());
            }
        }
        EXPECT_EQ(facingEdges.size(), 1U) << "the tags are aligned to the side facing the rail";
        // The sign-in link is accented on its disc and its tag.
        EXPECT_TRUE(tags.last()->accented());
        EXPECT_TRUE(discs.last()->accented());
        EXPECT_EQ(tags.last()->label(), QStringLiteral("Sign In"));
        EXPECT_FALSE(tags.first()->accented());
        if (side == ShellSideColumn::Right) {
            TestSupport::saveGrab(TestSupport::renderWidget(view.get()), "drawer_settings_rail_right_tags");
        }

        // A tap on the veil hides the tags and the veil.
        TestSupport::tapAt(veil, QPoint(40, 300));
        frames.advanceInFrames(std::chrono::milliseconds(200));
        EXPECT_FALSE(view->railLabelsShown());
        EXPECT_FALSE(veil->isVisible());
        EXPECT_FALSE(view->railTagsVisible());

        // A tag runs its link and hides both.
        TestSupport::tapCentre(view->railLabelsToggle());
        frames.advanceInFrames(std::chrono::milliseconds(200));
        TestSupport::tapCentre(view->railTags().at(2));
        EXPECT_EQ(router.locations.last(), QStringLiteral("/settings/reading"));
        frames.advanceInFrames(std::chrono::milliseconds(200));
        EXPECT_FALSE(view->railLabelsShown());
        EXPECT_FALSE(view->railVeil()->isVisible());
        EXPECT_FALSE(view->railTagsVisible());
    }
}

TEST_F(BibleDrawerTest, AHiddenRailVeilLetsTheDrawerTakePresses)
{
    auto view = railDrawer(ShellSideColumn::Right, 120);
    view->selectDrawerTab(DrawerTab::Menu);
    TestSupport::tapCentre(view->railLabelsToggle());
    frames.advanceInFrames(std::chrono::milliseconds(200));
    TestSupport::tapCentre(view->railLabelsToggle());
    // Mid-fade the veil is still drawn, yet a press reaches the menu under it.
    frames.advanceInFrames(std::chrono::milliseconds(40));
    ASSERT_TRUE(view->railVeil()->isVisible());
    QAbstractButton *creeds = view->destination(QStringLiteral("Creeds"));
    const QPoint at = creeds->mapTo(view.get(), creeds->rect().center());
    EXPECT_EQ(view->childAt(at), creeds);
    TestSupport::click(view.get(), at);
    EXPECT_EQ(router.locations.last(), QStringLiteral("/confessions"));
}
