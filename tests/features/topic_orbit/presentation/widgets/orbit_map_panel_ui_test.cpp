// The pieces under and around an orbit map: the node card over each payload, the verse
// text it loads, the trail bar and the legend, and the ready-made map panel, with grabs
// of the panel over the generated KJV.

#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"

#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/application/orbit_map_view_state.h"
#include "features/topic_orbit/domain/orbit_layout.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "study_samples.h"
#include "support/ui_test_support.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Verse text that answers only when the test says so, one promise per request.
class HeldVerseText final : public BibleTextSource
{
public:
    // Held through a shared pointer, so the waiting coroutine and the test can both use it, and it
    // stays in place when the list of requests grows.
    struct Request
    {
        QString key;
        Promise<QString> answer;
    };
    std::vector<std::shared_ptr<Request>> requests;

    // The members from here to getChapterVersesSync only satisfy the interface: every translation
    // counts as loaded and chapters come back empty. Only single verses are under the test's
    // control.
    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return m_index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString) override { co_return {}; }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
    // Records the request and then waits, so the test sees the key at once and decides when, in
    // which order and with what each request is answered. The arguments are taken by value because
    // the coroutine outlives the call.
    Task<QString> getVerse(QString bookId, int chapter, int verse, QString translationId) override
    {
        auto request = std::make_shared<Request>();
        // The key reads like "kjv:john 3:16", so a test can check translation, book, chapter and
        // verse in one comparison.
        request->key = QStringLiteral("%1:%2 %3:%4").arg(translationId, bookId).arg(chapter).arg(verse);
        requests.push_back(request);
        const SharedFuture<QString> answer = request->answer.future();
        co_return co_await answer;
    }

private:
    BibleIndex m_index;
};

// The book id goes into lookups and routes, while the label is the name for people. They are kept
// apart because they differ, as with "rom" and "Romans".
OrbitVersePayload panelTestVerse(const char *book, const char *label, int chapter, int verse)
{
    return {QString::fromLatin1(book), QString::fromLatin1(label), chapter, verse, QString()};
}

TEST(OrbitVerseTextTest, ALateAnswerNeverReplacesTheVerseNowShown)
{
    HeldVerseText text;
    // Held by pointer so that the view can be destroyed further down while a load is still
    // waiting.
    auto view = std::make_unique<OrbitVerseText>(panelTestVerse("john", "John", 3, 16), QStringLiteral("kjv"), &text);
    ASSERT_EQ(text.requests.size(), 1u);
    EXPECT_EQ(text.requests[0]->key, QStringLiteral("kjv:john 3:16"));
    EXPECT_EQ(view->text(), QString());
    // The height is held open before any text arrives, so the space for the verse does not start
    // from nothing.
    EXPECT_GE(view->minimumHeight(), OrbitVerseText::kGap);

    view->setInputs(panelTestVerse("john", "John", 3, 16), QStringLiteral("kjv"));
    EXPECT_EQ(text.requests.size(), 1u) << "the same reference and translation load nothing";
    view->setInputs(panelTestVerse("rom", "Romans", 5, 8), QStringLiteral("kjv"));
    ASSERT_EQ(text.requests.size(), 2u);
    // The newer request is answered first and the older one after it. If the view simply took the
    // latest answer to arrive, it would end up showing John 3:16 under Romans 5:8.
    text.requests[1]->answer.setValue(QStringLiteral("But God commendeth his love toward us"));
    text.requests[0]->answer.setValue(QStringLiteral("For God so loved the world"));
    TestSupport::pumpFrame();
    EXPECT_EQ(view->text(), QStringLiteral("But God commendeth his love toward us"));

    view->setInputs(panelTestVerse("rom", "Romans", 5, 8), QStringLiteral("web"));
    ASSERT_EQ(text.requests.size(), 3u) << "a new translation loads again";
    // The old text goes as soon as the translation changes, so words from one translation are not
    // shown as another's while the new ones load.
    EXPECT_EQ(view->text(), QString());
    // The view goes away with its third request unanswered. The answer that follows must not reach
    // the destroyed widget; there is nothing left to compare, so getting through the next frame is
    // the check.
    view.reset();
    text.requests[2]->answer.setValue(QStringLiteral("late"));
    TestSupport::pumpFrame();

    OrbitVerseText failing(panelTestVerse("john", "John", 3, 16), std::nullopt, &text);
    ASSERT_EQ(text.requests.size(), 4u);
    EXPECT_EQ(text.requests[3]->key, QStringLiteral("kjv:john 3:16")) << "no translation reads the built-in KJV";
    // The failure travels through the same promise as an answer would, so it surfaces where the
    // view awaits the verse and has to be handled there.
    text.requests[3]->answer.setException(std::make_exception_ptr(StateError(QStringLiteral("no chapter"))));
    TestSupport::pumpFrame();
    EXPECT_EQ(failing.text(), QString()) << "a failed load leaves the gap";
}

