// The workspace's synthesis and topic weight modes over passages of the generated KJV and
// the built-in topics: the references weighed and the buttons by count, what a run
// receives, the saved analyses of the newest note, and the topics weighed on a verse from
// the passage's own and those the backend emulator ties to it, online and offline.

#include "features/study/presentation/widgets/synthesis_launch_view.h"
#include "features/study/presentation/widgets/topic_weight_launch_view.h"

#include "backend_test_fixture.h"
#include "constants/bible_theme_palettes.h"
#include "data/default_topics.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "features/study/presentation/screens/diagram_screen.h"
#include "features/study/presentation/screens/diagram_screen_state.h"
#include "features/study/presentation/widgets/analysis/stored_analysis_map_card.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "scoped_insights_index.h"
#include "services/assets/asset_source.h"
#include "services/bible/translation_store.h"
#include "services/connectivity/connectivity_service.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_scripture_queries.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/navigator_test_page.h"
#include "study_samples.h"
#include "test_support.h"
#include "topic_picker_taps.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// Tests two launch views, one for synthesis and one for topic weights, over a shared world of
// in-memory stores whose run callbacks record their arguments instead of opening an analysis.
// Store changes reach an open view by notification and the view refills over the following frames,
// so a test settles the frames before it reads rows, chips or buttons. The topic weight fixture
// adds a lookup against the backend emulator, which has to be waited for separately. The last test
// mounts both views in the full workspace screen and saves pictures.
void settleLaunchViews()
{
    for (int i = 0; i < 4; ++i) {
        pumpFrame();
    }
}

// Keeps the order of the buttons and marks the primary one, so one list comparison checks count,
// order, wording and emphasis together.
QStringList launchButtonLabels(const QList<AiSynthButton *> &buttons)
{
    QStringList labels;
    for (const AiSynthButton *button : buttons) {
        labels << button->label() + (button->isPrimary() ? QStringLiteral(" (primary)") : QString());
    }
    return labels;
}

// Builds an embedded analysis with an empty result. The kind decides whether the synthesis view
// lists it, and the label identifies its card in the expectations.
NoteBlock launchViewsAnalysis(const char *kind, const char *label)
{
    return NoteBlock::embed(NoteEmbedSource::analysis, Json{{"kind", kind}, {"source", Json{{"ref", label}}}, {"result", Json::object()}},
        QString::fromUtf8(label), QString());
}

// Takes the future by value, so it lives in the coroutine's frame for as long as the task is
// suspended on it.
Task<QSet<QString>> heldBackbone(SharedFuture<QSet<QString>> answer)
{
    co_return co_await answer;
}

// The stores, the recorded launches and the views' deps, shared by both fixtures.
struct LaunchViewsWorld
{
    // The topics go into the repository before initialize() reads it. The translation id chosen
    // here is the one that a recorded topic weight request carries later.
    LaunchViewsWorld()
    {
        repository.stored.topics = defaultTopics();
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        runTask(store.initialize());
        translations.setTranslationId(QStringLiteral("kjv"));
    }

    // Asking again for the same range gives the same id, which lets a test compare a row's target
    // with a fresh call.
    QString passage(const char *book, int chapter, int first, int last)
    {
        return *runTask(store.ensurePassageForRange(QString::fromUtf8(book), chapter, first, last, QStringLiteral("kjv")));
    }

    // The pointers and the callbacks' captured this refer to this object, so the world has to
    // outlive each view built from these deps. Tests hold their views in locals, which go before
    // the fixture does.
    StudyWorkspaceDeps deps()
    {
        StudyWorkspaceDeps d;
        d.store = &store;
        d.translations = &translations;
        d.text = &kjv.text;
        d.router = &router;
        // Each callback takes its arguments by value and finishes without awaiting anything, so
        // the record is complete once the task has run.
        d.openPairAnalysis = [this](QWidget *, ReferenceWeightArgs args) -> Task<> {
            pairAnalyses.append(args.targetRef);
            co_return;
        };
        d.openSynthesis = [this](QWidget *, MultiReferenceWeightArgs args) -> Task<> {
            syntheses.append(args);
            co_return;
        };
        d.openTopicWeight = [this](QWidget *, TopicVerseWeightRequest request) -> Task<> {
            weighings.append(request);
            co_return;
        };
        return d;
    }

