/*
 * Checks that a title row keeps its height whether or not it has a subtitle, that the speed button
 * shows its label and passes a tap to the callback, and that a long title is limited to two lines.
 */
#include "features/confessions/presentation/widgets/confession_now_playing_title_row.h"

#include "features/confessions/presentation/widgets/confession_speed_button.h"
#include "shared/widgets/reader_rail_player.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

TEST(ConfessionTitleRowTest, ABlankSubtitleKeepsItsLineAndTheTitleStopsAtTwoLines)
{
    int speedTaps = 0;
    ConfessionNowPlayingTitleRow withAuthor(
        "1.25x", "Westminster Shorter Catechism", QStringLiteral("Westminster Assembly"), [&] { ++speedTaps; });
    ConfessionNowPlayingTitleRow withoutAuthor("1x", "Heidelberg Catechism", std::nullopt, {});
    ConfessionNowPlayingTitleRow emptyAuthor("1x", "Heidelberg Catechism", QString(), {});
    EXPECT_EQ(withoutAuthor.subtitle()->text(), " ");
    EXPECT_EQ(emptyAuthor.subtitle()->text(), " ");
    // The single space is what gives the missing subtitle a full line, so rows with and without an
    // author are equally tall.
    EXPECT_EQ(withoutAuthor.subtitle()->heightForWidth(300), withAuthor.subtitle()->heightForWidth(300));

    withAuthor.speedButton()->click();
    EXPECT_EQ(speedTaps, 1);
    EXPECT_EQ(withAuthor.speedButton()->label(), "1.25x");

    const QString longTitle = QStringLiteral("The Confession of Faith of the Assembly of Divines at Westminster, with the Larger and "
                                             "Shorter Catechisms and the Directory for the Public Worship of God");
    ConfessionNowPlayingTitleRow long_("1x", longTitle, std::nullopt, {});
    const double line = QFontMetricsF(long_.title()->font()).lineSpacing();
    // Rounded up once over both lines, using the spacing of the title's own font.
    EXPECT_EQ(long_.title()->heightForWidth(240), int(std::ceil(2 * line)));
}