class OrbitNodeCardTest : public ::testing::Test
{
protected:
    // The store keeps pointers to the repository, preferences and text. Those are declared before
    // it below, so they are built earlier and destroyed later; moving the store above them would
    // break that.
    OrbitNodeCardTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &text})
    { }

    // The topic must be in the repository before initialize() runs, because that is when the store
    // reads it.
    void SetUp() override
    {
        Topic grace = StudySamples::topic(QStringLiteral("grace"), 1, QStringLiteral("Grace"));
        grace.description = QStringLiteral("Unmerited favour");
        repository.stored.topics = {grace};
        TestSupport::runTask(store.initialize());
    }

    // Builds a card and gives it a real size, since taps are aimed at the centre of its button. Qt
    // returns -1 from heightForWidth() when the height does not depend on the width, so 300 is
    // used then.
    std::unique_ptr<OrbitNodeCard> card(const OrbitNode &node, bool centre = false, std::optional<QString> footnote = std::nullopt,
        std::optional<OrbitRelation> relation = std::nullopt)
    {
        auto made = std::make_unique<OrbitNodeCard>(
            node, QStringLiteral("kjv"), centre, footnote, relation, OrbitNodeCardDeps{&store, &text, &router});
        made->resize(360, made->heightForWidth(360) > 0 ? made->heightForWidth(360) : 300);
        return made;
    }

    // Motion is off for the whole fixture, so the cards can be checked without stepping through
    // animations.
    ScopedMotionPolicy motion{false};
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    HeldVerseText text;
    BibleStudyStore store;
    StackRouter router{QStringLiteral("/topics")};
};

