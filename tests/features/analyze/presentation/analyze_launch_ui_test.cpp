// The hub's three launches over the generated KJV and a small study store: what each
// opener is handed, the presenter passed through, the snack bar for a verse without
// topics, and nothing opened for a view that has gone.

#include "features/analyze/presentation/screens/analyze_launch.h"

#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/widgets/snack_host.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Leave out `end` for a single verse; 16 with 18 gives the range John 3:16–18.
PassageRef launchUiPassage(const char *bookId, const char *book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return PassageRef{QString::fromLatin1(bookId), QString::fromLatin1(book), chapter, verse, end};
}

// googletest builds a new fixture for each test, so the recorded lists start empty. The openers
// replace the real sheets and write down their arguments, which lets a test check a launch without
// any sheet on screen.
class AnalyzeLaunchUiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp() also keeps the test body from running, so the tests may rely on the
        // text being there.
        if (!kjv.available()) {
            GTEST_SKIP() << "the build generated no KJV";
        }
        BibleStudySnapshot data;
        data.passages = {StudySamples::passageAt("john_3_16", "John", 3, 16)};
        data.topics = {StudySamples::coloredTopic("Love", "#2ECC71"), StudySamples::coloredTopic("Grace", "#2ECC71")};
        // The stored passage carries only "love", while the verse lookup below answers "grace".
        // Two sources with different ids show which of them comes first.
        data.passageTopics.insert("john_3_16", {"love"});
        // The flag and the snapshot have to be in place before initialize() runs, so that the
        // store starts with the note migration marked as done and with this data.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        repository.stored = data;
        // Run to its end here, so that the launches find the store already loaded.
        TestSupport::runTask(store.initialize());
        deps.store = &store;
        deps.translations = &translations;
        deps.text = &kjv.text;
        // Answers "grace" for whatever verse it is asked about. A test that needs a verse without
        // topics replaces this function.
        deps.verseTopicIds = [](QString, int, int) -> Task<QSet<QString>> { co_return QSet<QString>{QStringLiteral("grace")}; };
        // A coroutine lambda keeps its captures in the closure, not in the coroutine's frame, so
        // the closure must outlive the task. The arguments come by value and live in the frame.
        deps.openInterpretive = [this](QWidget *, InterpretiveSheetInputs args, AnalysisPresenter present) -> Task<> {
            interpretive.append(args);
            // One list serves the four openers, so it also records the order of the calls. Only
            // whether a presenter came along is kept.
            presented.append(static_cast<bool>(present));
            co_return;
        };
        deps.openReference = [this](QWidget *, ReferenceWeightArgs args, AnalysisPresenter present) -> Task<> {
            references.append(args);
            presented.append(static_cast<bool>(present));
            co_return;
        };
        deps.openSynthesis = [this](QWidget *, MultiReferenceWeightArgs args, AnalysisPresenter present) -> Task<> {
            syntheses.append(args);
            presented.append(static_cast<bool>(present));
            co_return;
        };
        deps.openTopicWeight = [this](QWidget *, TopicVerseWeightRequest request, AnalysisPresenter present) -> Task<> {
            topics.append(request);
            presented.append(static_cast<bool>(present));
            co_return;
        };
        page.resize(420, 600);
        // The page must be visible, because a launch from a hidden page opens nothing, as the
        // second test shows.
        page.show();
    }

    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // Takes the addresses of the repository, the preferences and the text, so those members must
    // stay declared above it. They are then built earlier and destroyed later than the store.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
    TranslationStore translations{prefs};
    AnalyzeLaunchDeps deps;
    QWidget page;
    QList<InterpretiveSheetInputs> interpretive;
    QList<ReferenceWeightArgs> references;
    QList<MultiReferenceWeightArgs> syntheses;
    QList<TopicVerseWeightRequest> topics;
    QList<bool> presented;
};

} // namespace

