/*
 * Checks the bar shown after a quiz answer and the push button it uses: wording by language,
 * entrance, padding and deletion for the bar, and presses and accessibility for the button. Time
 * comes from a hand-moved frame provider wherever an animation is measured, and a scoped motion
 * policy decides whether there is one at all. The button's callback governs the rest of its state:
 * without one it ignores presses, shows no hand cursor and is announced as disabled.
 */
#include "shared/widgets/quiz_result_bar.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/study_language_scope.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QAccessible>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::sendMouse;

namespace {

// Both callbacks are set but do nothing. The answer is filled in for correct results too, so an
// empty answer line is the bar's own choice.
QuizResultBar::Options options(bool correct, bool last)
{
    QuizResultBar::Options value;
    value.correct = correct;
    value.answer = QStringLiteral("In the beginning was the Word");
    value.lastQuestion = last;
    value.onWhy = [] {};
    value.onContinue = [] {};
    return value;
}

} // namespace

TEST(QuizResultBar, TextsFollowTheStudyLanguageInScope)
{
    ScopedMotionPolicy still(false);
    struct Case
    {
        StudyLanguage language;
        bool correct;
        bool last;
        const char *title;
        const char *answer;
        const char *why;
        const char *next;
    };
    for (const Case &c :
        std::vector<Case>{
            {StudyLanguage::en, true, false, "Correct!", "", "Why?", "Continue"},
            {StudyLanguage::en, false, true, "Incorrect", "Answer: In the beginning was the Word", "Why?", "Finish"},
            {StudyLanguage::es, true, true, "\u00A1Correcto!", "", "\u00BFPor qu\u00E9?", "Terminar"},
            {StudyLanguage::es, false, false, "Incorrecto", "Respuesta: In the beginning was the Word", "\u00BFPor qu\u00E9?", "Continuar"},
        }) {
        QWidget screen;
        // The language is set on the screen and not on the bar, which has to find it through its
        // parent after it joins the layout.
        setStudyLanguageScope(&screen, c.language);
        auto *layout = new QVBoxLayout(&screen);
        auto *bar = new QuizResultBar(options(c.correct, c.last));
        layout->addWidget(bar);
        screen.resize(420, 220);
        screen.show();
        EXPECT_EQ(bar->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(bar->answerLine(), QString::fromUtf8(c.answer));
        EXPECT_EQ(bar->whyButton()->label(), QString::fromUtf8(c.why));
        EXPECT_EQ(bar->continueButton()->label(), QString::fromUtf8(c.next));
        // The width is the same in both languages, although the Spanish label is longer.
        EXPECT_EQ(bar->whyButton()->width(), 96);
    }
}

TEST(QuizResultBar, RisesOnceOrShowsAtOnceWithoutMotion)
{
    ManualTickerProvider frames;
    {
        // Lasts only for this block; the second half sets its own policy with motion on.
        ScopedMotionPolicy still(false);
        QuizResultBar bar(options(true, false), nullptr, &frames);
        bar.resize(400, 160);
        EXPECT_DOUBLE_EQ(bar.rise(), 1.0);
        EXPECT_DOUBLE_EQ(bar.opacity(), 1.0);
        EXPECT_DOUBLE_EQ(bar.slideOffset(), 0.0);
    }
    ScopedMotionPolicy moving(true);
    QuizResultBar bar(options(false, false), nullptr, &frames);
    bar.resize(400, 160);
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.0);
    // Equal to the bar's height, so it starts a full height below its place, and fully
    // transparent.
    EXPECT_DOUBLE_EQ(bar.slideOffset(), 160.0);
    // Part of the way through, the bar must already have come more than 70 percent of the way:
    // less than 48 of the 160 pixels may remain. This asks for a fast start and not an even pace.
    frames.advanceInFrames(140ms);
    EXPECT_GT(bar.opacity(), 0.3);
    EXPECT_LT(bar.slideOffset(), 160.0 * 0.3);
    frames.advanceInFrames(200ms);
    EXPECT_DOUBLE_EQ(bar.opacity(), 1.0);
    EXPECT_DOUBLE_EQ(bar.slideOffset(), 0.0);
    // The background is the surface blended a fifth of the way toward red.
    EXPECT_EQ(bar.background(), lerpColor(AppColors::surface(), QuizResultBar::kIncorrect, 0.2));
}

TEST(QuizResultBar, ADockedBarKeepsItsButtonsAboveTheBottomInset)
{
    ScopedMotionPolicy still(false);
    QWidget window;
    setSafeAreaInsets(&window, QMarginsF(0, 0, 0, 30));
    auto *layout = new QVBoxLayout(&window);
    QuizResultBar::Options docked = options(true, false);
    docked.docked = true;
    auto *dockedBar = new QuizResultBar(docked);
    auto *floating = new QuizResultBar(options(true, false));
    layout->addWidget(dockedBar);
    layout->addWidget(floating);
    window.show();
    // Of the docked bar's 44, the inset takes 30 and 14 remain below the buttons. The floating bar
    // keeps its 16 and ignores the inset.
    EXPECT_DOUBLE_EQ(dockedBar->bottomPadding(), 44.0);
    EXPECT_DOUBLE_EQ(floating->bottomPadding(), 16.0);
}

