// The catechism step with its scripture support, and the three quiz steps played to their
// summary, over the generated documents and Bibles, the real review store in memory
// preferences and a fixed day.

#include "features/devotional/presentation/widgets/devotional_catechism_view.h"
#include "features/devotional/presentation/widgets/devotional_quiz_step_views.h"
#include "features/devotional/presentation/widgets/devotional_quiz_summary.h"
#include "features/devotional/presentation/widgets/devotional_scripture_support.h"

#include "bootstrap/feature_views.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "services/assets/asset_source.h"
#include "utils/errors.h"
#include "utils/scheduler.h"

#include "generated_kjv_text.h"
#include "offline_confession_library.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace TestSupport;

namespace {

// Without a verse the proof stands for a whole chapter, as "Psalm 23" does below. Fields not set
// here keep their defaults.
ConfessionProofText catechismStepProof(const char *bookId, int chapter, std::optional<int> verse, const char *citation)
{
    ConfessionProofText proof;
    proof.bookId = QString::fromLatin1(bookId);
    proof.chapterStart = chapter;
    proof.verseStart = verse;
    proof.citation = QString::fromLatin1(citation);
    return proof;
}

// Returns the first count proofs, so the order matters to the tests: index 2 is Psalm 23:1 and
// index 4 is the whole of Psalm 23. A count of 3 leaves the whole chapter out.
QList<ConfessionProofText> catechismStepProofs(int count)
{
    const QList<ConfessionProofText> all{catechismStepProof("romans", 11, 36, "Rom. 11:36"),
        catechismStepProof("1-corinthians", 10, 31, "1 Cor. 10:31"), catechismStepProof("psalms", 23, 1, "Psalm 23:1"),
        catechismStepProof("john", 3, 16, "John 3:16"), catechismStepProof("psalms", 23, std::nullopt, "Psalm 23")};
    return all.mid(0, count);
}

// Shared sources for the step widgets: Bible text, confession documents and a log of opened
// previews. The widgets are given pointers and callbacks into this fixture, so tests wait for
// their reads to end before leaving.
class DevotionalCatechismStepsTest : public ::testing::Test
{
protected:
    DevotionalCatechismStepsTest()
        : assets({generatedAssetRoot()})
        , offline(assets)
    {
        installFeatureViews();
    }

    // A skip in SetUp also keeps the test body from running, so a checkout without the generated
    // files reports skipped tests, not failed ones.
    void SetUp() override
    {
        if (!bibles.available() || !generatedAssetExists("assets/bible/translations/vulgate/index.json")
            || !generatedAssetExists("assets/confessions/westminster_confession.json")) {
            GTEST_SKIP() << "the generated Bibles and confessions are needed";
        }
    }

    DevotionalScriptureSupportDeps supportDeps()
    {
        DevotionalScriptureSupportDeps deps;
        deps.text = &bibles.text;
        // Records the request instead of opening anything, as citation, at sign, translation:
        // tapping Psalm 23:1 in the KJV adds "Psalm 23:1@kjv".
        deps.openPreview = [this](QWidget *, const ConfessionProofText &proof, const QString &translation) {
            opened << proof.citation + QLatin1Char('@') + translation;
        };
        return deps;
    }

    DevotionalCatechismViewDeps catechismDeps(const char *translation)
    {
        DevotionalCatechismViewDeps deps;
        deps.load = [this](QString id) { return offline.library.loadDocument(std::move(id)); };
        deps.support = supportDeps();
        // The id is copied into a QString for the lambda to keep, so the callback does not depend
        // on the caller's pointer.
        const QString id = QString::fromLatin1(translation);
        deps.translationId = [id] { return id; };
        return deps;
    }

    // Looks only at the cards present now and is true when there are none. After a toggle adds
    // cards it has to be waited for again.
    static bool cardsLoaded(const DevotionalScriptureSupport &support)
    {
        for (const DevotionalProofCard *card : support.cards()) {
            if (!card->isLoaded()) {
                return false;
            }
        }
        return true;
    }

