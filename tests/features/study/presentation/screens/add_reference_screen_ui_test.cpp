// The add-reference screen over the generated KJV and a local backend: the target guard
// and the start's ranges, saving with its prompt and analysis, leaving without saving,
// the type suggestion's hint and its target, the type pickers, the topics of the target,
// and the desktop layout before and after a target.

#include "features/study/presentation/screens/add_reference_screen.h"

#include "app/app_theme.h"
#include "backend_test_fixture.h"
#include "cross_reference_backend.h"
#include "features/study/application/reference_type_suggestion_service.h"
#include "features/study/application/topic_suggestion_service.h"
#include "features/study/presentation/screens/add_reference_desktop_layout.h"
#include "features/study/presentation/screens/add_reference_narrow_layout.h"
#include "features/study/presentation/screens/add_reference_screen_state.h"
#include "features/study/presentation/screens/add_reference_views.h"
#include "features/study/presentation/widgets/analysis/reference_weight_sheet.h"
#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "features/study/presentation/widgets/new_note_picker_primary_button.h"
#include "generated_kjv_text.h"
#include "generated_seed.h"
#include "memory_study_repository.h"
#include "routes/route_table.h"
#include "services/bible/cross_reference_service.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/sheet_host.h"
#include "study_samples.h"
#include "study_store_test_access.h"
#include "topic_picker_taps.h"
#include "ui_test_support.h"
#include "utils/async.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Stands in for the target picker: the task completes with whatever id it was given, and nullopt
// means the picker closed without a choice. The id is taken by value, so the coroutine frame holds
// its own copy.
Task<std::optional<QString>> addReferenceTestPick(std::optional<QString> id)
{
    co_return id;
}

// Stands in for the open analysis: the task stays pending until the test fulfils the promise
// behind the future, so a test decides when the analysis counts as closed.
Task<> addReferenceTestAnalysis(SharedFuture<void> closed)
{
    co_await closed;
}

