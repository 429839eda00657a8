// The map tab of a topic: the sentence alone when nothing is connected, the rebuild when
// the topic associations arrive, what the study store's changes rebuild, the KJV text of
// passage cards, and a grab of "Grace" with the letters, hymn and scripture rows the
// topic screen reads from the emulator.

#include "features/topic_orbit/presentation/widgets/topic_orbit_section.h"

#include "data/default_topics.h"
#include "echo_verse_text.h"
#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_stack.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "scripted_bible_text.h"
#include "services/assets/asset_source.h"
#include "services/backend/bounded_select.h"
#include "services/backend/postgrest_query.h"
#include "services/connectivity/connectivity_service.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_associations_service.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "support/ui_test_support.h"
#include "utils/ticker.h"
#include "worker_pool_hold.h"

#include "backend_test_fixture.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Checks a topic's map section from the inputs it is given to the graph, card and legend it shows.
// SectionHarness loads a study store from memory and then puts the section on a page; focus()
// selects a node and runs the manual clock on. With associations to show, the graph is built first
// from the inputs and again when they arrive, so several tests wait for graphBuilds() to reach 2
// before they look at related topics. Most tests use fakes throughout, while the Grace test reads
// its rows through a seeded emulator.
TopicLetterSummary sectionLetter(const char *id, const char *author, int year)
{
    TopicLetterSummary letter;
    letter.id = QString::fromLatin1(id);
    letter.title = QStringLiteral("Letter ") + letter.id;
    letter.author = QString::fromLatin1(author);
    letter.yearWritten = year;
    letter.attestationKind = QStringLiteral("word");
    return letter;
}

// Two letters, one passage (Romans 5:8) and no hymns. In the tests these appear as nodes such as
// "l:1" and "p:0", and the card's footnote is footnote(2, 0).
TopicOrbitSectionInputs graceInputs()
{
    TopicOrbitSectionInputs inputs;
    inputs.topic.id = QStringLiteral("grace");
    inputs.topic.name = QStringLiteral("Grace");
    inputs.sources.citations = {TopicVerseRef{QStringLiteral("romans"), 5, 8, 2, 2, 0}};
    inputs.letters = {sectionLetter("luther-1520", "Martin Luther", 1520), sectionLetter("calvin-1540", "John Calvin", 1540)};
    return inputs;
}

// The offline counts asset of the topic associations: both letters carry "faith".
QByteArray associationCounts()
{
    // Faith is on both letters and hope on one, which is where the details "2 shared" and "1
    // shared" come from. Grace, the topic being shown, is in both lists as well.
    return QByteArrayLiteral(R"({"letterCounts": {"grace": 2}, "hymnCounts": {},
        "letterTopicIds": {"luther-1520": ["grace", "faith"], "calvin-1540": ["grace", "faith", "hope"]}, "hymnTopicIds": {}})");
}

// Members are destroyed in reverse order, so the page and its section go before the store, router
// and clock they point to. The associations and the text are borrowed: a test must declare them
// before the harness.
struct SectionHarness
{
    ManualTickerProvider frames;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    std::unique_ptr<BibleStudyStore> store;
    StackRouter router;
    std::unique_ptr<TestSupport::PalettePage> page;
    TopicOrbitSection *section = nullptr;

    TopicAssociationsService *associations;
    BibleTextSource *text;

