// The connections list over a small orbit graph: its three sections, verse chips that go to
// the reader with a new flash each time, word rows that open their words, and the texts of
// the word rows.

#include "features/lexicon/domain/lexeme_connection_rows.h"
#include "features/lexicon/presentation/widgets/lexeme_connections_list.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/press_bounce.h"

#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// Builds one small graph and checks it at two levels: the widget with its chips and rows, and the
// plain functions that turn nodes into texts and sections. Nodes are sorted by their kind, while
// the payload decides what a tap can do: a verse payload leads to the reader and an info payload
// with a route opens a word. The router is a real one, so each tap is judged by the location it
// leaves behind.
OrbitGraph listGraph()
{
    using K = OrbitNodeKind;
    return OrbitGraph("w:G0025",
        {
            OrbitNode("w:G0025", K::greek, "agapaō", ""),
            OrbitNode("r:love", K::rendering, "“love”", "135×"),
            OrbitNode("p:john|3|16", K::passage, "Jn 3:16", "", OrbitVersePayload{"john", "John", 3, 16, ""}),
            OrbitNode("r:more", K::rendering, "+2 other", "5×", OrbitInfoPayload{"Other renderings", {"beloved 3×", "dear 2×"}, {}, {}, false}),
            OrbitNode("h:H0157", K::hebrew, "ahav", "to love",
                OrbitInfoPayload{"אָהַב", {"first", "  ", "217 times"}, QStringLiteral("/lexicon/H0157"), {}, true}),
            OrbitNode("c:G2316", K::collocate, "theos", "God"),
        },
        {OrbitEdge("w:G0025", "r:love"), OrbitEdge("r:love", "p:john|3|16"), OrbitEdge("w:G0025", "r:more")});
}

} // namespace

// Taps a chip twice and then a word row, all on one router, so each check starts from the location
// the tap before it left.
TEST(LexemeConnectionsList, SectionsChipsThatGoEachTimeAndWordsThatOpen)
{
    StackRouter router("/lexicon/G0025");
    QWidget window;
    auto *list = new LexemeConnectionsList(listGraph(), nullptr, &router);
    LexiconViewTestSupport::placeOnCardSurface(window, list);
    window.resize(520, 700);
    window.show();
    TestSupport::pumpFrame();
    // The "+2 other" node gets no heading of its own here.
    EXPECT_EQ(list->headings(), QStringList({"RENDERINGS", "SAME ENGLISH NAME", "NEARBY WORDS"}));
    ASSERT_EQ(list->verseChips().size(), 1);
    TestSupport::tapCentre(list->verseChips().first());
    // Lets the navigation run before the location is read.
    TestSupport::pumpEvents();
    const QString first = router.location();
    // Compared up to "flash=" because the value after it differs from tap to tap.
    EXPECT_TRUE(first.startsWith("/bible?book=john&chapter=3&verse=16&flash=")) << first.toStdString();
    TestSupport::tapCentre(list->verseChips().first());
    TestSupport::pumpEvents();
    EXPECT_NE(router.location(), first) << "a second tap flashes again";
    EXPECT_TRUE(router.location().startsWith("/bible?book=john&chapter=3&verse=16&flash="));

    ASSERT_EQ(list->wordRows().size(), 2);
    // The cast tells rows that respond from rows that do not. The Hebrew node carries a route,
    // while "theos" has no payload and so no place to go.
    auto *hebrew = qobject_cast<PressableRow *>(list->wordRows().at(0));
    ASSERT_NE(hebrew, nullptr);
    EXPECT_EQ(qobject_cast<PressableRow *>(list->wordRows().at(1)), nullptr) << "a word without a route does not respond";
    TestSupport::tapCentre(hebrew);
    EXPECT_EQ(router.location(), "/lexicon/H0157");
    TestSupport::saveGrab(window.grab().toImage(), "lexeme-connections-list-fixture");
}

// Needs no widget: the functions work on the sorted connections alone.
TEST(LexemeConnectionRows, WordRowTextsAndSectionsFollowTheNodes)
{
    const LexemeConnections connections = LexemeConnections::from(listGraph());
    // The node's lines are "first", a blank one and "217 times". Just the last of them joins the
    // caption "to love".
    EXPECT_EQ(LexemeConnectionRows::wordDetail(connections.related.first()), "to love · 217 times");
    EXPECT_EQ(LexemeConnectionRows::wordAccessibleLabel(connections.related.first(), false), "Word ahav. Open this word.");
    // The flag switches the opening between "Word" and "Nearby word".
    EXPECT_EQ(LexemeConnectionRows::wordAccessibleLabel(connections.collocates.first(), true), "Nearby word theos. Open this word.");
    EXPECT_EQ(LexemeConnectionRows::otherRenderingsText(*connections.more), "beloved 3× dear 2×");
    EXPECT_FALSE(LexemeConnectionRows::verseLocation(connections.related.first())) << "only a verse payload goes to the reader";
    // Only the other renderings: the section still shows.
    LexemeConnections onlyMore;
    // A connections object with nothing but the other renderings still yields one section, and a
    // wholly empty one yields none.
    onlyMore.more = connections.more;
    EXPECT_EQ(LexemeConnectionRows::sections(onlyMore).size(), 1);
    EXPECT_TRUE(LexemeConnectionRows::sections(LexemeConnections{}).isEmpty());
}