// Runs real stores and services over the emulated backend, and shows the screen in a real
// navigator window. Only the target picker and the analysis popup are replaced. A test opens the
// screen with open(), acts through state() or a layout, and waits with settle() or waitFor().
class AddReferenceScreenTest : public BackendTest
{
protected:
    // The store receives the addresses of repository, prefs and kjv.text, and translations is
    // built on prefs. Members are constructed in declaration order, so those three have to stay
    // declared above the two that use them.
    AddReferenceScreenTest()
        : translations(prefs)
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, but gtest still calls TearDown, which
        // therefore has to work when the services below were never built.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        signInAsServiceClient();
        // The three services get the raw client pointer, and the screen in turn gets raw pointers
        // to them, so the fixture owns them for the whole test.
        xrefs = std::make_unique<CrossReferenceService>(CrossReferenceService::Deps{client.get()});
        types = std::make_unique<ReferenceTypeSuggestionService>(ReferenceTypeSuggestionDeps{client.get()});
        topics = std::make_unique<TopicSuggestionService>(TopicSuggestionDeps{client.get()});
        // The KJV is loaded before the store that refers to it is initialized. Stored passages,
        // previews and the suggestion request all draw on this text later.
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        runTask(store.initialize());
    }

    void TearDown() override
    {
        // The screen goes before the services it holds.
        while (root.navigator.routes().size() > 1) {
            // Pops down to the base page, which is the one route that stays. This also removes
            // popups a test left open on purpose, such as the alert at the end of a refusal check.
            root.navigator.pop();
        }
        // Time in this window moves only when a test advances it, so the leaving routes need these
        // 600 ms to finish before the fixture's members go.
        root.frames.advanceInFrames(600ms);
        pumpFrame();
    }

    // A stored passage of the KJV range.
    QString passage(const char *book, int chapter, int first, int last)
    {
        // Creates the passage when needed and yields its id, which for a single verse looks like
        // john_1_29. Only the store is touched: nothing becomes the screen's source or target
        // until a test passes the id on.
        return *runTask(store.ensurePassageForRange(QString::fromUtf8(book), chapter, first, last, QStringLiteral("kjv")));
    }

    AddReferenceScreenDeps deps()
    {
        AddReferenceScreenDeps d;
        d.store = &store;
        d.translations = &translations;
        d.text = &kjv.text;
        d.json = &kjv.json;
        d.typeSuggestions = types.get();
        d.topicSuggestions = topics.get();
        d.crossReferences = xrefs.get();
        // Two clocks drive the screen: animations follow the window's frames and delayed reveals
        // follow the fake scheduler. Advancing one does not move the other, which is why settle()
        // advances both.
        d.ticker = &root.frames;
        d.scheduler = &reveals;
        // nextPick is read when the picker is called, not when the dependencies are built, so a
        // test can change it between picks on the same open screen.
        d.pickTarget = [this](QWidget *, BibleStudyStore &) { return addReferenceTestPick(nextPick); };
        // Records what the analysis was asked to weigh. An empty analysisArgs at the end of a test
        // therefore proves that the analysis never opened.
        d.openAnalysis = [this](QWidget *, ReferenceWeightArgs args) {
            analysisArgs = args;
            return addReferenceTestAnalysis(analysisClosed.future());
        };
        return d;
    }

    // Pushes the screen and returns once the source and target named in its arguments are
    // resolved, so callers can check ids and alerts without waiting again. Without given
    // dependencies it uses deps().
    AddReferenceScreen *open(AddReferenceArgs args, std::optional<AddReferenceScreenDeps> given = std::nullopt)
    {
        AddReferenceScreen *made = nullptr;
        const AddReferenceScreenDeps screenDeps = given ? *given : deps();
        // The factory captures args and the dependencies by value but made by reference, so it has
        // to run before this function returns. The frames advanced below give the push time to
        // build and finish its entrance.
        root.navigator.push(
            new PageRoute([&made, args, screenDeps](PageRoute &) { return made = new AddReferenceScreen(args, screenDeps); }));
        root.frames.advanceInFrames(400ms);
        pumpFrame();
        // state() and the layout helpers go through this pointer, so it has to be set before the
        // wait below. Each open() points it at the new screen.
        screen = made;
        EXPECT_TRUE(waitFor([this] { return screen->state().prefillSettled(); }));
        settle();
        return made;
    }

    // Lets builds, reveals and the suggestion boxes' loads finish.
    void settle()
    {
        // One round is not enough: a build can start a reveal, and the end of that reveal can call
        // for another build. Three rounds of 400 ms on both clocks cover such chains.
        for (int i = 0; i < 3; ++i) {
            pumpFrame();
            reveals.advance(400ms);
            root.frames.advanceInFrames(400ms);
        }
        pumpFrame();
    }

    AddReferenceScreenState &state() const { return screen->state(); }
    // The window's width decides which layout exists. At 600 pixels narrow() is set, and at 1400
    // pixels desktop() is set and narrow() is null, so a test must use the helper that fits its
    // size.
    AddReferenceNarrowLayout *narrow() const { return state().narrowLayout(); }
    AddReferenceDesktopLayout *desktop() const { return state().desktopLayout(); }

    // The popup on top, when its content holds a view of that name.
    QWidget *popupContent(const QString &name) const
    {
        // The cast gives null when the top route is an ordinary page, and the content is checked
        // as well, so this can be polled before a popup opens or after it closes. findChild looks
        // at descendants of the content, not at the content widget itself.
        auto *route = qobject_cast<PopupRoute *>(root.top());
        return route && route->content() ? route->content()->findChild<QWidget *>(name) : nullptr;
    }

    // "title | message" of the alert on top, or "" without one.
    QString alertOnTop() const
    {
        // The error dialog and the analyze prompt name their labels alike, so one helper reads
        // both. Tests poll for a non-empty result and then compare the whole string.
        QWidget *alert = popupContent(QStringLiteral("ReferenceErrorDialog"));
        if (!alert) {
            alert = popupContent(QStringLiteral("AnalyzeReferencePrompt"));
        }
        if (!alert) {
            return QString();
        }
        return alert->findChild<QLabel *>(QStringLiteral("AlertTitle"))->text() + QStringLiteral(" | ")
            + alert->findChild<QLabel *>(QStringLiteral("AlertMessage"))->text();
    }

    // Closes the screen and lets it leave. The screen closes on the next turn of the event
    // loop, so one opened before that turn would be on top and the close would miss it.
    void closeScreen()
    {
        state().close();
        EXPECT_TRUE(waitFor([this] { return screenClosed(); }));
        root.frames.advanceInFrames(600ms);
    }

    // Pops the top route directly, without pressing any of its buttons. With no popup open it
    // would pop the screen itself, so call it only while one is showing.
    void dismissPopup()
    {
        root.navigator.pop();
        root.frames.advanceInFrames(400ms);
        pumpFrame();
    }

    // Finds a button by its exact caption inside the named popup. The result is null when that
    // popup is not on top or has no such button, so callers wait for the popup before clicking.
    QPushButton *buttonOnTop(const QString &name, const QString &text) const
    {
        QWidget *content = popupContent(name);
        if (!content) {
            return nullptr;
        }
        for (QPushButton *button : content->findChildren<QPushButton *>()) {
            if (button->text() == text) {
                return button;
            }
        }
        return nullptr;
    }

    // Queues a reply for type suggestions only: the match on the request's kind leaves other calls
    // to the same function, such as topic generation, to their own scripts. output becomes the
    // reply's output object, and times is handed to the emulator.
    void scriptType(Json output, int times = 1)
    {
        emulator.scriptFunction(QStringLiteral("ai-generate"),
            Json{{"match", {{"body", {{"kind", "suggest_reference_type"}}}}}, {"times", times},
                {"reply", {{"body", {{"output", std::move(output)}}}}}});
    }

    // The suggesting flag is already set when suggestReferenceType() returns, so waiting for it to
    // clear cannot succeed too early. A failed ASSERT here leaves only this helper, and the
    // calling test carries on.
    void suggestAndWait()
    {
        state().suggestReferenceType();
        ASSERT_TRUE(waitFor([this] { return !state().isSuggesting(); }));
        settle();
    }

    // One remaining route is the base page. An open popup counts as a route too, so this stays
    // false until the screen and everything above it are gone.
    bool screenClosed() const { return root.navigator.routes().size() == 1; }

    // Declared first, so the policy is in force before the window is built and is lifted only
    // after the window is destroyed.
    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    TranslationStore translations;
    MemoryStudyRepository repository;
    BibleStudyStore store;
    std::unique_ptr<CrossReferenceService> xrefs;
    std::unique_ptr<ReferenceTypeSuggestionService> types;
    std::unique_ptr<TopicSuggestionService> topics;
    FakeScheduler reveals;
    // Declared after the store and the services, so it is destroyed before them. The size selects
    // the narrow layout, and desktop tests resize the navigator to 1400 by 900 before they open
    // the screen.
    NavigatorWindow root{QSize(600, 900)};
    // Not owned here: the widget belongs to its route, so the pointer must not be used between
    // closeScreen() and the next open().
    AddReferenceScreen *screen = nullptr;
    std::optional<QString> nextPick;
    std::optional<ReferenceWeightArgs> analysisArgs;
    // A promise can be fulfilled once, so each test can close the analysis a single time.
    Promise<void> analysisClosed;
};

// Names the source by id alone and leaves every range field unset, so the screen starts with a
// source and no target.
AddReferenceArgs fromPassage(const QString &id)
{
    AddReferenceArgs args;
    args.passageId = id;
    return args;
}

} // namespace

// Needs no backend or window: it only follows a query string through the route table into the
// argument struct.
TEST(AddReferenceRouteTest, TheRoutesQueryBecomesTheScreensArgumentsWithMalformedPartsAbsent)
{
    const RouteTable table;
    const std::optional<RouteMatch> match = table.resolve(QStringLiteral(
        "/add-reference?passageId=&fromBook=john&fromChapter=3&fromVerse=x&toBook=romans&toChapter=5&toVerseStart=8&toVerseEnd=9"));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->screen, "AddReferenceScreen");
    const AddReferenceArgs args = AddReferenceArgs::fromRoute(*match);
    // A bad part is dropped by itself. The empty passageId becomes nullopt rather than an empty
    // string, and fromVerse=x becomes nullopt, while fromBook and fromChapter from the same query
    // still arrive.
    EXPECT_EQ(args.passageId, std::nullopt);
    EXPECT_EQ(args.fromBook, std::optional<QString>("john"));
    EXPECT_EQ(args.fromChapter, std::optional<int>(3));
    EXPECT_EQ(args.fromVerse, std::nullopt);
    // Absent from the query altogether, and read the same way as a malformed value.
    EXPECT_EQ(args.fromVerseEnd, std::nullopt);
    EXPECT_EQ(args.toBook, std::optional<QString>("romans"));
    EXPECT_EQ(args.toChapter, std::optional<int>(5));
    EXPECT_EQ(args.toVerseStart, std::optional<int>(8));
    EXPECT_EQ(args.toVerseEnd, std::optional<int>(9));
    // The route table refers to the screen by name only, so the factory is checked for the same
    // name. If the two strings drifted apart, the route would resolve to a screen that cannot be
    // built.
    ScreenFactory screens;
    registerStudyScreens(screens);
    EXPECT_TRUE(screens.hasScreen(QStringLiteral("AddReferenceScreen")));
}

