// The orbit card of one verse: the spinner while the first load runs, nothing for a verse
// with nothing connected, what reloads it and what does not, the footnote and selection,
// and grabs of John 3:16 over the emulator.

#include "features/topic_orbit/presentation/widgets/verse_topic_orbit_card.h"

#include "data/default_topics.h"
#include "echo_verse_text.h"
#include "features/topic_orbit/application/orbit_card_content.h"
#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/application/verse_orbit_sources.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "scripted_verse_orbit_sources.h"
#include "services/assets/asset_source.h"
#include "services/connectivity/connectivity_service.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_associations_service.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "support/ui_test_support.h"
#include "theme/color_conversion.h"
#include "utils/ticker.h"

#include "backend_test_fixture.h"
#include "scoped_insights_index.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Drives VerseTopicOrbitCard first over scripted sources and then over a real VerseOrbitSources
// fed by the seeded emulator. OrbitCardHarness builds store, page and card around a manual ticker,
// so ticker-driven motion advances only when a test advances `frames`. Scripted sources can hold
// their answers; a test then alternates waiting() and release() to walk a load through its stages
// and look at the card between them. loadsStarted() tells a reload from a mere change of inputs,
// and comparing result()->graph before and after tells whether the map was built anew.
Topic orbitCardTopic(const char *id, const char *name)
{
    Topic topic;
    topic.id = QString::fromLatin1(id);
    topic.name = QString::fromLatin1(name);
    topic.color = QStringLiteral("#673AB7");
    topic.isCustom = true;
    return topic;
}

// topicIds stays empty unless a test passes some, so the topics on the map then come from the
// sources alone. The second test gets one topic this way, and two once it adds "faith".
VerseTopicOrbitCardInputs john316(QStringList topicIds = {})
{
    VerseTopicOrbitCardInputs inputs;
    inputs.bookId = QStringLiteral("john");
    inputs.bookLabel = QStringLiteral("John");
    inputs.chapter = 3;
    inputs.verse = 16;
    inputs.translationId = QStringLiteral("kjv");
    inputs.topicIds = std::move(topicIds);
    return inputs;
}

// Members are destroyed in reverse order, so `page` goes first and takes the card, its child
// widget, with it while the router, store and ticker the card was given still live. `card` is
// therefore a plain pointer that nobody here deletes. The sources and the text are borrowed, so a
// test must declare them before the harness.
struct OrbitCardHarness
{
    ManualTickerProvider frames;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    std::unique_ptr<BibleStudyStore> store;
    StackRouter router;
    std::unique_ptr<TestSupport::PalettePage> page;
    VerseTopicOrbitCard *card = nullptr;

    // The topics go into the repository before the store is initialised, so that the store starts
    // out knowing them. The card starts its first load as it is built and may still be loading
    // when the constructor returns; call loaded() before reading its result.
    OrbitCardHarness(
        VerseOrbitSources *sources, BibleTextSource *text, VerseTopicOrbitCardInputs inputs, QList<Topic> topics, int width = 420)
    {
        repository.stored.topics = std::move(topics);
        // The dependencies are matched by position, with the preferences fifth and the text source
        // sixth, so a member added to BibleStudyStoreDeps in between would shift them.
        store = std::make_unique<BibleStudyStore>(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, text});
        TestSupport::runTask(store->initialize());
        page = std::make_unique<TestSupport::PalettePage>();
        auto *layout = new QVBoxLayout(page.get());
        layout->setContentsMargins(16, 16, 16, 16);
        VerseTopicOrbitCardDeps deps;
        deps.study = store.get();
        deps.sources = sources;
        deps.text = text;
        deps.router = &router;
        deps.ticker = &frames;
        deps.backdrop = AppColors::background();
        card = new VerseTopicOrbitCard(std::move(inputs), deps, page.get());
        layout->addWidget(card);
        // The stretch takes what is left of the 860 px page. Without it the layout could hand the
        // spare height to the card, and the tests compare its frame heights to the pixel.
        layout->addStretch();
        page->resize(width, 860);
        page->show();
        TestSupport::pumpFrame();
    }

    // Returns the outcome of the wait, so a test asserts on it before it touches result(). While
    // the sources hold their answers this cannot succeed; release them first.
    bool loaded()
    {
        return TestSupport::waitFor([&] { return !card->isLoading(); });
    }
    // Goes through the controller instead of a tap, then runs 2000 ms of frames so that the motion
    // it starts can settle. The verse text of the new node is fetched apart from this, so tests
    // that read it wait for it themselves.
    void focus(const QString &id)
    {
        card->controller().focus(id);
        frames.advanceInFrames(2000ms);
        TestSupport::pumpFrame();
    }
    // Gives an empty list while there is no node card, so a check for an expected text fails
    // instead of dereferencing null.
    QStringList cardTexts() const { return card->nodeCard() ? card->nodeCard()->shownTexts() : QStringList(); }
};