    GeneratedKjvText bibles;
    FileAssetSource assets;
    // Built from assets, so it must stay declared after it.
    OfflineConfessionLibrary offline;
    QStringList opened;
};

} // namespace

// Covers both sides of the limit of three: five proofs hide 5 - 3 = 2 behind the button, while
// exactly three need no button.
TEST_F(DevotionalCatechismStepsTest, FiveProofsShowThreeThenAllAndThreeShowNoButton)
{
    DevotionalScriptureSupport five(catechismStepProofs(5), QStringLiteral("kjv"), 3, supportDeps());
    EXPECT_EQ(five.header()->captionText(), QStringLiteral("SCRIPTURE SUPPORT"));
    EXPECT_EQ(five.header()->translationText(), QStringLiteral("King James Version"));
    ASSERT_EQ(five.cards().size(), 3);
    ASSERT_TRUE(five.toggleButton());
    EXPECT_EQ(five.toggleButton()->text(), QStringLiteral("Show 2 more"));
    ASSERT_TRUE(waitFor([&] { return cardsLoaded(five); }));
    // Keeps the card pointers, so the comparison after expanding checks that they are the same
    // widgets and not equal-looking new ones.
    const QList<DevotionalProofCard *> firstThree = five.cards();

    five.toggleButton()->click();
    ASSERT_EQ(five.cards().size(), 5);
    EXPECT_EQ(five.toggleButton()->text(), QStringLiteral("Show less"));
    // The text service's reads end before the fixture's service goes.
    ASSERT_TRUE(waitFor([&] { return cardsLoaded(five); }));
    // The cards already shown keep their loaded previews.
    EXPECT_EQ(five.cards().mid(0, 3), firstThree);
    for (const DevotionalProofCard *card : firstThree) {
        // One load each, even after the list was expanded: showing more must not read the first
        // three again.
        EXPECT_EQ(card->loads(), 1);
    }
    five.toggleButton()->click();
    EXPECT_EQ(five.cards().size(), 3);
    EXPECT_EQ(five.toggleButton()->text(), QStringLiteral("Show 2 more"));

    // An unknown translation id is shown in upper case in place of a name, and its cards still
    // finish loading.
    DevotionalScriptureSupport three(catechismStepProofs(3), QStringLiteral("no-such-bible"), 3, supportDeps());
    EXPECT_EQ(three.cards().size(), 3);
    EXPECT_EQ(three.toggleButton(), nullptr);
    EXPECT_EQ(three.header()->translationText(), QStringLiteral("NO-SUCH-BIBLE"));
    ASSERT_TRUE(waitFor([&] { return cardsLoaded(three); }));

    // With no proofs the widget builds no header and asks for no space, so it leaves no gap in a
    // layout.
    DevotionalScriptureSupport none({}, QStringLiteral("kjv"), 3, supportDeps());
    EXPECT_EQ(none.header(), nullptr);
    EXPECT_EQ(none.sizeHint(), QSize(0, 0));
}

