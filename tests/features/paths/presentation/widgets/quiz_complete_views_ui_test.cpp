/*
 * Builds the trivia and path completion pages from plain input structs, shows them in real
 * windows, and checks their texts, buttons, colours and placement. Optional inputs decide what
 * appears: a callback or next path left unset removes or replaces the matching control. Taps run
 * callbacks that raise counters in the test, so wiring is checked by counting. The palette is
 * global state shared by the tests, which is why the fixture restores it after each one.
 */
#include "features/paths/presentation/widgets/path_complete_view.h"
#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/quiz_complete_buttons.h"
#include "features/paths/presentation/widgets/trivia_complete_view.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/study_language_scope.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// A page of the given size holding one view, in the given study language.
template<typename View, typename Inputs>
struct ViewWindow
{
    // The inputs are taken by value and moved into the view, so a caller that passes a named
    // struct can change it and use it again. The language is set before the view is constructed,
    // and the window is shown and pumped so that sizes and positions are real when a test reads
    // them.
    ViewWindow(Inputs inputs, StudyLanguage language = StudyLanguage::en, QSize size = QSize(420, 800))
    {
        StudyLanguageScope::set(&window, language);
        auto *column = new QVBoxLayout(&window);
        // Without margins the view fills the window, so distances measured inside the view can be
        // read against the window size.
        column->setContentsMargins(0, 0, 0, 0);
        view = new View(std::move(inputs), &window);
        column->addWidget(view);
        window.resize(size);
        window.show();
        pumpFrame();
    }

    QWidget window;
    // Owned by window through Qt parenting, so it must not be deleted separately.
    View *view;
};

using TriviaWindow = ViewWindow<TriviaCompleteView, TriviaCompleteViewInputs>;
using PathWindow = ViewWindow<PathCompleteView, PathCompleteViewInputs>;

// Counts callback runs. The inputs made by round() hold a reference to this object, so it has to
// be declared before the window that uses them and outlive it.
struct Taps
{
    int again = 0;
    int done = 0;
    int next = 0;
    int review = 0;
};

// The next and review flags decide whether those callbacks are set at all, and an unset one stands
// for something the session does not offer. onRate, completion and foreground are left alone, for
// the tests that need them to fill in.
TriviaCompleteViewInputs round(Taps &taps, int correct, int total, bool chapter, bool next, bool review)
{
    TriviaCompleteViewInputs in;
    in.title = QStringLiteral("Genesis 3");
    in.correct = correct;
    in.total = total;
    in.isChapter = chapter;
    in.onAgain = [&taps] { ++taps.again; };
    in.onDone = [&taps] { ++taps.done; };
    if (next) {
        in.nextLabel = QStringLiteral("Genesis 4");
        in.onNext = [&taps] { ++taps.next; };
    }
    if (review) {
        in.onReviewMissed = [&taps] { ++taps.review; };
    }
    return in;
}

// The dot between two links is itself a QuietLinkButton, so it shows up in this list as an entry
// of its own.
QStringList quietLabels(const TriviaCompleteView &view)
{
    QStringList labels;
    for (const QuietLinkButton *link : view.quietLinks()) {
        labels.append(link->label());
    }
    return labels;
}

class QuizCompleteViewsTest : public ::testing::Test
{
protected:
    // Runs even when a test fails an ASSERT halfway, so a palette applied by one test cannot leak
    // into the next.
    void TearDown() override { AppColors::resetToInitial(); }
};

} // namespace

TEST_F(QuizCompleteViewsTest, TriviaHeaderAndJudgement)
{
    // The rows sit on both sides of a limit: 6 of 10 earns the kinder sentence and 5 of 10 does
    // not, so the change falls above 50% and no higher than 60%. The last row repeats 5 of 10
    // outside a chapter, where both the kicker and the judgement differ.
    const struct
    {
        int correct;
        int total;
        bool chapter;
        const char *icon;
        const char *kicker;
        const char *judgement;
    } cases[] = {
        {10, 10, true, "emoji_events", "CHAPTER FINISHED", "Every answer right."},
        {6, 10, true, "check_circle_outline", "CHAPTER FINISHED", "Well read. The verses behind the misses are one tap away."},
        {5, 10, true, "check_circle_outline", "CHAPTER FINISHED", "Read the chapter again, then come back to it."},
        {5, 10, false, "check_circle_outline", "ROUND FINISHED", "Worth another round."},
    };
    for (const auto &c : cases) {
        Taps taps;
        TriviaWindow shown(round(taps, c.correct, c.total, c.chapter, false, true));
        EXPECT_EQ(shown.view->iconName(), QString::fromLatin1(c.icon));
        EXPECT_EQ(shown.view->kicker()->shownText(), QString::fromLatin1(c.kicker));
        EXPECT_EQ(shown.view->titleLabel()->text(), QStringLiteral("Genesis 3"));
        EXPECT_EQ(shown.view->scoreLabel()->text(), QStringLiteral("%1 of %2").arg(c.correct).arg(c.total));
        // Decoded as UTF-8, so a judgement with accents or typographic marks could be added to the
        // table. The icon and kicker columns are read as Latin-1 and must stay within it.
        EXPECT_EQ(shown.view->judgementLabel()->text(), QString::fromUtf8(c.judgement));
    }
}

