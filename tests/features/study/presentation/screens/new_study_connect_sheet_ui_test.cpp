// The new-study flow and its two sheets over the generated KJV and the test's emulator:
// picker, connect sheet and "/diagram/<id>" against the seeded cross references; slow
// connect data and a dismissed picker; custom cards, the type chips and the type sheet's
// AI card; a commit whose write fails.

#include "features/study/presentation/screens/new_study_flow.h"

#include "backend_test_fixture.h"
#include "features/study/application/reference_type_suggestion_service.h"
#include "features/study/presentation/screens/connect_type_sheet.h"
#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "features/study/presentation/screens/passage_picker_sheet.h"
#include "features/study/presentation/widgets/new_note_picker_primary_button.h"
#include "generated_kjv_text.h"
#include "generated_seed.h"
#include "memory_study_repository.h"
#include "services/bible/cross_reference_service.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/log.h"

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Makes an answer that is already known look like a picker's task. The value is taken by copy and
// so lives in the coroutine itself; nullopt means that nothing was picked.
Task<std::optional<CrossReference>> connectTestPick(std::optional<CrossReference> picked)
{
    co_return picked;
}

// A picker that stores nothing and runs the prepare-next step as the real one does.
Task<std::optional<QString>> connectTestPrepareThenPick(NewNotePassagePickerOptions options, bool *done)
{
    // The options come by value, so they stay alive in the coroutine while it is suspended on the
    // next line. Until that wait ends the flag stays false, which shows the test that the picker
    // is still open.
    auto next = options.prepareNext(QStringLiteral("john_3_16"));
    co_await next;
    *done = true;
    co_return QStringLiteral("john_3_16");
}

Task<std::optional<QString>> connectTestDismissedPicker()
{
    co_return std::nullopt;
}