// The Vulgate joins Psalms 9 and 10 of the Hebrew numbering, so Psalm 23 there is Psalm 22. The
// card keeps the citation it was given and puts the converted reference in the note.
TEST_F(DevotionalCatechismStepsTest, APsalmCardInTheVulgateShowsTheConvertedPsalmAndTheNote)
{
    DevotionalScriptureSupport latin(catechismStepProofs(5), QStringLiteral("vulgate"), 3, supportDeps());
    // Expands to all five, because the whole-chapter proof sits at index 4, beyond the first
    // three.
    latin.toggle();
    ASSERT_TRUE(waitFor([&] { return cardsLoaded(latin); }));
    const DevotionalProofCard *psalm = latin.cards()[2];
    EXPECT_EQ(psalm->citationText(), QStringLiteral("Psalm 23:1"));
    EXPECT_EQ(psalm->noteText(), QStringLiteral("VULC Psalm 22:1"));
    EXPECT_FALSE(psalm->verseText().isEmpty());
    // A whole chapter shows its citation alone.
    EXPECT_TRUE(latin.cards()[4]->verseText().isEmpty());
    EXPECT_TRUE(latin.cards()[4]->noteText().isEmpty());

    DevotionalScriptureSupport english(catechismStepProofs(3), QStringLiteral("kjv"), 3, supportDeps());
    ASSERT_TRUE(waitFor([&] { return cardsLoaded(english); }));
    EXPECT_EQ(english.cards()[2]->verseText(), QStringLiteral("The LORD is my shepherd; I shall not want."));
    // The KJV uses the citation's own numbering, so there is nothing to convert and no note.
    EXPECT_TRUE(english.cards()[2]->noteText().isEmpty());

    tapCentre(english.cards()[2]);
    // Comparing the whole list also shows that one tap opens one preview.
    EXPECT_EQ(opened, QStringList{"Psalm 23:1@kjv"});
}

// The link's path names the document and its section parameter names the entry. A catechism entry
// is headed by its question, a confession entry by its chapter title.
TEST_F(DevotionalCatechismStepsTest, TheCatechismViewShowsAQuestionOrASectionOrUnavailable)
{
    DevotionalCatechismView question(QStringLiteral("/confessions/westminster-shorter-catechism?section=wsc-1"), catechismDeps("kjv"));
    ASSERT_TRUE(waitFor([&] { return !question.isLoading(); }));
    ASSERT_TRUE(question.headingLabel());
    EXPECT_EQ(question.kickerLabel()->text(), QStringLiteral("Q. 1"));
    EXPECT_EQ(question.headingLabel()->text(), QStringLiteral("Q. What is the chief end of man?"));
    EXPECT_EQ(question.page()->body, QStringLiteral("A. Man's chief end is to glorify God, and to enjoy him for ever."));
    EXPECT_TRUE(question.bodyLabel()->text().contains(QStringLiteral("A. Man"))) << qPrintable(question.bodyLabel()->text());
    // Q. 1's three proofs, all shown.
    ASSERT_TRUE(question.scriptureSupport());
    EXPECT_EQ(question.scriptureSupport()->cards().size(), 3);

    DevotionalCatechismView article(QStringLiteral("/confessions/westminster-confession?section=wcf-1.8"), catechismDeps("vulgate"));
    ASSERT_TRUE(waitFor([&] { return !article.isLoading(); }));
    EXPECT_EQ(article.headingLabel()->text(), QStringLiteral("Of the Holy Scripture"));
    ASSERT_TRUE(article.scriptureSupport());
    EXPECT_EQ(article.scriptureSupport()->header()->translationText(), QStringLiteral("Latin Vulgate (Clementine)"));
    EXPECT_EQ(article.scriptureSupport()->cards().size(), 3);
    // The expected number comes from the page itself, less the three cards shown, so the test does
    // not fix how many proofs the article has. Five proofs would read "Show 2 more".
    EXPECT_EQ(
        article.scriptureSupport()->toggleButton()->text(), QStringLiteral("Show %1 more").arg(article.page()->proofTexts.size() - 3));
    ASSERT_TRUE(waitFor([&] { return cardsLoaded(*article.scriptureSupport()); }));

    // The first link names a real document but no section, the second a document that does not
    // exist. Both must finish loading and end on the same message, with no heading built.
    for (const char *bad : {"/confessions/westminster-confession", "/confessions/no-such-creed?section=wcf-1.1"}) {
        DevotionalCatechismView unavailable(QString::fromLatin1(bad), catechismDeps("kjv"));
        ASSERT_TRUE(waitFor([&] { return !unavailable.isLoading(); })) << bad;
        ASSERT_TRUE(unavailable.messageLabel()) << bad;
        EXPECT_EQ(unavailable.messageLabel()->text(), QStringLiteral("Catechism unavailable."));
        EXPECT_EQ(unavailable.headingLabel(), nullptr);
    }
}