TEST_F(QuizCompleteViewsTest, TriviaButtonsFollowWhatTheSessionOffers)
{
    Taps taps;
    // With a next chapter on offer, going on takes the primary button and replaying moves down to
    // the quiet links.
    TriviaWindow next(round(taps, 7, 10, true, true, true));
    EXPECT_EQ(next.view->primaryButton()->label(), QStringLiteral("Next: Genesis 4"));
    EXPECT_EQ(quietLabels(*next.view), (QStringList{QStringLiteral("Play it again"), QStringLiteral("·"), QStringLiteral("Done")}));
    ASSERT_TRUE(next.view->reviewButton());
    EXPECT_EQ(next.view->reviewButton()->label(), QStringLiteral("Review what I missed"));
    EXPECT_FALSE(next.view->reviewButton()->look().fill);
    tapCentre(next.view->primaryButton());
    tapCentre(next.view->reviewButton());
    tapCentre(next.view->quietLinks()[0]);
    // This is the separator dot. Tapping it must do nothing, which the counts of exactly one below
    // confirm.
    tapCentre(next.view->quietLinks()[1]);
    tapCentre(next.view->quietLinks()[2]);
    EXPECT_EQ(taps.next, 1);
    EXPECT_EQ(taps.review, 1);
    EXPECT_EQ(taps.again, 1);
    EXPECT_EQ(taps.done, 1);
    // The buttons stretch to the column.
    EXPECT_EQ(next.view->primaryButton()->width(), next.view->reviewButton()->width());
    EXPECT_GT(next.view->primaryButton()->width(), 300);

    Taps lastTaps;
    // With no next chapter, replaying becomes the primary action. It then leaves the quiet row,
    // which holds Done alone and needs no dot.
    TriviaWindow last(round(lastTaps, 10, 10, true, false, false));
    EXPECT_EQ(last.view->primaryButton()->label(), QStringLiteral("Play it again"));
    EXPECT_EQ(quietLabels(*last.view), QStringList{QStringLiteral("Done")});
    EXPECT_FALSE(last.view->reviewButton());
    tapCentre(last.view->primaryButton());
    EXPECT_EQ(lastTaps.again, 1);

    Taps otherTaps;
    // The same replay action is worded differently when the round is not a chapter. The rate link
    // is absent because round() sets no onRate.
    TriviaWindow other(round(otherTaps, 3, 10, false, false, true));
    EXPECT_EQ(other.view->primaryButton()->label(), QStringLiteral("Another round"));
    EXPECT_FALSE(other.view->rateLink());
}

TEST_F(QuizCompleteViewsTest, TriviaInSpanish)
{
    Taps taps;
    TriviaWindow shown(round(taps, 4, 10, true, true, true), StudyLanguage::es);
    EXPECT_EQ(shown.view->kicker()->shownText(), QStringLiteral("CAPÍTULO TERMINADO"));
    EXPECT_EQ(shown.view->scoreLabel()->text(), QStringLiteral("4 de 10"));
    EXPECT_EQ(shown.view->judgementLabel()->text(), QStringLiteral("Vuelve a leer el capítulo y regresa después."));
    // Only the view's own words are translated. The chapter name is inserted as the caller
    // supplied it, so it stays "Genesis 4".
    EXPECT_EQ(shown.view->primaryButton()->label(), QStringLiteral("Siguiente: Genesis 4"));
    EXPECT_EQ(shown.view->reviewButton()->label(), QStringLiteral("Repasar lo que fallé"));
    EXPECT_EQ(quietLabels(*shown.view), (QStringList{QStringLiteral("Jugar de nuevo"), QStringLiteral("·"), QStringLiteral("Listo")}));
    grabBoth(&shown.window, QStringLiteral("trivia-complete-es"));
}

