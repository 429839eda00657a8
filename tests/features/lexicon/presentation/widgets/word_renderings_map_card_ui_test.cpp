// The renderings card and the history section of the word study.

#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "features/lexicon/presentation/widgets/lexeme_connections_list.h"
#include "features/lexicon/presentation/widgets/lexeme_history_panel.h"
#include "features/lexicon/presentation/widgets/lexeme_orbit_panel.h"
#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "features/lexicon/presentation/widgets/word_renderings_graph.h"
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"
#include "features/lexicon/presentation/widgets/word_study_history_section.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_stack.h"
#include "lexicon_view_test_support.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/segmented_tabs.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/errors.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using TestSupport::tapCentre;

// Visibility is asked relative to the root, so labels count even when the root itself was never
// shown, while those in a hidden part are left out.
QStringList labelTexts(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisibleTo(root)) {
            texts.append(label->text());
        }
    }
    return texts;
}

// The study carries the padded number G0025, but the card takes its number as a separate argument.
// Tests can therefore pass none, an empty one or the short G25 with the same study.
WordStudyResult loved()
{
    WordStudyResult result;
    result.word = "loved";
    result.strongNumber = "G0025";
    result.hasStrongNumber = true;
    result.renderings = {{"love", 74}, {"loved", 47}, {"lovest", 5}, {"loveth", 23}, {"beloved", 7}};
    return result;
}

// One node of each kind the list has to sort: the word itself as root, a rendering, a passage
// hanging from that rendering, and a nearby word with no edge. The passage carries book, chapter
// and verse, which is what its chip needs to open the reader.
OrbitGraph connectionsGraph()
{
    using K = OrbitNodeKind;
    return OrbitGraph("w:G0025",
        {OrbitNode("w:G0025", K::greek, "agapaō", ""), OrbitNode("r:love", K::rendering, "“love”", "135×"),
            OrbitNode("p:john|3|16", K::passage, "Jn 3:16", "", OrbitVersePayload{"john", "John", 3, 16, ""}),
            OrbitNode("c:G2316", K::collocate, "theos", "God")},
        {OrbitEdge("w:G0025", "r:love"), OrbitEdge("r:love", "p:john|3|16")});
}

// The value holds the graph as a shared future, so map and list can wait on the same load and a
// test can settle it before or after the tab is built.
std::shared_ptr<const LexemeOrbitValue> connectionsValue(SharedFuture<std::optional<OrbitGraph>> graph)
{
    return std::make_shared<const LexemeOrbitValue>(LexemeOrbitValue{"G0025", "kjv", {}, std::move(graph)});
}

// Connections over a value the test holds, counting how often the tab and its map ask.
LexemeConnectionsTabDeps connectionsDeps(std::shared_ptr<const LexemeOrbitValue> &value, int &asked, AppRouter *router = nullptr)
{
    LexemeConnectionsTabDeps deps;
    // Both variables are captured by reference, so they must outlive the tab that gets these deps;
    // the tests declare them first. Counting happens on every request, also when the same value is
    // handed out again.
    deps.orbit.value = [&value, &asked] {
        ++asked;
        return value;
    };
    deps.router = router;
    return deps;
}

} // namespace

TEST(WordRenderingsMapCard, WithoutANumberIsTheFramedGraphAlone)
{
    WordRenderingsMapCard card(loved(), std::nullopt);
    EXPECT_FALSE(card.tabs());
    const QList<WordRenderingsGraph *> graphs = card.findChildren<WordRenderingsGraph *>();
    ASSERT_EQ(graphs.size(), 1);
    EXPECT_EQ(graphs.first()->title(), "Top Renderings");
    // An empty number is treated like an absent one, although the optional does hold a value here.
    WordRenderingsMapCard empty(loved(), QString());
    EXPECT_FALSE(empty.tabs());
}