namespace {

// Adds a review store and telemetry, each over its own preferences, to the confession sources. The
// inherited SetUp still skips these tests when the generated files are absent.
class DevotionalConfessionQuizStepTest : public DevotionalCatechismStepsTest
{
protected:
    DevotionalConfessionQuizStepTest()
        : clock(QDateTime(QDate(2025, 3, 5), QTime(12, 0)))
        , scheduler(&clock)
        , review(ReviewStoreDeps{&reviewPrefs, &clock})
        , telemetry(DevotionalTelemetryDeps{TelemetryReporterDeps{&telemetryPrefs, &scheduler, nullptr, nullptr, nullptr, nullptr, true}})
    { }

    DevotionalQuizStepSources quizSources()
    {
        DevotionalQuizStepSources sources;
        // The same day as the fixture's clock, so the round and the review store agree on what
        // today is.
        sources.today = QDate(2025, 3, 5);
        sources.review = &review;
        sources.telemetry = &telemetry;
        sources.loadDocument = [this](QString id) { return offline.library.loadDocument(std::move(id)); };
        return sources;
    }

    // Builds the view without showing it; answers go in through answer() and not through taps. The
    // completion callback only counts, which lets tests tell one completion from several.
    std::unique_ptr<DevotionalConfessionQuizView> quiz(const char *link)
    {
        auto view = std::make_unique<DevotionalConfessionQuizView>(
            QString::fromLatin1(link), [this] { ++solved; }, quizSources());
        view->resize(430, 800);
        return view;
    }

    // The order of these members matters: the scheduler takes the clock's address, and the review
    // store and telemetry take the addresses of members above them.
    FakeClock clock;
    FakeScheduler scheduler;
    MemoryPreferenceStore reviewPrefs;
    MemoryPreferenceStore telemetryPrefs;
    ReviewStore review;
    DevotionalTelemetry telemetry;
    int solved = 0;
};

} // namespace

// An unknown document in the link does not empty the round: the cards come from the Westminster
// Confession instead, as their id prefix shows.
TEST_F(DevotionalConfessionQuizStepTest, ThreeRightAnswersEndOnThePerfectLineAndCompleteOnce)
{
    std::unique_ptr<DevotionalConfessionQuizView> view = quiz("/confessions/quiz?doc=no-such-creed");
    ASSERT_TRUE(waitFor([&] { return !view->state().isLoading(); }));
    ASSERT_EQ(view->state().count(), 3);
    QStringList graded;
    for (int question = 0; question < 3; ++question) {
        ASSERT_TRUE(view->quizView()) << question;
        // Copied, because answering moves the round on and the id is needed afterwards.
        const ReviewCard card = *view->state().currentCard();
        EXPECT_TRUE(card.id.startsWith(QStringLiteral("catechism:westminster-confession:")));
        EXPECT_EQ(view->quizView()->objectName(), card.id + QStringLiteral("#devotional"));
        ASSERT_TRUE(qobject_cast<CompleteTheSentenceQuiz *>(view->quizView()));
        // Completion must wait for the last answer, so the count is still zero before each of the
        // three.
        EXPECT_EQ(solved, 0);
        view->answer(true);
        graded << card.id;
    }
    ASSERT_TRUE(view->summary());
    EXPECT_EQ(view->summary()->countText(), QStringLiteral("3 of 3 right"));
    EXPECT_EQ(view->summary()->closingText(), QStringLiteral("Every article placed. Continue when ready."));
    EXPECT_EQ(solved, 1);
    for (const QString &id : graded) {
        ASSERT_TRUE(review.stateOf(id).has_value()) << qPrintable(id);
        // A right first answer stores the card in box 2; the next test shows a wrong one stored in
        // box 1.
        EXPECT_EQ(review.stateOf(id)->box, 2) << qPrintable(id);
    }
    EXPECT_EQ(telemetry.day().quizRight, 3);
    EXPECT_EQ(telemetry.day().quizWrong, 0);
}