// Fills the caller's object in place and returns the same reference. Grace is tied to the verse
// and leads to one passage, Romans 5:8. One letter is listed but the total says 2, so a footnote
// with "2 church letters" proves that it counts by the total and not by the length of the list.
ScriptedVerseOrbitSources &connectedSources(ScriptedVerseOrbitSources &sources)
{
    sources.topics.keepStrongest(QStringLiteral("grace"), QStringLiteral("confessional"));
    sources.passages[QStringLiteral("grace")]
        = {OrbitPassageCandidate{TopicVerseRef{QStringLiteral("romans"), 5, 8, 0, 3, 0}, QStringLiteral("Cited"), false}};
    Letter letter;
    letter.id = QStringLiteral("calvin-1540");
    letter.title = QStringLiteral("To Farel");
    letter.author = QStringLiteral("John Calvin");
    letter.yearWritten = 1540;
    letter.tradition = QStringLiteral("Reformed");
    sources.letters.letters = {letter};
    sources.letters.total = 2;
    return sources;
}

} // namespace

// Walks one held load from spinner to empty result, changing the inputs on the way. The order
// matters: the height checks need the loading frame, which is gone once the result is in.
TEST(VerseTopicOrbitCard, ASpinnerInTheMapsFrameWhileTheFirstLoadRunsAndNothingForAnUnconnectedVerse)
{
    ScopedMotionPolicy still(false);
    EchoVerseText text;
    ScriptedVerseOrbitSources sources;
    // Must be set before the harness is built, because the card asks its sources during
    // construction.
    sources.hold = true;
    OrbitCardHarness h(&sources, &text, john316(), {});
    EXPECT_TRUE(h.card->isLoading());
    ASSERT_TRUE(h.card->loadingFrame()->isVisible());
    EXPECT_FALSE(h.card->content()->isVisible());
    EXPECT_EQ(h.card->loadingFrame()->height(), VerseTopicOrbitCard::kMapHeight + 16) << "the map's height and 16 px below";
    EXPECT_EQ(h.card->findChildren<CircularProgress *>().size(), 1);
    TestSupport::saveGrab(TestSupport::renderWidget(h.page.get()), QStringLiteral("verse_topic_orbit_card_loading"));

    // The tall flag alone: no new load, the frame grows over 250 ms.
    VerseTopicOrbitCardInputs tall = john316();
    tall.tall = true;
    // The label changes together with the flag, so the unchanged load count also shows that a new
    // book label is no reason to load.
    tall.bookLabel = QStringLiteral("Gospel of John");
    h.card->setInputs(tall);
    EXPECT_EQ(h.card->loadsStarted(), 1);
    {
        ScopedMotionPolicy moving(true);
        h.card->setInputs([&] {
            auto shorter = tall;
            shorter.tall = false;
            return shorter;
        }());
        // The first tick of 0 ms gives the animation its starting time. The next one, 125 ms
        // later, is half of the 250 ms, so the height must lie strictly between the two end
        // values.
        h.frames.advance(0ms);
        h.frames.advance(125ms);
        TestSupport::pumpFrame();
        const int midway = h.card->mapFrame()->minimumHeight();
        EXPECT_GT(midway, VerseTopicOrbitCard::kMapHeight);
        EXPECT_LT(midway, VerseTopicOrbitCard::kTallMapHeight);
        // Turns the animation round while it is under way. The 400 ms that follow are longer than
        // a whole run of 250 ms, so the frame has to be back at its tall height afterwards.
        h.card->setInputs(tall);
        h.frames.advanceInFrames(400ms);
        TestSupport::pumpFrame();
    }
    EXPECT_EQ(h.card->loadingFrame()->height(), VerseTopicOrbitCard::kTallMapHeight + 16);
    EXPECT_EQ(h.card->loadsStarted(), 1);

    // Nothing connected: no frame, no legend, no space.
    sources.release();
    ASSERT_TRUE(TestSupport::waitFor([&] { return sources.waiting() == 1; })) << "the letters alone, without topics";
    sources.release();
    ASSERT_TRUE(h.loaded());
    TestSupport::pumpFrame();
    // An unconnected verse still yields a result, one whose graph is empty. That is how it differs
    // from a load that has not finished.
    ASSERT_TRUE(h.card->result());
    EXPECT_TRUE(h.card->result()->graph->isEmpty());
    EXPECT_FALSE(h.card->loadingFrame()->isVisible());
    EXPECT_FALSE(h.card->content()->isVisible());
    // Hiding the two frames is not enough: the size hint must drop to 0 as well, or the page's
    // layout would keep a gap for the card.
    EXPECT_EQ(h.card->sizeHint().height(), 0);
    EXPECT_FALSE(h.card->map());
}

