/*
 * Checks how the trivia question view marks its options, when it takes taps, and when it shows the
 * keyword card and the answer panel. The fixture stands in for the owner of the view: a tap runs
 * onPick, which records the option and hands changed inputs back through setInputs, so what a test
 * reads afterwards is the state after that round trip. Most tests go through show() first, since
 * states(), tappable() and card() read the view it creates.
 */
#include "features/paths/presentation/widgets/trivia_question_view.h"

#include "bootstrap/feature_views.h"
#include "features/living_scene/presentation/widgets/keyword_reveal.h"
#include "shared/widgets/study_language_scope.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// The id is a parameter so that a test can make a second question that differs in nothing else.
TriviaQuestion triviaViewQuestion(QString id = QStringLiteral("gen-1-3"))
{
    TriviaQuestion question;
    question.id = std::move(id);
    question.book = QStringLiteral("genesis");
    question.chapter = 1;
    question.verses = {3};
    question.question = QStringLiteral("What did God call for on the first day?");
    question.answer = QStringLiteral("Light");
    question.wrong = {QStringLiteral("Water"), QStringLiteral("Land")};
    question.explanation = QStringLiteral("\"Let there be light.\"");
    question.difficulty = TriviaDifficulty::medium;
    return question;
}

OriginalWord triviaViewWord()
{
    return OriginalWord{QStringLiteral("אוֹר"), QStringLiteral("ʼôwr"), QStringLiteral("light"), {QStringLiteral("H0216")}, true};
}

// Plays the caller: stores each pick and builds the view anew, as a round does.
class TriviaQuestionViewTest : public ::testing::Test
{
protected:
    void SetUp() override { installFeatureViews(); }

    // The three values of revealed mean different things: empty lets the first pick reveal the
    // answer, false keeps the question open whatever is picked, and true shows the answer even
    // without a pick.
    TriviaQuestionViewInputs inputs(std::optional<bool> revealed = std::nullopt)
    {
        TriviaQuestionViewInputs in;
        in.question = triviaViewQuestion();
        // The right answer is at index 1, so it carries the letter B that the row text and the
        // card header are checked for.
        in.options = {QStringLiteral("Water"), QStringLiteral("Light"), QStringLiteral("Land")};
        in.bookName = QStringLiteral("Genesis");
        in.revealed = revealed;
        in.keyword = triviaViewWord();
        in.keywordReference = QStringLiteral("GEN 1:3");
        in.onPick = [this](const QString &option) {
            picks.append(option);
            // The view is null until show() has built one. The inputs are copied, given the new
            // pick and set again; the view does not have to mark the pick by itself.
            if (view) {
                TriviaQuestionViewInputs next = view->inputs();
                next.picked = option;
                view->setInputs(next);
            }
        };
        // Supplies verse 3 from memory and counts the loads, so a test can tell how often the
        // verses were asked for.
        in.loadVerses = [this]() -> Task<TriviaAnswerVerses> {
            ++verseLoads;
            co_return TriviaAnswerVerses{{3, QStringLiteral("And God said, Let there be light.")}};
        };
        return in;
    }

    // Replaces any earlier view, so rows, cards and panels taken from that one must not be used
    // afterwards. The pumped frame lets the layout settle before a test taps a row or compares
    // positions.
    TriviaQuestionView &show(TriviaQuestionViewInputs in)
    {
        view = std::make_unique<TriviaQuestionView>(std::move(in));
        view->resize(430, 900);
        view->show();
        TestSupport::pumpFrame();
        return *view;
    }

    // Follows the row order, so one comparison covers all options: wrong, right, plain means Water
    // was picked, Light is the answer and Land was left alone.
    std::vector<TriviaOptionState> states() const
    {
        std::vector<TriviaOptionState> out;
        for (const TriviaOptionRow *row : view->rows()) {
            out.push_back(row->state());
        }
        return out;
    }

    int tappable() const
    {
        int count = 0;
        for (const TriviaOptionRow *row : view->rows()) {
            count += row->isTappable() ? 1 : 0;
        }
        return count;
    }

    // Null when there is no card, and also when the card is some other kind of widget.
    KeywordReveal *card() const { return qobject_cast<KeywordReveal *>(view->keywordCard()); }

    std::unique_ptr<TriviaQuestionView> view;
    QStringList picks;
    int verseLoads = 0;
};

} // namespace

TEST_F(TriviaQuestionViewTest, WithoutRevealedTheFirstTapAnswers)
{
    show(inputs());
    EXPECT_EQ(view->rows()[1]->text(), QStringLiteral("B.  Light"));
    EXPECT_EQ(tappable(), 3);
    EXPECT_FALSE(view->keywordCard()) << "not answered yet";
    // Taps Water. With revealed left empty, the pick stored by onPick is enough to mark Water
    // wrong and Light right and to close all three rows.
    TestSupport::tapCentre(view->rows()[0]);
    EXPECT_EQ(picks, QStringList{QStringLiteral("Water")});
    EXPECT_EQ(states(), (std::vector{TriviaOptionState::wrong, TriviaOptionState::right, TriviaOptionState::plain}));
    EXPECT_EQ(tappable(), 0);
    TestSupport::tapCentre(view->rows()[1]);
    EXPECT_EQ(picks.size(), 1) << "nothing stays tappable";
    ASSERT_TRUE(card());
    // A wrong pick makes the header name the right letter; a right pick makes it read CORRECT
    // instead, as the panel test below shows.
    EXPECT_EQ(card()->header(), QStringLiteral("ANSWER: B · GEN 1:3"));
    EXPECT_EQ(card()->objectName(), QStringLiteral("gen-1-3#keyword"));
}