TEST(WordRenderingsMapCard, ConnectionsOpenOnTheMapAndListTheSameGraphWhoseVersesGoToTheReader)
{
    StackRouter router("/bible?book=john&chapter=3");
    // The graph stays unanswered at first, so the loading state of both views can be seen before
    // the data arrives.
    Promise<std::optional<OrbitGraph>> graph;
    std::shared_ptr<const LexemeOrbitValue> value = connectionsValue(graph.future());
    int asked = 0;
    WordRenderingsMapDeps deps;
    deps.connections = connectionsDeps(value, asked, &router);
    // A word without a family: two tabs.
    deps.rootFamilies
        = []() -> Task<std::shared_ptr<const RootFamilyIndex>> { co_return std::make_shared<const RootFamilyIndex>(); };
    WordRenderingsMapCard card(loved(), QString("G0025"), deps);
    card.resize(480, 900);
    card.show();

    ASSERT_TRUE(card.tabs());
    EXPECT_EQ(card.tabs()->buttons().size(), 2);
    EXPECT_EQ(card.shownTab(), WordRenderingsMapCard::Tab::renderings);
    EXPECT_EQ(card.findChildren<WordRenderingsGraph *>().size(), 1);

    tapCentre(card.tabs()->buttons().at(1));
    // The tab's content is waited for, as it need not exist yet when the tap returns.
    ASSERT_TRUE(TestSupport::waitFor([&card] { return card.connections() != nullptr; }));
    LexemeConnectionsTab *tab = card.connections();
    EXPECT_EQ(tab->objectName(), "connections-G0025");
    EXPECT_TRUE(labelTexts(tab).contains(LexemeConnectionsTab::introText()));
    ASSERT_TRUE(tab->mapShown()) << "it opens on the map";
    ASSERT_TRUE(tab->map());
    EXPECT_EQ(tab->map()->objectName(), "connections-map-G0025");
    EXPECT_TRUE(tab->map()->loading());
    EXPECT_TRUE(tab->map()->openButton() == nullptr || tab->map()->openButton()->isHidden());
    // The list is built only once there is a graph to put in it.
    EXPECT_FALSE(tab->list());

    tapCentre(tab->toggle()->listPill());
    TestSupport::pumpFrame();
    EXPECT_FALSE(tab->mapShown());
    EXPECT_EQ(tab->toggle()->listPill()->accessibleDescription(), "selected") << "the pills follow the choice";
    // Switching to the list during the load must show it as loading too, not as empty.
    EXPECT_TRUE(tab->loading());
    graph.setValue(connectionsGraph());
    ASSERT_TRUE(TestSupport::waitFor([tab] { return tab->list() != nullptr; }));
    EXPECT_EQ(tab->list()->objectName(), "connections-list-G0025");
    // The passage has no heading of its own: it appears as a verse chip, while "theos" falls under
    // the nearby words.
    EXPECT_EQ(tab->list()->headings(), QStringList({"RENDERINGS", "NEARBY WORDS"}));
    EXPECT_TRUE(tab->note().isEmpty());
    TestSupport::pumpFrame();
    TestSupport::saveGrab(card.grab().toImage(), "word-renderings-card-connections-list");

    // Both read the one value: back on the map, it is the same panel with its map built.
    LexemeOrbitPanel *map = tab->map();
    tapCentre(tab->toggle()->mapPill());
    TestSupport::pumpFrame();
    // Comparing pointers proves that the map panel was kept and not rebuilt with the same name.
    EXPECT_EQ(tab->map(), map);
    EXPECT_TRUE(map->stack() && map->stack()->isVisibleTo(tab));
    EXPECT_TRUE(map->openButton() && map->openButton()->isVisibleTo(tab)) << "embedded with an id";
    TestSupport::saveGrab(card.grab().toImage(), "word-renderings-card-connections-map");
    // The count is taken after both views were shown, so that only the extra switch is measured.
    const int askedBefore = asked;
    tapCentre(tab->toggle()->listPill());
    TestSupport::pumpFrame();
    EXPECT_EQ(asked, askedBefore) << "switching asks for no new value";

    ASSERT_EQ(tab->list()->verseChips().size(), 1);
    tapCentre(tab->list()->verseChips().first());
    TestSupport::pumpEvents();
    // The flash part ends the address with a value this test does not fix, so only the beginning
    // is compared. Verse 16 comes from the passage node.
    EXPECT_TRUE(router.location().startsWith("/bible?book=john&chapter=3&verse=16&flash=")) << router.location().toStdString();

    // Back on the renderings, and a fresh connections tab opens on the map again.
    tapCentre(card.tabs()->buttons().at(0));
    ASSERT_TRUE(TestSupport::waitFor([&card] { return card.shownTab() == WordRenderingsMapCard::Tab::renderings; }));
    // Leaving the tab drops its content, which is why the next one starts on the map even though
    // the list was used last.
    EXPECT_FALSE(card.connections());
    card.selectTab(WordRenderingsMapCard::Tab::connections);
    ASSERT_TRUE(card.connections());
    EXPECT_TRUE(card.connections()->mapShown());
}

