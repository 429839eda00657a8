// The lexeme orbit panel over values the test hands it: the spinner while the graph loads,
// the notes for a failure, no word and a root alone, the map's height embedded and on the
// page with "Open in Lexicon" only embedded, and the same value keeping one graph object.

#include "features/lexicon/application/root_family_orbit.h"
#include "features/lexicon/presentation/widgets/lexeme_orbit_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_stack.h"
#include "utils/errors.h"

#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// Drives the panel through promises that the tests settle themselves, so loading, failure and
// success can each be held and examined. The graph helper parses a family of two words, G25 and
// G26 derived from it, and builds the map around G26. The graph travels as a future inside a
// shared value, and the panel asks for that value through a callback. A missing value and a graph
// with nothing but its root both end in the same note.
OrbitGraph panelGraph()
{
    const RootFamilyIndex index = parseRootFamilies(R"({"families": [{"r": "G25",
        "m": [["G25", "ἀγαπάω", "agapaō", "to love", 143, 0], ["G26", "ἀγάπη", "agapē", "love", 116, 0, "G25"]], "u": []}],
        "index": {"G25": 0}})");
    return buildRootFamilyOrbitGraph("G26", std::nullopt, index.families.first());
}

// Wraps a future, settled or not, in an otherwise fixed value, so the tests vary only the graph.
std::shared_ptr<const LexemeOrbitValue> orbitValue(SharedFuture<std::optional<OrbitGraph>> graph)
{
    return std::make_shared<const LexemeOrbitValue>(LexemeOrbitValue{"G0026", "kjv", {}, std::move(graph)});
}

// The callback keeps a reference to the caller's pointer and reads it at each call, so that
// variable must outlive the panel.
LexemeOrbitPanel::Deps handing(std::shared_ptr<const LexemeOrbitValue> &value)
{
    LexemeOrbitPanel::Deps deps;
    deps.value = [&value] { return value; };
    return deps;
}

} // namespace

TEST(LexemeOrbitPanel, LoadingFailureAndNothingToMap)
{
    Promise<std::optional<OrbitGraph>> loading;
    std::shared_ptr<const LexemeOrbitValue> value = orbitValue(loading.future());
    LexemeOrbitPanel panel("G0026", true, handing(value));
    EXPECT_TRUE(panel.loading());
    loading.setException(std::make_exception_ptr(StateError("offline")));
    // The panel learns of the failure through the event loop, so the note is checked only after
    // pumping.
    TestSupport::pumpEvents();
    EXPECT_FALSE(panel.loading());
    EXPECT_EQ(panel.note(), "The word map could not be built.");

    // A null pointer stands for having no value at all, which differs from a value whose graph is
    // still loading.
    std::shared_ptr<const LexemeOrbitValue> none;
    LexemeOrbitPanel unselected(std::nullopt, false, handing(none));
    EXPECT_EQ(unselected.note(), "Nothing to map for this word yet.");

    Promise<std::optional<OrbitGraph>> rootAlone;
    // One node and no edges: the graph exists, yet there is nothing to connect, so the panel
    // builds no stack. The promise is settled before the panel is made, so no pumping is needed.
    rootAlone.setValue(OrbitGraph("w", {OrbitNode("w", OrbitNodeKind::greek, "ἀγάπη", "")}, {}));
    std::shared_ptr<const LexemeOrbitValue> lonely = orbitValue(rootAlone.future());
    LexemeOrbitPanel alone("G0026", true, handing(lonely));
    EXPECT_EQ(alone.note(), "Nothing to map for this word yet.");
    EXPECT_EQ(alone.stack(), nullptr) << "no legend, map, trail or card";
}

TEST(LexemeOrbitPanel, EmbeddedAndOnThePageAndOneGraphPerValue)
{
    Promise<std::optional<OrbitGraph>> ready;
    ready.setValue(panelGraph());
    std::shared_ptr<const LexemeOrbitValue> value = orbitValue(ready.future());
    // Both rounds are handed the same value, and so the same settled graph. Only the first names a
    // word; the second passes none and still shows the map from the value.
    for (const bool embedded : {true, false}) {
        QWidget window;
        auto *panel = new LexemeOrbitPanel(embedded ? std::optional<QString>("G0026") : std::nullopt, embedded, handing(value));
        LexiconViewTestSupport::placeOnCardSurface(window, panel);
        window.resize(600, 1000);
        window.show();
        TestSupport::pumpFrame();
        ASSERT_NE(panel->stack(), nullptr);
        // The embedded map is 320 high and the page's is 420, and the open button exists only in
        // the embedded round.
        EXPECT_EQ(panel->stack()->mapFrame()->height(), embedded ? 320 : 420);
        EXPECT_EQ(panel->openButton() != nullptr, embedded);
        EXPECT_EQ(panel->note(), "");
    }
    EXPECT_EQ(LexemeOrbitPanel::rootNote(true), "The Lexicon page has every verse and form.");
    EXPECT_EQ(LexemeOrbitPanel::rootNote(false), "The map shows its top renderings and neighbours; the Data tab has them all.");
}