TEST_F(TriviaQuestionViewTest, RevealedFalseKeepsEveryOptionTappable)
{
    TriviaQuestionViewInputs in = inputs(false);
    in.picked = QStringLiteral("Land");
    show(in);
    EXPECT_EQ(states(), (std::vector{TriviaOptionState::plain, TriviaOptionState::plain, TriviaOptionState::picked}));
    const TriviaQuestionColors c = view->colors();
    EXPECT_EQ(view->rows()[2]->look().border, c.accent);
    // The picked row is tinted 12 percent of the way from the plain option fill to the accent.
    EXPECT_EQ(view->rows()[2]->look().fill, lerpColor(c.optionFill, c.accent, 0.12));
    EXPECT_EQ(tappable(), 3);
    TestSupport::tapCentre(view->rows()[0]);
    EXPECT_EQ(picks, QStringList{QStringLiteral("Water")});
    EXPECT_EQ(states(), (std::vector{TriviaOptionState::picked, TriviaOptionState::plain, TriviaOptionState::plain})) << "the mark moves";
    EXPECT_FALSE(view->keywordCard());

    // Revealed with no pick at all: the answer is marked right and no row is marked wrong.
    TriviaQuestionViewInputs revealed = inputs(true);
    show(revealed);
    EXPECT_EQ(states(), (std::vector{TriviaOptionState::plain, TriviaOptionState::right, TriviaOptionState::plain}));
    EXPECT_EQ(tappable(), 0);
}

TEST_F(TriviaQuestionViewTest, TheCardNeedsAKeywordAndNamesAMissingAnswerWithAQuestionMark)
{
    TriviaQuestionViewInputs in = inputs(true);
    in.keyword.reset();
    in.picked = QStringLiteral("Water");
    show(in);
    EXPECT_FALSE(view->keywordCard()) << "no keyword, no card";

    TriviaQuestionViewInputs missing = inputs(true);
    // Light is not among these options, so there is no letter to give and the header shows a
    // question mark. With the reference gone as well, the separator stays with nothing after it.
    missing.options = {QStringLiteral("Water"), QStringLiteral("Land")};
    missing.picked = QStringLiteral("Water");
    missing.keywordReference.reset();
    show(missing);
    ASSERT_TRUE(card());
    EXPECT_EQ(card()->header(), QStringLiteral("ANSWER: ? · "));
}

TEST_F(TriviaQuestionViewTest, TheChipReadsTheLanguageInScope)
{
    for (const auto &[language, label] :
        {std::pair{StudyLanguage(StudyLanguage::en), "MEDIUM"}, std::pair{StudyLanguage(StudyLanguage::es), "MEDIA"}}) {
        // Owns the question and carries the language. Neither is shown, so the chip must have its
        // text as soon as the view is built.
        QWidget scope;
        StudyLanguageScope::set(&scope, language);
        auto *question = new TriviaQuestionView(inputs(), &scope);
        EXPECT_EQ(question->sourceLine()->chipText(), QString::fromUtf8(label));
        EXPECT_EQ(question->sourceLine()->text(), QStringLiteral("Genesis 1"));
    }
}

TEST_F(TriviaQuestionViewTest, TheAnswerPanelFollowsTheCardAndIsKeptPerQuestion)
{
    TriviaQuestionViewInputs in = inputs(true);
    in.showAnswerPanel = true;
    in.picked = QStringLiteral("Light");
    show(in);
    TriviaAnswerPanel *panel = view->answerPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->readButtonText(), QStringLiteral("Genesis 1:3 · Read"));
    EXPECT_EQ(panel->objectName(), QStringLiteral("gen-1-3"));
    ASSERT_TRUE(card());
    EXPECT_EQ(card()->header(), QStringLiteral("CORRECT · GEN 1:3"));
    EXPECT_LT(card()->y(), panel->y()) << "the panel follows the card";
    // The load is a coroutine, so a frame is pumped before its count is read.
    panel->readVerses();
    TestSupport::pumpFrame();
    EXPECT_EQ(verseLoads, 1);

    view->setInputs(in);
    EXPECT_EQ(view->answerPanel(), panel) << "the same question keeps its panel and its verses";
    EXPECT_TRUE(view->answerPanel()->versesAsked());

    TriviaQuestionViewInputs next = in;
    // Only the id differs; the verse numbers and the text stay the same, so the id alone decides
    // whether the panel is kept.
    next.question = triviaViewQuestion(QStringLiteral("gen-1-5"));
    view->setInputs(next);
    ASSERT_TRUE(view->answerPanel());
    // Asks the panel for its state instead of comparing pointers, because a new panel may be
    // allocated at the address of the old one.
    EXPECT_FALSE(view->answerPanel()->versesAsked()) << "a new id gets a fresh panel";

    TriviaQuestionViewInputs hidden = next;
    hidden.showAnswerPanel = false;
    view->setInputs(hidden);
    EXPECT_FALSE(view->answerPanel());
    // Asking for the panel is not enough: while revealed is false, it stays away.
    TriviaQuestionViewInputs unanswered = inputs(false);
    unanswered.showAnswerPanel = true;
    view->setInputs(unanswered);
    EXPECT_FALSE(view->answerPanel());
}