TEST_F(AddReferenceScreenTest, TheGuardRefusesTheSourceItsRangeAndALinkedPassage)
{
    const QString genesis = passage("genesis", 1, 1, 1);
    const QString john = passage("john", 3, 16, 16);
    const QString romans = passage("romans", 5, 8, 8);
    // The link runs from John to Genesis, while the screen below opens on Genesis. The refusal of
    // John therefore shows that an existing link counts in either direction.
    runTask(store.addReference(john, genesis, ReferenceType::parallel));
    BibleStudySnapshot data = store.currentSnapshot();
    // A second passage with its own id over the same verse, put straight into the store's data.
    // Comparing ids alone would let it through, so its refusal shows that the guard compares
    // ranges as well.
    data.passages.append(StudySamples::passageAt("genesis-again", "genesis", 1, 1));
    runTask(BibleStudyStoreTestAccess::replaceData(store, data));
    open(fromPassage(genesis));

    struct Case
    {
        QString candidate;
        QString alert;
    };
    // The alert names the candidate as it is stored, which is why the second case reads "genesis"
    // in lower case: that sample passage carries the book name in that form.
    const std::vector<Case> cases = {
        {genesis, "Same passage | Genesis 1:1 is the passage you're connecting from. Pick another one."},
        {QStringLiteral("genesis-again"), "Same passage | genesis 1:1 is the passage you're connecting from. Pick another one."},
        {john, "Already connected | John 3:16 is already connected to Genesis 1:1."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.candidate));
        nextPick = c.candidate;
        state().pickTargetPassage();
        ASSERT_TRUE(waitFor([this] { return !alertOnTop().isEmpty(); }));
        EXPECT_EQ(alertOnTop(), c.alert);
        EXPECT_EQ(state().targetId(), std::nullopt);
        // Each alert has to be gone before the next case, or the next wait for a non-empty alert
        // would be met at once by the old one.
        buttonOnTop(QStringLiteral("ReferenceErrorDialog"), QStringLiteral("Close"))->click();
        root.frames.advanceInFrames(400ms);
        EXPECT_EQ(alertOnTop(), QString());
    }
    // Romans 5:8 is neither the source nor linked to it, so the same path now accepts the pick.
    // This gives the screen a target that the refusal below could wrongly replace.
    nextPick = romans;
    state().pickTargetPassage();
    ASSERT_TRUE(waitFor([this, romans] { return state().targetId() == romans; }));
    // A refused pick keeps the target there was.
    state().setTarget(genesis);
    EXPECT_EQ(state().targetId(), romans);
}

TEST_F(AddReferenceScreenTest, TheStartsRangesSettleTheSourceBeforeTheTarget)
{
    const QString genesis = passage("genesis", 1, 1, 1);
    const QString john = passage("john", 3, 16, 16);
    // This time the link starts at the source, the opposite direction to the one in the guard test
    // above.
    runTask(store.addReference(genesis, john, ReferenceType::parallel));

    // A connected range given with the passage id refuses at once.
    AddReferenceArgs connected = fromPassage(genesis);
    connected.toBook = QStringLiteral("john");
    connected.toChapter = 3;
    connected.toVerseStart = 16;
    connected.toVerseEnd = 16;
    open(connected);
    // Read without waiting: open() returns only after the prefill has settled, and the refusal is
    // part of that prefill.
    EXPECT_EQ(alertOnTop(), "Already connected | John 3:16 is already connected to Genesis 1:1.");
    EXPECT_EQ(state().targetId(), std::nullopt);
    // The alert is a route of its own, so it has to go before closeScreen(), which waits until
    // only the base page is left.
    dismissPopup();
    closeScreen();

    // A range without its last verse: the source's first verse stands for it, the target's
    // preselects nothing.
    AddReferenceArgs ranges;
    ranges.fromBook = QStringLiteral("john");
    ranges.fromChapter = 1;
    ranges.fromVerse = 29;
    ranges.toBook = QStringLiteral("genesis");
    ranges.toChapter = 22;
    ranges.toVerseStart = 8;
    open(ranges);
    // With fromVerse 29 and no fromVerseEnd, the range becomes 29 to 29 and resolves to john_1_29.
    // The target has the same gap but stays empty, as toVerseStart 8 alone selects nothing.
    EXPECT_EQ(state().sourceId(), std::optional<QString>("john_1_29"));
    EXPECT_EQ(state().targetId(), std::nullopt);
    EXPECT_EQ(narrow()->sourceChipText(), "John 1:29");
    closeScreen();

    // Completes the target range to 8 to 8. The earlier screen worked on its own copy of the
    // arguments, so reusing the struct cannot affect it.
    ranges.toVerseEnd = 8;
    open(ranges);
    EXPECT_EQ(state().sourceId(), std::optional<QString>("john_1_29"));
    EXPECT_EQ(state().targetId(), std::optional<QString>("genesis_22_8"));
    EXPECT_EQ(narrow()->banner()->text(), "Selected: Genesis 22:8");
    // Checks words of the verse rather than the reference alone, so it fails if the preview was
    // built without its text loaded.
    EXPECT_TRUE(narrow()->targetPreview()->shownText().contains(QStringLiteral("God will provide himself a lamb")));
}