// One card goes through a change of node, a change of translation and a change of topics, in that
// order. Each step starts from the state the last one left, so a step moved elsewhere changes what
// the later checks mean.
TEST(VerseTopicOrbitCard, TheFootnoteSelectionAndTranslationFollowTheCardWhileOnlyTheVerseOrTopicsReload)
{
    ScopedMotionPolicy still(false);
    TestSupport::loadReadingFonts();
    EchoVerseText text;
    ScriptedVerseOrbitSources sources;
    connectedSources(sources);
    int interactions = 0;
    VerseTopicOrbitCardInputs inputs = john316();
    inputs.onInteract = [&] { ++interactions; };
    // Faith is known to the store, but nothing ties it to the verse yet, so the map begins with
    // grace alone.
    OrbitCardHarness h(&sources, &text, inputs, {orbitCardTopic("grace", "Grace"), orbitCardTopic("faith", "Faith")});
    ASSERT_TRUE(h.loaded());
    TestSupport::pumpFrame();
    ASSERT_TRUE(h.card->map());
    EXPECT_FALSE(h.card->loadingFrame()->isVisible());
    EXPECT_EQ(h.card->mapFrame()->height(), VerseTopicOrbitCard::kMapHeight);
    EXPECT_EQ(h.card->legend()->labels(), QStringList({"Verse", "Topic", "Passage", "Church letter"}));
    const QString footnote = QStringLiteral("1 topic on the map · 2 church letters cite this verse. Tap anything to go to it.");
    // Calls the function with numbers this card does not have, to cover the plural of "topic". The
    // singular of "church letter" is covered by the emulator test.
    EXPECT_EQ(VerseTopicOrbitCard::footnote(3, 2),
        QStringLiteral("3 topics on the map · 2 church letters cite this verse. Tap anything to go to it."));
    ASSERT_TRUE(h.card->nodeCard());
    EXPECT_TRUE((h.card->nodeCard()->content().kindLabel == QStringLiteral("THIS VERSE")));
    EXPECT_TRUE(h.cardTexts().contains(footnote)) << ss(h.cardTexts().join('|'));

    // Another node: the footnote goes; back to the root through the trail, it returns.
    h.focus(QStringLiteral("p:romans|5|8"));
    // A passage's id is "p:" with book, chapter and verse joined by bars, a topic's is "t:" with
    // its id, and the root is plain "v".
    EXPECT_EQ(h.card->selectedId(), QStringLiteral("p:romans|5|8"));
    EXPECT_FALSE(h.cardTexts().contains(footnote));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !h.card->nodeCard()->verseText()->text().isEmpty(); }));
    EXPECT_EQ(h.card->nodeCard()->verseText()->text(), QStringLiteral("Text of kjv romans 5:8"));
    // Two steps, the verse and the passage. The focus jumped straight to Romans 5:8, so grace,
    // which links the two, is not in the trail.
    ASSERT_EQ(h.card->trailBar()->stepViews().size(), 2);

    // A new translation alone keeps the graph and the selection; the verse text follows.
    const auto graph = h.card->result()->graph;
    VerseTopicOrbitCardInputs web = inputs;
    web.translationId = QStringLiteral("web");
    web.bookLabel = QStringLiteral("Saint John");
    // Clearing the callback without a reload matters for the tap on the trail below: a card that
    // kept the old one would raise `interactions`.
    web.onInteract = nullptr;
    h.card->setInputs(web);
    EXPECT_EQ(h.card->loadsStarted(), 1);
    EXPECT_EQ(h.card->result()->graph, graph);
    EXPECT_EQ(h.card->selectedId(), QStringLiteral("p:romans|5|8"));
    // Waits for the exact text, since the field may still hold the KJV wording and a check for
    // non-empty text would pass too early.
    ASSERT_TRUE(TestSupport::waitFor([&] { return h.card->nodeCard()->verseText()->text() == QStringLiteral("Text of web romans 5:8"); }));

    TestSupport::tapCentre(h.card->trailBar()->stepViews()[0]);
    h.frames.advanceInFrames(2000ms);
    TestSupport::pumpFrame();
    EXPECT_EQ(h.card->trail().ids(), QStringList({"v"}));
    EXPECT_TRUE((h.card->nodeCard()->content().kindLabel == QStringLiteral("THIS VERSE")));
    EXPECT_TRUE(h.cardTexts().contains(footnote));

    // Adding a topic reloads and returns the card to the verse; the old map stays meanwhile.
    h.focus(QStringLiteral("t:grace"));
    ASSERT_EQ(h.card->selectedId(), QStringLiteral("t:grace"));
    // Held only now, after the first load is through, so that the reload can be looked at halfway.
    sources.hold = true;
    VerseTopicOrbitCardInputs tagged = web;
    // No topic in the store has the id "unknown", so it must fall away: the reload ends with 2
    // topics, grace and faith, not 3.
    tagged.topicIds = {QStringLiteral("faith"), QStringLiteral("unknown")};
    h.card->setInputs(tagged);
    EXPECT_EQ(h.card->loadsStarted(), 2);
    EXPECT_TRUE(h.card->isLoading());
    // The selection goes as soon as the inputs change, not when the new graph arrives.
    EXPECT_FALSE(h.card->selectedId());
    EXPECT_TRUE(h.card->content()->isVisible()) << "the previous map stays while the new one loads";
    EXPECT_FALSE(h.card->loadingFrame()->isVisible());
    EXPECT_EQ(h.card->result()->graph, graph);
    ASSERT_TRUE(TestSupport::waitFor([&] { return sources.waiting() == 1; }));
    sources.release();
    // The second stage has three questions waiting here, against the single one for letters when
    // the verse had no topic.
    ASSERT_TRUE(TestSupport::waitFor([&] { return sources.waiting() == 3; }));
    sources.release();
    ASSERT_TRUE(h.loaded());
    TestSupport::pumpFrame();
    EXPECT_NE(h.card->result()->graph, graph);
    EXPECT_EQ(h.card->result()->topicCount, 2);
    EXPECT_TRUE(h.card->result()->graph->byId(QStringLiteral("t:faith")));
    EXPECT_EQ(h.card->trail().ids(), QStringList({"v"}));
    EXPECT_TRUE(
        h.cardTexts().contains(QStringLiteral("2 topics on the map · 2 church letters cite this verse. Tap anything to go to it.")));
    // The focus calls ran partly while the callback was still set, so 0 also shows that moving the
    // map from code does not count as an interaction.
    EXPECT_EQ(interactions, 0);
}