    // Prepares the store but shows nothing, so that a test can arrange things before the section
    // exists.
    SectionHarness(TopicAssociationsService *associations, BibleTextSource *text)
        : associations(associations)
        , text(text)
    {
        // The topics go into the repository before the store is initialized, because initialize()
        // is what reads them from there.
        repository.stored.topics = defaultTopics();
        store = std::make_unique<BibleStudyStore>(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, text});
        // Run to its end here, so the section never sees a store that is still loading.
        TestSupport::runTask(store->initialize());
    }

    // Delegates first, so the store is already loaded when show() builds the section.
    SectionHarness(TopicAssociationsService *associations, BibleTextSource *text, TopicOrbitSectionInputs inputs, int width = 440)
        : SectionHarness(associations, text)
    {
        show(std::move(inputs), width);
    }

    // Unshown, nothing paints: painting images takes the thread pool's workers.
    void show(TopicOrbitSectionInputs inputs, int width = 440, bool visible = true)
    {
        // Replacing the page also deletes any earlier section, which is its child. The raw section
        // pointer is therefore valid only as long as the current page, and is set again below.
        page = std::make_unique<TestSupport::PalettePage>();
        auto *layout = new QVBoxLayout(page.get());
        // Sixteen pixels on each side: a page 440 wide leaves the section 408.
        layout->setContentsMargins(16, 16, 16, 16);
        TopicOrbitSectionDeps deps;
        deps.study = store.get();
        deps.associations = associations;
        deps.text = text;
        deps.router = &router;
        deps.ticker = &frames;
        deps.backdrop = AppColors::background();
        section = new TopicOrbitSection(std::move(inputs), deps, page.get());
        layout->addWidget(section);
        // Takes up the spare height, so the section keeps its own height instead of being
        // stretched down the 900 pixel page.
        layout->addStretch();
        page->resize(width, 900);
        if (visible) {
            page->show();
        }
        // Pumped even when the page is hidden, so that work the section has queued on the event
        // loop gets its turn.
        TestSupport::pumpFrame();
    }

    // Selects a node through the stack's controller, then runs two seconds of manual time so that
    // the card and map are read after the move, not during it.
    void focus(const QString &id)
    {
        section->stack()->controller().focus(id);
        frames.advanceInFrames(2000ms);
        TestSupport::pumpFrame();
    }
    bool hasNode(const char *id) const { return section->graph()->byId(QString::fromLatin1(id)) != nullptr; }
    // Gives an empty list when there is no card, so a contains() check fails with a message
    // instead of dereferencing null.
    QStringList cardTexts() const { return section->stack()->nodeCard() ? section->stack()->nodeCard()->shownTexts() : QStringList(); }
};

} // namespace

TEST(TopicOrbitSection, NothingConnectedShowsOnlyTheSentence)
{
    // Holds no counts asset, and the empty TopicDataDeps below names no client, so the
    // associations have nothing to add to the graph.
    FakeAssetSource assets;
    TopicOfflineAssets offline{&assets};
    TopicAssociationsService associations{TopicDataDeps{}, &offline};
    EchoVerseText text;
    TopicOrbitSectionInputs inputs;
    inputs.topic.id = QStringLiteral("grace");
    inputs.topic.name = QStringLiteral("Grace");
    // The inputs name the topic and nothing else: no letters, hymns or passages.
    SectionHarness h(&associations, &text, inputs);
    EXPECT_TRUE(h.section->graph()->isEmpty());
    EXPECT_TRUE(h.section->emptyNote()->isVisible());
    EXPECT_FALSE(h.section->content()->isVisible());
    // The map view is not just hidden; with an empty graph it is not there at all.
    EXPECT_EQ(h.section->stack()->map(), nullptr);
}

TEST(TopicOrbitSection, RelatedTopicsArriveWithTheAssociationsInOneRebuild)
{
    FakeAssetSource assets;
    assets.add(TopicOfflineAssets::kCountsPath, associationCounts());
    TopicOfflineAssets offline{&assets};
    TopicAssociationsService associations{TopicDataDeps{}, &offline};
    EchoVerseText text;
    // The counts decode waits on a worker until the map has been shown without them.
    SectionHarness h(&associations, &text);
    // Occupies the pool's workers so that the first build can be observed. Without it the
    // associations could arrive before the checks below and the count might already be 2.
    WorkerPoolHold hold;
    h.show(graceInputs(), 440, false);
    ASSERT_EQ(h.section->graphBuilds(), 1);
    EXPECT_FALSE(h.hasNode("r:0"));
    // Letters come from the inputs, so they are on the map before the associations are known.
    ASSERT_TRUE(h.hasNode("l:1"));
    EXPECT_TRUE(h.cardTexts().contains(TopicOrbitSection::footnote(2, 0))) << ss(h.cardTexts().join('|'));

    // Only now can the decode run. The page is shown after the release, so that painting has
    // workers too.
    hold.release();
    h.page->show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return h.section->graphBuilds() == 2; }));
    TestSupport::pumpFrame();
    // Looked at again after another frame: the associations must cause one rebuild, not a series
    // of them.
    EXPECT_EQ(h.section->graphBuilds(), 2);
    ASSERT_TRUE(h.hasNode("r:0"));
    // Related topics are ordered by how many letters they share: faith with two comes before hope
    // with one.
    EXPECT_EQ(h.section->graph()->byId("r:0")->label, QStringLiteral("Faith"));
    EXPECT_EQ(h.section->graph()->byId("r:0")->detail, QStringLiteral("2 shared"));
    EXPECT_EQ(h.section->graph()->byId("r:1")->detail, QStringLiteral("1 shared"));
    // No node was selected before the rebuild, and the rebuild must not select one.
    EXPECT_FALSE(h.section->stack()->selectedId());
    EXPECT_TRUE(h.cardTexts().contains(TopicOrbitSection::footnote(2, 0))) << ss(h.cardTexts().join('|'));
}