TEST_F(AddReferenceScreenTest, SavingNeedsATargetAndASourceAndKeepsATrimmedNote)
{
    // Source and target are both missing here. The alert is about the target, so that check runs
    // first, and the missing source is reported only once a target is set.
    open(AddReferenceArgs());
    // The check mark is always there to press.
    TestSupport::tapCentre(narrow()->checkButton());
    ASSERT_TRUE(waitFor([this] { return !alertOnTop().isEmpty(); }));
    EXPECT_EQ(alertOnTop(), "Error | Please select a passage to reference");
    dismissPopup();
    // The Add button follows the target, while the check mark can be pressed at any time and
    // answers with the alert just seen.
    EXPECT_FALSE(narrow()->addButton()->isActive());

    const QString romans = passage("romans", 5, 8, 8);
    // Set directly through the state, with no source to compare against or link to.
    state().setTarget(romans);
    settle();
    EXPECT_TRUE(narrow()->addButton()->isActive());
    // Without a source there is nothing to suggest from.
    EXPECT_EQ(narrow()->suggestButton(), nullptr);
    EXPECT_FALSE(narrow()->suggestionsShown());
    // The button is active because a target exists, so the missing source is caught when saving
    // rather than by the button.
    TestSupport::tapCentre(narrow()->addButton());
    ASSERT_TRUE(waitFor([this] { return !alertOnTop().isEmpty(); }));
    EXPECT_EQ(alertOnTop(), "Error | No source passage selected");
    dismissPopup();
    closeScreen();

    const QString source = passage("genesis", 22, 8, 8);
    const QString target = passage("john", 1, 29, 29);
    open(fromPassage(source));
    state().setTarget(target);
    settle();
    // Only spaces and a line break: after trimming nothing is left, and the link must then hold no
    // note at all instead of an empty string.
    narrow()->noteEdit()->setPlainText(QStringLiteral("   \n  "));
    TestSupport::tapCentre(narrow()->checkButton());
    ASSERT_TRUE(waitFor([this] { return !alertOnTop().isEmpty(); }));
    EXPECT_EQ(alertOnTop(), "Reference added | Analyze how John 1:29 connects to Genesis 22:8?");
    // Counted while the prompt is still open. The link is stored before the question is asked, so
    // the answer decides only about the analysis and never about saving.
    ASSERT_EQ(store.currentSnapshot().references.size(), 1);
    const ReferenceLink link = store.currentSnapshot().references.first();
    EXPECT_EQ(link.fromPassageId, source);
    EXPECT_EQ(link.toPassageId, target);
    // No type was chosen in this test, so this is the screen's default.
    EXPECT_EQ(link.type, ReferenceType::parallel);
    EXPECT_EQ(link.note, std::nullopt);
    buttonOnTop(QStringLiteral("AnalyzeReferencePrompt"), QStringLiteral("Not now"))->click();
    ASSERT_TRUE(waitFor([this] { return screenClosed(); }));
    EXPECT_EQ(analysisArgs, std::nullopt);
}

TEST_F(AddReferenceScreenTest, AnalyzeOpensTheAnalysisAndTheScreenClosesWithIt)
{
    const QString source = passage("genesis", 22, 8, 8);
    const QString target = passage("john", 1, 29, 29);
    open(fromPassage(source));
    state().setTarget(target);
    // A type other than the default, so the checks below can tell that the chosen type reaches the
    // analysis.
    state().setType(ReferenceType::typology);
    settle();
    narrow()->noteEdit()->setPlainText(QStringLiteral("  The lamb God provides \n"));
    TestSupport::tapCentre(narrow()->addButton());
    ASSERT_TRUE(waitFor([this] { return popupContent(QStringLiteral("AnalyzeReferencePrompt")) != nullptr; }));
    TestSupport::tapCentre(popupContent(QStringLiteral("AnalyzeReferencePrompt"))->findChild<AiSynthButton *>());
    ASSERT_TRUE(waitFor([this] { return analysisArgs.has_value(); }));
    EXPECT_EQ(analysisArgs->type, ReferenceType::typology);
    EXPECT_EQ(analysisArgs->sourceBookId, "genesis");
    EXPECT_EQ(analysisArgs->sourceRef, "Genesis 22:8");
    EXPECT_EQ(analysisArgs->sourceVerse, 8);
    EXPECT_EQ(analysisArgs->targetBookId, "John");
    EXPECT_EQ(analysisArgs->targetVerseEnd, 29);
    EXPECT_EQ(analysisArgs->translationId, "kjv");
    EXPECT_TRUE(analysisArgs->targetText.contains(QStringLiteral("Behold the Lamb of God")));
    // The spaces and the line break around the typed note are gone, and its inner spacing is kept.
    EXPECT_EQ(store.currentSnapshot().references.first().note, std::optional<QString>("The lamb God provides"));
    // Open while the analysis is.
    root.frames.advanceInFrames(600ms);
    pumpFrame();
    // After 600 ms any closing already under way would have finished, so a screen that is still
    // here is waiting for the analysis and not just slow to leave.
    EXPECT_FALSE(screenClosed());
    // Completes the analysis task the screen is awaiting, and with that its own closing can go
    // ahead.
    analysisClosed.setValue();
    ASSERT_TRUE(waitFor([this] { return screenClosed(); }));
}

TEST_F(AddReferenceScreenTest, LeavingWithoutSavingStoresNoLinkAndTopicsStayOnTheTarget)
{
    // Topics enter through the repository, which the store reads again on initialize(). Starting
    // from the current snapshot keeps the rest of the data, and the passages are created only
    // after the reload.
    repository.stored = store.currentSnapshot();
    repository.stored.topics = {StudySamples::coloredTopic("Grace", "#60A5FA"), StudySamples::coloredTopic("Sacrifice", "#EF4444")};
    runTask(store.initialize());
    const QString source = passage("genesis", 22, 8, 8);
    const QString target = passage("john", 1, 29, 29);
    open(fromPassage(source));
    state().setTarget(target);
    settle();
    EXPECT_TRUE(narrow()->topicsBox()->showsEmptyLine());
    // The details fold open and shut.
    EXPECT_FALSE(narrow()->details()->isOpen());
    TestSupport::tapCentre(narrow()->details()->header());
    settle();
    EXPECT_TRUE(narrow()->details()->isOpen());
    // Fully open, not merely on the way: the tap on the topic row below needs the section at its
    // final size.
    EXPECT_DOUBLE_EQ(narrow()->details()->openness(), 1.0);

    // "Add topics" opens the topic sheet; what is ticked goes onto the target at once.
    TestSupport::tapCentre(narrow()->topicsBox()->addRow());
    ASSERT_TRUE(waitFor([this] { return topicPickerOnTop(root.navigator) != nullptr; }));
    // The narrow page shows the picker as a sheet. The desktop test checks that the same action
    // opens a different kind of popup there.
    EXPECT_TRUE(qobject_cast<SheetRoute *>(root.top()));
    PassageTopicPicker *picker = topicPickerOnTop(root.navigator);
    ASSERT_TRUE(tapPickerTopic(picker, QStringLiteral("sacrifice")));
    // The tick alone writes to the store. Neither closing the picker nor saving the reference is
    // needed for it.
    ASSERT_TRUE(waitFor([this, target] { return store.getTopicsForPassage(target).size() == 1; }));
    closePopup(picker);
    settle();
    EXPECT_EQ(narrow()->topicsBox()->chipNames(), QStringList({"Sacrifice"}));

    narrow()->noteEdit()->setPlainText(QStringLiteral("not kept"));
    TestSupport::tapCentre(narrow()->closeButton());
    ASSERT_TRUE(waitFor([this] { return screenClosed(); }));
    // Leaving discards the note and creates no link, but the topic belongs to the passage and was
    // stored when ticked, so it outlives the screen.
    EXPECT_TRUE(store.currentSnapshot().references.isEmpty());
    EXPECT_EQ(store.getTopicsForPassage(target).size(), 1);
}

