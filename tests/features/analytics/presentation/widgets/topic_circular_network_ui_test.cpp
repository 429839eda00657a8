// The topic network lens over a real study graph: the topic search's suggestions, pinning
// and unpinning, the clear button, a node tap narrowing the passages, the empty card, and
// the passage list painting only the cards in view.

#include "features/analytics/presentation/widgets/topic_circular_network.h"

#include "analytics_study_graph.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Follows the topic network from typed text to suggestions, pins, nodes and passages, with real
// key and mouse events where the gesture matters. The view's state holds the pinned and the
// selected ids; pins decide which topics become nodes, while selected nodes and the passage field
// narrow the list below. Both are ids, so they can outlive the topic data they came from, and one
// test checks what a pin then shows. Frames are pumped after an input or a store change, before
// the result is read.
class TopicNetworkViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Leaves before the graph is built, and the test body is skipped with it.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        graph = AnalyticsGraph::johnThreeSixteenGraph(kjv);
    }

    static void settleNetwork()
    {
        // Several frames, because a change of the text or the store may need more than one to
        // reach the suggestions, chips and list.
        for (int i = 0; i < 3; ++i) {
            TestSupport::pumpFrame();
        }
    }

    // Gives no names while the list is hidden, whatever topics it still holds, so an empty result
    // means that the user sees none. The view must be shown for this to work, as isVisible() is
    // false inside a hidden window.
    static QStringList suggestionNames(const TopicCircularNetwork &view)
    {
        QStringList names;
        if (view.suggestions()->isVisible()) {
            for (const Topic &topic : view.suggestions()->topics()) {
                names << topic.name;
            }
        }
        return names;
    }

    TestSupport::GeneratedKjvText kjv;
    BibleStudySnapshot graph;
};

TEST_F(TopicNetworkViewTest, AStoreWithoutTopicPairsShowsTheEmptyCard)
{
    BibleStudySnapshot fresh;
    // There are topics but no tagged passages, so no two topics meet and the network has no node
    // to draw.
    fresh.topics = defaultTopics();
    AnalyticsGraph::AnalyticsStore study(fresh);
    TopicCircularNetwork view({}, &study.store);
    EXPECT_EQ(view.emptyText(), QStringLiteral("No topic connections found. Add topics to passages to see the network."));
    EXPECT_TRUE(view.statusText().isEmpty());

    // The first pair arrives with the store.
    BibleStudySnapshot tagged = graph;
    study.replace(tagged);
    settleNetwork();
    EXPECT_TRUE(view.emptyText().isEmpty());
    // The status counts the nodes drawn, here the four topics that share a passage with another.
    EXPECT_EQ(view.statusText(), QStringLiteral("Top 4 most connected topics"));
}

TEST_F(TopicNetworkViewTest, TypingSuggestsTopicsAndATapPinsOne)
{
    AnalyticsGraph::AnalyticsStore study(graph);
    TopicCircularNetwork view({}, &study.store);
    view.resize(900, 1200);
    view.show();
    settleNetwork();

    // Typed as key events, as a user would; the later steps use setText() to replace the whole
    // text at once.
    QTest::keyClicks(view.topicField(), QStringLiteral("a"));
    settleNetwork();
    // Grace, Faith and Salvation hold an "a", in store order; at most five would show.
    EXPECT_EQ(suggestionNames(view), (QStringList{"Grace", "Faith", "Salvation"}));
    EXPECT_LE(view.suggestions()->topics().size(), 5);

    view.topicField()->setText(QStringLiteral("   "));
    settleNetwork();
    EXPECT_TRUE(suggestionNames(view).isEmpty());
    // The leading space counts as part of the search: no topic name holds " vation", while
    // "vation" below is found inside Salvation.
    view.topicField()->setText(QStringLiteral(" vation"));
    settleNetwork();
    EXPECT_TRUE(suggestionNames(view).isEmpty());
    view.topicField()->setText(QStringLiteral("vation"));
    settleNetwork();
    ASSERT_EQ(suggestionNames(view), QStringList{"Salvation"});

    // The first row begins one pixel below the top of the list, so the rectangle starts at y = 1
    // and its centre falls well inside the row.
    const QRect firstRow(0, 1, view.suggestions()->width(), TopicNetworkSuggestions::kRowHeight);
    QTest::mouseClick(view.suggestions(), Qt::LeftButton, {}, firstRow.center());
    settleNetwork();
    // One tap does three things: it pins the id, empties the field and, with the field empty,
    // takes the suggestions away.
    EXPECT_EQ(view.state().pinnedIds, QStringList{"salvation"});
    EXPECT_TRUE(view.topicField()->text().isEmpty());
    EXPECT_TRUE(suggestionNames(view).isEmpty());
    ASSERT_EQ(view.pinnedChips().size(), 1);
    EXPECT_EQ(view.pinnedChips().first()->text(), QStringLiteral("Salvation"));
    // Pinned: exactly the pinned topics are nodes, still "Top … most connected topics".
    ASSERT_EQ(view.build().nodes.size(), 1);
    EXPECT_EQ(view.statusText(), QStringLiteral("Top 1 most connected topics"));

    // The chip's name does nothing; its close icon unpins.
    TopicPinnedChip *chip = view.pinnedChips().first();
    // 14 pixels from the left edge lies on the name, away from the close icon.
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(14, chip->height() / 2));
    settleNetwork();
    EXPECT_EQ(view.state().pinnedIds.size(), 1);
    // The chip is asked for again, since the frames in between may have replaced the one fetched
    // above.
    QTest::mouseClick(view.pinnedChips().first(), Qt::LeftButton, {}, view.pinnedChips().first()->closeRect().center());
    settleNetwork();
    EXPECT_TRUE(view.state().pinnedIds.isEmpty());
    EXPECT_TRUE(view.pinnedChips().isEmpty());
    // With no pin left, the network goes back to the most connected topics, four in this graph.
    EXPECT_EQ(view.build().nodes.size(), 4);
}