// Runs the real services against the emulator, with a store on in-memory storage and a window
// whose frames the test moves by hand. Sheets therefore animate when a test advances them, and
// waits on the backend go through waitFor.
class NewStudyConnectSheetTest : public BackendTest
{
protected:
    NewStudyConnectSheetTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        TestSupport::loadReadingFonts();
        // Comes before the two services, which are built on the client.
        signInAsServiceClient();
        crossRefs = std::make_unique<CrossReferenceService>(CrossReferenceService::Deps{client.get()});
        suggestions = std::make_unique<ReferenceTypeSuggestionService>(ReferenceTypeSuggestionDeps{client.get()});
        // Studies are built from the KJV's text, which is loaded here, never by the store.
        TestSupport::runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        // The topics are put into the repository before the store is initialised, which is when it
        // reads what is stored.
        repository.stored.topics = {StudySamples::topic("grace", 1, "Grace"), StudySamples::topic("faith", 1, "Faith")};
        TestSupport::runTask(store.initialize());
        window = std::make_unique<NavigatorWindow>(QSize(700, 900));
    }

    // Loader and type sheet share one KJV text, and both sheets take their ticks from the window's
    // frames, so that settle() can drive their animations.
    ConnectSheetDeps connectDeps()
    {
        ConnectSheetDeps deps;
        deps.load = NewStudyConnectDeps{crossRefs.get(), &kjv.text, [] { return true; }};
        deps.types = ConnectTypeSheetDeps{suggestions.get(), &kjv.text, &window->frames};
        deps.ticker = &window->frames;
        return deps;
    }

    // A test changes the returned copy before starting a flow, for example to put in a fake picker
    // or another router.
    NewStudyFlowDeps flowDeps()
    {
        NewStudyFlowDeps deps;
        deps.router = &router;
        deps.scheduler = &scheduler;
        deps.picker.text = &kjv.text;
        deps.picker.ticker = &window->frames;
        deps.picker.scheduler = &scheduler;
        deps.connect = connectDeps();
        return deps;
    }

    // The order counts: the first frames let a queued sheet appear, the 400 ms carry its animation
    // to the end, and the last frame handles what that end set off.
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            pumpFrame();
        }
        window->frames.advanceInFrames(std::chrono::milliseconds(400));
        pumpFrame();
    }

    // Looks in the topmost route alone. The result is null when that is no sheet or a sheet of
    // another kind, so the same call also proves that a sheet is absent.
    template<typename T>
    T *onTop() const
    {
        auto *route = qobject_cast<SheetRoute *>(window->top());
        return route && route->panel() ? route->panel()->findChild<T *>() : nullptr;
    }

    // Opens the sheet for John 3:16 with its data, as the flow does.
    NewStudyConnectSheet *openSheet(const QString &id, ConnectSheetDeps deps)
    {
        data = TestSupport::runTask(loadNewStudyConnectData(&store, id, deps.load));
        EXPECT_TRUE(data);
        // An explicit return, because gtest's ASSERT macros cannot be used in a function that
        // returns a value. Callers check for null.
        if (!data) {
            return nullptr;
        }
        // Started but not awaited: the task ends when the sheet closes, so waiting for it here
        // would block. The shared future is kept so that a test can ask later whether it has
        // ended.
        showing = std::make_unique<SharedFuture<void>>(share(showNewStudyConnectSheet(window->page, id, &store, data, deps)));
        settle();
        return onTop<NewStudyConnectSheet>();
    }

    // Two references from John 3:16: Romans 5:8 with 4 votes and Genesis 22:2 with none. The cards
    // come in that order.
    void seedJohn316()
    {
        emulator.seed(QStringLiteral("cross_references"),
            Json::array({Json{{"id", 1}, {"source_book", "john"}, {"source_chapter", 3}, {"source_verse", 16}, {"target_book", "romans"},
                             {"target_chapter", 5}, {"target_verse_start", 8}, {"target_verse_end", 8}, {"votes", 4}},
                Json{{"id", 2}, {"source_book", "john"}, {"source_chapter", 3}, {"source_verse", 16}, {"target_book", "genesis"},
                    {"target_chapter", 22}, {"target_verse_start", 2}, {"target_verse_end", 2}, {"votes", 0}}}));
    }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryStudyRepository repository;
    MemoryPreferenceStore prefs;
    BibleStudyStore store;
    std::unique_ptr<CrossReferenceService> crossRefs;
    std::unique_ptr<ReferenceTypeSuggestionService> suggestions;
    std::unique_ptr<NavigatorWindow> window;
    // Starts at the list of studies, so an unchanged location means that no study was opened.
    StackRouter router{QStringLiteral("/studies")};
    std::optional<NewStudyConnectData> data;
    std::unique_ptr<SharedFuture<void>> showing;
};

} // namespace

