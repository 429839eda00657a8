/*
 * Runs the era gateway card and the era page against a four-era chronology and compares the texts,
 * rows and routes they give. The fixture fills in the data first; a test then loads it directly,
 * or serves it and lets a screen load it. Screens load asynchronously, so tests wait for the
 * spinner to end before reading texts. Where a tap leads is read from the router's location or
 * from the navigator's count of routes.
 */
#include "era_views_fixture.h"
#include "features/chronology/presentation/screens/era_screen.h"
#include "features/chronology/presentation/widgets/era_gateway_card.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/route.h"
#include "ui_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

class EraViewsTest : public ::testing::Test
{
protected:
    // The data is set here, ahead of every serve() or loaded() call in the tests.
    EraViewsTest() { useEraViewsChronology(chronology); }

    // Gives back a loaded page that has not been shown; a test that clicks in it must call show()
    // itself. The page holds pointers to the fixture's router and index, so it must not outlive
    // the test.
    std::unique_ptr<EraScreen> open(int eraId)
    {
        chronology.serve();
        auto screen = std::make_unique<EraScreen>(eraId, &router, &chronology.index);
        screen->resize(600, 900);
        TestSupport::waitFor([&] { return !screen->showsLoading(); });
        return screen;
    }

    ChronologyFixture chronology;
    StackRouter router{QStringLiteral("/bible?book=genesis&chapter=1")};
};

TEST_F(EraViewsTest, TheGatewayCardShowsThreeEventsAndTheEraNumberOfSix)
{
    const ChronologyIndex &index = chronology.loaded();
    const EraGatewayCard second(*index.eraById(2));
    EXPECT_EQ(second.eyebrow(), "ERA 2 OF 6");
    EXPECT_EQ(second.yearsLine(), "2100 – 1800 BC · Genesis 12–50");
    // Era 2 has five events and the card takes the first three, so the last one shown is number 3.
    // The size is asserted because last() needs a filled list.
    ASSERT_EQ(second.shownWorld().size(), 3);
    EXPECT_EQ(second.shownWorld().last().event, "World event 3");
    const EraGatewayCard third(*index.eraById(3));
    EXPECT_TRUE(third.shownWorld().isEmpty());
    // Fewer events make a shorter card; the button stays inside it.
    EXPECT_LT(third.height(600), second.height(600));
    // The button must end above the strip of kBelow at the card's foot, not merely inside the full
    // height.
    EXPECT_LT(second.buttonRect(600).bottom(), second.height(600) - EraGatewayCard::kBelow);
    // Four eras in the data; the card still counts six.
    EXPECT_EQ(EraGatewayCard(*index.eraById(4)).eyebrow(), "ERA 4 OF 6");
}

TEST_F(EraViewsTest, TheEraPageListsEveryEventAndItsPassagesInTheOrderOfTime)
{
    auto screen = open(2);
    ASSERT_TRUE(screen->header());
    // The header takes the era's short name, while the head of the page keeps the full one.
    EXPECT_EQ(screen->header()->title(), "Patriarchs");
    EXPECT_EQ(screen->headTexts(), (QStringList{"The Patriarchs", "2100 – 1800 BC · 3 passages", "Genesis 12–50"}));
    QStringList labels;
    for (EraSectionLabel *label : screen->sectionLabels()) {
        labels.append(label->text());
    }
    EXPECT_EQ(labels, (QStringList{"ELSEWHERE IN THE WORLD", "PASSAGES, IN ORDER"}));
    // All five events are here, where the gateway card stops at three.
    ASSERT_EQ(screen->worldRows().size(), 5);
    EXPECT_EQ(screen->worldRows().first(), qMakePair(QStringLiteral("2090 BC"), QStringLiteral("World event 1")));
    QStringList rows;
    for (EraPassageRow *row : screen->passageRows()) {
        rows.append(row->headText());
    }
    // Rows run from the earliest year to the latest: 2091, 2060, 1898 BC. The asset holds chapter
    // 22 before chapter 12, so rows in asset order would fail.
    EXPECT_EQ(rows, (QStringList{"Genesis 12 · verses 1–9", "Genesis 22 · verses 1–19", "Genesis 37 · verses 1–36"}));
    EXPECT_EQ(screen->passageRows()[1]->pericope().title, "The binding of Isaac");
}