TEST(WordRenderingsMapCard, AWordWithAFamilyGetsTheRootFamilyTabOnceTheIndexLoads)
{
    Promise<std::shared_ptr<const RootFamilyIndex>> families;
    WordRenderingsMapDeps deps;
    // The index is awaited through a promise the test keeps, so the card can be inspected while
    // the family is still unknown.
    deps.rootFamilies = [&families]() -> Task<std::shared_ptr<const RootFamilyIndex>> { co_return co_await families.future(); };
    WordRenderingsMapCard card(loved(), QString("G25"), deps);
    card.resize(420, 700);
    card.show();
    ASSERT_TRUE(card.tabs());
    EXPECT_EQ(card.tabs()->buttons().size(), 2) << "no family tab while the index loads";
    // The family is found under G25, the number given to the card; the padded G0025 of the study
    // is not a key of this index.
    families.setValue(std::make_shared<const RootFamilyIndex>(parseRootFamilies(R"({"families": [{"r": "G25",
        "m": [["G25", "ἀγαπάω", "agapaō", "to love", 143, 0], ["G26", "ἀγάπη", "agapē", "love", 116, 0, "G25"]], "u": []}],
        "index": {"G25": 0, "G26": 0}})")));
    ASSERT_TRUE(TestSupport::waitFor([&card] { return card.family() != nullptr; }));
    // The third button is added to the card while it is on screen, without the card being built
    // again.
    ASSERT_EQ(card.tabs()->buttons().size(), 3);
    tapCentre(card.tabs()->buttons().at(2));
    TestSupport::pumpFrame();
    EXPECT_EQ(card.shownTab(), WordRenderingsMapCard::Tab::family);
    const QList<RootFamilyTab *> tabs = card.findChildren<RootFamilyTab *>();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs.first()->objectName(), "family-G25");
    // A chosen family tab shows the renderings while there is no family, the choice kept.
    EXPECT_EQ(WordRenderingsMapCard::shownFor(WordRenderingsMapCard::Tab::family, false), WordRenderingsMapCard::Tab::renderings);
    // Only the family tab depends on a family, so a missing one leaves the choice of connections
    // untouched.
    EXPECT_EQ(WordRenderingsMapCard::shownFor(WordRenderingsMapCard::Tab::connections, false), WordRenderingsMapCard::Tab::connections);
}