// The whole path with the real picker and the generated cross references: pick a verse, tick a
// card, commit, and land on the study with its link stored.
TEST_F(NewStudyConnectSheetTest, PickingJohn316ConnectsASeededVerseAndOpensTheStudy)
{
    if (!TestSupport::seedFromGeneratedFile(emulator, QStringLiteral("cross_references"))) {
        GTEST_SKIP() << "the cross-reference seed was not generated";
    }
    // Given to John 3:16 before the flow starts, so that the end of the test can check that a
    // newly connected passage takes over the topic.
    TestSupport::runTask(store.assignTopicToPassage(QStringLiteral("john_3_16"), QStringLiteral("grace")));
    // Shared, so the flow runs on while the test works its sheets, and its end can be polled.
    auto flow = share(startNewStudyFlow(window->page, &store, flowDeps()));
    settle();
    auto *picker = onTop<PassagePickerSheet>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(TestSupport::waitFor([&] { return picker->bibleReady(); }));
    picker->pickBook(*kjv.json.getBookMeta(QStringLiteral("john"), QStringLiteral("kjv")));
    picker->pickChapter(3);
    ASSERT_TRUE(TestSupport::waitFor([&] { return picker->versesReady(); }));
    picker->tapVerse(16);
    EXPECT_TRUE(picker->primaryButton()->label().startsWith("Next")) << picker->primaryButton()->label().toStdString();
    picker->tapPrimary();

    NewStudyConnectSheet *sheet = nullptr;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        // Settling inside the wait lets the picker's closing and the new sheet's opening move on
        // while the connect data is still loading.
        settle();
        sheet = onTop<NewStudyConnectSheet>();
        return sheet != nullptr;
    }));
    EXPECT_EQ(sheet->headerLine(), "We found 2 related verses for John 3:16.");
    ASSERT_EQ(sheet->cards().items.size(), 2);
    EXPECT_EQ(sheet->cards().items[0].label(), "Genesis 22:1-10");
    EXPECT_EQ(sheet->cards().items[1].label(), "Romans 5:6-11");
    // The label follows the number of ticks: none gives "Not now", one "Add 1 connection", two
    // "Add 2 connections".
    EXPECT_EQ(sheet->primaryButton()->label(), "Not now");
    // A card's verse text arrives after the card itself; waiting for it gets it into the picture
    // below.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        pumpFrame();
        return !sheet->cachedText(connectCardKey(sheet->cards().items[1])).isEmpty();
    }));
    TestSupport::tapCentre(sheet->cardViews()[1]);
    EXPECT_EQ(sheet->primaryButton()->label(), "Add 1 connection & open study");
    settle();
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "studies_connect_sheet");
    // Ticking a card navigates nowhere; that is left to the commit.
    EXPECT_TRUE(router.location() == "/studies");

    sheet->commit();
    ASSERT_TRUE(TestSupport::waitFor([&] {
        settle();
        return flow.isReady();
    }));
    EXPECT_EQ(router.location(), "/diagram/john_3_16");
    const QList<ReferenceLink> links = store.getReferencesForPassage(QStringLiteral("john_3_16"));
    ASSERT_EQ(links.size(), 1);
    // A range puts its last verse after a hyphen: chapter 5, verses 6 to 11.
    EXPECT_EQ(links[0].toPassageId, "romans_5_6-11");
    // The type a card gets when the user has chosen none.
    EXPECT_EQ(links[0].type, ReferenceType::related);
    EXPECT_TRUE(store.getPassageById(QStringLiteral("romans_5_6-11")));
    EXPECT_EQ(store.currentSnapshot().passageTopics.value(QStringLiteral("romans_5_6-11")), QStringList{"grace"});
}

// Two ways past the connect sheet. When the data does not come in time the study opens without it,
// and when nothing is picked the flow ends where it began.
TEST_F(NewStudyConnectSheetTest, SlowConnectDataGoesStraightToTheStudyAndADismissedPickerNowhere)
{
    seedJohn316();
    // The request gets no answer, so the wait can end by the clock alone.
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/cross_references"}}}, {"action", {{"type", "hang"}}}});
    // The fake picker returns this id but stores nothing, so the passage has to exist beforehand.
    const QString id = *TestSupport::runTask(store.ensurePassageForRange(QStringLiteral("john"), 3, 16, 16));
    NewStudyFlowDeps deps = flowDeps();
    bool prepared = false;
    deps.pick = [&prepared](QWidget *, BibleStudyStore *, NewNotePassagePickerOptions options) {
        return connectTestPrepareThenPick(std::move(options), &prepared);
    };
    auto flow = share(startNewStudyFlow(window->page, &store, deps));
    // The clock may move only once the request is out; advanced earlier, the eight seconds could
    // pass before the flow had begun to wait for them.
    ASSERT_TRUE(TestSupport::waitFor([&] { return emulator.requestCount("GET", "/rest/v1/cross_references") == 1; }));
    EXPECT_FALSE(prepared);
    // Passes on the fake scheduler's clock, so the test does not really wait eight seconds.
    scheduler.advance(std::chrono::seconds(8));
    ASSERT_TRUE(TestSupport::waitFor([&] {
        pumpFrame();
        return flow.isReady();
    }));
    EXPECT_TRUE(prepared);
    EXPECT_EQ(onTop<NewStudyConnectSheet>(), nullptr);
    EXPECT_EQ(router.location(), "/diagram/" + id);

    // A router of its own, since the first one has already moved to the study.
    StackRouter other(QStringLiteral("/studies"));
    NewStudyFlowDeps dismissed = flowDeps();
    dismissed.router = &other;
    dismissed.pick = [](QWidget *, BibleStudyStore *, NewNotePassagePickerOptions) { return connectTestDismissedPicker(); };
    TestSupport::runTask(startNewStudyFlow(window->page, &store, dismissed));
    EXPECT_EQ(other.location(), "/studies");
}

