// The day's progress header with its filling, drifting bar, the header actions, the step
// header, the journey checkpoints that turn gold and breathe, and the reading-plan cards
// and headers, in English and Spanish at a phone's and the home column's width.

#include "features/devotional/presentation/widgets/devotional_header_actions.h"
#include "features/devotional/presentation/widgets/devotional_journey_checkpoints.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_step_header.h"
#include "features/devotional/presentation/widgets/devotional_step_rows.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/study_language_scope.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// The id is the lower-cased title, so "Scripture" becomes "scripture". Steps built with the same
// title therefore share an id.
DevotionalStep stepViewsStep(DevotionalStepKind kind, const QString &title, const QString &subtitle, const QString &icon)
{
    DevotionalStep step;
    step.id = title.toLower();
    step.kind = kind;
    step.title = title;
    step.subtitle = subtitle;
    step.icon = icon;
    return step;
}

// Every step here is titled "Step" and so has the id "step"; the items differ only in kind and in
// their place in the list, which is what a strip's position counts.
QList<SessionItem> stepViewsItems(std::initializer_list<DevotionalStepKind> kinds)
{
    QList<SessionItem> items;
    for (DevotionalStepKind kind : kinds) {
        items.append(
            SessionItem{SessionItemKind::read, stepViewsStep(kind, QStringLiteral("Step"), QString(), QStringLiteral("menu_book"))});
    }
    return items;
}

// A host of a given width on the app's background, in a study language.
struct StepViewsHost
{
    // The background and the study language are put on the window before any child exists, so a
    // widget built with this window as its parent finds its language at once. The height of 100 is
    // provisional until show() sets the real one.
    explicit StepViewsHost(int width, StudyLanguage language = StudyLanguage::en)
    {
        window = std::make_unique<QWidget>();
        fillBackground(window.get(), AppColors::background());
        StudyLanguageScope::set(window.get(), language);
        column = new QVBoxLayout(window.get());
        column->setContentsMargins(16, 16, 16, 16);
        window->resize(width, 100);
    }

    void show()
    {
        // Call this after the widgets are in the column: the height is worked out from the layout
        // at the window's current width, so text that wraps at 390 gets the room it needs. The
        // pumped frame lets the new size take effect before anything is measured, tapped or
        // grabbed.
        window->show();
        window->resize(window->width(), window->layout()->totalHeightForWidth(window->width()));
        TestSupport::pumpFrame();
    }

    // Owns the layout and every widget parented to the window, so the tests create those with
    // plain new and never delete them.
    std::unique_ptr<QWidget> window;
    QVBoxLayout *column;
};

class DevotionalStepViewsTest : public ::testing::Test
{
protected:
    // Time moves only when a test advances it. As a fixture member it outlives the hosts, which
    // are local to the tests and whose widgets keep a pointer to it.
    ManualTickerProvider frames;
};

TEST_F(DevotionalStepViewsTest, TheBarFillsToItsShareAndOnFromThereWhileItsStripesDrift)
{
    ScopedMotionPolicy motion(true);
    StepViewsHost host(390);
    auto *header = new DevotionalProgressHeader(1, 2, host.window.get(), &frames);
    host.column->addWidget(header);
    EXPECT_EQ(header->titleText(), QStringLiteral("Today's Progress"));
    EXPECT_EQ(header->percentText(), QStringLiteral("50%"));
    host.show();
    // The text states the final share from the start, while the bar begins empty and has to be run
    // up to it by frames.
    EXPECT_DOUBLE_EQ(header->bar()->shownProgress(), 0);
    frames.advanceInFrames(325ms);
    const double halfway = header->bar()->shownProgress();
    // 325 ms is half of the 650 ms run. A linear fill to 0.5 would stand at exactly 0.25 here, so
    // a value strictly above that shows that the fill is eased and faster at the start.
    EXPECT_GT(halfway, 0.25);
    EXPECT_LT(halfway, 0.5);
    frames.advanceInFrames(325ms);
    EXPECT_NEAR(header->bar()->shownProgress(), 0.5, 1e-9);
    EXPECT_TRUE(header->bar()->phaseRunning());

    header->setProgress(2, 2);
    EXPECT_EQ(header->percentText(), QStringLiteral("100%"));
    // One short frame after the change the bar is already beyond 0.5, so the new run starts from
    // where the last one ended and not from zero.
    frames.advance(16ms);
    EXPECT_GT(header->bar()->shownProgress(), 0.5);
    // A whole run of 650 ms on top of the 16 ms already spent, which is enough to reach the end.
    frames.advanceInFrames(650ms);
    EXPECT_NEAR(header->bar()->shownProgress(), 1.0, 1e-9);

    // Hidden, the stripes stop where they stand.
    host.window->hide();
    EXPECT_FALSE(header->bar()->phaseRunning());
}

