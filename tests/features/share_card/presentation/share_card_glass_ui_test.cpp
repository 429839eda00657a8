// The Stained style's glass as it is painted: its tints, its lead, and every pattern on a
// whole card.

#include "features/share_card/presentation/share_card_glass.h"
#include "features/share_card/presentation/share_card_preview.h"
#include "features/share_card/presentation/styles/share_card_trim.h"
#include "ui_test_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

TEST(ShareCardGlassPaintTest, TheLeadIsTheBackgroundAtEightyFivePercentOverTheGlass)
{
    // The rose on the 360-unit card at the export's three pixels per unit. The spoke at 0°
    // of the inner ring runs right from the centre (180, 151.2) between wedge 5 (above,
    // t 2/3) and wedge 0 (below, t 0).
    const ShareCardSwatch &navy = shareCardSwatch(QStringLiteral("navy"));
    QImage image(1080, 1080, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(3);
    image.fill(cardColor(navy.background));
    {
        QPainter painter(&image);
        ShareCardGlassPainter(navy, 0).paint(painter, QRectF(0, 0, 360, 360));
    }
    const auto at = [&](double x, double y) { return image.pixelColor(QPoint(int(x * 3), int(y * 3))); };
    EXPECT_TRUE(near(at(230, 155.2), cardColor(shareCardGlassTint(navy, 0)), 1)) << at(230, 155.2).name().toStdString();
    EXPECT_TRUE(near(at(230, 147.2), cardColor(shareCardGlassTint(navy, 2.0 / 3)), 1)) << at(230, 147.2).name().toStdString();
    // On the lead: 85 % of the way from the glass to the background.
    const QColor lead = at(230, 151.2);
    const QColor overBelow = cardColor(lerpColor(shareCardGlassTint(navy, 0), navy.background, 0.85));
    const QColor overAbove = cardColor(lerpColor(shareCardGlassTint(navy, 2.0 / 3), navy.background, 0.85));
    EXPECT_TRUE(near(lead, overBelow, 6) || near(lead, overAbove, 6)) << lead.name().toStdString();
}

TEST(ShareCardGlassPaintTest, EveryPatternMakesACard)
{
    ShareCardContent verse;
    verse.text = QStringLiteral("For God so loved the world, that he gave his only begotten Son.");
    verse.reference = QStringLiteral("John 3:16");
    verse.translation = QStringLiteral("KJV");
    for (int pattern = 0; pattern < 5; ++pattern) {
        const QImage image
            = renderShareCardImage(verse, {ShareCardStyle::stained, QStringLiteral("navy"), QStringLiteral("EB Garamond"), pattern});
        ASSERT_FALSE(image.isNull()) << pattern;
        TestSupport::saveGrab(image, QStringLiteral("share_card_stained_pattern_%1").arg(pattern));
    }
}