    // The store reloaded with `data` as its stored lists.
    void reload(const BibleStudySnapshot &data)
    {
        // Replaces the stored lists as a whole, so callers start from a copy of the current
        // snapshot to keep what they don't change. The store object stays the same, and pointers
        // to it in existing deps stay valid.
        repository.stored = data;
        runTask(store.initialize());
    }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // Takes the addresses of repository, prefs and kjv.text, and translations below takes prefs,
    // so those members have to be declared first.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
    TranslationStore translations{prefs};
    StackRouter router{QStringLiteral("/diagram/john_3_16")};
    QStringList pairAnalyses;
    QList<MultiReferenceWeightArgs> syntheses;
    QList<TopicVerseWeightRequest> weighings;
};

class SynthesisLaunchViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!world.kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        john = world.passage("john", 3, 16, 16);
    }

    // The view is sized and shown before the frames run, so its geometry is ready for taps and
    // position checks.
    std::unique_ptr<SynthesisLaunchView> open()
    {
        auto view = std::make_unique<SynthesisLaunchView>(john, world.deps());
        view->resize(900, 1200);
        view->show();
        settleLaunchViews();
        return view;
    }

    LaunchViewsWorld world;
    QString john;
};

} // namespace

TEST_F(SynthesisLaunchViewTest, NineReferencesWeighTheFirstSixAndASynthesisReceivesThem)
{
    const std::vector<std::tuple<const char *, int, int>> targets = {{"romans", 5, 8}, {"1-john", 4, 9}, {"numbers", 21, 9},
        {"isaiah", 53, 5}, {"genesis", 22, 8}, {"psalms", 23, 1}, {"hebrews", 11, 17}, {"ephesians", 2, 8}, {"titus", 3, 5}};
    for (const auto &[book, chapter, verse] : targets) {
        // All nine links have the same type, so the expected order rests on the order in which
        // they are added here.
        runTask(world.store.addReference(john, world.passage(book, chapter, verse, verse), ReferenceType::echo));
    }
    auto view = open();
    ASSERT_EQ(view->rows().size(), 6);
    EXPECT_EQ(view->rows().first()->pair().target.id, world.passage("romans", 5, 8, 8));
    ASSERT_NE(view->moreLine(), nullptr);
    // Nine links and a limit of six: the rows stop at Ephesians' predecessor, Psalms 23:1, and the
    // line tells the user that the rest are left out.
    EXPECT_EQ(view->moreLine()->text(), "Weighs the first 6 of 9 references.");
    EXPECT_EQ(launchButtonLabels(view->buttons()), QStringList({"Deep Synthesis (primary)", "Quick"}));
    ASSERT_NE(view->explanation(), nullptr);

    // Button 0 is the deep run and button 1 the quick one, so the recorded list holds "deep" first
    // and "quick" second.
    TestSupport::tapCentre(view->buttons().at(0));
    TestSupport::tapCentre(view->buttons().at(1));
    settleLaunchViews();
    ASSERT_EQ(world.syntheses.size(), 2);
    EXPECT_EQ(world.syntheses[0].mode, "deep");
    EXPECT_EQ(world.syntheses[1].mode, "quick");
    QStringList labels;
    for (const MultiRefInput &input : world.syntheses[0].refs) {
        labels << input.label;
    }
    // The run receives the same six as the rows, in the same order, with display names made from
    // the ids: "1-john" becomes "1 John".
    EXPECT_EQ(labels, QStringList({"Romans 5:8", "1 John 4:9", "Numbers 21:9", "Isaiah 53:5", "Genesis 22:8", "Psalms 23:1"}));
    EXPECT_EQ(world.syntheses[0].sourceRef, "John 3:16");
    EXPECT_TRUE(world.pairAnalyses.isEmpty());
}

