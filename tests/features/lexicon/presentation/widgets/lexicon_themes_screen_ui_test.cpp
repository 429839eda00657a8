// The themes screen: a spinner until the catalogue is in (and after it failed), then the
// introduction and every set; a tap opens the resolved set in the sheet, and a set none
// of whose words resolve opens nothing. Grabs of the five built-in sets, also of the real
// window when run under an X server.

#include "features/lexicon/presentation/widgets/lexicon_theme_sheet.h"
#include "features/lexicon/presentation/widgets/lexicon_themes_screen.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"

#include "features/lexicon/presentation/screens/lexeme_page_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

Task<LexiconThemeCatalog> themesHeldCatalog(SharedFuture<LexiconThemeCatalog> held)
{
    co_return co_await held;
}

Task<LexiconThemeCatalog> themesFailingCatalog()
{
    throw StateError(QStringLiteral("catalogue unreadable"));
    co_return LexiconThemeCatalog{};
}

// The screen as the page a navigator shows.
struct ThemesScreenWindow
{
    explicit ThemesScreenWindow(LexemePageWorld &world, QSize size = QSize(600, 900))
        : root(size)
    {
        // Pushed above the landing page, as its browse button does.
        LexiconThemeViewDeps deps{&world.router, world.providers.get()};
        root.navigator.push(new PageRoute([this, deps](PageRoute &) {
            screen = new LexiconThemesScreen(deps);
            return screen;
        }));
        root.frames.advanceInFrames(std::chrono::milliseconds(600));
        TestSupport::pumpFrame();
    }

    NavigatorWindow root;
    LexiconThemesScreen *screen = nullptr;
};

} // namespace

TEST(LexiconThemesScreen, ASpinnerUntilTheCatalogueIsInThenEverySet)
{
    if (!LexemePageWorld::generated()) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    Promise<LexiconThemeCatalog> catalogue;
    LexemePageWorldOptions options;
    options.loadCatalog = [held = catalogue.future()] { return themesHeldCatalog(held); };
    LexemePageWorld world(options);
    ThemesScreenWindow window(world);
    ASSERT_NE(window.screen->spinner(), nullptr);
    EXPECT_EQ(window.screen->introduction(), nullptr);

    // A set of the asset none of whose words resolve comes last.
    catalogue.setValue(
        LexiconThemeCatalog::withAssetSets({LexiconThemeSet{"asset:none", "Nothing here", "Sub", "", {"G99990", "G99991", "H99992"}}}));
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.screen->introduction() != nullptr; }));
    EXPECT_EQ(window.screen->spinner(), nullptr);
    EXPECT_EQ(window.screen->introduction()->text(),
        "One English word, several originals behind it — 6 sets. The landing page works through them a few at a time.");
    ASSERT_EQ(window.screen->rows().size(), 6);
    EXPECT_EQ(window.screen->rows().first()->title(), "The words behind \"love\"");
    EXPECT_EQ(window.screen->rows().last()->summary(), "2 Greek and 1 Hebrew words") << "counted from the ids";
    TestSupport::pumpFrame();

    TestSupport::tapCentre(window.screen->rows().last()->pressable());
    TestSupport::waitFor([] { return false; }, std::chrono::milliseconds(1500));
    EXPECT_FALSE(SheetHost::isSheetOpen(window.screen)) << "nothing of the set resolves";

    TestSupport::tapCentre(window.screen->rows().at(1)->pressable());
    ASSERT_TRUE(TestSupport::waitFor([&] { return SheetHost::isSheetOpen(window.screen); }, std::chrono::seconds(30)));
    auto *sheet = window.root.navigator.findChild<LexiconThemeSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->rows().size(), 4) << "the hell set's four words";
}

TEST(LexiconThemesScreen, AFailedCatalogueKeepsTheSpinner)
{
    LexemePageWorldOptions options;
    options.loadCatalog = [] { return themesFailingCatalog(); };
    LexemePageWorld world(options);
    ThemesScreenWindow window(world);
    TestSupport::waitFor([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_NE(window.screen->spinner(), nullptr);
    EXPECT_TRUE(window.screen->rows().isEmpty());
}

TEST(LexiconThemesScreen, GrabsOfTheFiveBuiltInSets)
{
    LexemePageWorld world;
    for (const QSize size : {QSize(1400, 900), QSize(390, 844)}) {
        ThemesScreenWindow window(world, size);
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.screen->rows().size() == 5; }, std::chrono::seconds(30)));
        // A real display paints the rows a few turns of the loop later.
        TestSupport::waitFor([] { return false; }, std::chrono::milliseconds(300));
        const QString name = QStringLiteral("lexicon-themes-screen-%1x%2").arg(size.width()).arg(size.height());
        TestSupport::saveGrab(window.root.navigator.grab().toImage(), name);
        TestSupport::saveScreenGrab(window.screen, name);
    }
}