TEST_F(OrbitNodeCardTest, ShowsEachPayloadAndRunsItsAction)
{
    {
        // The node brings only the title and the reason; "Unmerited favour" is looked up in the
        // store by topic id. The order is title, reason, description, footnote.
        auto topic = card(OrbitNode("t:grace", OrbitNodeKind::topic, "Grace", "", OrbitTopicPayload{"grace", "Shared tag"}), false,
            QStringLiteral("Footnote"));
        EXPECT_EQ(topic->shownTexts(), QStringList({"Grace", "Shared tag", "Unmerited favour", "Footnote"}));
        ASSERT_TRUE(topic->actionButton());
        TestSupport::tapCentre(topic->actionButton());
        EXPECT_EQ(router.location(), QStringLiteral("/topics/grace"));
        // Going back to /topics shows that the topic was pushed on top of the stack, and leaves
        // the router ready for the next block.
        router.pop();

        // The title follows the store.
        TestSupport::runTask(store.updateTopic(QStringLiteral("grace"), {QStringLiteral("Grace alone"), std::nullopt, std::nullopt}));
        TestSupport::pumpFrame();
        EXPECT_EQ(topic->shownTexts().value(0), QStringLiteral("Grace alone"));
        EXPECT_FALSE(card(OrbitNode("t:grace", OrbitNodeKind::topic, "Grace", "", OrbitTopicPayload{"grace", ""}), true)->actionButton())
            << "no open action for the centre";
    }
    {
        auto passage = card(OrbitNode("p", OrbitNodeKind::passage, "John 3:16", "", panelTestVerse("john", "John", 3, 16)));
        ASSERT_FALSE(text.requests.empty());
        // The newest request is the one this card made when it was built, because no other card
        // has asked for a verse since.
        text.requests.back()->answer.setValue(QStringLiteral("For God so loved the world"));
        TestSupport::pumpFrame();
        EXPECT_EQ(passage->verseText()->text(), QStringLiteral("For God so loved the world"));
        ASSERT_TRUE(passage->actionButton());
        EXPECT_EQ(passage->actionButton()->label(), QStringLiteral("Read in Bible"));
        // Puts a location beneath the reader so that the pop below can tell pushing from
        // replacing: had the card pushed the reader, going back would show /topics/grace again.
        router.push(QStringLiteral("/topics/grace"));
        TestSupport::tapCentre(passage->actionButton());
        // The flash value is matched as any run of digits because the test does not fix it; the
        // rest of the route must be exact.
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^/bible\\?book=john&chapter=3&verse=16&flash=\\d+$")).match(router.location()).hasMatch())
            << router.location().toStdString();
        router.pop();
        EXPECT_TRUE(router.location().startsWith(QStringLiteral("/bible"))) << "the reader replaced the location";

        EXPECT_FALSE(
            card(OrbitNode("v", OrbitNodeKind::verse, "John 3:16", "", panelTestVerse("john", "John", 3, 16)), true)->actionButton());
    }
    {
        // Author, year and tradition are joined into one line with middle dots, below the title
        // and above the reason.
        auto letter = card(OrbitNode("l", OrbitNodeKind::letter, "Calvin", "",
            OrbitLetterPayload{"calvin-1539", "Reply to Sadoleto", "John Calvin", 1539, QStringLiteral("Reformed"), "Defends faith"}));
        EXPECT_EQ(letter->shownTexts(), QStringList({"Reply to Sadoleto", "John Calvin · 1539 · Reformed", "Defends faith"}));
        TestSupport::tapCentre(letter->actionButton());
        EXPECT_EQ(router.location(), QStringLiteral("/letters/calvin-1539"));
    }
    {
        // The hymn has no author, so that line is left out altogether and the first line follows
        // the title directly.
        auto hymn = card(OrbitNode("h", OrbitNodeKind::hymn, "Amazing Grace", "",
            OrbitHymnPayload{"amazing-grace", "Amazing Grace", std::nullopt, QStringLiteral("Amazing grace! how sweet the sound")}));
        EXPECT_EQ(hymn->shownTexts(), QStringList({"Amazing Grace", "Amazing grace! how sweet the sound"}));
        const auto labels = hymn->findChildren<ElidedTextLabel *>();
        // Finds the label by its text to show that the first line sits in a label that can be
        // elided, and not in a plain one that would widen the card.
        const auto line
            = std::find_if(labels.begin(), labels.end(), [](ElidedTextLabel *l) { return l->text().startsWith("Amazing grace!"); });
        ASSERT_NE(line, labels.end());
        TestSupport::tapCentre(hymn->actionButton());
        EXPECT_EQ(router.location(), QStringLiteral("/now-playing?play=amazing-grace"));
    }
    {
        // The last value of the payload marks the text as right-to-left, which is checked on the
        // title label below. The route is what gives this card its action.
        auto info = card(OrbitNode("i", OrbitNodeKind::hebrew, "chesed", "",
                             OrbitInfoPayload{"חֶסֶד", {"steadfast love"}, QStringLiteral("/lexicon/H2617"), std::nullopt, true}),
            false, QStringLiteral("248 times"),
            OrbitRelation{OrbitNode("t:grace", OrbitNodeKind::topic, "Grace", ""), QStringLiteral("Shares the root")});
        EXPECT_EQ(info->shownTexts(), QStringList({"חֶסֶד", "steadfast love", "248 times"})) << "the footnote after the lines";
        const auto titles = info->findChildren<QLabel *>();
        const auto title = std::find_if(titles.begin(), titles.end(), [](QLabel *l) { return l->text() == QStringLiteral("חֶסֶד"); });
        ASSERT_NE(title, titles.end());
        EXPECT_EQ((*title)->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(info->actionButton()->label(), QStringLiteral("Open"));
        // The relation is a widget of its own and is not part of shownTexts(), so it is counted
        // separately.
        EXPECT_EQ(info->findChildren<OrbitRelationLine *>().size(), 1);
        // A payload with a route still gets no action when its node is the centre, so being the
        // centre outranks having somewhere to go.
        EXPECT_FALSE(card(
            OrbitNode("i", OrbitNodeKind::hebrew, "chesed", "", OrbitInfoPayload{"x", {}, QStringLiteral("/x"), std::nullopt, false}), true)
                         ->actionButton());
    }
}

std::shared_ptr<const OrbitGraph> panelTestGraph()
{
    // The walk used by the tests below follows God's love, Eternal life, John 3:16, and the links
    // between them carry labels so that the trail and the card have a relation to show. John 3:16
    // can also be reached through Romans 5:8, so the graph contains a loop.
    OrbitGraph graph(QStringLiteral("t:love"),
        {
            OrbitNode("t:love", OrbitNodeKind::topic, "God's love", "Topic", OrbitTopicPayload{"love", ""}),
            OrbitNode("t:life", OrbitNodeKind::related, "Eternal life", "", OrbitTopicPayload{"life", "Shares 4 verses"}),
            OrbitNode("p:john.3.16", OrbitNodeKind::passage, "John 3:16", "KJV", panelTestVerse("john", "John", 3, 16)),
            OrbitNode("p:rom.5.8", OrbitNodeKind::passage, "Romans 5:8", "KJV", panelTestVerse("rom", "Romans", 5, 8)),
            OrbitNode("p:1jn.4.9", OrbitNodeKind::passage, "1 John 4:9", "KJV", panelTestVerse("1jn", "1 John", 4, 9)),
            OrbitNode("l:augustine", OrbitNodeKind::letter, "Augustine", "AD 397",
                OrbitLetterPayload{"aug-397", "To Simplician", "Augustine of Hippo", 397, QStringLiteral("Latin"), "On grace"}),
            OrbitNode("h:love-divine", OrbitNodeKind::hymn, "Love Divine", "Hymn",
                OrbitHymnPayload{"love-divine", "Love Divine, All Loves Excelling", QStringLiteral("Charles Wesley"),
                    QStringLiteral("Love divine, all loves excelling")}),
        },
        {
            {"t:love", "t:life", false, QStringLiteral("Both speak of the gift of the Son")},
            {"t:love", "p:rom.5.8"},
            {"t:life", "p:john.3.16", false, QStringLiteral("God gave his only begotten Son")},
            {"t:love", "p:1jn.4.9", true},
            {"t:love", "l:augustine"},
            {"t:love", "h:love-divine", true},
            {"p:rom.5.8", "p:john.3.16"},
        });
    layoutOrbitGraph(graph, stableSeed(QStringLiteral("love")), {0, 250, 360});
    return std::make_shared<const OrbitGraph>(std::move(graph));
}

// Puts a real panel on a page with its store, router and text, and replaces only the clock with
// one that is stepped by hand. Showing the page is part of the setup, because the tests ask
// whether widgets are visible.
struct PanelHarness
{
    ManualTickerProvider frames;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store;
    BibleTextSource *text;
    StackRouter router;
    int cardsBuilt = 0;
    // The scope of the latest card, kept so that a test can close the card the way the card itself
    // would.
    std::optional<OrbitCardScope> lastScope;
    // Declared after the store, router and ticker, so it is destroyed before them. The panel and
    // its cards belong to the page and use all three.
    std::unique_ptr<QWidget> page;
    // The page owns the panel; this is only a pointer to it. It stays null until the constructor
    // has made the panel.
    OrbitMapPanel *panel = nullptr;

    PanelHarness(std::shared_ptr<const OrbitGraph> graph, BibleTextSource *verses, QWidget *empty = nullptr)
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, verses})
        , text(verses)
    {
        // The store is loaded before any widget exists, so a topic card can read it from the
        // start.
        TestSupport::runTask(store.initialize());
        page = std::make_unique<QWidget>();
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, toQColorForPanelTest(AppColors::scaffold()));
        page->setPalette(palette);
        auto *layout = new QVBoxLayout(page.get());
        layout->setContentsMargins(16, 16, 16, 16);
        OrbitMapPanel::Options options;
        // Captures the harness and reads the panel pointer when it runs, not when it is stored.
        // The panel does not exist yet at this point, so no card may be built before the
        // assignment further down.
        options.cardBuilder = [this](QWidget *parent, const OrbitCardScope &scope) -> QWidget * {
            ++cardsBuilt;
            lastScope = scope;
            // Asks the panel for its current graph instead of capturing the one given at the
            // start, so after setGraph() the card is still compared with the right root. With no
            // graph, no node counts as the centre.
            const auto &graphNow = panel->trail().graph();
            return new OrbitNodeCard(scope.node, QStringLiteral("kjv"), graphNow && scope.node.id == graphNow->rootId(), std::nullopt,
                scope.relation, OrbitNodeCardDeps{&store, text, &router}, parent);
        };
        // Computed once from the first graph; setGraph() does not go through here again.
        options.header = new OrbitLegend(orbitGraphKinds(*graph), orbitGraphHasAiTagged(*graph));
        options.hint = QStringLiteral("Tap a node to see how it connects");
        options.height = 380;
        options.empty = empty;
        // Time in the panel moves only when a test advances these frames, so the result does not
        // depend on how fast the machine is.
        options.ticker = &frames;
        panel = new OrbitMapPanel(graph, options, page.get());
        layout->addWidget(panel);
        layout->addStretch();
        page->resize(560, 900);
        page->show();
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
    }

    static QColor toQColorForPanelTest(Color colour) { return QColor(colour.r, colour.g, colour.b, colour.a); }

    OrbitMapView *map() const { return panel->map(); }
    // Steps through four seconds in frames and not in one jump, so that movements started along
    // the way also get frames to finish in.
    void settle() { frames.advanceInFrames(4000ms); }
    // Hits are recorded while painting, so the map is rendered first; otherwise the tap could aim
    // at where a node was before the camera moved.
    void tapNode(const QString &id)
    {
        TestSupport::renderWidget(map());
        for (const OrbitHit &hit : map()->state().hits()) {
            // A hit can have an empty node pointer, so that is checked before the id is read.
            if (hit.node && hit.node->id == id) {
                TestSupport::tapAt(map(), hit.rect.center());
                TestSupport::pumpFrame();
                // Leaves the loop directly after the tap, since the tap can cause a repaint that
                // writes the hits anew.
                return;
            }
        }
        // Records the failure without ending the test, so the checks after the call still run and
        // may fail as a consequence.
        ADD_FAILURE() << "no hit for " << id.toStdString();
    }
};

