// The map search: edits open the drop-down and focus loss closes it, Enter picks the
// first match even while it is closed, a pick clears the field and reports the id; grabs
// with results and without in both palettes.

#include "features/topics/presentation/widgets/topics_map_search.h"

#include "constants/bible_theme_palettes.h"
#include "shared/state/app_colors.h"
#include "topic_cloud_fixture.h"
#include "ui_test_support.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Exercises TopicsMapSearch with real focus and keystrokes in an active window. Text in the field
// decides the shown results, and Enter or a click on a row hands one id to the callback, which the
// tests collect in picks. A pick also empties the field and drops its focus, so the tests focus
// the field again before typing on. The second line edit is there to take the focus away.
std::shared_ptr<const TopicCloud> mapSearchCloud()
{
    return TopicCloudFixture::make({
        {"angry", {}, 90},
        {"grace", {}, 40},
        {"agreement", {}, 70},
        {"greed", {}, 60},
        {"faith", {}, 500},
    });
}

class TopicsMapSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page.resize(420, 420);
        search = new TopicsMapSearch(
            mapSearchCloud(), [this](const QString &id) { picks.append(id); }, &page);
        search->move(8, 8);
        other = new QLineEdit(&page);
        other->move(8, 380);
        page.show();
        page.activateWindow();
        // Focus changes reach the widgets only in an active window. If activation fails, the
        // assertion keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    TestSupport::PalettePage page;
    TopicsMapSearch *search = nullptr;
    QLineEdit *other = nullptr;
    QStringList picks;
};

} // namespace

TEST_F(TopicsMapSearchTest, EditsOpenTheDropDownAndLosingFocusClosesIt)
{
    search->field()->setFocus();
    QTest::keyClicks(search->field(), QStringLiteral("gr"));
    EXPECT_TRUE(search->isOpen());
    // Names that begin with "gr" come first, then those that merely contain it, each group by
    // falling verse count: greed 60 before grace 40, then angry 90 before agreement 70. Faith,
    // with 500, does not match at all.
    EXPECT_EQ(search->shownResultIds(), QStringList({"greed", "grace", "angry", "agreement"}));
    EXPECT_GT(search->height(), TopicsMapSearch::kFieldHeight);

    other->setFocus();
    TestSupport::pumpFrame();
    EXPECT_FALSE(search->isOpen());
    EXPECT_FALSE(search->resultsShown());
    // The widget itself shrinks back to the field, so a closed drop-down covers nothing below it.
    EXPECT_EQ(search->height(), TopicsMapSearch::kFieldHeight);

    // Back in the field, a cursor move alone opens it again.
    search->field()->setFocus();
    QTest::keyClick(search->field(), Qt::Key_Left);
    EXPECT_TRUE(search->resultsShown());

    // A blank query lists nothing, a query without matches says so.
    search->field()->setText(QStringLiteral("  "));
    EXPECT_FALSE(search->resultsShown());
    search->field()->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(search->shownResultIds().isEmpty());
    EXPECT_EQ(search->emptyText(), QStringLiteral("No topic on the map matches \u201Czzz\u201D."));
    // Opening, closing and editing must not count as a pick.
    EXPECT_TRUE(picks.isEmpty());
}

TEST_F(TopicsMapSearchTest, EnterPicksTheFirstMatchEvenWhileClosed)
{
    search->field()->setFocus();
    QTest::keyClick(search->field(), Qt::Key_Return);
    // An empty field lists nothing, yet Enter still picks: with no query to rank by, the topic
    // with the most verses, faith with 500, comes first.
    EXPECT_EQ(picks, QStringList({"faith"}));

    search->field()->setFocus();
    QTest::keyClicks(search->field(), QStringLiteral("gr"));
    other->setFocus();
    TestSupport::pumpFrame();
    // Closing leaves "gr" in the field, and that text is what the next Enter picks from. It uses
    // Key_Enter, the keypad's key, where the first pick used Key_Return.
    ASSERT_FALSE(search->isOpen());
    search->field()->setFocus();
    QTest::keyClick(search->field(), Qt::Key_Enter);
    EXPECT_EQ(picks, QStringList({"faith", "greed"}));

    search->field()->setFocus();
    QTest::keyClicks(search->field(), QStringLiteral("zzz"));
    QTest::keyClick(search->field(), Qt::Key_Return);
    // Without a match Enter does nothing, so the two earlier picks remain the only ones.
    EXPECT_EQ(picks.size(), 2);
}

TEST_F(TopicsMapSearchTest, ATappedRowClearsTheFieldClosesAndThenReportsTheTopic)
{
    QString fieldAtPick;
    // Both flags start as the opposite of what is expected, so they pass only if the callback
    // really ran and wrote them.
    bool focusAtPick = true;
    bool openAtPick = true;
    auto *watched = new TopicsMapSearch(
        mapSearchCloud(),
        [&](const QString &id) {
            // The callback reads the member when the pick happens. By then it points to the new
            // widget, so these are the states of the search that was clicked.
            fieldAtPick = search->field()->text();
            focusAtPick = search->field()->hasFocus();
            openAtPick = search->isOpen();
            picks.append(id);
        },
        &page);
    // Removes the fixture's own search, which would otherwise sit at the same place on the page as
    // the new one.
    delete search;
    search = watched;
    search->move(8, 8);
    // A child added to a page that is already visible stays hidden until it is shown.
    search->show();
    search->field()->setFocus();
    QTest::keyClicks(search->field(), QStringLiteral("gre"));
    ASSERT_EQ(search->shownResultIds(), QStringList({"greed", "agreement"}));

    // Row 1 is the second row, agreement. The click goes through the page, so the row's centre has
    // to be mapped from the search's coordinates to the page's.
    TestSupport::click(&page, search->mapTo(&page, search->resultRowRect(1).center()));
    EXPECT_EQ(picks, QStringList({"agreement"}));
    EXPECT_EQ(fieldAtPick, QString());
    EXPECT_FALSE(focusAtPick);
    EXPECT_FALSE(openAtPick);
    EXPECT_FALSE(search->resultsShown());
}

TEST(TopicsMapSearchGrabs, WithResultsAndWithoutInBothPalettes)
{
    TestSupport::loadReadingFonts();
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const QString &query : {QStringLiteral("gr"), QStringLiteral("zzz")}) {
            TestSupport::PalettePage page;
            page.resize(400, 300);
            auto *search = new TopicsMapSearch(mapSearchCloud(), {}, &page);
            search->move(0, 16);
            page.show();
            search->field()->setText(query);
            TestSupport::pumpFrame();
            // Holds for "zzz" too: the message that nothing matches takes the place of the rows,
            // so the drop-down counts as shown although its result list is empty.
            ASSERT_TRUE(search->resultsShown());
            TestSupport::grabBoth(&page, QStringLiteral("topics-map-search-%1-%2").arg(query, palette));
        }
    }
    AppColors::resetToInitial();
}