TEST_F(DevotionalConfessionQuizStepTest, OneWrongAnswerEndsOnTheReviewLine)
{
    std::unique_ptr<DevotionalConfessionQuizView> view = quiz("/confessions/quiz");
    ASSERT_TRUE(waitFor([&] { return !view->state().isLoading(); }));
    // Read before answering, since the current card changes with the answer.
    const QString missed = view->state().currentCard()->id;
    view->answer(false);
    view->answer(true);
    view->answer(true);
    ASSERT_TRUE(view->summary());
    EXPECT_EQ(view->summary()->countText(), QStringLiteral("2 of 3 right"));
    EXPECT_EQ(view->summary()->closingText(), QStringLiteral("The ones you missed come back in Review. Continue when ready."));
    EXPECT_EQ(review.stateOf(missed)->box, 1);
    EXPECT_EQ(telemetry.day().quizWrong, 1);
    // A miss changes the closing line and the box, not completion: finishing the round is enough.
    EXPECT_EQ(solved, 1);
}

// The view is destroyed inside its own answer() call, so whatever runs there after the grade is
// stored must not touch the view. The grade and its telemetry still count, but the step is not
// completed.
TEST_F(DevotionalConfessionQuizStepTest, AGradeThatOutlivesTheViewCompletesNothing)
{
    // Ownership is released because the slot below deletes the view; a unique_ptr would delete it
    // a second time.
    auto *view = quiz("/confessions/quiz").release();
    ASSERT_TRUE(waitFor([&] { return !view->state().isLoading(); }));
    view->answer(true);
    view->answer(true);
    const QString last = view->state().currentCard()->id;
    // The session leaves the step while the last answer is being stored.
    QObject context;
    // Connected only after two answers, so the third one's change triggers it. Clearing the
    // pointer makes a repeated signal harmless, as deleting null does nothing. The context object
    // ends the connection when the test returns, before the captured local goes.
    QObject::connect(&review, &ReviewStore::changed, &context, [&view] {
        delete view;
        view = nullptr;
    });
    view->answer(true);
    // Null straight after the call, which shows the deletion happened during answer() and not
    // later.
    EXPECT_EQ(view, nullptr);
    EXPECT_TRUE(review.stateOf(last).has_value());
    EXPECT_EQ(telemetry.day().quizRight, 3);
    EXPECT_EQ(solved, 0);
}

TEST_F(DevotionalConfessionQuizStepTest, ARoundWithoutCardsShowsTheEmptyMessageAndNeverCompletes)
{
    DevotionalQuizStepSources sources = quizSources();
    // The lambda has no co_return, so it is a plain function and the exception leaves the call
    // itself, before any task exists. Loading must still end, in an empty round.
    sources.loadDocument = [](QString id) -> Task<ConfessionDocument> { throw StateError(QStringLiteral("Unknown: ") + id); };
    DevotionalConfessionQuizView view(
        QStringLiteral("/confessions/quiz?doc=nicene-creed"), [this] { ++solved; }, sources);
    ASSERT_TRUE(waitFor([&] { return !view.state().isLoading(); }));
    ASSERT_TRUE(view.emptyMessage());
    const QLabel *label = view.emptyMessage()->findChild<QLabel *>();
    ASSERT_TRUE(label);
    EXPECT_EQ(
        label->text(), QStringLiteral("Nothing to quiz today — the creed or confession is not installed. Continue to the next step."));
    // With no current card an answer must be ignored, neither failing nor completing the step.
    view.answer(true);
    EXPECT_EQ(solved, 0);
}