TEST(OrbitTrailBarTest, ShowsTheWalkWithSeparatorsAndStepsBackOnTap)
{
    const auto graph = panelTestGraph();
    QStringList focused;
    OrbitTrailBar bar([&](const QString &id) { focused.append(id); });
    OrbitTrail trail;
    // Starts the trail at the graph's root, which is the one step that the hidden bar below refers
    // to.
    trail.syncWith(graph);
    const OrbitStepRelationFn relation = [&](const QString &from, const QString &to) { return orbitStepRelation(*graph, from, to); };
    bar.setTrail(*graph, trail, relation);
    EXPECT_TRUE(bar.isHidden()) << "one step shows nothing";

    trail.visit(QStringLiteral("t:life"));
    // This id is not in the graph. It must get no step, and the next step must still read as
    // coming from Eternal life.
    trail.visit(QStringLiteral("gone"));
    trail.visit(QStringLiteral("p:john.3.16"));
    // The trail does not tell the bar about changes; the bar shows a new walk only once it is
    // handed over again.
    bar.setTrail(*graph, trail, relation);
    EXPECT_FALSE(bar.isHidden());
    QStringList shapes;
    for (QWidget *item : bar.items()) {
        shapes.append(qobject_cast<OrbitTrailStepView *>(item) ? QStringLiteral("step") : QStringLiteral("mark"));
    }
    EXPECT_EQ(shapes, QStringList({"mark", "step", "mark", "step", "mark", "step"})) << "the icon, then steps joined by one › each";
    const auto steps = bar.stepViews();
    ASSERT_EQ(steps.size(), 3);
    // The name is put together from the step's label, its state, the step before it and the label
    // of the link between the two, so a screen reader gets what the line of pills shows by
    // position.
    EXPECT_EQ(steps[2]->accessibleName(), QStringLiteral("John 3:16, current, from Eternal life, God gave his only begotten Son"));
    EXPECT_EQ(steps[0]->accessibleName(), QStringLiteral("Return to God's love"));
    TestSupport::tapCentre(steps[2]);
    EXPECT_TRUE(focused.isEmpty()) << "the current step takes no taps";
    TestSupport::tapCentre(steps[0]);
    EXPECT_EQ(focused, QStringList({"t:love"}));

    // With no kinds and no AI links there is nothing to explain, so the legend hides itself.
    OrbitLegend none({}, false);
    EXPECT_TRUE(none.isHidden());
    OrbitLegend legend(orbitGraphKinds(*graph), orbitGraphHasAiTagged(*graph));
    // The labels follow the kinds that occur in the graph, and "AI-tagged" comes at the end
    // because two of the links carry that mark.
    EXPECT_EQ(legend.labels(), QStringList({"Topic", "Related topic", "Passage", "Church letter", "Hymn", "AI-tagged"}));
}

