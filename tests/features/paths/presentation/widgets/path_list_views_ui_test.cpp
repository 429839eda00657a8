// The path list and the cards of the paths page as the user sees them: the tiles' rail,
// chips, meta line and pill, the continue card's four modes, the mode switch's taps and
// the devotional walk's closing card, with grabs of a harness page in both themes, at a
// phone's and a tablet's width, and in Spanish.

#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/paths_home_cards.h"

#include "constants/bible_theme_palettes.h"
#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/study_path_fixture.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "utils/clock.h"

#include "offline_confession_library.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using TestSupport::runTask;

namespace {

// Builds the path list's widgets from made-up inputs and checks what they report and paint; the
// last test alone puts a real store behind a card. Paths are made by number, gathered into six
// tile inputs and, for the grabs, stacked into a harness page, while taps come back through
// callbacks that a test records. Colours are read from the palette applied to the whole program,
// so it must be chosen before the harness page is built, and the fixture applies the dark one
// after a test. The harness page sets its language as a scope on the parent widget.
StudyPath pathListPath(int number, const QString &title = QString())
{
    StudyPath path;
    path.setId = QStringLiteral("westminster-shorter-catechism");
    path.index = number;
    path.title = title.isEmpty() ? QStringLiteral("Path title %1").arg(number) : title;
    // Three questions a path: path 3 runs from 3 * 3 - 2 = 7 to 9, path 4 from 10 to 12.
    path.rangeLabel = QStringLiteral("Q. %1\u2013%2").arg(number * 3 - 2).arg(number * 3);
    return path;
}

// Six paths: two done, the third begun at question 3 of 6, three locked.
QList<PathListTileInputs> pathListSix()
{
    const QStringList titles{"Man\u2019s Chief End", "The Scriptures", "God and His Decrees", "Creation and Providence", "The Fall and Sin",
        "Christ the Redeemer"};
    QList<PathListTileInputs> tiles;
    for (int n = 1; n <= 6; ++n) {
        PathListTileInputs tile;
        tile.path = pathListPath(n, titles.at(n - 1));
        tile.state = n <= 2 ? PathTileState::done : (n == 3 ? PathTileState::active : PathTileState::locked);
        if (n <= 2) {
            // Five of six right at the first try, which the tile's meta line repeats.
            tile.progress = PathProgress{true, 0, 5, 6, 1, 100, 100};
        } else if (n == 3) {
            // The 2 counts from zero, so the tile speaks of question 3 of 6.
            tile.progress = PathProgress{false, 2, 2, 6, 0, 0, 100};
        }
        tile.isFirst = n == 1;
        tile.isLast = n == 6;
        // The neighbours decide the connectors: previousDone holds for paths 2 and 3, nextDone for
        // path 1 alone, since path 2 is followed by one that is not done.
        tile.previousDone = n >= 2 && n - 1 <= 2;
        tile.nextDone = n + 1 <= 2;
        tile.onTap = [] {};
        tiles.append(tile);
    }
    return tiles;
}

// Returns a page without a parent, so the caller owns it. The background is taken from the colours
// in force at the call, and the language scope is set before any child is added.
QWidget *pathListPage(PathsMode mode, StudyLanguage language, int width)
{
    auto *page = new QWidget;
    StudyLanguageScope::set(page, language);
    page->setAutoFillBackground(true);
    QPalette colours = page->palette();
    colours.setColor(QPalette::Window, toQColor(AppColors::background()));
    page->setPalette(colours);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(new PathsModeSwitch(
        mode, [](PathsMode) {}, page));
    column->addWidget(new PathsIntro(page));
    column->addWidget(
        new PathsContinueCard(PathsContinueInputs{pathListPath(3, "God and His Decrees"), PathProgress{false, 2, 2, 6, 0, 0, 1},
                                  PathsContinueMode::resume, "Westminster Shorter Catechism", [] {}},
            page));
    auto *tiles = new QVBoxLayout;
    // No gap, so that the rail of one tile meets the next one's.
    tiles->setSpacing(0);
    for (const PathListTileInputs &tile : pathListSix()) {
        tiles->addWidget(new PathListTile(tile, page));
    }
    column->addLayout(tiles);
    column->addStretch(1);
    // Tall enough for the texts as they wrap at this width, and 900 at the least.
    page->resize(width, std::max(page->layout()->totalHeightForWidth(width), 900));
    return page;
}

class PathListViewsTest : public ::testing::Test
{
protected:
    // The palette is global, so a test that changes it would otherwise leave its colours to the
    // tests that follow.
    void TearDown() override { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark"))); }

    ScopedMotionPolicy motion{false};
};

} // namespace

TEST_F(PathListViewsTest, TilesShowTheirKickerMetaLinePillAndChips)
{
    const QList<PathListTileInputs> six = pathListSix();
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    QList<PathListTile *> tiles;
    for (const PathListTileInputs &inputs : six) {
        tiles.append(new PathListTile(inputs, &host));
        column->addWidget(tiles.last());
    }
    host.resize(390, 900);
    host.show();
    TestSupport::pumpFrame();

    EXPECT_EQ(tiles[0]->face()->kickerText(), "PATH 01");
    EXPECT_EQ(tiles[0]->face()->metaLine(), "Complete \u00B7 5 of 6 first try");
    EXPECT_FALSE(tiles[0]->face()->pillLabel()) << "a chevron instead of the pill";
    // The range and the count are separate inputs: Q. 7 to 9 comes from the path's number, 3 of 6
    // from its progress.
    EXPECT_EQ(tiles[2]->face()->metaLine(), "Question 3 of 6 \u00B7 Q. 7\u20139");
    EXPECT_EQ(tiles[2]->face()->pillLabel(), QStringLiteral("Continue"));
    EXPECT_EQ(tiles[3]->face()->metaLine(), "Opens after path 3 \u00B7 Q. 10\u201312");
    EXPECT_DOUBLE_EQ(tiles[3]->face()->opacity(), 0.45);
    EXPECT_DOUBLE_EQ(tiles[2]->face()->opacity(), 1.0);
    EXPECT_EQ(tiles[2]->face()->tint(), Color::argb(0xFF1E7A4D));
    // The ends of the list have no connector outward. A lower one is lit when the next path is
    // done, an upper one when the previous path is, so between paths 2 and 3 the two halves
    // differ.
    EXPECT_EQ(tiles[0]->rail()->upper(), PathConnector::hidden);
    EXPECT_EQ(tiles[0]->rail()->lower(), PathConnector::lit);
    EXPECT_EQ(tiles[1]->rail()->lower(), PathConnector::plain) << "into the active path only its own side is green";
    EXPECT_EQ(tiles[2]->rail()->upper(), PathConnector::lit);
    EXPECT_EQ(tiles[5]->rail()->lower(), PathConnector::hidden);
    for (PathListTile *tile : tiles) {
        EXPECT_EQ(tile->rail()->width(), PathRail::kWidth);
        EXPECT_EQ(tile->card()->x() - tile->rail()->x(), PathRail::kWidth + 10);
    }

    // These chips have no scope above them and read in English; the Spanish ones stand under a
    // scope and number two instead of four.
    PathKindChips english(pathKindsFor(StudyLanguage::en));
    EXPECT_EQ(english.labels(), QStringList({"CATECHISM", "TOPIC QUIZ", "LEXICON", "CREED & CONFESSION"}));
    QWidget spanishScope;
    StudyLanguageScope::set(&spanishScope, StudyLanguage::es);
    auto *spanish = new PathKindChips(pathKindsFor(StudyLanguage::es), &spanishScope);
    EXPECT_EQ(spanish->labels(), QStringList({"CATECISMO", "CREDO Y CONFESI\u00D3N"}));

    // The nodes by state: a green disc, the surface inside the tint's ring, the surface inside the border.
    const auto nodeCentre = [](PathListTile *tile, int dx = 0) {
        // Samples the middle of the rail's height, dx to the right of its centre line; a negative
        // dx goes left.
        const QImage image = TestSupport::renderWidget(tile->rail());
        return QColor(image.pixel(PathRail::kWidth / 2 + dx, image.height() / 2));
    };
    // Sampled 8 left of the centre to miss the check; the mask drops the alpha so that the plain
    // colour is compared.
    EXPECT_EQ(nodeCentre(tiles[0], -8).rgb() & 0xFFFFFF, 0x34C759u) << "done: filled green beside the white check";
    EXPECT_GT(nodeCentre(tiles[0], 1).lightness(), nodeCentre(tiles[0], -8).lightness()) << "the check";
    EXPECT_EQ(nodeCentre(tiles[2]), toQColor(AppColors::surface()));
    const QImage active = TestSupport::renderWidget(tiles[2]->rail());
    // Twelve above the centre lies the ring. Smoothed edges blend its colour, so the green of
    // 0x7A, or 122, may lie between 92 and 152.
    const QColor ring(active.pixel(PathRail::kWidth / 2, active.height() / 2 - 12));
    EXPECT_NEAR(ring.green(), 0x7A, 30) << "the active ring is in the path's tint";
    const QImage locked = TestSupport::renderWidget(tiles[4]->rail());
    // Two below the top lies the upper connector, in the border's colour because path 4 before it
    // is not done.
    const QColor upperLine(locked.pixel(PathRail::kWidth / 2, 2));
    EXPECT_EQ(upperLine, toQColor(AppColors::border()));
}

TEST_F(PathListViewsTest, TheContinueCardByMode)
{
    int taps = 0;
    const StudyPath path = pathListPath(3, "God and His Decrees");
    // The columns after tappable are what the card must show. With 2 of 6 the bar stands at a
    // third. The second resume row has a total of 0: the bar is still there but stays at 0, and
    // the line falls back to the question range. A complete set names the catechism in place of a
    // path.
    const struct
    {
        PathsContinueMode mode;
        PathProgress progress;
        bool tappable;
        const char *kicker;
        const char *title;
        const char *line;
        bool bar;
        double fraction;
        const char *icon;
    } cases[] = {
        {PathsContinueMode::start, {}, true, "START", "God and His Decrees", "Q. 7\u20139", false, 0, "explore"},
        {PathsContinueMode::resume, {false, 2, 2, 6, 0, 0, 1}, true, "CONTINUE", "God and His Decrees", "Question 3 of 6", true, 2.0 / 6,
            "explore"},
        {PathsContinueMode::resume, {false, 2, 2, 0, 0, 0, 1}, true, "CONTINUE", "God and His Decrees", "Q. 7\u20139", true, 0, "explore"},
        {PathsContinueMode::todayDone, {}, true, "TODAY\u2019S PATH DONE", "God and His Decrees",
            "Next up \u00B7 Q. 7\u20139 \u00B7 whenever you like", false, 0, "check_circle_outline"},
        {PathsContinueMode::setComplete, {}, false, "SET COMPLETE", "Westminster Shorter Catechism",
            "Every path walked. Replay any path, or pick another catechism in Customize.", false, 0, "check_circle_outline"},
    };
    for (const auto &c : cases) {
        std::function<void()> onTap;
        // A complete set is given an empty function; the card then shows no arrow, and a tap on it
        // must leave the count alone.
        if (c.tappable) {
            onTap = [&taps] { ++taps; };
        }
        PathsContinueCard card(PathsContinueInputs{path, c.progress, c.mode, "Westminster Shorter Catechism", onTap});
        card.resize(420, card.heightForWidth(420));
        card.show();
        TestSupport::pumpFrame();
        EXPECT_EQ(card.kickerText(), QString::fromUtf8(c.kicker));
        EXPECT_EQ(card.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(card.secondLine(), QString::fromUtf8(c.line));
        EXPECT_EQ(card.showsBar(), c.bar);
        EXPECT_DOUBLE_EQ(card.barFraction(), c.fraction);
        EXPECT_EQ(card.showsArrow(), c.tappable);
        EXPECT_EQ(card.iconName(), QString::fromLatin1(c.icon));
        // The counter runs on across the cases, so it is the step from the count before the tap
        // that is compared.
        const int before = taps;
        TestSupport::tapCentre(&card);
        EXPECT_EQ(taps, before + (c.tappable ? 1 : 0)) << pathsContinueModeName(c.mode).toStdString();
        TestSupport::saveGrab(TestSupport::renderWidget(&card), QStringLiteral("paths-continue-") + pathsContinueModeName(c.mode));
    }
}

TEST_F(PathListViewsTest, TheModeSwitchIgnoresTheShownSegment)
{
    QList<PathsMode> changes;
    PathsModeSwitch modes(PathsMode::trivia, [&changes](PathsMode mode) { changes.append(mode); });
    modes.resize(390, modes.sizeHint().height());
    modes.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(modes.segment(PathsMode::trivia)->label(), "Bible Trivia");
    EXPECT_EQ(modes.segment(PathsMode::catechism)->label(), "Catechism");
    EXPECT_TRUE(modes.segment(PathsMode::trivia)->isSelected());
    // The shown segment carries no action, which is why tapping it reports nothing.
    EXPECT_FALSE(modes.segment(PathsMode::trivia)->hasAction());
    TestSupport::tapCentre(modes.segment(PathsMode::trivia));
    EXPECT_TRUE(changes.isEmpty());
    TestSupport::tapCentre(modes.segment(PathsMode::catechism));
    EXPECT_EQ(changes, QList<PathsMode>({PathsMode::catechism}));
    TestSupport::saveGrab(TestSupport::renderWidget(&modes), QStringLiteral("paths-mode-switch-trivia"));

    // A narrow segment shrinks its label until it fits.
    const QFont narrow = modes.segment(PathsMode::trivia)->fittedFont(40);
    EXPECT_LT(narrow.pointSizeF(), modes.segment(PathsMode::trivia)->fittedFont(400).pointSizeF());

    PathsModeSwitch catechism(PathsMode::catechism, [&changes](PathsMode mode) { changes.append(mode); });
    catechism.resize(390, catechism.sizeHint().height());
    catechism.show();
    TestSupport::pumpFrame();
    TestSupport::tapCentre(catechism.segment(PathsMode::catechism));
    TestSupport::tapCentre(catechism.segment(PathsMode::trivia));
    // Both switches report into the one list, so the entry from the first is still at its head.
    EXPECT_EQ(changes, QList<PathsMode>({PathsMode::catechism, PathsMode::trivia}));
    TestSupport::saveGrab(TestSupport::renderWidget(&catechism), QStringLiteral("paths-mode-switch-catechism"));
}

TEST_F(PathListViewsTest, GrabsOfTheListInBothThemesWidthsAndLanguages)
{
    for (const char *palette : {"light", "dark"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        for (const int width : {390, 720}) {
            std::unique_ptr<QWidget> page(pathListPage(PathsMode::catechism, StudyLanguage::en, width));
            page->show();
            TestSupport::pumpFrame();
            for (PathListTile *tile : page->findChildren<PathListTile *>()) {
                // The column's margins take 16 on either side, which leaves 358 of 390 and 688 of
                // 720.
                EXPECT_EQ(tile->width(), width - 32) << "the tiles take the column's width";
            }
            TestSupport::saveGrab(TestSupport::renderWidget(page.get()), QStringLiteral("paths-list-%1-%2").arg(palette).arg(width));
        }
    }
    // Painted in dark, the palette the loop above ended on.
    std::unique_ptr<QWidget> spanish(pathListPage(PathsMode::catechism, StudyLanguage::es, 390));
    spanish->show();
    TestSupport::pumpFrame();
    const QList<PathListTile *> tiles = spanish->findChildren<PathListTile *>();
    ASSERT_EQ(tiles.size(), 6);
    EXPECT_EQ(tiles.first()->face()->kickerText(), "SENDA 01");
    EXPECT_EQ(tiles.first()->face()->metaLine(), "Completada \u00B7 5 de 6 a la primera");
    EXPECT_EQ(spanish->findChild<PathsContinueCard *>()->kickerText(), "CONTINUAR");
    TestSupport::saveGrab(TestSupport::renderWidget(spanish.get()), QStringLiteral("paths-list-spanish"));
}

TEST_F(PathListViewsTest, TheDevotionalCardFollowsTheCurrentSetAndOpensThePaths)
{
    FakeClock clock{QDateTime(QDate(2026, 4, 8), QTime(10, 0))};
    MemoryPreferenceStore prefs;
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    PathProgressStore progress{PathProgressStoreDeps{&prefs, &clock, &streak}};
    WidgetPreferencesStore widget(&prefs);
    FakeAssetSource assets;
    OfflineConfessionLibrary offline(assets);
    ConfessionSpanishOverlay overlay(ConfessionSpanishOverlayDeps{&assets});
    PathsSettings settings(&prefs);
    PathsLanguageProvider language(settings);
    PathsForSetProvider paths(language, PathsPlanDeps{&offline.library, &overlay});
    // The questions this test runs on: a single chapter of twelve. They have to be in place before
    // the card is built and the set is loaded.
    addStudyPathFixtureAsset(assets,
        studyPathFixtureDocument(QStringLiteral("westminster-shorter-catechism"),
            {studyPathFixtureChapter(1, QString(), QStringLiteral("Shorter"), studyPathFixtureQuestions("wsc", 1, 12))}));

    StackRouter router(QStringLiteral("/devotional"));
    QWidget root;
    // The card is given no router of its own; it finds the one marked on the root above it.
    markRouterRoot(&root, &router);
    auto *column = new QVBoxLayout(&root);
    auto *card = new PathsDevotionalCard(PathsDevotionalCardDeps{&progress, &widget, &paths}, &root);
    column->addWidget(card);
    root.resize(420, 120);
    root.show();
    // The general line stands until the paths are loaded, so its going tells that the card knows
    // its path.
    ASSERT_TRUE(TestSupport::waitFor([&] { return card->line() != "Short quizzes on the catechism, one path at a time."; }));
    // Worked out with the loader and builder themselves, so the expected title follows the
    // fixture's questions and is not spelled out here.
    const QString first
        = buildPaths(runTask(loadPathsDocument("westminster-shorter-catechism", StudyLanguage::en, {&offline.library, &overlay})))
              .first()
              .title;
    EXPECT_EQ(card->line(), "Path 1 \u00B7 " + first);
    // The key joins the set's id and the path number. The 2 counts from zero, so the card speaks
    // of question 3 of 6, and it does so as soon as the store's task has ended, without a wait.
    runTask(progress.advance(QStringLiteral("westminster-shorter-catechism:1"), 2, 1, 6));
    EXPECT_EQ(card->line(), first + " \u00B7 question 3 of 6");
    TestSupport::saveGrab(TestSupport::renderWidget(card), QStringLiteral("paths-devotional-card"));

    TestSupport::tapCentre(card);
    EXPECT_EQ(router.location(), "/paths");
}