// The presentation follows from the inputs and the palette: no completion gives plain, a
// completion with a foreground gives scene, and a completion without one under the dark palette
// gives night land.
TEST_F(QuizCompleteViewsTest, TriviaPresentationsPlaceHeaderAndActions)
{
    Taps taps;
    TriviaWindow plain(round(taps, 7, 10, true, true, true));
    EXPECT_EQ(plain.view->presentation(), TriviaCompletePresentation::plain);
    const int plainTop = plain.view->header()->mapTo(plain.view, QPoint()).y();
    // Measures the gap under the actions by mapping their lower edge into the view. In a view 800
    // high, a lower edge at 590 leaves 210, which must be within 4 px of the gap above the header.
    const int plainBottom = plain.view->height() - plain.view->actions()->mapTo(plain.view, QPoint(0, plain.view->actions()->height())).y();
    // Centred: as much space above the header as under the actions.
    EXPECT_NEAR(plainTop, plainBottom, 4);
    // Guards the comparison above, which would also hold if the content filled the view and both
    // gaps were close to zero.
    EXPECT_GT(plainTop, 100);
    grabBoth(&plain.window, QStringLiteral("trivia-complete-plain-dark"));

    TriviaCompleteViewInputs over = round(taps, 7, 10, true, true, true);
    over.completion = TriviaSceneCompletion{};
    over.foreground = &SceneForeground::instance();
    TriviaWindow scene(std::move(over));
    EXPECT_EQ(scene.view->presentation(), TriviaCompletePresentation::scene);
    // Over a scene the two blocks are pinned to the ends instead of centred: the header starts 30
    // px down and the actions stop 8 px above the foot, leaving the middle free.
    EXPECT_EQ(scene.view->header()->mapTo(scene.view, QPoint()).y(), 12 + 18);
    EXPECT_EQ(scene.view->actions()->mapTo(scene.view, QPoint(0, scene.view->actions()->height())).y(), scene.view->height() - 8);
    // A fixed, partly transparent fill (alpha 0xBD, or 189 of 255), where the plain page gives
    // this button no fill.
    EXPECT_EQ(scene.view->reviewButton()->look().fill, Color::argb(0xBD162030));
    EXPECT_FALSE(scene.view->quietLinks()[0]->shadow());
    grabBoth(&scene.window, QStringLiteral("trivia-complete-scene"));

    // Night land: the dark palette's scene without its own ink.
    TriviaCompleteViewInputs night = round(taps, 7, 10, true, true, true);
    night.completion = TriviaSceneCompletion{};
    // The night land case depends on the dark palette, so the test stops here if another one is
    // active.
    ASSERT_TRUE(AppColors::isDark());
    TriviaWindow nightLand(std::move(night));
    EXPECT_EQ(nightLand.view->presentation(), TriviaCompletePresentation::nightLand);
    for (const QuietLinkButton *link : nightLand.view->quietLinks()) {
        EXPECT_EQ(link->color(), AppColors::text());
        EXPECT_EQ(link->shadow(), AppColors::background());
    }
    EXPECT_EQ(nightLand.view->reviewButton()->look().fill, AppColors::surface());
    grabBoth(&nightLand.window, QStringLiteral("trivia-complete-night-land"));

    // Comes last because the palette is global: whatever is built or drawn after this line gets
    // the light colours until TearDown.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    ASSERT_FALSE(AppColors::isDark());
    TriviaWindow light(round(taps, 10, 10, false, false, false));
    grabBoth(&light.window, QStringLiteral("trivia-complete-plain-light"));
}

TEST_F(QuizCompleteViewsTest, TriviaRateLinkWhenOffered)
{
    Taps taps;
    int rates = 0;
    TriviaCompleteViewInputs in = round(taps, 7, 10, true, false, false);
    in.onRate = [&rates] { ++rates; };
    TriviaWindow shown(std::move(in));
    ASSERT_TRUE(shown.view->rateLink());
    EXPECT_EQ(shown.view->rateLink()->label(), QStringLiteral("Rate Vellumar"));
    // The link sits in a holder of fixed height, so this measures the parent and not the link.
    EXPECT_EQ(shown.view->rateLink()->parentWidget()->height(), 40);
    tapCentre(shown.view->rateLink());
    EXPECT_EQ(rates, 1);
}