TEST(OrbitTrailBarTest, AStepThatStaysOnTheTrailEasesItsPillOver200Milliseconds)
{
    const auto graph = panelTestGraph();
    const OrbitStepRelationFn relation = [&](const QString &from, const QString &to) { return orbitStepRelation(*graph, from, to); };
    using Look = OrbitTrailStepView::Look;
    for (const bool animations : {true, false}) {
        SCOPED_TRACE(animations);
        // Set before the bar is made and restored at the end of each round, so both rounds run the
        // same walk and differ only in whether the looks ease or jump.
        ScopedMotionPolicy motion(animations);
        ManualTickerProvider frames;
        OrbitTrail trail;
        trail.syncWith(graph);
        OrbitTrailBar bar([](const QString &) {}, nullptr, &frames);
        trail.visit(QStringLiteral("t:life"));
        bar.setTrail(*graph, trail, relation);
        ASSERT_EQ(bar.stepViews().size(), 2);
        EXPECT_EQ(bar.stepViews()[1]->shownLook(), Look::of(true)) << "a step new on the trail starts at its look";

        // Going on: the step that was current stays and lets go of its fill.
        trail.visit(QStringLiteral("p:john.3.16"));
        bar.setTrail(*graph, trail, relation);
        auto steps = bar.stepViews();
        ASSERT_EQ(steps.size(), 3);
        EXPECT_EQ(steps[0]->shownLook(), Look::of(false));
        EXPECT_EQ(steps[2]->shownLook(), Look::of(true));
        if (animations) {
            // Right after the change the step still has its old look; the ease has begun but no
            // time has passed.
            EXPECT_EQ(steps[1]->shownLook(), Look::of(true));
            // The frame of zero length gives the animation its starting time, so the 100 ms that
            // follow count in full.
            frames.advance(0ms);
            frames.advance(100ms);
            // Halfway through 200 ms the fill is half of 0.18. The later reading of 0.045 after 50
            // ms is a quarter of it, as a linear ease between 0 and 0.18 gives.
            EXPECT_NEAR(steps[1]->shownLook().fill, 0.09, 0.01);
            EXPECT_NEAR(steps[1]->shownLook().outline, 0.675, 0.01);
            // Brings the total to 220 ms, a little past the end of the ease, so the final look
            // must be reached exactly.
            frames.advanceInFrames(120ms);
        }
        EXPECT_EQ(steps[1]->shownLook(), Look::of(false));

        // Stepping back: the middle step becomes current again; going on before it has
        // finished lets go from where it got to.
        trail.visit(QStringLiteral("t:life"));
        bar.setTrail(*graph, trail, relation);
        steps = bar.stepViews();
        ASSERT_EQ(steps.size(), 2);
        if (animations) {
            frames.advance(0ms);
            frames.advance(50ms);
            // Taken after 50 of the 200 ms, so the pill is a quarter of the way to its full fill
            // when the next visit interrupts it.
            const Look halfway = steps[1]->shownLook();
            EXPECT_NEAR(halfway.fill, 0.045, 0.01);
            trail.visit(QStringLiteral("p:john.3.16"));
            bar.setTrail(*graph, trail, relation);
            steps = bar.stepViews();
            ASSERT_EQ(steps.size(), 3);
            // The new ease starts from the look reached so far. Starting from the full fill
            // instead would make the pill jump before fading.
            EXPECT_EQ(steps[1]->shownLook(), halfway);
            frames.advanceInFrames(220ms);
        } else {
            // Without animations the look is already final when setTrail() returns, with no frames
            // advanced.
            EXPECT_EQ(steps[1]->shownLook(), Look::of(true));
            trail.visit(QStringLiteral("p:john.3.16"));
            bar.setTrail(*graph, trail, relation);
        }
        EXPECT_EQ(bar.stepViews()[1]->shownLook(), Look::of(false));
        EXPECT_EQ(bar.stepViews().constLast()->shownLook(), Look::of(true));
        EXPECT_EQ(bar.stepViews().constFirst()->shownLook(), Look::of(false));
    }
}

