/*
 * Runs the reader with a chronology index injected into its dependencies and checks when the rail
 * appears, the room it takes, where a release on it leads and what its Meanwhile sheet offers. A
 * test sets preferences and chronology entries in the fixture, opens a window on a route, lets it
 * settle, then reads the screen's state and the router. Entries have to be added before the window
 * is opened, because the fixture's index is loaded at that moment. The last test mainly saves
 * pictures of the same states.
 */
#include "reader_screen_fixture.h"

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/chronology/application/chronology_fixture.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/reader_chronology_rail.h"

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

class BibleScreenChronologyTest : public ::testing::Test
{
protected:
    // Fonts and feature views are put in place here, ahead of any window a test opens. The tests
    // later cast the reader's rail to the chronology feature's own widget.
    BibleScreenChronologyTest()
        : motion(true)
    {
        TestSupport::loadReadingFonts();
        installFeatureViews();
    }

    // Tall enough that verse 22 of John 3 is built (a scroll within the chapter needs its row).
    std::unique_ptr<ReaderWindow> open(const QString &location, ChronologyIndex *index = nullptr)
    {
        router.go(location);
        // Null stands for the fixture's own index, loaded now, so a test must push its extra
        // pericopes before calling open(). The window is given a bare pointer, so an index passed
        // in has to outlive the window.
        index = index ? index : &chronology.loaded();
        auto window = std::make_unique<ReaderWindow>(
            text, stores, router, frames, QSize(1280, 1100), [index](BibleScreenDeps &deps) { deps.chronology = index; });
        window->settle();
        return window;
    }

    // Gives the height of the list's last row. The jump aims far past any chapter so that the list
    // ends at its foot, and the frames let the rows there be built. It returns to the top
    // afterwards, so callers lose their scroll position.
    static double tailSpacer(ReaderWindow &window)
    {
        window.list().jumpTo(1e7);
        window.pumpFrames(2);
        const double height = window.list().builtRows().last().height;
        window.list().jumpTo(0);
        window.pumpFrames(2);
        return height;
    }

    // Declared first, so the motion policy is in force before the other members are built and
    // until they are gone.
    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
    ChronologyFixture chronology;
};

} // namespace

TEST_F(BibleScreenChronologyTest, TheRailShowsForADatedBookWithThePreferenceOnAndTakesItsRoom)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV and WEB were not generated";
    }
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    EXPECT_EQ(state.chronologyRailSlot()->height(), 0);
    EXPECT_FALSE(state.chronologyRail());
    // Measured while the rail is off, as the baseline for the comparison further down.
    const double without = tailSpacer(*window);

    // Switched on while the window is open: the live reader has to pick up the change without
    // being opened again.
    stores.reading.setChronologyRail(true);
    ASSERT_TRUE(window->settle());
    // The list's tail must grow by the same 51 as the slot: a last row of 200 would become 251,
    // give or take half a pixel.
    EXPECT_EQ(state.chronologyRailSlot()->height(), 51);
    ASSERT_TRUE(state.chronologyRail());
    EXPECT_TRUE(state.chronologyRail()->isVisible());
    // No verse pinned at the top yet: verse 1's pericope.
    EXPECT_EQ(state.chronologyRail()->pericope(), chronology.pericope(2));
    EXPECT_NEAR(tailSpacer(*window), without + 51, 0.5);

    // A scrub released on a pericope of the requested chapter scrolls there (John 3:22's stop).
    state.chronologyRail()->onRelease()(0.74);
    window->pumpFrames(4);
    // tailSpacer() left the list at 0, so an offset above 0 comes from the release. The unchanged
    // route shows that it scrolled and did not navigate.
    EXPECT_EQ(router.location(), "/bible?book=john&chapter=3&translation=kjv");
    EXPECT_GT(window->list().pixels(), 0.0);
    // Any other goes to the reader route at its first verse (John 4:1's).
    state.chronologyRail()->onRelease()(0.9);
    // Read straight after the callback, without settling: the navigation happens inside the call.
    // Settling follows so that John 4 is in place before the next route.
    EXPECT_EQ(router.location(), "/bible?book=john&chapter=4&verse=1&translation=kjv");
    ASSERT_TRUE(window->settle());

    // Romans is not dated.
    router.go("/bible?book=romans&chapter=1&translation=kjv");
    ASSERT_TRUE(window->settle());
    // The preference is still on, so it is the book that closes the slot.
    EXPECT_EQ(state.chronologyRailSlot()->height(), 0);
    EXPECT_FALSE(state.chronologyRailSlot()->isVisible());
}

TEST_F(BibleScreenChronologyTest, AnIndexWithNoDataOrADamagedAssetShowsNoRail)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV and WEB were not generated";
    }
    // With both preferences on, a missing rail and missing headings can be put down to the index
    // alone.
    stores.reading.setChronologyRail(true);
    stores.reading.setPassageHeadings(true);
    // As the app's index stays while no chronology ships, and with a passages file cut off.
    FakeAssetSource nothing;
    FakeAssetSource damaged;
    // The eras here are well formed and just the pericopes break off. The check below that eras()
    // is empty therefore shows that loading is all or nothing: one damaged asset discards the good
    // one too.
    damaged.add(ChronologyIndex::kErasAsset, QByteArray::fromStdString(Json{{"eras", Json::array({fixtureEra(1, "Christ", 4, -30)})}}.dump()));
    damaged.add(ChronologyIndex::kPericopesAsset, R"({"pericopes": [{"book": "john", "start": [3, 1], "end": [3)");
    for (FakeAssetSource *assets : {&nothing, &damaged}) {
        SCOPED_TRACE(assets == &nothing ? "no assets" : "a damaged asset");
        // Declared before the window, so the window holding its pointer is destroyed first at the
        // end of each round.
        ChronologyIndex unloaded(assets);
        auto window = open("/bible?book=john&chapter=3&translation=kjv", &unloaded);
        BibleScreenState &state = window->state();
        EXPECT_FALSE(unloaded.isLoaded());
        EXPECT_TRUE(unloaded.eras().isEmpty());
        EXPECT_EQ(state.chronologyRailSlot()->height(), 0);
        EXPECT_FALSE(state.chronologyRail());
        EXPECT_TRUE(state.pericopeHeadingsFor(QStringLiteral("john"), 3).isEmpty());
        // The chapter is there as ever.
        EXPECT_FALSE(window->list().builtRows().isEmpty());
    }
}