TEST_F(DevotionalStepViewsTest, HeaderActionsAndStepHeaderFollowTheLanguage)
{
    StepViewsHost english(390);
    // The first callback is the streak action and the second the customise action. An empty first
    // one means that the streak pill is not created at all: the accessor returns null and only one
    // pill is found among the children.
    auto *customizeOnly = new DevotionalHeaderActions(
        {}, [] {}, english.window.get());
    EXPECT_EQ(customizeOnly->streakPill(), nullptr);
    ASSERT_EQ(customizeOnly->findChildren<LabeledPill *>().size(), 1);
    EXPECT_EQ(customizeOnly->customizePill()->text(), QStringLiteral("Customize"));
    auto *both = new DevotionalHeaderActions([] {}, [] {}, english.window.get());
    ASSERT_NE(both->streakPill(), nullptr);
    EXPECT_EQ(both->streakPill()->text(), QStringLiteral("Streak"));

    StepViewsHost spanish(390, StudyLanguage::es);
    // A day with no steps, 0 of 0, must read 0% and not come out of a division by zero.
    auto *header = new DevotionalProgressHeader(0, 0, spanish.window.get(), &frames);
    EXPECT_EQ(header->titleText(), QStringLiteral("Progreso de hoy"));
    EXPECT_EQ(header->percentText(), QStringLiteral("0%"));
    // Without a kicker of its own the header falls back to the word for reading in the language of
    // its parent.
    auto *step = new DevotionalStepHeader(QStringLiteral("Escritura · Juan 3"), nullptr, std::nullopt, spanish.window.get());
    EXPECT_EQ(step->kickerText(), QStringLiteral("LEER"));
    auto *pills = new DevotionalHeaderActions([] {}, [] {}, spanish.window.get());
    EXPECT_EQ(pills->streakPill()->text(), QStringLiteral("Racha"));
    EXPECT_EQ(pills->customizePill()->text(), QStringLiteral("Personalizar"));
    // A kicker that is passed in replaces the default and is shown as given. The header is a
    // temporary that leaves its parent when the statement ends.
    EXPECT_EQ(DevotionalStepHeader(QStringLiteral("x"), nullptr, QStringLiteral("PRAY"), english.window.get()).kickerText(),
        QStringLiteral("PRAY"));
}

