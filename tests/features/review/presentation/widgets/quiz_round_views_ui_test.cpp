/*
 * Checks the quiz round's progress strip, its summary and its message widget, partly by reading
 * state back and partly by saving grabs. The colour case hands the strip a manual ticker, so time
 * moves only when the test advances it, while the strip's grab case turns motion off. The summary
 * reports through the callbacks in its spec, which write into locals of the test, so those locals
 * are declared before the widget that uses them.
 */
#include "features/review/presentation/widgets/quiz_round_views.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

TEST(QuizRoundProgressView, SegmentsMoveToTheirNewColoursOver240Ms)
{
    ScopedMotionPolicy motion{true};
    // Declared before the strip that gets its address, so it is destroyed after the strip.
    ManualTickerProvider frames;
    QuizRoundProgress strip(&frames);
    strip.resize(390, QuizRoundProgress::kHeight);
    const QuizProgressTints tints = QuizProgressTints::standard();
    // One answer with the current index at 1: segment 0 is right and segment 1 is current. The
    // first round shows its colours at once, before any frame is advanced.
    strip.setRound(8, 1, QList<bool>{true}, tints);
    EXPECT_EQ(strip.shownColor(1), toQColor(tints.current));

    strip.setRound(8, 2, QList<bool>{true, false}, tints);
    // The answered segment starts from the current tint and reaches the wrong one at 240 ms.
    EXPECT_EQ(strip.shownColor(1), toQColor(tints.current));
    frames.advance(120ms);
    // Halfway, the colour only has to differ from both ends, so the test does not depend on the
    // easing curve.
    EXPECT_NE(strip.shownColor(1), toQColor(tints.current));
    EXPECT_NE(strip.shownColor(1), toQColor(tints.wrong));
    frames.advance(120ms);
    EXPECT_EQ(strip.shownColor(1), toQColor(tints.wrong));
    EXPECT_EQ(strip.shownColor(2), toQColor(tints.current));
    EXPECT_EQ(strip.shownColor(0), toQColor(tints.right));

    // With no segments, asking for the colour of index 0 gives an invalid colour.
    strip.setRound(0, 0);
    EXPECT_EQ(strip.count(), 0);
    EXPECT_FALSE(strip.shownColor(0).isValid());
    QImage sink(390, 6, QImage::Format_ARGB32);
    sink.fill(Qt::transparent);
    strip.render(&sink, QPoint(), QRegion(), QWidget::DrawChildren); // an empty row paints nothing and breaks nothing
    // A transparent ARGB32 pixel reads as 0. Rendering without the window background flag keeps
    // the sink clear, so paint from the strip itself would show here.
    EXPECT_EQ(sink.pixel(10, 3), 0u);
}

TEST(QuizRoundProgressView, GrabsWithAndWithoutAnswers)
{
    ScopedMotionPolicy motion{false};
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    auto *plain = new QuizRoundProgress;
    plain->setRound(8, 3);
    auto *answered = new QuizRoundProgress;
    answered->setRound(8, 3, QList<bool>{true, false, true}, QuizProgressTints::standard());
    column->addWidget(plain);
    column->addWidget(answered);
    page.resize(390, 80);
    page.show();
    TestSupport::pumpFrame();
    // The probe below sits 10 pixels into the answered strip. The strip is 390 - 40 = 350 wide,
    // about 43 per segment, so the probe falls inside the first of the 8.
    const QImage image = TestSupport::renderWidget(&page);
    // The first segment of the answered strip is the right tint.
    EXPECT_EQ(QColor(image.pixel(answered->x() + 10, answered->y() + 3)).rgb() & 0xFFFFFF,
        QuizProgressTints::standard().right.toArgb() & 0xFFFFFF);
    TestSupport::grabBoth(&page, QStringLiteral("quiz_round_progress"));
}

TEST(QuizRoundSummaryView, ShowsTheScoreAndRecordsOneDoneEventWhenTheKeyIsValid)
{
    // A full score gets the tick and the green colour, 4 of 5 the other icon and the primary
    // colour. The last two keys, one with a capital letter and one of 40 characters, record no
    // event, yet the summary still shows its score and note.
    const struct
    {
        int correct;
        int total;
        const char *featureKey;
        const char *icon;
        const char *note;
        QStringList events;
    } cases[] = {
        {5, 5, "lexicon_quiz", "check_circle", "Word-perfect.", {QStringLiteral("lexicon_quiz_done")}},
        {4, 5, "topic_quiz", "school_outlined", "The wording settles with another pass.", {QStringLiteral("topic_quiz_done")}},
        {4, 5, "Lexicon_quiz", "school_outlined", "The wording settles with another pass.", {}},
        {4, 5, "a_feature_key_that_is_far_too_long_to_be", "school_outlined", "The wording settles with another pass.", {}},
    };
    for (const auto &c : cases) {
        QStringList events;
        int again = 0;
        int done = 0;
        QuizRoundSummary summary(QuizRoundSummarySpec{c.correct, c.total, [&] { ++again; }, [&] { ++done; },
            QString::fromLatin1(c.featureKey), [&](const QString &key) { events.append(key); }});
        summary.resize(390, 420);
        summary.show();
        // The second show is what tests "one event": the list must still hold a single entry after
        // it.
        summary.hide();
        summary.show();
        EXPECT_EQ(events, c.events) << c.featureKey;
        EXPECT_EQ(summary.iconName(), QString::fromLatin1(c.icon));
        EXPECT_EQ(summary.iconColor(), c.correct == c.total ? QColor(0x34, 0xC7, 0x59) : toQColor(AppColors::primary()));
        EXPECT_EQ(
            summary.findChild<QLabel *>(QStringLiteral("score"))->text(), QStringLiteral("%1 of %2 correct").arg(c.correct).arg(c.total));
        EXPECT_EQ(summary.findChild<QLabel *>(QStringLiteral("note"))->text(), QString::fromLatin1(c.note));
        // Children are found by object name, so renaming one in the widget makes `findChild`
        // return null here.
        summary.findChild<QPushButton *>(QStringLiteral("anotherRound"))->click();
        summary.findChild<QPushButton *>(QStringLiteral("done"))->click();
        EXPECT_EQ(again, 1);
        EXPECT_EQ(done, 1);
    }
}

TEST(QuizRoundSummaryView, GrabsAtFiveAndFourOfFiveAndTheMessage)
{
    for (int correct : {5, 4}) {
        TestSupport::PalettePage page;
        auto *column = new QVBoxLayout(&page);
        // Empty callbacks will do, as no button is pressed in this case.
        column->addWidget(
            new QuizRoundSummary(QuizRoundSummarySpec{correct, 5, {}, {}, QStringLiteral("lexicon_quiz"), [](const QString &) {}}));
        page.resize(390, 460);
        page.show();
        TestSupport::pumpFrame();
        TestSupport::grabBoth(&page, QStringLiteral("quiz_round_summary_%1_of_5").arg(correct));
    }
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    auto *message = new QuizRoundMessage(QStringLiteral("Unable to load this quiz."));
    column->addWidget(message);
    page.resize(390, 300);
    page.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(message->message(), QStringLiteral("Unable to load this quiz."));
    TestSupport::grabBoth(&page, QStringLiteral("quiz_round_message"));
}