TEST_F(SynthesisLaunchViewTest, TwoLinksToOneRangeAreOnePairThatOffersAnalyzeConnection)
{
    const QString romans = world.passage("romans", 5, 8, 8);
    runTask(world.store.addReference(john, romans, ReferenceType::support));
    // The second link runs the other way and has another type. Both join the same two passages, so
    // the view shows one row.
    runTask(world.store.addReference(romans, john, ReferenceType::parallel));
    auto view = open();
    ASSERT_EQ(view->rows().size(), 1);
    EXPECT_EQ(view->moreLine(), nullptr);
    // A single pair leaves nothing to synthesize across, so one pair button replaces the two
    // synthesis buttons.
    EXPECT_EQ(launchButtonLabels(view->buttons()), QStringList({"Analyze connection (primary)"}));
    ASSERT_NE(view->explanation(), nullptr);
    EXPECT_EQ(static_cast<ElidedTextLabel *>(view->explanation())->text(), SynthesisLaunchView::kExplanation);
    TestSupport::tapCentre(view->buttons().at(0));
    settleLaunchViews();
    // The target is the passage at the other end, Romans 5:8, even though one of the two links
    // points from it to John.
    EXPECT_EQ(world.pairAnalyses, QStringList({"Romans 5:8"}));
    EXPECT_TRUE(world.syntheses.isEmpty());
    // The header's action opens the add-reference screen for the passage.
    TestSupport::tapCentre(view->body()->findChild<DiagramPanelHeader *>()->action());
    EXPECT_EQ(world.router.location(), QStringLiteral("/add-reference?passageId=") + john);
}

TEST_F(SynthesisLaunchViewTest, DeletedTargetsLeaveTheEmptyStateAboveTheNewestNotesSavedAnalyses)
{
    BibleStudySnapshot data = world.store.currentSnapshot();
    // No passage has the target's id, so the link yields no row and the view behaves as if there
    // were no references.
    data.references.append(StudySamples::reference(QStringLiteral("gone"), john, QStringLiteral("deleted_1_1")));
    NoteDocument older;
    older.blocks = {launchViewsAnalysis("synthesis", "An older synthesis")};
    NoteDocument newer;
    // Four blocks give two cards: the text and the "interpretive" analysis are left out, and
    // "reference" and "synthesis" keep their order in the note.
    newer.blocks = {NoteBlock::plainText(QStringLiteral("Notes")), launchViewsAnalysis("interpretive", "John 3:16 read closely"),
        launchViewsAnalysis("reference", "John 3:16 and Romans 5:8"), launchViewsAnalysis("synthesis", "John 3:16 with 4 references")};
    // The values 10 and 20 rank the notes. The second is the newer one, so the older note's
    // synthesis must not show up among the cards.
    data.notes = {StudySamples::note(QStringLiteral("n-old"), older.encode(), 10, john),
        StudySamples::note(QStringLiteral("n-new"), newer.encode(), 20, john)};
    world.reload(data);

    auto view = open();
    EXPECT_TRUE(view->rows().isEmpty());
    EXPECT_TRUE(view->buttons().isEmpty());
    ASSERT_NE(view->emptyState(), nullptr);
    EXPECT_EQ(view->emptyState()->message(), "No references yet.\nAdd references above, then synthesize them here.");
    ASSERT_NE(view->saved(), nullptr);
    QStringList cards;
    for (const StoredAnalysisMapCard *card : view->saved()->cards()) {
        cards << card->block().label;
    }
    EXPECT_EQ(cards, QStringList({"John 3:16 and Romans 5:8", "John 3:16 with 4 references"}));
    // Both positions are mapped into the view, because y values relative to different parents
    // could not be compared.
    EXPECT_LT(view->emptyState()->mapTo(view.get(), QPoint()).y(), view->saved()->mapTo(view.get(), QPoint()).y());
    {
        // On the page it stands on in the workspace.
        TestSupport::PalettePage page;
        // The enclosing block limits the life of this second view, so it is gone before the test
        // goes on with the first one. 420 px less the two 20 px margins leaves it 380 px.
        page.resize(420, 700);
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(20, 0, 20, 8);
        column->addWidget(new SynthesisLaunchView(john, world.deps(), &page));
        page.show();
        settleLaunchViews();
        TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("workspace-synthesis-saved-narrow"));
    }
    // The card starts folded, unfolds its saved map and folds it again.
    StoredAnalysisMapCard *card = view->saved()->cards().first();
    EXPECT_EQ(card->mapToggle()->text(), "Show word map");
    // The map is not built until the first unfolding. Folding again hides it and keeps the widget,
    // which is why the last check asks for isHidden() and not for null.
    EXPECT_EQ(card->map(), nullptr);
    card->mapToggle()->click();
    EXPECT_EQ(card->mapToggle()->text(), "Hide word map");
    ASSERT_NE(card->map(), nullptr);
    EXPECT_FALSE(card->map()->isHidden());
    card->mapToggle()->click();
    EXPECT_EQ(card->mapToggle()->text(), "Show word map");
    EXPECT_TRUE(card->map()->isHidden());

    // The store notifies: a link made elsewhere shows without reopening.
    runTask(world.store.addReference(john, world.passage("romans", 5, 8, 8), ReferenceType::support));
    settleLaunchViews();
    EXPECT_EQ(view->rows().size(), 1);
    // Asked of the view again rather than through an earlier pointer, because the refill removed
    // the empty state.
    EXPECT_EQ(view->emptyState(), nullptr);
}