TEST(TopicOrbitSection, RenamingATopicKeepsTheMapAndSelectionAddingOneRebuildsFromTheTopic)
{
    FakeAssetSource assets;
    assets.add(TopicOfflineAssets::kCountsPath, associationCounts());
    TopicOfflineAssets offline{&assets};
    TopicAssociationsService associations{TopicDataDeps{}, &offline};
    // Loaded in advance, yet the section still builds twice, so the wait below is needed here as
    // well.
    TestSupport::runTask(associations.ensureLoaded());
    EchoVerseText text;
    SectionHarness h(&associations, &text, graceInputs());
    ASSERT_TRUE(TestSupport::waitFor([&] { return h.section->graphBuilds() == 2; }));
    // Kept to tell whether the section still shows this very graph, since one rebuilt from the
    // same data could look just like it.
    const auto shown = h.section->graph();
    h.focus(QStringLiteral("l:1"));
    ASSERT_EQ(h.section->stack()->selectedId(), QStringLiteral("l:1"));
    // The footnote belongs to the topic's own card, so its absence shows that the letter's card
    // has taken over. It comes back once the selection is dropped.
    EXPECT_FALSE(h.cardTexts().contains(TopicOrbitSection::footnote(2, 0)));

    // Only the name is filled in; the other two fields of the edit are left empty.
    TestSupport::runTask(h.store->updateTopic(QStringLiteral("faith"), BibleStudyStore::TopicEdit{QStringLiteral("Trust"), {}, {}}));
    TestSupport::pumpFrame();
    EXPECT_EQ(h.section->graph(), shown);
    // The store already says "Trust", but the map keeps the label it was built with, so that a
    // rename does not cost the reader the selection.
    EXPECT_EQ(h.section->graph()->byId("r:0")->label, QStringLiteral("Faith"));
    EXPECT_EQ(h.section->stack()->selectedId(), QStringLiteral("l:1"));

    // Adding a topic does rebuild the map, even though no letter carries the new one.
    TestSupport::runTask(h.store->addTopic(QStringLiteral("Patience"), QStringLiteral("#673AB7")));
    TestSupport::pumpFrame();
    EXPECT_EQ(h.section->graphBuilds(), 3);
    EXPECT_NE(h.section->graph(), shown);
    // The rebuild reads names afresh, so the earlier rename shows up now.
    EXPECT_EQ(h.section->graph()->byId("r:0")->label, QStringLiteral("Trust"));
    // A new graph starts again from the topic, so the selected letter is let go.
    EXPECT_FALSE(h.section->stack()->selectedId());
    EXPECT_TRUE(h.cardTexts().contains(TopicOrbitSection::footnote(2, 0))) << ss(h.cardTexts().join('|'));
}

TEST(TopicOrbitSection, PassageCardsReadTheKjv)
{
    FakeAssetSource assets;
    TopicOfflineAssets offline{&assets};
    TopicAssociationsService associations{TopicDataDeps{}, &offline};
    EchoVerseText text;
    SectionHarness h(&associations, &text, graceInputs());
    h.focus(QStringLiteral("p:0"));
    ASSERT_EQ(h.section->stack()->selectedId(), QStringLiteral("p:0"));
    // The verse text arrives some time after the card does, so an empty label at first is normal
    // and the test waits for it to fill.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !h.section->stack()->nodeCard()->verseText()->text().isEmpty(); }));
    // The echo source answers with the reference it was asked for, so this checks the translation,
    // book, chapter and verse of the request in one go.
    EXPECT_EQ(h.section->stack()->nodeCard()->verseText()->text(), QStringLiteral("Text of kjv romans 5:8"));
}