// Two loads overlap, John 3:16 and then Romans 5:8, and only the second may reach the card.
TEST(VerseTopicOrbitCard, ALoadForAVerseNoLongerShownIsDropped)
{
    ScopedMotionPolicy still(false);
    EchoVerseText text;
    ScriptedVerseOrbitSources sources;
    connectedSources(sources);
    sources.hold = true;
    OrbitCardHarness h(&sources, &text, john316(), {orbitCardTopic("grace", "Grace")});
    // The first load has to be waiting at the sources before the verse changes; otherwise there
    // would be no old answer to drop.
    ASSERT_TRUE(TestSupport::waitFor([&] { return sources.waiting() == 1; }));
    VerseTopicOrbitCardInputs romans = john316();
    romans.bookId = QStringLiteral("romans");
    romans.bookLabel = QStringLiteral("Romans");
    romans.chapter = 5;
    romans.verse = 8;
    h.card->setInputs(romans);
    EXPECT_EQ(h.card->loadsStarted(), 2);
    ASSERT_TRUE(TestSupport::waitFor([&] { return sources.waiting() == 2; }));
    // A load asks in stages, so one release may not finish it. The loop lets go of what is
    // waiting, up to three times, and stops early once the card has settled; whether that was
    // enough is decided by loaded() below.
    for (int round = 0; round < 3 && h.card->isLoading(); ++round) {
        sources.release();
        TestSupport::waitFor([&] { return sources.waiting() > 0 || !h.card->isLoading(); });
    }
    ASSERT_TRUE(h.loaded());
    // Settle anything the first load still had in flight.
    sources.hold = false;
    sources.release();
    TestSupport::pumpFrame();
    ASSERT_TRUE(h.card->result());
    EXPECT_EQ(h.card->result()->graph->root().label, QStringLiteral("Romans 5:8"));
    EXPECT_EQ(h.card->nodeCard()->content().title, QStringLiteral("Romans 5:8"));
}