TEST_F(TopicNetworkViewTest, TheClearButtonRemovesTheSuggestionsAtOnce)
{
    AnalyticsGraph::AnalyticsStore study(graph);
    TopicCircularNetwork view({}, &study.store);
    view.resize(900, 1200);
    view.show();
    QTest::keyClicks(view.topicField(), QStringLiteral("love"));
    settleNetwork();
    ASSERT_EQ(suggestionNames(view), QStringList{"Love"});
    // The button has no accessor, so it is found as a tool button beside the field, under the same
    // parent.
    auto *clear = view.topicField()->parentWidget()->findChild<QToolButton *>();
    ASSERT_TRUE(clear);
    QTest::mouseClick(clear, Qt::LeftButton);
    settleNetwork();
    EXPECT_TRUE(view.topicField()->text().isEmpty());
    EXPECT_TRUE(suggestionNames(view).isEmpty());
}

TEST_F(TopicNetworkViewTest, ANodeTapNarrowsThePassagesAndAPinnedIdWithoutATopicKeepsItsChip)
{
    AnalyticsGraph::AnalyticsStore study(graph);
    TopicCircularNetwork view({}, &study.store);
    view.resize(900, 1400);
    view.show();
    settleNetwork();
    // With nothing selected, all five passages of the graph are listed.
    ASSERT_EQ(view.passageList()->passages().size(), 5);
    // A copy, so its position stays usable after later builds. Love comes first as the most
    // connected topic.
    const CircularNode love = view.build().nodes.first();
    ASSERT_EQ(love.id, QStringLiteral("love"));
    // 20 from the centre: nothing.
    QTest::mousePress(view.canvas(), Qt::LeftButton, {}, QPoint(int(love.x) + 20, int(love.y)));
    settleNetwork();
    EXPECT_TRUE(view.state().selectedIds.isEmpty());
    QTest::mousePress(view.canvas(), Qt::LeftButton, {}, QPoint(int(love.x), int(love.y)));
    settleNetwork();
    EXPECT_EQ(view.state().selectedIds, QStringList{"love"});
    EXPECT_EQ(view.passageList()->passages().size(), 3);
    EXPECT_EQ(view.statusText(), QStringLiteral("1 topic selected • 3 passages"));

    // The search ignores case and applies on top of the selected topic: of love's three passages,
    // two remain.
    QTest::keyClicks(view.passageField(), QStringLiteral("JOHN"));
    settleNetwork();
    EXPECT_EQ(view.passageList()->passages().size(), 2);
    EXPECT_EQ(view.statusText(), QStringLiteral("1 topic selected • 2 passages"));

    // Pin faith, then take its topic away from every passage: the chip stays, with the id.
    view.pinTopic(QStringLiteral("faith"));
    // Faith was pinned first, so its chip is the first of the two below.
    view.pinTopic(QStringLiteral("love"));
    settleNetwork();
    BibleStudySnapshot changed = study.store.currentSnapshot();
    // The new list for John 3:16 leaves out faith, and no other passage carries it, so this one
    // entry is enough.
    changed.passageTopics.insert(QStringLiteral("john_3_16"), {QStringLiteral("love"), QStringLiteral("salvation")});
    study.replace(changed);
    settleNetwork();
    ASSERT_EQ(view.pinnedChips().size(), 2);
    // The lower-case text is the id. The name Faith can no longer be looked up, and the chip falls
    // back to what was pinned.
    EXPECT_EQ(view.pinnedChips().first()->text(), QStringLiteral("faith"));
    // Such a chip can still be closed, so a pin without a topic does not stay for good.
    QTest::mouseClick(view.pinnedChips().first(), Qt::LeftButton, {}, view.pinnedChips().first()->closeRect().center());
    settleNetwork();
    EXPECT_EQ(view.state().pinnedIds, QStringList{"love"});
}

TEST_F(TopicNetworkViewTest, ThePassageListPaintsOnlyTheCardsInView)
{
    // Forty passages of Psalm 119, each on love and faith.
    for (int verse = 1; verse <= 40; ++verse) {
        BiblePassage passage = AnalyticsGraph::kjvPassage(kjv, QStringLiteral("psalms"), QStringLiteral("Psalms"), 119, verse);
        graph.passages.append(passage);
        // Two topics on each passage, so the added passages also form topic pairs.
        graph.passageTopics.insert(passage.id, {QStringLiteral("love"), QStringLiteral("faith")});
    }
    AnalyticsGraph::AnalyticsStore study(graph);
    TopicCircularNetwork view({}, &study.store);
    view.resize(600, 900);
    view.show();
    settleNetwork();
    TopicPassageList *list = view.passageList();
    // The forty verses join the five passages already in the graph.
    ASSERT_EQ(list->passages().size(), 45);
    EXPECT_EQ(list->height(), list->heightForWidth(list->width()));
    // An average of over 60 pixels a card, or 2700 in all, makes the list far taller than the
    // strip painted below.
    EXPECT_GT(list->height(), 45 * 60);
    QImage image(list->width(), 300, QImage::Format_ARGB32_Premultiplied);
    // Renders only a strip of 300 pixels that begins at the top of card 20, as if the list were
    // scrolled to its middle.
    list->render(&image, QPoint(), QRegion(0, int(list->cardRect(20).top()), list->width(), 300));
    // A range, since the card height depends on how the verses wrap; even its upper end is far
    // below the 45 cards in the list.
    EXPECT_GE(list->lastPaintedCards(), 2);
    EXPECT_LE(list->lastPaintedCards(), 5);
}

} // namespace