TEST_F(EraViewsTest, AnEraWithoutEventsOrWithOnePassage)
{
    auto third = open(3);
    // Without events the label of the world section goes too, but the passages label stays even
    // with no passage beneath it.
    EXPECT_TRUE(third->worldRows().isEmpty());
    ASSERT_EQ(third->sectionLabels().size(), 1);
    EXPECT_EQ(third->sectionLabels().first()->text(), "PASSAGES, IN ORDER");
    EXPECT_EQ(third->headTexts().at(1), "1800 – 1500 BC · 0 passages");

    auto fourth = open(4);
    EXPECT_EQ(fourth->headTexts().at(1), "1446 – 1406 BC · 1 passages");
}

TEST_F(EraViewsTest, APassageRowOpensTheReaderAtItsFirstVerseInPlaceOfThePage)
{
    router.push(QStringLiteral("/chronology/era/2"));
    auto screen = open(2);
    screen->show();
    EraPassageRow *row = screen->passageRows().at(1);
    // The click is aimed at the row's centre, which means nothing until the layout has given the
    // row a height.
    ASSERT_TRUE(TestSupport::waitFor([&] { return row->isVisible() && row->height() > 0; }));
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    EXPECT_EQ(router.location(), "/bible?book=genesis&chapter=22&verse=1");
    // Gone to, not pushed: the era page is not kept beneath the reader.
    router.pop();
    // The starting location is gone as well: had only the era page been replaced, pop() would lead
    // back to Genesis 1.
    EXPECT_EQ(router.location(), "/bible?book=genesis&chapter=22&verse=1");
}

TEST_F(EraViewsTest, AnUnknownEraOrAnUnloadedChronologyShowsTheMissingTextUnderAHeaderThatLeadsBack)
{
    chronology.serve();
    NavigatorWindow window(QSize(900, 700));
    EraScreen *screen = nullptr;
    window.navigator.push(new PageRoute([&](PageRoute &) {
        screen = new EraScreen(99, &router, &chronology.index);
        return screen;
    }));
    // Plays the push transition to its end, so that the later click meets a settled page.
    window.frames.advanceInFrames(500ms);
    TestSupport::pumpFrame();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !screen->showsLoading(); }));
    TestSupport::pumpFrame();
    EXPECT_EQ(screen->missingText(), "That era is not in the table.");
    ASSERT_TRUE(screen->header());
    EXPECT_EQ(screen->header()->title(), "Chronology");
    ASSERT_TRUE(screen->header()->backButton());
    const int before = int(window.navigator.routes().size());
    screen->header()->backButton()->click();
    window.frames.advanceInFrames(500ms);
    TestSupport::pumpFrame();
    EXPECT_EQ(int(window.navigator.routes().size()), before - 1);

    // This chronology is never served. Loading must still end, and the page then shows the same
    // text as for an unknown id.
    ChronologyFixture empty;
    EraScreen unloaded(1, &router, &empty.index);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !unloaded.showsLoading(); }));
    EXPECT_EQ(unloaded.missingText(), "That era is not in the table.");
}

TEST_F(EraViewsTest, ThePageStartsTheLoadOnceAndShowsTheSpinnerUntilItEnds)
{
    chronology.serve();
    EraScreen screen(2, &router, &chronology.index);
    // Still loading on the first turn or already built: one read of each asset either way.
    TestSupport::waitFor([&] { return !screen.showsLoading(); });
    screen.resize(900, 600);
    screen.show();
    TestSupport::pumpEvents();
    // Counted after show() and a round of events, so a second load started by showing the page
    // would read 2.
    EXPECT_EQ(chronology.assets.readCount(ChronologyIndex::kErasAsset), 1);
    EXPECT_EQ(screen.headTexts().first(), "The Patriarchs");
}

} // namespace
