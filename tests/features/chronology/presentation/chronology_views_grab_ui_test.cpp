#include "constants/bible_theme_palettes.h"
#include "era_views_fixture.h"
#include "features/chronology/application/chronology_charts_fixture.h"
#include "features/chronology/presentation/screens/era_screen.h"
#include "features/chronology/presentation/widgets/chronology_insights_cards.h"
#include "features/insights/presentation/widgets/insights_sections.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "ui_test_support.h"

#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

struct ChronologyGrabPalette
{
    ~ChronologyGrabPalette() { AppColors::resetToInitial(); }
};

// Pictures of the era page at a wide and a narrow window, and of the two chart cards in
// the insights page's column in the light and the dark palette, for looking at.
TEST(ChronologyViewsGrab, TheEraPageAndTheChartCards)
{
    ChronologyFixture chronology;
    useEraViewsChronology(chronology);
    chronology.serve();
    StackRouter router;
    for (const QSize size : {QSize(1400, 900), QSize(600, 900)}) {
        EraScreen screen(2, &router, &chronology.index);
        screen.resize(size);
        screen.show();
        ASSERT_TRUE(TestSupport::waitFor([&] { return !screen.showsLoading(); }));
        TestSupport::pumpEvents();
        const QString name = QStringLiteral("era-page-%1").arg(size.width());
        TestSupport::saveGrab(TestSupport::renderWidget(&screen), name);
        TestSupport::saveScreenGrab(&screen, name);
    }

    ChronologyGrabPalette restore;
    ChartIndexes indexes;
    for (const char *palette : {"", "dark"}) {
        if (*palette) {
            AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        }
        QScrollArea *page = insightsCardPage({new PatriarchCard(&indexes.patriarchIndex), new SynchronismCard(&indexes.figureIndex)});
        page->resize(640, 900);
        page->show();
        TestSupport::pumpEvents();
        const QString name = QStringLiteral("chronology-cards-%1").arg(*palette ? palette : "light");
        TestSupport::saveGrab(TestSupport::renderWidget(page), name);
        TestSupport::saveScreenGrab(page, name);
        delete page;
    }
}

} // namespace