// Let go later, the bar reads nothing of itself once the deferred delete ended it (the
// sanitised build reports a read after free).
TEST(QuizResultBar, GoesWithADeferredDelete)
{
    QPointer<QuizResultBar> bar = new QuizResultBar(options(true, false));
    bar->resize(400, 120);
    bar->show();
    QCoreApplication::processEvents();
    bar->deleteLater();
    // processEvents() does not carry out deferred deletes posted at this level, so they are sent
    // by hand; the QPointer then turns null by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar.isNull());
}

TEST(QuizPushButton, WithoutACallbackItStaysUpAndIsAnnouncedDisabled)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider frames;
    QuizPushButton button(QStringLiteral("Continue"), QuizResultBar::kCorrect, nullptr, QuizPushButton::Options{}, nullptr, &frames);
    button.resize(200, 57);
    EXPECT_EQ(button.height(), 57);
    sendMouse(&button, QEvent::MouseButtonPress, QPointF(20, 20));
    // With motion off a press would show at once, so an offset of 0 means that the press was
    // refused.
    EXPECT_DOUBLE_EQ(button.faceOffset(), 0.0);
    EXPECT_NE(button.cursor().shape(), Qt::PointingHandCursor);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&button);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_TRUE(node->state().disabled);
    EXPECT_EQ(node->text(QAccessible::Name), "Continue");
    // The label is the button's own name and not a child, so a screen reader meets one element.
    EXPECT_EQ(node->childCount(), 0);
}

TEST(QuizPushButton, ACallbackGivenLaterMakesItTakeClicksAndTakingItAwayDisablesIt)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider frames;
    QuizPushButton button(QStringLiteral("Check"), QuizResultBar::kCorrect, nullptr, QuizPushButton::Options{}, nullptr, &frames);
    button.resize(200, 57);
    button.show();
    int taps = 0;
    // Giving a callback must enable the button and change its cursor at once, without building it
    // anew.
    button.setOnTap([&] { ++taps; });
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    sendMouse(&button, QEvent::MouseButtonPress, QPointF(20, 20));
    sendMouse(&button, QEvent::MouseButtonRelease, QPointF(20, 20));
    EXPECT_EQ(taps, 1);

    // An empty function counts as no callback. The clicks below must leave the count at 1, and the
    // accessible state has to follow as well.
    button.setOnTap({});
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&button)->state().disabled);
    sendMouse(&button, QEvent::MouseButtonPress, QPointF(20, 20));
    sendMouse(&button, QEvent::MouseButtonRelease, QPointF(20, 20));
    EXPECT_EQ(taps, 1);
}

TEST(QuizPushButton, SinksWhilePressedAndLiftsOnCancelWithoutCallingBack)
{
    ManualTickerProvider frames;
    ScopedMotionPolicy moving(true);
    int taps = 0;
    QuizPushButton button(
        QStringLiteral("Why?"), QuizResultBar::kCorrect, [&] { ++taps; }, QuizPushButton::Options{}, nullptr, &frames);
    button.resize(96, 57);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&button);
    EXPECT_FALSE(node->state().disabled);
    EXPECT_EQ(node->text(QAccessible::Name), "Why?");

    sendMouse(&button, QEvent::MouseButtonPress, QPointF(20, 20));
    // 70 ms is the full travel of the face, 5 pixels down; the same time brings it back up.
    frames.advanceInFrames(70ms);
    EXPECT_DOUBLE_EQ(button.faceOffset(), 5.0);
    // Dragged off and let go outside: a cancel.
    sendMouse(&button, QEvent::MouseMove, QPointF(400, 300), Qt::LeftButton);
    // The release lies far outside the 96 by 57 button. The face must come back up, but the
    // callback must not run.
    sendMouse(&button, QEvent::MouseButtonRelease, QPointF(400, 300));
    frames.advanceInFrames(70ms);
    EXPECT_DOUBLE_EQ(button.faceOffset(), 0.0);
    EXPECT_EQ(taps, 0);

    // No frame passes between press and release, so a click quicker than the animation still
    // counts once and leaves the face up.
    sendMouse(&button, QEvent::MouseButtonPress, QPointF(20, 20));
    sendMouse(&button, QEvent::MouseButtonRelease, QPointF(20, 20));
    frames.advanceInFrames(70ms);
    EXPECT_EQ(taps, 1);
    EXPECT_DOUBLE_EQ(button.faceOffset(), 0.0);
}