TEST_F(DevotionalStepViewsTest, ALeadTurnsGoldOverItsRunAndTheCurrentDiamondGrows)
{
    // Three items have two leads between them: lead 0 joins panes 0 and 1, lead 1 joins panes 1
    // and 2. The position is the index of the current item, so at 0 no lead is gold yet and pane 0
    // is the enlarged one.
    ScopedMotionPolicy motion(true);
    StepViewsHost host(390);
    auto *strip = new DevotionalJourneyCheckpoints(
        stepViewsItems({DevotionalStepKind::scripture, DevotionalStepKind::catechism, DevotionalStepKind::reflect}), 0, host.window.get(),
        &frames);
    host.column->addWidget(strip);
    host.show();
    frames.advanceInFrames(300ms);
    EXPECT_DOUBLE_EQ(strip->leadFill(0), 0);
    EXPECT_DOUBLE_EQ(strip->paneScale(0), 1.2);
    EXPECT_TRUE(strip->breathing());

    // Moving on one item fills the lead just passed over time: after 100 ms it is partly gold, and
    // after 300 ms in all it is full. The lead ahead stays empty, and the enlarged size of 1.2
    // passes from pane 0 to pane 1.
    strip->setPosition(1);
    frames.advance(100ms);
    const double part = strip->leadFill(0);
    EXPECT_GT(part, 0);
    EXPECT_LT(part, 1);
    frames.advanceInFrames(200ms);
    EXPECT_DOUBLE_EQ(strip->leadFill(0), 1);
    EXPECT_DOUBLE_EQ(strip->leadFill(1), 0);
    EXPECT_DOUBLE_EQ(strip->paneScale(0), 1.0);
    EXPECT_DOUBLE_EQ(strip->paneScale(1), 1.2);

    // All passed: no diamond enlarged.
    strip->setPosition(3);
    // Position 3 equals the number of items, one past the last index, and means that everything is
    // done. Lead 1 must be full as well, although the position jumped from 1 to 3 without stopping
    // at 2.
    frames.advanceInFrames(300ms);
    EXPECT_DOUBLE_EQ(strip->paneScale(2), 1.0);
    EXPECT_DOUBLE_EQ(strip->leadFill(1), 1);

    // The leads share the free width: the panes stand evenly apart.
    const double first = strip->paneCentre(1).x() - strip->paneCentre(0).x();
    EXPECT_DOUBLE_EQ(strip->paneCentre(2).x() - strip->paneCentre(1).x(), first);
}

TEST_F(DevotionalStepViewsTest, WithAnimationsOffNothingBreathesAndTheGlowHoldsAtHalf)
{
    ScopedMotionPolicy motion(false);
    StepViewsHost host(390);
    auto *strip = new DevotionalJourneyCheckpoints(
        stepViewsItems({DevotionalStepKind::scripture, DevotionalStepKind::hymn}), 0, host.window.get(), &frames);
    host.column->addWidget(strip);
    host.show();
    EXPECT_FALSE(strip->breathing());
    // The breath rests in the middle of its range and not at zero, so the current step keeps a
    // visible glow, with an opacity of 0.65 and a blur of 10.5, even though nothing moves.
    EXPECT_DOUBLE_EQ(strip->breath(), 0.5);
    EXPECT_NEAR(strip->glowAt(0).opacity, 0.65, 1e-9);
    EXPECT_NEAR(strip->glowAt(0).blur, 10.5, 1e-9);
    // No frame is advanced between this call and the checks, so they pass only if the change is
    // applied inside the call.
    strip->setPosition(1);
    // The lead jumps to gold at once.
    EXPECT_DOUBLE_EQ(strip->leadFill(0), 1);
    EXPECT_DOUBLE_EQ(strip->paneScale(1), 1.2);
    EXPECT_FALSE(strip->breathing());

    // Fewer than two items: a plain bar.
    auto *single = new DevotionalJourneyCheckpoints(stepViewsItems({DevotionalStepKind::scripture}), 0, host.window.get(), &frames);
    // One item has no lead to draw. The widget keeps the fixed height of the plain bar, which
    // holds even though it was never put in the column.
    EXPECT_FALSE(single->showsStrip());
    EXPECT_EQ(single->height(), 6);
}

TEST_F(DevotionalStepViewsTest, TheFinishedCardWithoutANextBookOffersOnlyAnotherBook)
{
    StepViewsHost host(390);
    // The next book decides whether there is a continue button, not the callback: one is passed
    // here, yet without a next book the button is null.
    auto *last = new DevotionalReadingFinishedCard(
        QStringLiteral("Revelation"), std::nullopt, [] {}, [] {}, host.window.get());
    EXPECT_EQ(last->continueButton(), nullptr);
    EXPECT_EQ(last->titleText(), QStringLiteral("You finished Revelation!"));
    EXPECT_EQ(last->messageText(), QStringLiteral("That completes the canon. Choose another book to read again."));
    EXPECT_EQ(last->chooseAnotherButton()->label(), QStringLiteral("Choose another book"));

    int continued = 0;
    auto *next = new DevotionalReadingFinishedCard(
        QStringLiteral("Ruth"), QStringLiteral("1 Samuel"), [&] { ++continued; }, [] {}, host.window.get());
    ASSERT_NE(next->continueButton(), nullptr);
    EXPECT_EQ(next->continueButton()->label(), QStringLiteral("Continue to 1 Samuel"));
    EXPECT_EQ(next->messageText(), QStringLiteral("Keep the momentum going with 1 Samuel next."));
    // The tap goes to the button's centre, so the card has to be laid out and shown before it.
    host.column->addWidget(next);
    host.show();
    TestSupport::tapCentre(next->continueButton());
    EXPECT_EQ(continued, 1);
}