namespace {

// The topic weight mode over the emulator's "topic_verse_sources".
class TopicWeightLaunchViewTest : public BackendTest
{
protected:
    void SetUp() override
    {
        if (!world.kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        // Puts the lookup online. A test that wants to be offline sets an empty list before it
        // opens its view.
        network->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
        // Each row tests one condition of the lookup: two accepted sources, an id the store lacks,
        // a source that is not accepted, and a neighbouring verse.
        emulator.seed(QStringLiteral("topic_verse_sources"),
            Json::array({
                Json{{"topic_id", "grace"}, {"book_id", "john"}, {"chapter", 3}, {"verse", 16}, {"source", "confessional"}},
                Json{{"topic_id", "love"}, {"book_id", "john"}, {"chapter", 3}, {"verse", 16}, {"source", "corpus-citation"}},
                Json{{"topic_id", "not-a-default-topic"}, {"book_id", "john"}, {"chapter", 3}, {"verse", 16}, {"source", "confessional"}},
                Json{{"topic_id", "faith"}, {"book_id", "john"}, {"chapter", 3}, {"verse", 16}, {"source", "llm"}},
                Json{{"topic_id", "atonement"}, {"book_id", "john"}, {"chapter", 3}, {"verse", 17}, {"source", "confessional"}},
            }));
        // A range on purpose: the rows above belong to verses 16 and 17, so the chips show which
        // verse of 16-18 was looked up.
        john = world.passage("john", 3, 16, 18);
    }

    StudyWorkspaceDeps deps()
    {
        StudyWorkspaceDeps d = world.deps();
        // The lambda is a plain function that forwards to a static coroutine. The arguments are
        // copied into the coroutine's frame, so the task does not depend on the lambda object
        // while it is suspended.
        d.topicBackbone = [this](QString bookId, int chapter, int verse) { return lookUp(this, bookId, chapter, verse); };
        return d;
    }

    static Task<QSet<QString>> lookUp(TopicWeightLaunchViewTest *test, QString bookId, int chapter, int verse)
    {
        TopicDataDeps data;
        data.client = test->client.get();
        data.scheduler = &test->scheduler;
        data.connectivity = &test->connectivity;
        data.assets = &test->assets;
        // The deps and the queries object are locals of the coroutine, so they stay alive across
        // the await below.
        const TopicScriptureQueries queries(data, &test->offline);
        auto asking = queries.authoritativeTopicIdsForVerse(bookId, chapter, verse);
        co_return co_await asking;
    }

    std::unique_ptr<TopicWeightLaunchView> open(const QString &id)
    {
        auto view = std::make_unique<TopicWeightLaunchView>(id, deps());
        view->resize(900, 900);
        view->show();
        settleLaunchViews();
        return view;
    }

    // Waits for the lookup and the fill after it.
    void settleLookup(TopicWeightLaunchView &view)
    {
        // The reply comes through the emulator and is not tied to a number of frames, so this
        // polls the flag first and pumps frames afterwards.
        ASSERT_TRUE(TestSupport::waitFor([&view] { return view.backboneLoaded(); }));
        settleLaunchViews();
    }

    QStringList chipNames(const TopicWeightLaunchView &view) const
    {
        QStringList names;
        for (const PassageTopicChip *chip : view.chips()) {
            names << chip->topic().name;
        }
        return names;
    }

    // Each assignment finishes before the next one starts, and an open view hears of it through
    // the store.
    void tag(const QString &passageId, const QStringList &topicIds)
    {
        for (const QString &id : topicIds) {
            runTask(world.store.assignTopicToPassage(passageId, id));
        }
    }

    // Counts lookups that reached the backend, which shows whether a view reused its ids or asked
    // again.
    int lookups() const { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/topic_verse_sources")); }

    LaunchViewsWorld world;
    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    FakeAssetSource assets;
    TopicOfflineAssets offline{&assets};
    // Kept as a pointer beside the service that is given it, so a test can change the connection
    // afterwards. It has to be declared before connectivity, which is built from it.
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
    // Built from the addresses of assets and connectivity, so it has to follow both.
    ScopedInsightsIndex index{&assets, &connectivity};
    QString john;
};

} // namespace

TEST_F(TopicWeightLaunchViewTest, TheVersesTopicsJoinThePassagesOwnOnceAndOnlyWhereTheUserHasThem)
{
    // The built-in topics' names in the store's order, for ids given in any order.
    const auto names = [this](const QStringList &ids) {
        // Walks the store's topics and not the given ids, so the expected names come out in the
        // store's order however the ids are listed.
        QStringList out;
        for (const Topic &topic : world.store.currentSnapshot().topics) {
            if (ids.contains(topic.id)) {
                out << topic.name;
            }
        }
        return out;
    };
    const QStringList six = {"prayer", "messiah", "trinity", "resurrection", "atonement", "justification"};
    struct Case
    {
        const char *name;
        QStringList tagged;
        QStringList chips;
    };
    // The third case traces the merge: "repentance" and "love" are tagged and show in the store's
    // order. The verse brings "grace" and "love", "love" is already there, and "grace" goes to the
    // end, making three chips.
    const std::vector<Case> cases = {
        // The confessional and cited topics of John 3:16 the user has (not the AI-tagged one,
        // not verse 17's, not an id the store lacks), in the store's order.
        {"nothing tagged", {}, names({"grace", "love"})},
        {"six tagged: those six, nothing added", six, names(six)},
        {"tagged and attached: once, in its tagged place", {"repentance", "love"}, names({"love", "repentance"}) + names({"grace"})},
    };
    for (const Case &c : cases) {
        // Inserting under the same key replaces the tags of the previous case, so the cases don't
        // add up.
        BibleStudySnapshot data = world.store.currentSnapshot();
        data.passageTopics.insert(john, c.tagged);
        world.reload(data);
        auto view = open(john);
        settleLookup(*view);
        EXPECT_EQ(chipNames(*view), c.chips) << c.name;
        // The ids are kept as the lookup gave them, unknown one included; it drops out when the
        // chips are filled. The extra parentheses keep the commas inside the braces from splitting
        // the macro's arguments.
        EXPECT_EQ(view->backboneIds(), (QSet<QString>{"grace", "love", "not-a-default-topic"})) << c.name;
    }
}

TEST_F(TopicWeightLaunchViewTest, ARangeIsWeighedOnItsFirstVerseUnderItsWholeLabel)
{
    // Tagging comes before the snapshot is copied, otherwise the reload below would drop the tag.
    tag(john, {QStringLiteral("faith")});
    BibleStudySnapshot data = world.store.currentSnapshot();
    for (Topic &topic : data.topics) {
        if (topic.id == QLatin1String("faith")) {
            // A topic without a description has to reach the request as an empty string, which the
            // last check on the request confirms.
            topic.description = std::nullopt;
        }
    }
    world.reload(data);
    auto view = open(john);
    settleLookup(*view);
    ASSERT_NE(view->intro(), nullptr);
    EXPECT_EQ(static_cast<ElidedTextLabel *>(view->intro())->text(),
        "Weigh how strongly John 3:16-18 carries each of its topics \u2014 key phrases tinted by the topic they serve, with per-topic "
        "shares.");
    // Stops the test before back() is called on an empty list of requests.
    ASSERT_GT(lookups(), 0);
    const QString query = QUrl::fromPercentEncoding(
        emulator.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/topic_verse_sources")).back().query.toUtf8());
    // The range runs to 18, but the lookup asks for its first verse alone.
    EXPECT_TRUE(query.contains(QStringLiteral("verse=eq.16"))) << ss(query);
    EXPECT_TRUE(query.contains(QStringLiteral("book_id=eq.john"))) << ss(query);
    ASSERT_NE(view->runButton(), nullptr);
    EXPECT_EQ(view->runButton()->label(), "Run Topic Weight");
    TestSupport::tapCentre(view->runButton());
    settleLaunchViews();
    ASSERT_EQ(world.weighings.size(), 1);
    const TopicVerseWeightRequest &request = world.weighings.first();
    EXPECT_EQ(request.verseLabel, "John 3:16-18");
    EXPECT_EQ(request.bookId, "john");
    EXPECT_EQ(request.chapter, 3);
    EXPECT_EQ(request.firstVerse, 16);
    EXPECT_EQ(request.translationId, "kjv");
    // One tagged topic and two from the verse: "faith" comes first, then "grace" and "love".
    ASSERT_EQ(request.topics.size(), 3);
    EXPECT_EQ(request.topics.first().id, "faith");
    EXPECT_EQ(request.topics.first().description, "");

    // Adding a topic rebuilds over the same ids; a new view asks again.
    const int asked = lookups();
    tag(john, {QStringLiteral("prayer")});
    settleLaunchViews();
    // "prayer" raises the three to four, and the unchanged count shows that the refill used the
    // ids already held.
    EXPECT_EQ(view->weighable().size(), 4);
    EXPECT_EQ(lookups(), asked);
    // The old view is destroyed first, so the one extra lookup can be put down to the new view.
    view.reset();
    auto again = open(john);
    settleLookup(*again);
    EXPECT_EQ(lookups(), asked + 1);
}

TEST_F(TopicWeightLaunchViewTest, OfflineOnlyThePassagesOwnTopicsShowElseTheEmptyState)
{
    // Set before the view opens, because the view starts its lookup by itself.
    network->setKinds(QList<ConnectionKind>());
    auto empty = open(john);
    // The lookup ends offline as well, with no topic for the verse, so the flag still turns true
    // and the empty state can show.
    settleLookup(*empty);
    EXPECT_TRUE(empty->chips().isEmpty());
    EXPECT_EQ(empty->runButton(), nullptr);
    ASSERT_NE(empty->emptyState(), nullptr);
    EXPECT_EQ(empty->emptyState()->message(),
        "No topics linked to this passage yet.\nUse \"Add topics\" to assign one, then weigh the verse against it.");
    tag(john, {QStringLiteral("prayer")});
    settleLaunchViews();
    ASSERT_EQ(empty->chips().size(), 1);
    EXPECT_EQ(empty->chips().first()->topic().id, "prayer");
    // Covers the whole test: neither opening the view nor refilling it after the tag sent a
    // request.
    EXPECT_EQ(lookups(), 0);
    // A chip opens its topic.
    TestSupport::tapCentre(empty->chips().first());
    EXPECT_EQ(world.router.location(), "/topics/prayer");
}

TEST_F(TopicWeightLaunchViewTest, AnAnswerAfterTheViewHasGoneIsDropped)
{
    Promise<QSet<QString>> held;
    StudyWorkspaceDeps d = deps();
    // The lambda holds a copy of the promise that shares its state with the local one, so
    // setValue() below answers the task the view is waiting on.
    d.topicBackbone = [held](QString, int, int) { return heldBackbone(held.future()); };
    auto view = std::make_unique<TopicWeightLaunchView>(john, d);
    view->show();
    settleLaunchViews();
    EXPECT_FALSE(view->backboneLoaded());
    // The view goes while its lookup is suspended, and the answer comes after that. The frames
    // that follow give the continuation its chance to run, and the test passes if it does not
    // touch the destroyed view.
    view.reset();
    held.setValue(QSet<QString>{QStringLiteral("grace")});
    settleLaunchViews();
    SUCCEED();
}

namespace {

// Answers at once and without a backend, since the synthesis fixture that uses it has no emulator.
Task<QSet<QString>> graceAndLoveBackbone(QString, int, int)
{
    co_return QSet<QString>{QStringLiteral("grace"), QStringLiteral("love")};
}

// The workspace screen on a navigator, as the app shows it, at one window size.
struct LaunchModesWindow
{
    // The backbone is put into the deps before the screen is built from them. The screen is
    // parented to the navigator's page, so root owns it and the member is a plain pointer.
    LaunchModesWindow(LaunchViewsWorld &world, const QString &passageId, DiagramMode mode, QSize size)
        : root(size)
    {
        DiagramScreenDeps deps;
        deps.workspace = world.deps();
        deps.workspace.topicBackbone = graceAndLoveBackbone;
        auto *layout = new QVBoxLayout(root.page);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new DiagramScreen(passageId, mode, deps, root.page);
        layout->addWidget(screen);
        root.navigator.resize(size);
        settle();
    }

    void settle()
    {
        // Moves the navigator's frames on by 400 ms, then pumps six more so that work queued by
        // the last of them is laid out too.
        root.frames.advanceInFrames(std::chrono::milliseconds(400));
        for (int i = 0; i < 6; ++i) {
            pumpFrame();
        }
    }

    NavigatorWindow root;
    DiagramScreen *screen = nullptr;
};

} // namespace

// Pictures on the generated KJV and the built-in topics: the synthesis mode with three
// references, the topic weight mode with its chips, and the topic picker with three
// checked topics as the desktop panel and as the narrow sheet.
TEST_F(SynthesisLaunchViewTest, PicturesOfTheSynthesisAndTopicWeightModesAndTheTopicPicker)
{
    runTask(world.store.addReference(john, world.passage("romans", 5, 8, 8), ReferenceType::support));
    // This link points at John instead of away from it and still counts, giving the three rows
    // checked below.
    runTask(world.store.addReference(world.passage("1-john", 4, 9, 9), john, ReferenceType::parallel));
    runTask(world.store.addReference(john, world.passage("numbers", 21, 9, 9), ReferenceType::typology));
    for (const char *id : {"love", "faith", "atonement"}) {
        runTask(world.store.assignTopicToPassage(john, QString::fromUtf8(id)));
    }

    // Each window stays open to the end of the test and shares the world's store, so topics
    // checked in one window are tagged for those opened after it.
    LaunchModesWindow synthesis(world, john, DiagramMode::synthesis, QSize(1400, 900));
    // The cast gives null if the screen shows another mode's view, and the assertion then ends the
    // test before the pointer is used.
    auto *view = qobject_cast<SynthesisLaunchView *>(synthesis.screen->state().modeView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rows().size(), 3);
    EXPECT_EQ(launchButtonLabels(view->buttons()), QStringList({"Deep Synthesis (primary)", "Quick"}));
    TestSupport::saveGrab(TestSupport::renderWidget(&synthesis.root.navigator), QStringLiteral("workspace-synthesis-desktop"));
    TestSupport::saveScreenGrab(&synthesis.root.navigator, QStringLiteral("workspace-synthesis-desktop"));

    LaunchModesWindow weight(world, john, DiagramMode::topicWeight, QSize(1400, 900));
    auto *topics = qobject_cast<TopicWeightLaunchView *>(weight.screen->state().modeView());
    ASSERT_NE(topics, nullptr);
    ASSERT_TRUE(TestSupport::waitFor([topics] { return topics->backboneLoaded(); }));
    weight.settle();
    // Love is tagged and tied to the verse: once.
    EXPECT_EQ(topics->chips().size(), 4);
    TestSupport::saveGrab(TestSupport::renderWidget(&weight.root.navigator), QStringLiteral("workspace-topic-weight-desktop"));

    // "Add topics" over the workspace: the panel on the desktop, the field focused.
    DiagramPanelHeader *header = topics->body()->findChild<DiagramPanelHeader *>();
    ASSERT_NE(header, nullptr);
    TestSupport::tapCentre(header->action());
    weight.settle();
    PassageTopicPicker *panel = topicPickerOnTop(weight.root.navigator);
    ASSERT_NE(panel, nullptr);
    // The same action opens a panel in a window 1400 px wide and a sheet in one of 800 px.
    EXPECT_TRUE(panel->isDesktop());
    EXPECT_EQ(panel->window()->focusWidget(), panel->field());
    EXPECT_EQ(panel->shownTopics().size(), world.store.currentSnapshot().topics.size());
    // Three topics near the top checked in the panel; the chips behind it follow.
    for (const char *id : {"abraham", "adoption", "affliction"}) {
        ASSERT_TRUE(tapPickerTopic(panel, QString::fromUtf8(id))) << id;
        // Waits until the toggle is no longer pending before the next topic is tapped, so the
        // three changes don't overlap.
        ASSERT_TRUE(TestSupport::waitFor([panel, id] { return !panel->togglePending(QString::fromUtf8(id)); }));
    }
    weight.settle();
    // Tapping may have scrolled the list, so it goes back to the top before the picture.
    panel->list()->jumpTo(0);
    weight.settle();
    // Three topics were added to four chips, yet six show: love, faith, atonement and the three
    // new ones are tagged, which fills the six places. "grace", which came from the verse alone,
    // drops out.
    EXPECT_EQ(topics->chips().size(), 6);
    TestSupport::saveGrab(TestSupport::renderWidget(&weight.root.navigator), QStringLiteral("workspace-topic-panel-desktop"));
    TestSupport::saveScreenGrab(&weight.root.navigator, QStringLiteral("workspace-topic-panel-desktop"));

    LaunchModesWindow narrow(world, john, DiagramMode::topicWeight, QSize(800, 900));
    auto *narrowTopics = qobject_cast<TopicWeightLaunchView *>(narrow.screen->state().modeView());
    ASSERT_NE(narrowTopics, nullptr);
    TestSupport::saveGrab(TestSupport::renderWidget(&narrow.root.navigator), QStringLiteral("workspace-topic-weight-narrow"));
    TestSupport::tapCentre(narrowTopics->body()->findChild<DiagramPanelHeader *>()->action());
    narrow.settle();
    PassageTopicPicker *sheet = topicPickerOnTop(narrow.root.navigator);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->isDesktop());
    // Typing puts text in the field, so the picture shows the sheet with a search in progress.
    QTest::keyClicks(sheet->field(), QStringLiteral("a"));
    narrow.settle();
    TestSupport::saveGrab(TestSupport::renderWidget(&narrow.root.navigator), QStringLiteral("workspace-topic-sheet-narrow"));

    // The light palette: the topics' own colours still read on the light boxes.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    // The palette is shared by the whole process. The guard puts it back even when an assertion
    // returns early, and the window declared after it is destroyed before that happens.
    const auto restore = qScopeGuard([] { AppColors::resetToInitial(); });
    LaunchModesWindow light(world, john, DiagramMode::topicWeight, QSize(1400, 900));
    auto *lightTopics = qobject_cast<TopicWeightLaunchView *>(light.screen->state().modeView());
    ASSERT_NE(lightTopics, nullptr);
    TestSupport::tapCentre(lightTopics->body()->findChild<DiagramPanelHeader *>()->action());
    light.settle();
    ASSERT_NE(topicPickerOnTop(light.root.navigator), nullptr);
    TestSupport::saveGrab(TestSupport::renderWidget(&light.root.navigator), QStringLiteral("workspace-topic-panel-light"));
}