// Works through one sheet from top to bottom, each part building on the ticks and card positions
// left by the one before.
TEST_F(NewStudyConnectSheetTest, CustomCardsTypeChipsAndAFailedCommit)
{
    seedJohn316();
    const QString id = *TestSupport::runTask(store.ensurePassageForRange(QStringLiteral("john"), 3, 16, 16));
    ConnectSheetDeps deps = connectDeps();
    std::optional<CrossReference> nextPick;
    // Reads nextPick at the time of each call, so a test step sets the answer just before it asks
    // for a passage.
    deps.pickPassage = [&nextPick](QWidget *, int) { return connectTestPick(nextPick); };
    NewStudyConnectSheet *sheet = openSheet(id, deps);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->headerLine(), "We found 2 related verses for John 3:16.");

    // A passage equal to a card ticks it; another is put in front, ticked; the count stays.
    nextPick = customPassageCrossRef("romans", 5, 8, 8, 16);
    sheet->addCustomPassage();
    settle();
    // Romans 5:8 is already card 0, so it is ticked and no second card is made.
    EXPECT_EQ(sheet->cards().items.size(), 2);
    EXPECT_TRUE(sheet->cards().selected.contains(0));
    // A book already read gives its text at once, while the list is being built.
    TestSupport::runTask(kjv.text.getVerse(QStringLiteral("psalms"), 23, 1, QStringLiteral("kjv")));
    nextPick = customPassageCrossRef("psalms", 23, 1, 6, 16);
    sheet->addCustomPassage();
    settle();
    // Psalms goes in at index 0 and pushes Romans to 1 and Genesis to 2. The tick on Romans has to
    // move along with its card.
    ASSERT_EQ(sheet->cards().items.size(), 3);
    EXPECT_EQ(sheet->cards().items[0].label(), "Psalms 23:1-6");
    // Each card shows once, in order.
    QStringList shown;
    for (QWidget *view : sheet->cardViews()) {
        shown.append(view->accessibleName());
    }
    EXPECT_EQ(shown.join(", "), "Psalms 23:1-6, Romans 5:8, Genesis 22:2");
    using Entries = QList<std::pair<int, ReferenceType>>;
    // Listed in the order of ticking, not of the cards: Romans, now at 1, was ticked before Psalms
    // at 0.
    EXPECT_EQ(sheet->cards().selected.entries(), (Entries{{1, ReferenceType::related}, {0, ReferenceType::related}}));
    EXPECT_EQ(sheet->headerLine(), "We found 2 related verses for John 3:16.");
    EXPECT_EQ(sheet->primaryButton()->label(), "Add 2 connections & open study");

    // The type sheet of a card: the AI suggests a type and a tap on its card takes it.
    emulator.scriptFunction(QStringLiteral("ai-generate"),
        Json{{"match", {{"body", {{"kind", "suggest_reference_type"}}}}},
            {"reply", {{"body", {{"output", {{"reference_type", "typology"}, {"reason", "Both speak of a son given."}}}}}}}});
    // Card 1 is Romans after the shift. The type sheet opens on top, and the connect sheet below
    // it stays alive.
    sheet->openCardType(1);
    settle();
    ConnectTypeSheet *types = onTop<ConnectTypeSheet>();
    ASSERT_TRUE(types);
    EXPECT_EQ(types->headline(), "Suggest the best type with AI");
    // The same card does two things: the first tap asks for a suggestion, and once one is there a
    // second tap takes it.
    types->tapAiCard();
    ASSERT_TRUE(TestSupport::waitFor([&] {
        pumpFrame();
        return !types->loading() && types->suggested().has_value();
    }));
    EXPECT_EQ(types->headline(), "AI suggests Typology");
    EXPECT_EQ(types->message(), QStringLiteral("Both speak of a son given."));
    settle();
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "studies_connect_type_sheet");
    types->tapAiCard();
    settle();
    EXPECT_EQ(sheet->cards().selected.typeOf(1), ReferenceType::typology);

    // A failing write: the sheet stays, not busy, and says so; the next try stores.
    repository.failSaves = true;
    LogCapture log;
    sheet->commit();
    ASSERT_TRUE(TestSupport::waitFor([&] {
        pumpFrame();
        return !sheet->committing();
    }));
    EXPECT_EQ(sheet->errorLine(), NewStudyConnectSheet::kCommitFailedText);
    EXPECT_FALSE(sheet->primaryButton()->isBusy());
    EXPECT_EQ(log.linesStartingWith("[ConnectSheet] connecting john_3_16 failed").size(), 1);
    repository.failSaves = false;
    sheet->commit();
    ASSERT_TRUE(TestSupport::waitFor([&] {
        pumpFrame();
        // Ready means that the sheet has closed, which the failed attempt must not bring about.
        return showing->isReady();
    }));
    const QList<ReferenceLink> links = store.getReferencesForPassage(id);
    ASSERT_EQ(links.size(), 2);
    // Links are stored in the order of ticking, so Romans comes before Psalms although its card
    // stands behind it.
    EXPECT_EQ(links[0].toPassageId, "romans_5_8");
    EXPECT_EQ(links[0].type, ReferenceType::typology);
    EXPECT_EQ(links[1].toPassageId, "psalms_23_1-6");
}