TEST_F(DevotionalStepViewsTest, PlanHeadersShowTheirLinesAndChips)
{
    StepViewsHost host(390);
    const QStringList week{QStringLiteral("Romans 1"), QStringLiteral("Romans 2"), QStringLiteral("Romans 3")};
    // The index of today's citation counts from zero: 1 marks "Romans 2", the second chip. The
    // rest-day line stays empty whenever such an index is given.
    auto *today = new DevotionalWeeklyPlanHeader(QStringLiteral("Genre plan"), 12, week, 1, QStringLiteral("Epistles"), host.window.get());
    EXPECT_EQ(today->titleText(), QStringLiteral("Genre plan · Week 12 of 52 · Epistles"));
    EXPECT_EQ(today->restDayText(), QString());
    ASSERT_EQ(today->chips().size(), 3);
    EXPECT_FALSE(today->chips().at(0)->today());
    EXPECT_TRUE(today->chips().at(1)->today());
    // Citations without an index for today mean a rest day. The header below also has no index but
    // no citations either, and must not be taken for a rest day: the empty list is what tells the
    // two apart.
    auto *rest = new DevotionalWeeklyPlanHeader(QStringLiteral("Genre plan"), 12, week, std::nullopt, std::nullopt, host.window.get());
    EXPECT_EQ(rest->restDayText(), QStringLiteral("A rest day — catch up on the week or dwell on today's verse."));
    // A plan not loaded yet passes no citations: the title line alone.
    auto *unloaded = new DevotionalWeeklyPlanHeader(QStringLiteral("Genre plan"), 12, {}, std::nullopt, std::nullopt, host.window.get());
    EXPECT_EQ(unloaded->restDayText(), QString());
    EXPECT_TRUE(unloaded->chips().isEmpty());
    auto *reading = new DevotionalReadingHeader(
        QStringLiteral("Ruth"), 4, 4, [] {}, host.window.get());
    EXPECT_EQ(reading->lineText(), QStringLiteral("Reading Ruth · chapter 4 of 4"));
    // The bar counts finished chapters, not the one being read: on chapter 4 of 4 three are behind
    // the reader, so it stands at 3 / 4 = 0.75. It does not become full while the last chapter is
    // still open.
    EXPECT_DOUBLE_EQ(reading->bar()->fraction(), 0.75);
    auto *year = new DevotionalRovoderHeader(88, week, host.window.get());
    EXPECT_EQ(year->titleText(), QStringLiteral("Orlenby reading plan · Day 88 of 365"));
    // This header takes no index for today, so none of its chips may be marked.
    for (auto *chip : year->chips()) {
        EXPECT_FALSE(chip->today());
    }
}