namespace {

// The set id and range label are the same for each path made here. The sections are empty because
// their number is what the tests look at, as the question count in the next card.
StudyPath studyPath(int index, const QString &title, int sections)
{
    StudyPath path;
    path.setId = QStringLiteral("westminster-shorter-catechism");
    path.index = index;
    path.title = title;
    path.rangeLabel = QStringLiteral("Q. 39–41");
    for (int i = 0; i < sections; ++i) {
        path.sections.append(ConfessionSection{});
    }
    return path;
}

} // namespace

TEST_F(QuizCompleteViewsTest, PathCompleteWithAndWithoutNext)
{
    int starts = 0;
    int backs = 0;
    // Positional initialisation: the finished path, right answers, total, next path, then the
    // start and back callbacks. The two callbacks have the same shape, so swapping them would
    // still compile and show up only in the counts.
    PathCompleteViewInputs in{
        studyPath(3, QStringLiteral("The Law"), 6), 5, 6, studyPath(4, QStringLiteral("Prayer"), 1), [&] { ++starts; }, [&] { ++backs; }};
    // Passes a copy, which leaves the struct free to be altered for the two later windows.
    PathWindow next(in);
    EXPECT_EQ(next.view->kicker()->shownText(), QStringLiteral("PATH 3 COMPLETE"));
    EXPECT_EQ(next.view->scoreLabel()->text(), QStringLiteral("5 of 6 right on the first try"));
    ASSERT_TRUE(next.view->nextCard());
    // The path's index is printed as it stands, with nothing added: index 4 reads PATH 4.
    EXPECT_EQ(next.view->nextKicker()->shownText(), QStringLiteral("UNLOCKED · PATH 4"));
    EXPECT_EQ(next.view->nextTitle()->text(), QStringLiteral("Prayer"));
    // One section must give the singular "1 question"; the Spanish case below uses three to cover
    // the plural.
    EXPECT_EQ(next.view->nextMeta()->text(), QStringLiteral("Q. 39–41 · 1 question from the catechism"));
    EXPECT_EQ(next.view->primaryButton()->label(), QStringLiteral("Start path 4"));
    EXPECT_EQ(next.view->backLink()->label(), QStringLiteral("Back to Paths"));
    tapCentre(next.view->primaryButton());
    tapCentre(next.view->backLink());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(backs, 1);
    grabBoth(&next.window, QStringLiteral("path-complete-next"));

    // Without a next path there is no card and nothing to start, so going back takes the primary
    // button as well as the link.
    in.nextPath.reset();
    in.correct = 0;
    PathWindow last(in);
    EXPECT_FALSE(last.view->nextCard());
    EXPECT_TRUE(last.view->badge()->isVisible());
    EXPECT_EQ(last.view->kicker()->shownText(), QStringLiteral("PATH 3 COMPLETE"));
    EXPECT_EQ(last.view->scoreLabel()->text(), QStringLiteral("0 of 6 right on the first try"));
    EXPECT_EQ(last.view->primaryButton()->label(), QStringLiteral("Back to Paths"));
    tapCentre(last.view->primaryButton());
    tapCentre(last.view->backLink());
    EXPECT_EQ(starts, 1);
    // One tap from the first window plus two from this one, as both controls here go back. The
    // start count has to stay at 1.
    EXPECT_EQ(backs, 3);
    grabBoth(&last.window, QStringLiteral("path-complete-last"));

    in.nextPath = studyPath(4, QStringLiteral("La oración"), 3);
    PathWindow spanish(in, StudyLanguage::es);
    EXPECT_EQ(spanish.view->kicker()->shownText(), QStringLiteral("SENDA 3 COMPLETADA"));
    EXPECT_EQ(spanish.view->primaryButton()->label(), QStringLiteral("Comenzar la senda 4"));
    EXPECT_EQ(spanish.view->backLink()->label(), QStringLiteral("Volver a Sendas"));
    // The range label is data and keeps its "Q.", while the words around it are translated.
    EXPECT_EQ(spanish.view->nextMeta()->text(), QStringLiteral("Q. 39–41 · 3 preguntas del catecismo"));
    grabBoth(&spanish.window, QStringLiteral("path-complete-es"));
}