// Uses a Spanish source text and looks at the request that was really sent: the reference may go
// out, its words may not.
TEST_F(NewStudyConnectSheetTest, ATranslationTheAiMayNotReadSendsNoSourceText)
{
    emulator.scriptFunction(QStringLiteral("ai-generate"),
        Json{{"match", {{"body", {{"kind", "suggest_reference_type"}}}}}, {"reply", {{"body", {{"output", {{"reference_type", "Unrelated"}}}}}}}});
    ConnectTypeRequest request;
    request.sourceLabel = QStringLiteral("Juan 3:16");
    request.sourceText = QStringLiteral("Porque de tal manera amó Dios al mundo");
    request.translationId = QStringLiteral("rvr1909");
    request.card = ResolvedXref{CrossReference{16, "romans", 5, 8, 8, 0}, QStringLiteral("Romans"), QString()};
    // Built straight on the page without a route, as the check concerns its request. Being a child
    // of the page, it is also cleaned up if an assertion ends the test before the delete.
    auto *sheet = new ConnectTypeSheet(request, ConnectTypeSheetDeps{suggestions.get(), &kjv.text, &window->frames}, window->page);
    sheet->tapAiCard();
    ASSERT_TRUE(TestSupport::waitFor([&] {
        pumpFrame();
        // Not loading is also true before the request starts, so the tone must have left idle as
        // well.
        return !sheet->loading() && sheet->tone() != ConnectTypeSheet::Tone::idle;
    }));
    const QList<EmuRequestRecord> calls = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
    ASSERT_EQ(calls.size(), 1);
    // A missing field gives an empty string, so the check below fails with a message and nothing
    // is thrown.
    const QString text = QString::fromStdString(calls[0].bodyJson().value("passage_text", std::string()));
    // Nothing stands between the dash after the source label and the line break, while the target
    // carries its KJV words.
    EXPECT_TRUE(text.startsWith(QStringLiteral("SOURCE: Juan 3:16 \u2014 \nTARGET: Romans 5:8 \u2014 But God commendeth"))) << text.toStdString();
    EXPECT_EQ(sheet->tone(), ConnectTypeSheet::Tone::unrelated);
    EXPECT_EQ(sheet->headline(), "AI found no clear connection");
    // The reply held no reason, so the sheet shows a text of its own.
    EXPECT_EQ(sheet->message(), QStringLiteral("These passages don't look related \u2014 you may not want this connection at all."));
    delete sheet;
}