namespace {

// Puts the real sources over the emulator's client, with fake assets and a fake connection, while
// the installed letters come from a canned library.
class VerseTopicOrbitCardGrabTest : public BackendTest
{
protected:
    // The members below are already built when this body runs, so their addresses can be handed
    // out here.
    VerseTopicOrbitCardGrabTest()
    {
        VerseOrbitSourcesDeps deps;
        deps.data.client = client.get();
        deps.data.scheduler = &scheduler;
        deps.data.connectivity = &connectivity;
        deps.data.assets = &assets;
        deps.offline = &offline;
        deps.associations = &associations;
        deps.installedLetters = [] { return installedCalvin(); };
        sources = std::make_unique<VerseOrbitSources>(deps);
    }

    // One letter that cites both John 3:16 and Romans 5:8 and is tagged with grace. It is static,
    // so the coroutine keeps no pointer to the fixture.
    static Task<LetterLibrary> installedCalvin()
    {
        LetterLibrary library;
        Letter letter;
        letter.id = QStringLiteral("calvin-sadoleto");
        letter.title = QStringLiteral("Reply to Sadoleto");
        letter.author = QStringLiteral("John Calvin");
        letter.yearWritten = 1539;
        letter.tradition = QStringLiteral("Reformed");
        library.letters = {letter};
        for (const auto &[book, chapter, verse] : {std::tuple{"john", 3, 16}, std::tuple{"romans", 5, 8}}) {
            LetterScriptureRef ref;
            ref.letterId = letter.id;
            ref.bookId = QString::fromLatin1(book);
            ref.chapterStart = chapter;
            ref.verseStart = verse;
            library.scriptureRefs.append(ref);
        }
        library.topicsByLetter.insert(letter.id, {QStringLiteral("grace")});
        co_return library;
    }