TEST_F(AddReferenceScreenTest, ATypeHintShowsOnlyForItsTargetAndItsToneSaysWhatCameBack)
{
    const QString source = passage("genesis", 22, 8, 8);
    const QString target = passage("john", 1, 29, 29);
    const QString other = passage("john", 3, 16, 16);
    open(fromPassage(source));
    state().setTarget(target);
    settle();
    // Text typed beforehand, so the check after the reply shows that a suggestion's reason
    // replaces what the note held.
    narrow()->noteEdit()->setPlainText(QStringLiteral("my own words"));

    scriptType({{"reference_type", "typology"}, {"reason", "Isaac's question finds its answer in the Lamb of God."}});
    // Called directly rather than through suggestAndWait(), because the state in between is what
    // is being checked.
    state().suggestReferenceType();
    // While it runs the button spins and takes no taps.
    EXPECT_TRUE(state().isSuggesting());
    // Builds at once, so the busy button can be checked before the event loop has a chance to
    // deliver the reply and end the run.
    state().buildNow();
    EXPECT_TRUE(narrow()->suggestButton()->isBusy());
    ASSERT_TRUE(waitFor([this] { return !state().isSuggesting(); }));
    settle();
    // One reply changes three things: the type, the note and the hint. The hint joins the type's
    // label and the reason with a dash, while the note takes the reason alone.
    EXPECT_EQ(state().type(), ReferenceType::typology);
    EXPECT_EQ(narrow()->typeButton()->label(), "Typology");
    EXPECT_EQ(narrow()->noteEdit()->toPlainText(), "Isaac's question finds its answer in the Lamb of God.");
    ASSERT_TRUE(narrow()->hintShown());
    EXPECT_EQ(narrow()->hintBox()->text(), "Typology \u2014 Isaac's question finds its answer in the Lamb of God.");
    EXPECT_EQ(narrow()->hintBox()->iconName(), "auto_awesome");
    EXPECT_EQ(narrow()->hintBox()->toneColor(), AppColors::primary());
    // The request carried both passages' KJV text.
    const QList<EmuRequestRecord> calls = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
    // Exactly one request was sent, so the body examined next belongs to this suggestion.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].bodyJson()["passage_ref"], "Genesis 22:8\u2192John 1:29");
    EXPECT_TRUE(QString::fromStdString(calls[0].bodyJson()["passage_text"].get<std::string>())
                    .startsWith(QStringLiteral("SOURCE: Genesis 22:8 \u2014 And Abraham said, My son, God will provide himself a lamb")));

    // Clearing and picking the same target again shows it again; another target does not.
    state().clearTarget();
    settle();
    EXPECT_FALSE(narrow()->hintShown());
    EXPECT_TRUE(narrow()->suggestionsShown());
    state().setTarget(target);
    settle();
    EXPECT_TRUE(narrow()->hintShown());
    // Switches targets without clearing first, so the hint must be tied to the passage it was made
    // for and not just removed by clearTarget().
    state().setTarget(other);
    settle();
    EXPECT_FALSE(narrow()->hintShown());

    // Unrelated: type and note stay.
    scriptType({{"reference_type", "none"}});
    // The answer "none" is a successful reply that names no type. The hint says so in amber, while
    // Typology and the note from the first reply stay as they were.
    suggestAndWait();
    EXPECT_EQ(state().type(), ReferenceType::typology);
    EXPECT_EQ(narrow()->noteEdit()->toPlainText(), "Isaac's question finds its answer in the Lamb of God.");
    EXPECT_EQ(narrow()->hintBox()->text(), "These passages don't appear to be related \u2014 a cross-reference may not be warranted.");
    EXPECT_EQ(narrow()->hintBox()->iconName(), "link_off");
    EXPECT_EQ(narrow()->hintBox()->toneColor(), Color::rgb(0xF59E0B));

    // A failure is the error tone with the function's sentence.
    state().setTarget(passage("romans", 5, 8, 8));
    settle();
    // No match is given, so this script is not limited to one kind of request. The status marks
    // the call as failed, and the sentence in its error field is what the hint must show
    // unchanged.
    emulator.scriptFunction(
        QStringLiteral("ai-generate"), Json{{"reply", {{"status", 429}, {"body", {{"error", "Daily limit reached"}}}}}});
    suggestAndWait();
    EXPECT_EQ(narrow()->hintBox()->text(), "Daily limit reached");
    EXPECT_EQ(narrow()->hintBox()->iconName(), "error_outline");
    EXPECT_EQ(narrow()->hintBox()->toneColor(), AppColors::textMuted());
    EXPECT_EQ(state().type(), ReferenceType::typology);
}