// Four ways to have no connections, with two texts: a failed load has its own, while a graph of
// the word alone, an absent graph and an absent value all count as empty.
TEST(LexemeConnectionsTab, TheListSaysWhenTheGraphFailedOrHoldsTheWordAlone)
{
    Promise<std::optional<OrbitGraph>> failing;
    failing.setException(std::make_exception_ptr(StateError("offline")));
    Promise<std::optional<OrbitGraph>> rootAlone;
    rootAlone.setValue(OrbitGraph("w:G0025", {OrbitNode("w:G0025", OrbitNodeKind::greek, "agapaō", "")}, {}));
    Promise<std::optional<OrbitGraph>> none;
    none.setValue(std::nullopt);
    const struct
    {
        std::shared_ptr<const LexemeOrbitValue> value;
        QString note;
    } cases[] = {
        {connectionsValue(failing.future()), LexemeConnectionsTab::failedText()},
        {connectionsValue(rootAlone.future()), LexemeConnectionsTab::emptyText()},
        {connectionsValue(none.future()), LexemeConnectionsTab::emptyText()},
        {nullptr, LexemeConnectionsTab::emptyText()},
    };
    for (const auto &c : cases) {
        // The deps keep a reference to a changeable pointer, and the cases are const, so each
        // round makes its own copy. It is declared before the tab and so outlives it.
        std::shared_ptr<const LexemeOrbitValue> value = c.value;
        int asked = 0;
        // On the lexeme page: no id, keyed "page".
        LexemeConnectionsTab tab(std::nullopt, connectionsDeps(value, asked));
        EXPECT_EQ(tab.map()->objectName(), "connections-map-page");
        // The note belongs to the list, and a new tab opens on the map, so the view is switched
        // first.
        tab.showMap(false);
        ASSERT_TRUE(TestSupport::waitFor([&tab] { return !tab.loading(); }));
        EXPECT_EQ(tab.note(), c.note);
        EXPECT_FALSE(tab.list());
        EXPECT_TRUE(tab.map()->stack() == nullptr) << "the map has nothing to show either";
        EXPECT_TRUE(tab.map()->openButton() == nullptr) << "not embedded without an id";
    }
}

// Three sections wait on the same load, so one answer serves them all. G0025 is in the index,
// G9999 is not among its lemmas, and H0430 finds no corpus, since the index holds just TAGNT.
TEST(WordStudyHistorySection, ShowsTheCompactHistoryPanelOrNothingWithoutItsRecord)
{
    auto index = std::make_shared<const LexemeIndex>(LexemeIndex::parse(R"({"corpora": {"TAGNT": {
        "books": {"john": 1000, "1-john": 500, "jude": 100}, "order": ["john", "1-john", "jude"],
        "lemmas": {"G0025": {"n": 10, "v": 8, "b": {"john": 6, "1-john": 4}}}}}})"));
    Promise<std::shared_ptr<const LexemeIndex>> loading;
    WordStudyHistorySection::IndexLoad load
        = [&loading]() -> Task<std::shared_ptr<const LexemeIndex>> { co_return co_await loading.future(); };

    WordStudyHistorySection found("G0025", "ἀγαπάω", load);
    WordStudyHistorySection missing("G9999", "x", load);
    WordStudyHistorySection hebrew("H0430", "אֱלֹהִים", load);
    EXPECT_EQ(found.objectName(), "wsh-G0025");
    // The section stays hidden while the index loads, so a word without a record never makes room
    // that would have to close again.
    EXPECT_TRUE(found.isHidden());
    loading.setValue(index);
    ASSERT_TRUE(TestSupport::waitFor([&found] { return found.stats().has_value(); }));
    EXPECT_FALSE(found.isHidden());
    const QStringList labels = labelTexts(&found);
    EXPECT_TRUE(labels.contains("WORD HISTORY"));
    EXPECT_TRUE(labels.contains("Its arc from the ancient world into Scripture."));
    ASSERT_NE(found.panel(), nullptr);
    EXPECT_EQ(found.panel()->objectName(), "wsh-G0025");
    // Showing the panel must not start a request; the idle phase proves that the history waits for
    // the reader.
    EXPECT_EQ(found.panel()->model().phase(), LexemeInsightPhase::idle) << "nothing is asked before Trace";
    // The section is never shown on screen, so it is given its own preferred height for the grab.
    found.resize(360, found.sizeHint().height());
    TestSupport::saveGrab(found.grab().toImage(), QStringLiteral("word-study-history-compact"));

    // No record, or no corpus: no room at all.
    EXPECT_TRUE(missing.isHidden());
    EXPECT_FALSE(missing.stats());
    EXPECT_TRUE(hebrew.isHidden());
    EXPECT_FALSE(hebrew.stats());
}