TEST_F(AnalyzeLaunchUiTest, EachLaunchHandsItsOpenerThePassagesTextsAndPresenter)
{
    // The body is empty because the recording openers never call the presenter; it only has to be
    // set.
    const AnalysisPresenter inlinePresenter = [](AnalysisPanelBuilder) {};
    const PassageRef john = launchUiPassage("john", "John", 3, 16);
    // The presenter is given here and in the synthesis launch, and left out of the two between
    // them, which is what the last check of the test reads back.
    TestSupport::runTask(launchVerseWeightAnalysis(&page, deps, WeightKind::interpretive, john, inlinePresenter));
    ASSERT_EQ(interpretive.size(), 1);
    // The preferences hold no choice of translation, so this is the id used without one.
    EXPECT_EQ(interpretive.first().analysisTranslationId, QStringLiteral("kjv"));
    EXPECT_EQ(interpretive.first().referenceLabel, QStringLiteral("John 3:16"));
    EXPECT_TRUE(interpretive.first().passageText.contains(QStringLiteral("For God so loved the world")));

    // The verse's own topic first, then the passage's.
    TestSupport::runTask(launchVerseWeightAnalysis(&page, deps, WeightKind::topic, launchUiPassage("john", "John", 3, 16, 18)));
    ASSERT_EQ(topics.size(), 1);
    EXPECT_EQ(topics.first().verseLabel, QStringLiteral("John 3:16–18"));
    EXPECT_EQ(topics.first().firstVerse, 16);
    // The range brings together one topic from the verse lookup and one from the stored passage,
    // though that passage covers verse 16 alone.
    ASSERT_EQ(topics.first().topics.size(), 2);
    EXPECT_EQ(topics.first().topics.at(0).id, QStringLiteral("grace"));
    EXPECT_EQ(topics.first().topics.at(1).id, QStringLiteral("love"));

    TestSupport::runTask(launchReferenceAnalysis(&page, deps, launchUiPassage("isaiah", "Isaiah", 53, 4),
        launchUiPassage("matthew", "Matthew", 8, 17), AnalyzeHub::ReferenceType::prophecy));
    ASSERT_EQ(references.size(), 1);
    // Two enums share the name ReferenceType: the hub's `prophecy` is handed on as the analysis
    // type `fulfillment`.
    EXPECT_EQ(references.first().type, ReferenceType::fulfillment);
    // The source was given without an end, so the end becomes its own start, verse 4.
    EXPECT_EQ(references.first().sourceVerseEnd, 4);
    EXPECT_TRUE(references.first().targetText.contains(QStringLiteral("Himself took our infirmities")));
    EXPECT_EQ(references.first().translationId, QStringLiteral("kjv"));

    TestSupport::runTask(launchSynthesisAnalysis(&page, deps,
        {launchUiPassage("genesis", "Genesis", 1, 1), launchUiPassage("john", "John", 1, 1), launchUiPassage("hebrews", "Hebrews", 11, 3)},
        AnalyzeHub::ReferenceType::thematic, inlinePresenter));
    ASSERT_EQ(syntheses.size(), 1);
    // Three passages make two refs: one of the three is not counted among them.
    EXPECT_EQ(syntheses.first().refs.size(), 2);
    EXPECT_EQ(syntheses.first().mode, QStringLiteral("deep"));
    // In the order of the launches: interpretive with a presenter, topic and reference without,
    // synthesis with.
    EXPECT_EQ(presented, (QList<bool>{true, false, false, true}));
}

TEST_F(AnalyzeLaunchUiTest, AVerseWithoutTopicsSaysSoAndAGoneViewOpensNothing)
{
    // Romans 8:28 has no entry in the stored passages either, so with this empty answer neither
    // source has a topic to give.
    deps.verseTopicIds = [](QString, int, int) -> Task<QSet<QString>> { co_return QSet<QString>{}; };
    TestSupport::runTask(launchVerseWeightAnalysis(&page, deps, WeightKind::topic, launchUiPassage("romans", "Romans", 8, 28)));
    EXPECT_TRUE(topics.isEmpty());
    // The snack bar's text is read only after a frame has been pumped.
    TestSupport::pumpFrame();
    EXPECT_EQ(SnackHost::of(&page).currentText(), kAnalyzeNoTopicsText);
    // Clears the message so that it does not stay over the page for the second half.
    SnackHost::hideCurrent(&page);

    // Hiding stands in for a view that has gone: the widget still exists, so the launch has to go
    // by its visibility.
    page.hide();
    TestSupport::runTask(launchVerseWeightAnalysis(&page, deps, WeightKind::interpretive, launchUiPassage("john", "John", 3, 16)));
    TestSupport::runTask(launchReferenceAnalysis(&page, deps, launchUiPassage("john", "John", 3, 16),
        launchUiPassage("romans", "Romans", 5, 8), AnalyzeHub::ReferenceType::samePerson));
    EXPECT_TRUE(interpretive.isEmpty());
    EXPECT_TRUE(references.isEmpty());
}

TEST_F(AnalyzeLaunchUiTest, TheAppsInterpretiveAndReferenceSheetsHandTheirViewsToThePresenter)
{
    // With no opener set, the launch falls back to the app's own sheets, whose handling of the
    // presenter is the subject here.
    deps.openInterpretive = nullptr;
    deps.openReference = nullptr;
    QList<AnalysisPanelBuilder> built;
    // The builders are stored and never called, so no panel is created; the checks cover only that
    // they arrive and can be called.
    const AnalysisPresenter inlinePresenter = [&built](AnalysisPanelBuilder builder) { built.append(std::move(builder)); };

    // Each completes at once, without a sheet over the page.
    TestSupport::runTask(
        launchVerseWeightAnalysis(&page, deps, WeightKind::interpretive, launchUiPassage("john", "John", 3, 16), inlinePresenter));
    TestSupport::runTask(launchReferenceAnalysis(&page, deps, launchUiPassage("isaiah", "Isaiah", 53, 4),
        launchUiPassage("matthew", "Matthew", 8, 17), AnalyzeHub::ReferenceType::prophecy, inlinePresenter));
    // One builder from each of the two launches.
    EXPECT_EQ(built.size(), 2);
    EXPECT_TRUE(std::all_of(built.cbegin(), built.cend(), [](const AnalysisPanelBuilder &builder) { return bool(builder); }));
}