TEST_F(AddReferenceScreenTest, TheTypeSheetListsEveryTypeAndTheDialogGroupsThem)
{
    const QString source = passage("genesis", 22, 8, 8);
    const QString target = passage("john", 1, 29, 29);
    open(fromPassage(source));
    state().setTarget(target);
    settle();
    TestSupport::tapCentre(narrow()->typeButton());
    ASSERT_TRUE(waitFor([this] { return popupContent(QStringLiteral("ReferenceTypeSheet")) != nullptr; }));
    auto *sheet = qobject_cast<SheetRoute *>(root.top());
    ASSERT_TRUE(sheet);
    // The window is 900 pixels high, so the sheet takes 765 of them.
    EXPECT_EQ(sheet->panel()->height(), int(900 * 0.85));
    QList<PressableBase *> rows;
    for (PressableBase *row :
        popupContent(QStringLiteral("ReferenceTypeSheet"))->findChildren<PressableBase *>(QStringLiteral("ReferenceTypeSheetRow"))) {
        // Collected by object name, so other pressable widgets in the sheet do not disturb the
        // count or the indexes used below.
        rows.append(row);
    }
    // The sheet is one flat list of 23, the same total as the dialog's groups of 10 and 13. The
    // order matches too: row 5 is Typology, as is pill 5 of the first group, and row 10 is Echo,
    // the first pill of the second group.
    ASSERT_EQ(rows.size(), 23);
    EXPECT_EQ(rows[1]->accessibleName(), "Contrast");
    EXPECT_EQ(rows[10]->accessibleName(), "Echo");
    TestSupport::tapCentre(rows[5]);
    ASSERT_TRUE(waitFor([this] { return state().type() == ReferenceType::typology; }));
    root.frames.advanceInFrames(400ms);
    // Choosing a row also closes the sheet, with no separate confirmation.
    EXPECT_EQ(popupContent(QStringLiteral("ReferenceTypeSheet")), nullptr);

    // The desktop's dialog, its groups in the pickers' order with the current type marked.
    closeScreen();
    // The narrow screen is closed before the resize, so the next one is built for the desktop from
    // the start. Being a new screen it knows nothing of the earlier choice, and the type is set
    // again below.
    root.navigator.resize(1400, 900);
    open(fromPassage(source));
    state().setTarget(target);
    state().setType(ReferenceType::typology);
    settle();
    ASSERT_TRUE(desktop());
    TestSupport::tapCentre(desktop()->typeField());
    ASSERT_TRUE(waitFor([this] { return popupContent(QStringLiteral("ReferenceTypeDialog")) != nullptr; }));
    const QList<AddReferenceTypeGroup *> groups
        = popupContent(QStringLiteral("ReferenceTypeDialog"))->findChildren<AddReferenceTypeGroup *>();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0]->findChild<AddReferenceEyebrow *>()->label(), "Core");
    EXPECT_EQ(groups[1]->findChild<AddReferenceEyebrow *>()->label(), "More");
    ASSERT_EQ(groups[0]->pills().size(), 10);
    ASSERT_EQ(groups[1]->pills().size(), 13);
    EXPECT_TRUE(groups[0]->pills()[5]->isCurrent());
    EXPECT_EQ(groups[0]->pills()[5]->type(), ReferenceType::typology);
    // The dialog keeps to 600 pixels or less although the window is 1400 wide.
    EXPECT_LE(popupContent(QStringLiteral("ReferenceTypeDialog"))->width(), 600);
    // Closing it changes nothing; a pill sets the type.
    TestSupport::tapCentre(
        popupContent(QStringLiteral("ReferenceTypeDialog"))->findChild<RoundIconButton *>(QStringLiteral("ReferenceTypeDialogClose")));
    root.frames.advanceInFrames(400ms);
    EXPECT_EQ(state().type(), ReferenceType::typology);
    TestSupport::tapCentre(desktop()->typeField());
    ASSERT_TRUE(waitFor([this] { return popupContent(QStringLiteral("ReferenceTypeDialog")) != nullptr; }));
    // The dialog was closed and opened again, so its groups are looked up afresh. The first pill
    // of the second group is Echo, index 10 in the sheet's flat list.
    TestSupport::tapCentre(popupContent(QStringLiteral("ReferenceTypeDialog"))->findChildren<AddReferenceTypeGroup *>()[1]->pills()[0]);
    ASSERT_TRUE(waitFor([this] { return state().type() == ReferenceType::echo; }));
    settle();
    EXPECT_EQ(desktop()->typeFieldText(), "Echo");
}

TEST_F(AddReferenceScreenTest, TheDesktopLayoutOffersSuggestionsUntilATargetAndClearTakesItBack)
{
    // Seeded before the screen opens, because the suggestions for the source are loaded from this
    // table. The one row leads from Genesis 22:8 to John 1:29.
    emulator.seed(QStringLiteral("cross_references"),
        Json::array({Json{{"id", 1}, {"source_book", "genesis"}, {"source_chapter", 22}, {"source_verse", 8}, {"target_book", "john"},
            {"target_chapter", 1}, {"target_verse_start", 29}, {"target_verse_end", 29}, {"votes", 3}}}));
    root.navigator.resize(1400, 900);
    const QString source = passage("genesis", 22, 8, 8);
    open(fromPassage(source));
    ASSERT_TRUE(desktop());
    EXPECT_EQ(narrow(), nullptr);
    EXPECT_TRUE(desktop()->sourcePreview());
    EXPECT_TRUE(desktop()->actionHint()->isVisible());
    EXPECT_EQ(desktop()->actionHint()->text(), "Choose a target passage to enable Add Reference.");
    EXPECT_FALSE(desktop()->addButton()->isActive());
    EXPECT_EQ(desktop()->suggestionsEyebrow(), "BSB suggestions");
    // The rows come from the backend and may still be on their way after open() has settled, so
    // the count is taken only once loading ends.
    ASSERT_TRUE(waitFor([this] { return !desktop()->suggestions()->isLoading(); }));
    ASSERT_EQ(desktop()->suggestions()->rows().size(), 1);

    // The placeholder lights up under the mouse and settles back.
    AddReferenceHoverCard *placeholder = desktop()->targetPlaceholder();
    // Sent by hand, so the result does not depend on where the real pointer is. The three
    // positions are the local, the scene and the global one.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), placeholder->mapToGlobal(QPointF(10, 10)));
    QCoreApplication::sendEvent(placeholder, &enter);
    // The border colour changes over time on the window's frames. After 200 ms it has reached the
    // full primary colour, and after leaving and another 200 ms it is back at 55 percent opacity.
    root.frames.advanceInFrames(200ms);
    EXPECT_TRUE(placeholder->isHovered());
    EXPECT_EQ(placeholder->borderColor(), AppColors::primary());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(placeholder, &leave);
    root.frames.advanceInFrames(200ms);
    EXPECT_FALSE(placeholder->isHovered());
    EXPECT_EQ(placeholder->borderColor(), AppColors::primary().withOpacity(0.55));

    TestSupport::tapCentre(desktop()->suggestions()->rows()[0]);
    // The tap has to turn the cross reference into a stored passage before it can become the
    // target, so the id appears only after some turns of the event loop.
    ASSERT_TRUE(waitFor([this] { return state().targetId() == std::optional<QString>("john_1_29"); }));
    settle();
    EXPECT_TRUE(desktop()->relationshipReveal());
    EXPECT_EQ(desktop()->typeFieldText(), "Parallel");
    // isVisibleTo() asks whether the widget would show along with the layout, so it tests the
    // widget's own hidden state independently of the window's.
    EXPECT_TRUE(desktop()->relationshipLine()->isVisibleTo(desktop()));
    EXPECT_TRUE(desktop()->suggestButton());
    EXPECT_TRUE(desktop()->topicsBox()->showsEmptyLine());
    EXPECT_TRUE(desktop()->addButton()->isActive());
    EXPECT_FALSE(desktop()->actionHint()->isVisibleTo(desktop()));
    EXPECT_EQ(desktop()->targetPreview()->referenceText(), "John 1:29");
    // The suggestions box is removed once a target exists, not just hidden, so anything that
    // reaches for it must check for null.
    EXPECT_EQ(desktop()->suggestions(), nullptr);

    // Type and note are changed from their defaults, so the checks after clearing can tell kept
    // values from reset ones.
    state().setType(ReferenceType::typology);
    desktop()->noteEdit()->setPlainText(QStringLiteral("kept"));
    desktop()->clearAction()->setFocus();
    TestSupport::tapCentre(desktop()->clearAction());
    settle();
    EXPECT_EQ(desktop()->relationshipReveal(), nullptr);
    EXPECT_FALSE(desktop()->addButton()->isActive());
    EXPECT_TRUE(desktop()->actionHint()->isVisibleTo(desktop()));
    EXPECT_EQ(state().type(), ReferenceType::typology);
    // Read from the state and not from the editor: the relationship section is gone after
    // clearing, and the text must survive without it.
    EXPECT_EQ(state().noteText(), "kept");
    // Cancel leaves without a link.
    desktop()->cancelButton()->click();
    ASSERT_TRUE(waitFor([this] { return screenClosed(); }));
    EXPECT_TRUE(store.currentSnapshot().references.isEmpty());
}