TEST(OrbitMapPanelTest, SelectsVisitsShowsTheCardAndStartsAgainForANewGraph)
{
    TestSupport::loadReadingFonts();
    // Motion is switched off before the panel is made, so selections and flights take effect
    // without waiting for the clock.
    ScopedMotionPolicy still(false);
    TestSupport::GeneratedKjvText kjv;
    // The verse text is real here and comes from generated data, so without that data the test is
    // skipped and not failed.
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    const auto graph = panelTestGraph();
    PanelHarness h(graph, &kjv.text);
    EXPECT_FALSE(h.panel->selectedId());
    EXPECT_TRUE(h.panel->hint()->isVisible());
    EXPECT_FALSE(h.panel->card());
    EXPECT_TRUE(h.panel->trailBar()->isHidden());
    TestSupport::saveGrab(TestSupport::renderWidget(h.page.get()), QStringLiteral("orbit_map_panel_overview"));
    TestSupport::saveScreenGrab(h.page.get(), QStringLiteral("orbit_map_panel_overview"));

    h.tapNode(QStringLiteral("t:life"));
    // The second tap depends on the first: tapNode() renders again, so the passage is aimed at
    // where it lies once Eternal life is selected.
    h.tapNode(QStringLiteral("p:john.3.16"));
    EXPECT_EQ(h.panel->selectedId(), QStringLiteral("p:john.3.16"));
    EXPECT_EQ(h.panel->trail().ids(), QStringList({"t:love", "t:life", "p:john.3.16"}));
    EXPECT_FALSE(h.panel->hint()->isVisible());
    auto *card = qobject_cast<OrbitNodeCard *>(h.panel->card());
    ASSERT_TRUE(card);
    // The card shows how John 3:16 connects to the step before it on the trail, so exactly one
    // relation line is expected.
    EXPECT_EQ(card->findChildren<OrbitRelationLine *>().size(), 1);
    EXPECT_EQ(h.panel->trailBar()->stepViews().size(), 3);
    // The verse arrives asynchronously, so the test waits for any text before it checks which
    // verse it is.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !card->verseText()->text().isEmpty(); }));
    EXPECT_TRUE(card->verseText()->text().startsWith(QStringLiteral("For God so loved the world")));
    // Gives the card a frame to take in the new text before the picture is saved.
    TestSupport::pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(h.page.get()), QStringLiteral("orbit_map_panel_passage"));
    TestSupport::saveScreenGrab(h.page.get(), QStringLiteral("orbit_map_panel_passage"));

    // A trail step flies back through the controller; the trail is cut there.
    TestSupport::tapCentre(h.panel->trailBar()->stepViews()[1]);
    TestSupport::pumpFrame();
    EXPECT_EQ(h.panel->selectedId(), QStringLiteral("t:life"));
    EXPECT_EQ(h.panel->trail().ids(), QStringList({"t:love", "t:life"}));

    // Closing the card and tapping the node again appends nothing and shows the card again.
    ASSERT_TRUE(h.lastScope);
    // Goes through the scope handed to the card builder. Closing clears the selection, but as the
    // next tap shows, the trail keeps its steps.
    h.lastScope->close();
    TestSupport::pumpFrame();
    EXPECT_FALSE(h.panel->selectedId());
    EXPECT_FALSE(h.panel->card());
    EXPECT_TRUE(h.panel->hint()->isVisible());
    // Lets anything still moving on the manual clock come to rest, so the node is not on its way
    // elsewhere when it is tapped.
    h.settle();
    h.tapNode(QStringLiteral("t:life"));
    EXPECT_EQ(h.panel->trail().ids(), QStringList({"t:love", "t:life"}));
    EXPECT_TRUE(h.panel->card());

    // A new graph object, even an equal one, clears the selection and restarts the trail.
    h.panel->setGraph(std::make_shared<const OrbitGraph>(*graph));
    TestSupport::pumpFrame();
    EXPECT_FALSE(h.panel->selectedId());
    EXPECT_FALSE(h.panel->card());
    EXPECT_TRUE(h.panel->hint()->isVisible());
    EXPECT_EQ(h.panel->trail().ids(), QStringList({"t:love"}));
    EXPECT_TRUE(h.panel->trailBar()->isHidden());
}

TEST(OrbitMapPanelTest, AGraphOfOneNodeShowsOnlyTheEmptyView)
{
    HeldVerseText text;
    // Created without a parent and passed in through the options; the pointer is kept only to ask
    // whether the label is visible.
    auto *empty = new QLabel(QStringLiteral("Nothing to map yet"));
    const auto single = std::make_shared<const OrbitGraph>(
        QStringLiteral("v"), std::vector<OrbitNode>{OrbitNode("v", OrbitNodeKind::verse, "John 3:16", "")}, std::vector<OrbitEdge>{});
    PanelHarness h(single, &text, empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(h.panel->content()->isVisible()) << "no header, map or trail bar";
    // The swap between the empty view and the map has to happen within setGraph() itself, since no
    // frame is pumped before the checks.
    h.panel->setGraph(panelTestGraph());
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(h.panel->content()->isVisible());
}

} // namespace