    // `authors` fills both counts: a row made with 3 gets author_count 3 and letter_count 3. The
    // sources seeded without a citation count leave it at 0.
    static Json row(const char *topic, const char *book, int chapter, int verse, const char *source, int authors = 0)
    {
        return Json{{"topic_id", topic}, {"book_id", book}, {"chapter", chapter}, {"verse", verse}, {"source", source},
            {"author_count", authors}, {"letter_count", authors}};
    }

    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    FakeAssetSource assets;
    TopicOfflineAssets offline{&assets};
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
    TopicAssociationsService associations{TopicDataDeps{}, &offline};
    ScopedInsightsIndex index{&assets, &connectivity};
    // Declared last so that it is destroyed first, while the client and services it points at
    // still exist.
    std::unique_ptr<VerseOrbitSources> sources;
};

} // namespace

TEST_F(VerseTopicOrbitCardGrabTest, JohnThreeSixteenOverTheEmulator)
{
    ScopedMotionPolicy still(false);
    TestSupport::loadReadingFonts();
    TestSupport::GeneratedKjvText kjv;
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    // Two default topics on the verse and their passages.
    emulator.seed(QStringLiteral("topic_verse_sources"),
        Json::array({row("grace", "john", 3, 16, "confessional"), row("love", "john", 3, 16, "llm"),
            row("grace", "romans", 5, 8, "corpus-citation", 3), row("grace", "ephesians", 2, 8, "corpus-citation", 2),
            row("grace", "titus", 2, 11, "llm"), row("love", "1-john", 4, 9, "llm"), row("love", "romans", 5, 8, "llm")}));
    // The store gets the default topics, because the seeded rows name grace and love by id only.
    OrbitCardHarness h(sources.get(), &kjv.text, john316(), defaultTopics(), 460);
    ASSERT_TRUE(h.loaded());
    TestSupport::pumpFrame();
    ASSERT_TRUE(h.card->map());
    // Two of the seven seeded rows stand on John 3:16, one for grace and one for love, which makes
    // 2 topics. The other five are passages, and Romans 5:8 is among them for both topics.
    EXPECT_EQ(h.card->result()->topicCount, 2);
    EXPECT_EQ(h.card->result()->letterCount, 1);
    EXPECT_TRUE(h.cardTexts().contains(QStringLiteral("2 topics on the map · 1 church letter cites this verse. Tap anything to go to it.")))
        << ss(h.cardTexts().join('|'));
    h.frames.advanceInFrames(3000ms);
    TestSupport::pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(h.page.get()), QStringLiteral("verse_topic_orbit_card_verse"));
    TestSupport::saveScreenGrab(h.page.get(), QStringLiteral("verse_topic_orbit_card_verse"));

    h.focus(QStringLiteral("p:romans|5|8"));
    ASSERT_EQ(h.card->selectedId(), QStringLiteral("p:romans|5|8"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !h.card->nodeCard()->verseText()->text().isEmpty(); }));
    // Compares the opening words only, enough to show that the text came from the generated KJV.
    EXPECT_TRUE(h.card->nodeCard()->verseText()->text().startsWith(QStringLiteral("But God commendeth his love")))
        << ss(h.card->nodeCard()->verseText()->text());
    h.frames.advanceInFrames(3000ms);
    TestSupport::pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(h.page.get()), QStringLiteral("verse_topic_orbit_card_passage"));
    TestSupport::saveScreenGrab(h.page.get(), QStringLiteral("verse_topic_orbit_card_passage"));
}