TEST_F(DevotionalStepViewsTest, Grabs)
{
    // No frames are advanced in this test. With motion off the pictures do not depend on how far
    // an animation has run.
    ScopedMotionPolicy motion(false);
    // The names are the percentages of the five steps: 0 of 5, 2 of 5 = 40 and 5 of 5 = 100. Each
    // round has its own host, so a picture holds just one header.
    for (const auto &[done, name] : {std::pair{0, "0"}, std::pair{2, "40"}, std::pair{5, "100"}}) {
        StepViewsHost host(390);
        host.column->addWidget(new DevotionalProgressHeader(done, 5, host.window.get(), &frames));
        host.show();
        TestSupport::grabBoth(host.window.get(), QStringLiteral("devotional-progress-header-%1").arg(QString::fromLatin1(name)));
    }
    {
        StepViewsHost host(390);
        host.column->addWidget(new DevotionalJourneyCheckpoints(
            stepViewsItems({DevotionalStepKind::scripture, DevotionalStepKind::reflect, DevotionalStepKind::practice}), 0,
            host.window.get(), &frames));
        // Position 2 of six items shows all three looks in one strip: two steps passed, the third
        // current and three still ahead.
        host.column->addWidget(new DevotionalJourneyCheckpoints(
            stepViewsItems({DevotionalStepKind::scripture, DevotionalStepKind::catechism, DevotionalStepKind::wordStudy,
                DevotionalStepKind::hymn, DevotionalStepKind::synthesis, DevotionalStepKind::reflect}),
            2, host.window.get(), &frames));
        host.show();
        TestSupport::grabBoth(host.window.get(), QStringLiteral("devotional-journey-checkpoints"));
    }
    {
        StepViewsHost host(390);
        // The three states describe neighbouring rows and have to agree with the order in which
        // the tiles are added: the done row is first, the current row follows a done one, and the
        // locked row is last. The locked row leaves previousDone unset, because the row above it
        // is current and not yet done.
        DevotionalStepRowState current;
        current.current = true;
        current.previousDone = true;
        DevotionalStepRowState locked;
        locked.locked = true;
        locked.isLast = true;
        DevotionalStepRowState done;
        done.done = true;
        done.isFirst = true;
        host.column->addWidget(new DevotionalStepTile(
            stepViewsStep(
                DevotionalStepKind::scripture, QStringLiteral("Scripture"), QStringLiteral("John 3:16"), QStringLiteral("menu_book")),
            done, [] {}, host.window.get()));
        host.column->addWidget(new DevotionalStepTile(
            stepViewsStep(
                DevotionalStepKind::catechism, QStringLiteral("Catechism"), QStringLiteral("Question 1"), QStringLiteral("school")),
            current, [] {}, host.window.get()));
        host.column->addWidget(new DevotionalStepTile(
            stepViewsStep(DevotionalStepKind::hymn, QStringLiteral("Hymn"), QStringLiteral("Amazing Grace"), QStringLiteral("music_note")),
            locked, [] {}, host.window.get()));
        host.show();
        TestSupport::grabBoth(host.window.get(), QStringLiteral("devotional-step-tiles"));
    }
    // Two languages at two widths give four pictures, each with the whole set of cards. The wider
    // host shows how the same texts wrap when they have more room.
    for (StudyLanguage language : {StudyLanguage::en, StudyLanguage::es}) {
        for (int width : {390, 760}) {
            StepViewsHost host(width, language);
            QWidget *parent = host.window.get();
            host.column->addWidget(new DevotionalReadingStartCard([] {}, parent));
            host.column->addWidget(new DevotionalReadingFinishedCard(
                QStringLiteral("Ruth"), QStringLiteral("1 Samuel"), [] {}, [] {}, parent));
            host.column->addWidget(new DevotionalReadingFinishedCard(
                QStringLiteral("Revelation"), std::nullopt, [] {}, [] {}, parent));
            host.column->addWidget(new DevotionalReadingHeader(
                QStringLiteral("Ruth"), 3, 4, [] {}, parent));
            // Seven citations make a full week, the most chips a header gets in these tests. Index
            // 2 marks "Romans 3" as today's.
            host.column->addWidget(new DevotionalWeeklyPlanHeader(QStringLiteral("Genre plan"), 12,
                {QStringLiteral("Romans 1"), QStringLiteral("Romans 2"), QStringLiteral("Romans 3"), QStringLiteral("Romans 4"),
                    QStringLiteral("Romans 5"), QStringLiteral("Romans 6"), QStringLiteral("Romans 7")},
                2, QStringLiteral("Epistles"), parent));
            host.column->addWidget(new DevotionalRovoderHeader(88, {QStringLiteral("Genesis 1"), QStringLiteral("Matthew 1")}, parent));
            host.show();
            // Language and width both go into the name, as in "devotional-plan-cards-es-760", so
            // the four pictures stay apart.
            TestSupport::grabBoth(host.window.get(),
                QStringLiteral("devotional-plan-cards-%1-%2")
                    .arg(language == StudyLanguage::es ? QStringLiteral("es") : QStringLiteral("en"))
                    .arg(width));
        }
    }
}

} // namespace