namespace {

// The topic screen's reads over the emulator: the letters and hymn tied to "Grace", its
// scripture rows and the letters' references.
class TopicOrbitSectionGrabTest : public BackendTest
{
protected:
    TopicOrbitSectionGrabTest()
    {
        // The base class's emulator is filled in the constructor, before the test body makes its
        // first request.
        emulator.seed(QStringLiteral("letters_catalog"),
            Json::array({Json{{"id", "calvin-sadoleto"}, {"title", "Reply to Sadoleto"}, {"author", "John Calvin"}, {"year_written", 1539},
                             {"tradition", "Reformed"}},
                Json{{"id", "augustine-simplician"}, {"title", "To Simplician"}, {"author", "Augustine of Hippo"}, {"year_written", 396},
                    {"tradition", "Patristic"}}}));
        // Both letters carry faith besides grace, which gives the map a related topic to show as
        // "r:0".
        emulator.seed(QStringLiteral("letter_topics"),
            Json::array({Json{{"letter_id", "calvin-sadoleto"}, {"topic_id", "grace"}, {"attestation_kind", "word"}},
                Json{{"letter_id", "calvin-sadoleto"}, {"topic_id", "faith"}},
                Json{{"letter_id", "augustine-simplician"}, {"topic_id", "grace"}, {"attestation_kind", "definition"}},
                Json{{"letter_id", "augustine-simplician"}, {"topic_id", "faith"}}}));
        emulator.seed(QStringLiteral("hymn_catalog"),
            Json::array({Json{{"id", "amazing-grace"}, {"title", "Amazing Grace! How Sweet the Sound"}, {"author", "John Newton"},
                {"first_line", "Amazing grace! how sweet the sound"}}}));
        emulator.seed(QStringLiteral("hymn_topics"),
            Json::array({Json{{"hymn_id", "amazing-grace"}, {"topic_id", "grace"}, {"attestation_kind", "word"}},
                Json{{"hymn_id", "amazing-grace"}, {"topic_id", "redemption"}}}));
        // Two passages come from citations, with two authors and one; the third has another source
        // and no authors, so both kinds of row are read.
        emulator.seed(QStringLiteral("topic_verse_sources"),
            Json::array(
                {row("romans", 5, 8, "corpus-citation", 2), row("ephesians", 2, 8, "corpus-citation", 1), row("titus", 2, 11, "llm")}));
        // Each letter refers to one of the two cited passages above, which gives the map a link
        // between a letter and a passage.
        emulator.seed(QStringLiteral("letter_scripture_refs"),
            Json::array({Json{{"letter_id", "calvin-sadoleto"}, {"book_id", "ephesians"}, {"chapter_start", 2}, {"verse_start", 8}},
                Json{{"letter_id", "augustine-simplician"}, {"book_id", "romans"}, {"chapter_start", 5}, {"verse_start", 8}}}));
    }

    // A scripture row for grace. The one authors value fills both the author count and the letter
    // count, so the two never differ in these rows.
    static Json row(const char *book, int chapter, int verse, const char *source, int authors = 0)
    {
        return Json{{"topic_id", "grace"}, {"book_id", book}, {"chapter", chapter}, {"verse", verse}, {"source", source},
            {"author_count", authors}, {"letter_count", authors}};
    }

    TopicDataDeps deps() { return TopicDataDeps{client.get(), &scheduler, &connectivity, &assets}; }

    // The order of these members matters: deps() is called while associations is being initialized
    // and hands over the client and the addresses of the assets and connectivity, so all of them
    // must stand above it.
    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    FakeAssetSource assets;
    TopicOfflineAssets offline{&assets};
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
    TopicAssociationsService associations{deps(), &offline};
};

} // namespace