TEST_F(BibleScreenChronologyTest, MeanwhileOpensTheSheetOfThePassageAtTheTopAndARowGoesThere)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV and WEB were not generated";
    }
    // Mark's opening is dated beside John 3.
    chronology.pericopes.push_back(fixturePericope("mark", 1, 1, 1, 45, -27, 2));
    stores.reading.setChronologyRail(true);
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    ASSERT_TRUE(state.chronologyRail());
    auto *rail = dynamic_cast<ChronologyRail *>(state.chronologyRail());
    ASSERT_NE(rail, nullptr);
    ASSERT_TRUE(rail->onMeanwhile());
    // The pill sits on the label line, right of the era's name.
    MeanwhileButton *pill = rail->meta()->meanwhileButton();
    ASSERT_TRUE(pill->isVisible());
    TestSupport::tapCentre(pill);
    window->pumpFrames(2);
    // The ticker moves when the test advances it, so the sheet's opening is run through by hand
    // before a row is tapped.
    frames.advance(std::chrono::milliseconds(400));
    auto *sheet = window->navigator.findChild<MeanwhileSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->subtitle().startsWith("While John 3 · "));
    // The one row is the Mark entry added above, and tapping it leads to that entry's first verse.
    ASSERT_EQ(sheet->rows().size(), 1);
    TestSupport::tapCentre(sheet->rows()[0]);
    window->pumpFrames(2);
    EXPECT_EQ(router.location(), "/bible?book=mark&chapter=1&verse=1&translation=kjv");
}

// Pictures of the reader over a dated chronology, wide and narrow, light and dark: the
// strip with its bands and cursor and a heading in the text, the card while scrubbing, the
// zoomed strip with ticks, the Meanwhile sheet, and the passage opened on release.
TEST_F(BibleScreenChronologyTest, Grabs)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV and WEB were not generated";
    }
    // These edits must come before chronology.loaded() is called below, or the pictures would show
    // the fixture's plain titles.
    chronology.pericopes.push_back(fixturePericope("mark", 1, 1, 1, 45, -27, 2));
    chronology.pericopes[2]["title"] = "Nicodemus comes by night";
    chronology.pericopes[3]["title"] = "John's last witness";
    chronology.pericopes[3]["confidence"] = "disputed";
    stores.reading.setChronologyRail(true);
    stores.reading.setPassageHeadings(true);
    // Overrides the fixture's motion policy until the end of this test.
    ScopedMotionPolicy still(false);
    for (const char *palette : {"light", "dark"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        for (const QSize size : {QSize(1400, 900), QSize(600, 900)}) {
            router.go("/bible?book=john&chapter=3&translation=kjv");
            // Built directly because open() has a fixed size.
            auto window = std::make_unique<ReaderWindow>(
                text, stores, router, frames, size, [this](BibleScreenDeps &deps) { deps.chronology = &chronology.loaded(); });
            window->settle();
            auto *rail = dynamic_cast<ChronologyRail *>(window->state().chronologyRail());
            ASSERT_NE(rail, nullptr);
            const QString suffix = QStringLiteral("-%1-%2").arg(QLatin1String(palette)).arg(size.width());
            // Pending events are handled first so that the picture shows the current state. Both
            // savers get the same name, such as reader-rail-light-1400.
            auto grab = [&](const QString &name) {
                TestSupport::pumpEvents();
                TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), name + suffix);
                TestSupport::saveScreenGrab(&window->navigator, name + suffix);
            };
            grab("reader-rail");
            QWidget *strip = rail->strip();
            // The button stays down through the next two pictures: the first shows the card at
            // once, the second the zoom after 700 ms of event handling. The release is at the same
            // point, 72% along, so on a strip 1000 wide both fall at x = 720.
            TestSupport::sendMouse(strip, QEvent::MouseButtonPress, QPointF(strip->width() * 0.72, 10));
            grab("reader-rail-peek");
            TestSupport::pumpEventsFor(std::chrono::milliseconds(700));
            grab("reader-rail-zoomed");
            TestSupport::sendMouse(strip, QEvent::MouseButtonRelease, QPointF(strip->width() * 0.72, 10));
            window->settle();
            grab("reader-rail-released");
            // Fetched again, so the tap does not rely on the earlier widget having survived the
            // release and the settling.
            rail = dynamic_cast<ChronologyRail *>(window->state().chronologyRail());
            ASSERT_NE(rail, nullptr);
            TestSupport::tapCentre(rail->meta()->meanwhileButton());
            window->pumpFrames(2);
            frames.advance(std::chrono::milliseconds(400));
            grab("reader-meanwhile");
        }
    }
    // The palette is static state in AppColors, shared with tests that run later in the process.
    AppColors::resetToInitial();
}
