#include "constants/bible_theme_palettes.h"
#include "era_views_fixture.h"
#include "features/chronology/application/chronology_charts_fixture.h"
#include "features/chronology/presentation/screens/era_screen.h"
#include "features/chronology/presentation/widgets/chronology_insights_cards.h"
#include "features/chronology/presentation/widgets/era_gateway_card.h"
#include "features/insights/presentation/widgets/insights_sections.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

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
    {
        // The card as the reader paints it in its text column.
        const EraGatewayCard card(*chronology.loaded().eraById(2));
        QImage image(720, int(card.height(680)) + 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(toQColor(AppColors::scaffold()));
        QPainter painter(&image);
        card.paint(painter, QPointF(20, 0), 680);
        painter.end();
        TestSupport::saveGrab(image, QStringLiteral("era-gateway-card"));
    }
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
    for (const char *palette : {"light", "dark"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        // The insights page's column of cards on the page's background.
        QWidget page;
        fillBackground(&page, AppColors::scaffold());
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(insightsCardPage({new PatriarchCard(&indexes.patriarchIndex), new SynchronismCard(&indexes.figureIndex)}));
        page.resize(640, 760);
        page.show();
        TestSupport::pumpEvents();
        const QString name = QStringLiteral("chronology-cards-%1").arg(QLatin1String(palette));
        TestSupport::saveGrab(TestSupport::renderWidget(&page), name);
        TestSupport::saveScreenGrab(&page, name);
    }
}

} // namespace