TEST_F(TopicOrbitSectionGrabTest, GraceOverTheEmulator)
{
    ScopedMotionPolicy still(false);
    TestSupport::loadReadingFonts();
    TestSupport::GeneratedKjvText kjv;
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    TopicOrbitSectionInputs inputs;
    for (const Topic &topic : defaultTopics()) {
        if (topic.id == QLatin1String("grace")) {
            inputs.topic = topic;
        }
    }
    // Stops if the loop found no topic with the id grace, as the section would otherwise be built
    // for a nameless one.
    ASSERT_EQ(inputs.topic.name, QStringLiteral("Grace"));
    const TopicScriptureQueries scripture(deps(), &offline);
    inputs.sources = TestSupport::runTask(scripture.scriptureCandidatesForTopic(QStringLiteral("grace")));
    inputs.letters = TestSupport::runTask(associations.lettersForTopic(QStringLiteral("grace")));
    inputs.hymns = TestSupport::runTask(associations.hymnsForTopic(QStringLiteral("grace")));
    // The letters' references are read straight from their table and turned into inputs here, as
    // the section takes them ready made.
    PostgrestQuery refs(QStringLiteral("letter_scripture_refs"));
    refs.select(QStringLiteral("letter_id,section_id,book_id,chapter_start,verse_start,chapter_end,verse_end"));
    for (const Json &json : TestSupport::runTask(BackendReader{client.get(), &scheduler}.select(std::move(refs), 8s))) {
        inputs.letterReferences.append(LetterScriptureRef::fromJson(json));
    }
    // Checks what was read before building the map, so that a failed read is not mistaken for a
    // fault in the section.
    ASSERT_EQ(inputs.letters.size(), 2);
    ASSERT_EQ(inputs.hymns.size(), 1);
    ASSERT_EQ(inputs.letterReferences.size(), 2);

    SectionHarness h(&associations, &kjv.text, inputs, 620);
    ASSERT_TRUE(TestSupport::waitFor([&] { return h.section->graphBuilds() == 2; }));
    TestSupport::pumpFrame();
    ASSERT_TRUE(h.section->stack()->map());
    EXPECT_TRUE(h.hasNode("r:0"));
    // The link drawn from the seeded references: without letterReferences in the inputs, letter
    // and passage would both be there but unconnected.
    EXPECT_NE(h.section->graph()->edgeBetween("l:0", "p:0"), nullptr);
    EXPECT_TRUE(h.cardTexts().contains(TopicOrbitSection::footnote(2, 1))) << ss(h.cardTexts().join('|'));
    // Pins the exact wording once, including the plural "2 letters" beside the singular "1 hymn".
    // The other tests compare only against footnote() itself.
    EXPECT_EQ(TopicOrbitSection::footnote(2, 1),
        QStringLiteral("2 letters · 1 hymn are tagged with this topic. The map shows a few of each; the lists below have them all."));
    // Three seconds of manual time let the map come to rest, so that the pictures do not catch it
    // in motion.
    h.frames.advanceInFrames(3000ms);
    TestSupport::pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(h.page.get()), QStringLiteral("topic_orbit_section_grace"));
    TestSupport::saveScreenGrab(h.page.get(), QStringLiteral("topic_orbit_section_grace"));
}

TEST(TopicOrbitSection, AWrappedLegendMovesTheMapAndCardDownWithIt)
{
    FakeAssetSource assets;
    assets.add(TopicOfflineAssets::kCountsPath, associationCounts());
    TopicOfflineAssets offline{&assets};
    TopicAssociationsService associations{TopicDataDeps{}, &offline};
    TestSupport::runTask(associations.ensureLoaded());
    EchoVerseText text;
    // Too narrow for the four kinds on one line.
    SectionHarness h(&associations, &text, graceInputs(), 300);
    // Related topics come with the second build, so a legend measured earlier could still be short
    // of one kind.
    ASSERT_TRUE(TestSupport::waitFor([&] { return h.section->graphBuilds() == 2; }));
    TestSupport::pumpFrame();
    const OrbitMapStack *stack = h.section->stack();
    // Fetched after the rebuild, since pointers taken earlier might belong to widgets it has
    // replaced.
    const QWidget *legend = stack->legend();
    const QWidget *card = stack->nodeCard();
    ASSERT_TRUE(legend && card);
    // A precondition for the rest: a legend that stayed on one line would let the position checks
    // pass without testing the wrap.
    ASSERT_GT(legend->height(), 30) << "the legend did not wrap at this width";
    const QRect frame = stack->mapFrame()->geometry();
    // mapTo() turns the legend's lower edge into the stack's coordinates, which are the ones
    // compared here whatever widgets lie between. The map must start at least 8 pixels below it.
    EXPECT_GE(frame.top(), legend->mapTo(stack, QPoint(0, legend->height())).y() + 8);
    // QRect::bottom() is the last row inside the rectangle: for a frame at 100 that is 200 high it
    // is 299, so the card must start at 309 or lower.
    EXPECT_GE(card->mapTo(stack, QPoint(0, 0)).y(), frame.bottom() + 10);
    // The stack must have grown along with the wrapped legend, or the card would be cut off at its
    // lower edge.
    EXPECT_LE(card->mapTo(stack, QPoint(0, card->height())).y(), stack->height());
}