TEST_F(AddReferenceScreenTest, OnTheDesktopTheTopicPickerIsASidePanel)
{
    repository.stored = store.currentSnapshot();
    repository.stored.topics = {StudySamples::coloredTopic("Grace", "#60A5FA")};
    runTask(store.initialize());
    root.navigator.resize(1400, 900);
    const QString target = passage("john", 1, 29, 29);
    AddReferenceScreenDeps withoutSource = deps();
    // The missing source comes from the empty arguments. The dependencies are the usual ones,
    // despite the variable's name.
    open(AddReferenceArgs(), withoutSource);
    EXPECT_EQ(desktop()->sourceEmptyText(), "No source passage.");
    // Suggestions start from the source, so without one there is no box even though the target is
    // still open.
    EXPECT_EQ(desktop()->suggestions(), nullptr);
    state().setTarget(target);
    settle();
    EXPECT_EQ(desktop()->suggestButton(), nullptr);
    TestSupport::tapCentre(desktop()->topicsBox()->addRow());
    ASSERT_TRUE(waitFor([this] { return topicPickerOnTop(root.navigator) != nullptr; }));
    // Lets the panel finish its entrance, since the geometry below is its resting place.
    root.frames.advanceInFrames(400ms);
    EXPECT_FALSE(qobject_cast<SheetRoute *>(root.top()));
    QWidget *panel = qobject_cast<PopupRoute *>(root.top())->content();
    // The panel is 420 pixels wide and starts at x = 980, so it lies flush with the right edge and
    // fills the full height of 900.
    EXPECT_EQ(panel->geometry(), QRect(1400 - 420, 0, 420, 900));
    ASSERT_TRUE(tapPickerTopic(topicPickerOnTop(root.navigator), QStringLiteral("grace")));
    ASSERT_TRUE(waitFor([this, target] { return store.getTopicsForPassage(target).size() == 1; }));
    closePopup(topicPickerOnTop(root.navigator));
    root.frames.advanceInFrames(400ms);
    settle();
    EXPECT_EQ(desktop()->topicsBox()->chipNames(), QStringList({"Grace"}));
    // Tapped again in the picker, it comes off again.
    TestSupport::tapCentre(desktop()->topicsBox()->addRow());
    ASSERT_TRUE(waitFor([this] { return topicPickerOnTop(root.navigator) != nullptr; }));
    root.frames.advanceInFrames(400ms);
    PassageTopicPicker *picker = topicPickerOnTop(root.navigator);
    // The reopened picker reads the passage's current topics, so Grace starts out selected and the
    // next tap removes it instead of adding it.
    EXPECT_TRUE(picker->revealRow(QStringLiteral("grace"))->selected());
    ASSERT_TRUE(tapPickerTopic(picker, QStringLiteral("grace")));
    // Removal reaches the store as directly as adding did, while the picker is still open.
    ASSERT_TRUE(waitFor([this, target] { return store.getTopicsForPassage(target).isEmpty(); }));
    closePopup(picker);
    root.frames.advanceInFrames(400ms);
    // Saving without a source says so.
    TestSupport::tapCentre(desktop()->addButton());
    ASSERT_TRUE(waitFor([this] { return !alertOnTop().isEmpty(); }));
    EXPECT_EQ(alertOnTop(), "Error | No source passage selected");
}

// Pictures of the real pages: Genesis 22:8 linked to John 1:29 on the narrow page with a
// suggested type, and on the desktop before and after a target, with the generated BSB
// cross references of the source, the target's topics and suggestions, and the type dialog.
TEST_F(AddReferenceScreenTest, PicturesOfTheNarrowAndDesktopPages)
{
    // These rows come from a generated file that may be absent, just like the KJV text checked in
    // SetUp.
    if (!TestSupport::hasGeneratedSeed(QStringLiteral("cross_references"))) {
        GTEST_SKIP() << "the cross-reference seed was not generated";
    }
    QFile seedFile(TestSupport::generatedSeedPath(QStringLiteral("cross_references")));
    ASSERT_TRUE(seedFile.open(QIODevice::ReadOnly));
    Json rows = Json::array();
    const Json seed = parseJsonObject(seedFile.readAll());
    for (const Json &row : seed["tables"]["cross_references"]) {
        // Keeps only the source verse's rows, so the emulator does not have to hold the whole
        // table.
        if (row["source_book"] == "genesis" && row["source_chapter"] == 22 && row["source_verse"] == 8) {
            rows.push_back(row);
        }
    }
    // Without a row the desktop part below would have no suggestion to tap, so the test stops here
    // with a clear cause.
    ASSERT_FALSE(rows.empty());
    emulator.seed(QStringLiteral("cross_references"), rows);
    // The app's own palette and style sheet, as the window shows them.
    AppTheme::build()->applyToApplication();
    // Palette and style sheet belong to the whole application and would carry over into later
    // tests. The guard puts the defaults back on each way out, including a failed ASSERT, and has
    // to be kept in a named variable or it would run at once.
    const auto plainAgain = qScopeGuard([] {
        QApplication::setPalette(QPalette());
        qApp->setStyleSheet(QString());
    });
    repository.stored = store.currentSnapshot();
    repository.stored.topics = {StudySamples::coloredTopic("Sacrifice", "#EF4444"), StudySamples::coloredTopic("Atonement", "#8B5CF6")};
    runTask(store.initialize());
    const QString source = passage("genesis", 22, 8, 8);
    const QString target = passage("john", 1, 29, 29);
    const QString reason
        = QStringLiteral("Abraham's promise that God will provide the lamb is answered when John names Jesus the Lamb of God.");
    // Registered once with a times value of 0, although this test asks for a type twice: on the
    // narrow page and again on the desktop.
    scriptType({{"reference_type", "typology"}, {"reason", ss(reason)}}, 0);

    open(fromPassage(source));
    state().setTarget(target);
    settle();
    suggestAndWait();
    EXPECT_EQ(state().type(), ReferenceType::typology);
    settle();
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("add_reference_narrow"));
    TestSupport::saveScreenGrab(&root.navigator, QStringLiteral("add_reference_narrow"));
    // The details open, scrolled into view.
    TestSupport::tapCentre(narrow()->details()->header());
    settle();
    QScrollBar *bar = narrow()->findChild<QScrollArea *>()->verticalScrollBar();
    // The scroll range grows with the opened section, so the maximum is read only after the
    // details have unfolded and settled.
    bar->setValue(bar->maximum());
    settle();
    EXPECT_GT(narrow()->topicsBox()->height(), 60);
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("add_reference_narrow_details"));
    TestSupport::saveScreenGrab(&root.navigator, QStringLiteral("add_reference_narrow_details"));
    closeScreen();

    root.navigator.resize(1400, 900);
    open(fromPassage(source));
    ASSERT_TRUE(waitFor([this] { return !desktop()->suggestions()->isLoading(); }));
    settle();
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("add_reference_desktop_before"));
    TestSupport::saveScreenGrab(&root.navigator, QStringLiteral("add_reference_desktop_before"));

    // Matched on its own kind, so it answers the topic request while the type script above remains
    // in place for the second type suggestion.
    emulator.scriptFunction(QStringLiteral("ai-generate"),
        Json{{"match", {{"body", {{"kind", "generate_topics"}}}}},
            {"reply",
                {{"body",
                    {{"output",
                        {{"topics",
                            Json::array({Json{{"name", "Sacrifice"}}, Json{{"name", "Lamb of God"}}, Json{{"name", "Substitution"}},
                                Json{{"name", "Passover"}}})}}}}}}}});
    TestSupport::tapCentre(desktop()->suggestions()->rows()[0]);
    ASSERT_TRUE(waitFor([this] { return state().targetId().has_value(); }));
    state().clearTarget();
    state().setTarget(target);
    // Assigned directly in the store, without the picker. Sacrifice is also among the four
    // scripted topics, which matters for the count of chips below.
    runTask(store.assignTopicToPassage(target, QStringLiteral("sacrifice")));
    runTask(store.assignTopicToPassage(target, QStringLiteral("atonement")));
    settle();
    suggestAndWait();
    desktop()->topicSuggestions()->suggest();
    ASSERT_TRUE(waitFor([this] { return !desktop()->topicSuggestions()->isLoading(); }));
    // Written after the type suggestion, because a successful suggestion replaces the note's text.
    desktop()->noteEdit()->setPlainText(
        reason + QStringLiteral("\n\nGenesis 22:8 — \"God will provide himself a lamb\"\nJohn 1:29 — \"Behold the Lamb of God\""));
    settle();
    // Four topics are scripted and Sacrifice is already on the target, so three are left to offer.
    EXPECT_EQ(desktop()->topicSuggestions()->chips().size(), 3);
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("add_reference_desktop_after"));
    TestSupport::saveScreenGrab(&root.navigator, QStringLiteral("add_reference_desktop_after"));

    TestSupport::tapCentre(desktop()->typeField());
    ASSERT_TRUE(waitFor([this] { return popupContent(QStringLiteral("ReferenceTypeDialog")) != nullptr; }));
    // Lets the dialog finish opening, so the picture shows it at rest and its height is final.
    root.frames.advanceInFrames(400ms);
    TestSupport::pumpFrame();
    EXPECT_GT(popupContent(QStringLiteral("ReferenceTypeDialog"))->height(), 300);
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("add_reference_type_dialog"));
    TestSupport::saveScreenGrab(&root.navigator, QStringLiteral("add_reference_type_dialog"));
}

// Works without the fixture, as the sheet needs only a window and its arguments. It covers both
// ways of showing the view: as a sheet, and inline through a presenter.
TEST(ReferenceWeightSheetTest, TheSheetWeighsThePairAndCompletesWhenItsBackArrowClosesIt)
{
    ScopedMotionPolicy still(false);
    NavigatorWindow root(QSize(600, 900));
    ReferenceWeightArgs args;
    args.type = ReferenceType::typology;
    args.sourceRef = QStringLiteral("Genesis 22:8");
    args.targetRef = QStringLiteral("John 1:29");
    args.targetText = QStringLiteral("Behold the Lamb of God");
    // Started but not awaited: the call stays pending as long as the sheet is open, so waiting for
    // it here would never end. The future is kept to see when it completes.
    const SharedFuture<void> closed = TestSupport::start(showReferenceWeightSheet(root.page, args));
    root.frames.advanceInFrames(400ms);
    auto *sheet = qobject_cast<SheetRoute *>(root.top());
    ASSERT_TRUE(sheet);
    auto *view = sheet->panel()->findChild<ReferenceWeightView *>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->args(), args);
    // At most 792 of the window's 900 pixels. Unlike the type sheet's height this is an upper
    // limit, so a shorter sheet passes too.
    EXPECT_LE(sheet->panel()->height(), int(900 * 0.88));
    EXPECT_FALSE(closed.isReady());
    view->backButton()->click();
    EXPECT_TRUE(TestSupport::waitUntilReady(closed, std::chrono::seconds(5)));

    // Inline: the builder goes to the presenter and the call completes at once.
    int closes = 0;
    QWidget *inline_ = nullptr;
    // The presenter calls the builder with a close function and keeps the widget it returns. Here
    // runTask() can return while the panel is still in place, whereas the sheet's call waits for
    // closing.
    TestSupport::runTask(
        showReferenceWeightSheet(root.page, args, [&](AnalysisPanelBuilder build) { inline_ = build([&closes] { ++closes; }); }));
    ASSERT_TRUE(inline_);
    auto *inlineView = inline_->findChild<ReferenceWeightView *>();
    ASSERT_TRUE(inlineView);
    EXPECT_EQ(inline_->layout()->contentsMargins(), kAnalysisPanelMargins) << "kept off the hub card's rounded edges";
    inlineView->backButton()->click();
    // The back arrow only calls the close function it was given, and does so once. Taking the
    // panel away is left to whoever presented it.
    EXPECT_EQ(closes, 1);
    // The test acts as the presenter, so the widget is its own to delete.
    delete inline_;
}
