/*
 * Checks the two frames around a quiz session, the top row and the side column, along with the
 * progress track that colours one segment per question. Small builders fill the input structs, and
 * window helpers set the language, build the widget and show it so that geometry can be measured.
 * Optional inputs select the variant: an empty back callback replaces the button with a spacer,
 * and a total of zero hides the count and track. The track test needs no window, as it asks for
 * colours and rectangles directly.
 */
#include "features/paths/presentation/widgets/quiz_session_chrome.h"

#include "bootstrap/feature_views.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// An empty onBack means the row has no back button, and a null foreground leaves it on the app
// palette.
QuizSessionTopRowInputs topInputs(const QString &title, int streak, std::function<void()> onBack, std::function<void()> onStreakTap,
    const SceneForeground *foreground = nullptr)
{
    QuizSessionTopRowInputs in;
    in.title = title;
    in.streak = streak;
    in.onBack = std::move(onBack);
    in.onStreakTap = std::move(onStreakTap);
    in.foreground = foreground;
    return in;
}

// The index counts from zero while the label counts from one: index 2 of 10 is shown as "3 of 10".
QuizSessionSideChromeInputs sideInputs(ShellSideColumn side, std::function<void()> onBack, int total, int index)
{
    QuizSessionSideChromeInputs in;
    in.side = side;
    in.onBack = std::move(onBack);
    in.total = total;
    in.index = index;
    return in;
}

struct TopRowWindow
{
    explicit TopRowWindow(QuizSessionTopRowInputs inputs, StudyLanguage language = StudyLanguage::en, int width = 900)
    {
        // Done before the row is constructed, because its streak chips belong to the devotional
        // feature and not to the row itself.
        installFeatureViews();
        StudyLanguageScope::set(&window, language);
        auto *column = new QVBoxLayout(&window);
        row = new QuizSessionTopRow(std::move(inputs), &window);
        column->addWidget(row);
        // Takes up the spare height, so the row keeps its own height at the top of the window.
        column->addStretch(1);
        window.resize(width, 200);
        window.show();
        pumpFrame();
    }

    QWidget window;
    QuizSessionTopRow *row;
};

} // namespace

TEST(QuizSessionTopRowTest, StreakChipReadsAsOneButtonAndOpensTheReport)
{
    // Covers zero, singular and plural, since only 1 takes "day". A negative streak is treated as
    // zero, so -2 reads "0 days".
    const struct
    {
        int streak;
        StudyLanguage language;
        const char *label;
    } cases[] = {
        {0, StudyLanguage::en, "Streak: 0 days"},
        {1, StudyLanguage::en, "Streak: 1 day"},
        {2, StudyLanguage::en, "Streak: 2 days"},
        {1, StudyLanguage::es, "Racha: 1 día"},
        {-2, StudyLanguage::en, "Streak: 0 days"},
    };
    for (const auto &c : cases) {
        // Declared before the window, as the callback refers to it for as long as the row lives.
        int taps = 0;
        TopRowWindow shown(topInputs(
                               QStringLiteral("Path 3 · The Law"), c.streak, [] {}, [&] { ++taps; }),
            c.language);
        EXPECT_EQ(shown.row->streakTarget()->accessibleName(), QString::fromUtf8(c.label));
        // The row exposes the chips through a more general type. The cast is asserted first,
        // because the next line dereferences its result.
        ASSERT_TRUE(qobject_cast<DevotionalStreakChips *>(shown.row->streakChips()));
        EXPECT_EQ(qobject_cast<DevotionalStreakChips *>(shown.row->streakChips())->count(), std::max(0, c.streak));
        tapCentre(shown.row->streakTarget());
        EXPECT_EQ(taps, 1) << c.label;
    }
}

TEST(QuizSessionTopRowTest, BackButtonOrItsSpacer)
{
    int backs = 0;
    TopRowWindow withBack(topInputs(
        QStringLiteral("Bible trivia · Genesis 3"), 4, [&] { ++backs; }, [] {}));
    ASSERT_TRUE(withBack.row->backButton());
    EXPECT_EQ(withBack.row->backButton()->size(), QSize(44, 44));
    EXPECT_EQ(withBack.row->backButton()->toolTip(), QStringLiteral("Back"));
    EXPECT_FALSE(withBack.row->backSpacer());
    withBack.row->backButton()->click();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(withBack.row->titleLabel()->text(), QStringLiteral("Bible trivia · Genesis 3"));
    // The title starts at x 50: the 44 px button plus a gap of 6.
    EXPECT_EQ(withBack.row->titleLabel()->x(), 44 + 6);

    TopRowWindow spanish(topInputs(
                             QStringLiteral("Sendas"), 4, [] {}, [] {}),
        StudyLanguage::es);
    EXPECT_EQ(spanish.row->backButton()->toolTip(), QStringLiteral("Atrás"));

    // With an empty back callback the spacer stands in for the button. It is only 2 px wide but
    // keeps the height of 44.
    TopRowWindow without(topInputs(QStringLiteral("Paths"), 4, {}, [] {}));
    EXPECT_FALSE(without.row->backButton());
    ASSERT_TRUE(without.row->backSpacer());
    EXPECT_EQ(without.row->backSpacer()->size(), QSize(2, 44));
}

TEST(QuizSessionTopRowTest, TrailingSpaceGoesOnTheDesktopShell)
{
    TopRowWindow narrow(topInputs(
                            QStringLiteral("Paths"), 1, [] {}, [] {}),
        StudyLanguage::en, 1179);
    EXPECT_EQ(narrow.row->trailingSpace(), 32);
    // Resizes the same window across the limit, 1179 to 1180, so the row has to react to a resize
    // and not just choose its spacing when built.
    narrow.window.resize(1180, 200);
    pumpFrame();
    EXPECT_EQ(narrow.row->trailingSpace(), 0);
    // QRect::right() is the last pixel inside, x + width - 1. In a row 1180 wide a target that
    // touches the edge has right() 1179, which gives 0 here.
    EXPECT_EQ(narrow.row->width() - 1 - narrow.row->streakTarget()->geometry().right(), 0);
}

// Grabs for looking at: the row over the app palette and over a scene.
TEST(QuizSessionTopRowTest, GrabsOverThePaletteAndAScene)
{
    TopRowWindow plain(topInputs(
        QStringLiteral("Paths"), 1, [] {}, [] {}));
    TopRowWindow scene(topInputs(
        QStringLiteral("Bible trivia · Genesis 3"), 1, [] {}, [] {}, &SceneForeground::instance()));
    grabBoth(&plain.window, QStringLiteral("quiz-top-row-app"));
    grabBoth(&scene.window, QStringLiteral("quiz-top-row-scene"));
}

namespace {

// No layout is used: the chrome positions itself from the metrics given to place(), so their size
// has to match the size of the window.
struct SideChromeWindow
{
    explicit SideChromeWindow(QuizSessionSideChromeInputs inputs, StudyLanguage language = StudyLanguage::en)
    {
        StudyLanguageScope::set(&window, language);
        window.resize(900, 700);
        chrome = new QuizSessionSideChrome(std::move(inputs), &window);
        ShellWindowMetrics metrics;
        metrics.size = QSizeF(900, 700);
        // Left, top, right, bottom. The two side insets give the column its width of 72 on
        // whichever side it is placed.
        metrics.viewInsets = QMarginsF(72, 24, 72, 0);
        chrome->place(metrics, FoldableState{}, 0);
        window.show();
        pumpFrame();
    }

    QWidget window;
    QuizSessionSideChrome *chrome;
};

} // namespace

TEST(QuizSessionSideChromeTest, CountTrackAndDisc)
{
    int backs = 0;
    SideChromeWindow shown(sideInputs(
        ShellSideColumn::Right, [&] { ++backs; }, 10, 2));
    EXPECT_EQ(shown.chrome->objectName(), QStringLiteral("quiz-session-side-chrome"));
    // On the right the column begins where the inset begins, at 828.
    EXPECT_EQ(shown.chrome->geometry().left(), 900 - 72);
    EXPECT_EQ(shown.chrome->width(), 72);
    EXPECT_EQ(shown.chrome->countLabel()->text(), QStringLiteral("3 of 10"));
    EXPECT_EQ(shown.chrome->countLabel()->accessibleName(), QStringLiteral("Question 3 of 10"));
    EXPECT_TRUE(shown.chrome->track()->isVisible());
    EXPECT_EQ(shown.chrome->track()->total(), 10);
    // The track takes the height between the count and the disc.
    EXPECT_GT(shown.chrome->track()->height(), 300);
    EXPECT_EQ(shown.chrome->backDisc()->size(), QSize(52, 52));
    // bottom() is also the last pixel inside, so height - 1 means that the disc rests on the foot
    // of the column.
    EXPECT_EQ(shown.chrome->backDisc()->geometry().bottom(), shown.chrome->height() - 1);
    tapCentre(shown.chrome->backDisc());
    EXPECT_EQ(backs, 1);

    SideChromeWindow spanish(sideInputs(
                                 ShellSideColumn::Left, [] {}, 5, 1),
        StudyLanguage::es);
    EXPECT_EQ(spanish.chrome->geometry().left(), 0);
    EXPECT_EQ(spanish.chrome->countLabel()->text(), QStringLiteral("2 de 5"));
    EXPECT_EQ(spanish.chrome->countLabel()->accessibleName(), QStringLiteral("Pregunta 2 de 5"));
    EXPECT_EQ(spanish.chrome->backDisc()->accessibleName(), QStringLiteral("Atrás"));
}

TEST(QuizSessionSideChromeTest, WithoutQuestionsOnlyTheDiscAtTheFoot)
{
    SideChromeWindow shown(sideInputs(
        ShellSideColumn::Left, [] {}, 0, 0));
    // The label and track still exist without questions and are merely hidden, so visibility is
    // tested instead of null.
    EXPECT_FALSE(shown.chrome->countLabel()->isVisible());
    EXPECT_FALSE(shown.chrome->track()->isVisible());
    EXPECT_TRUE(shown.chrome->backDisc()->isVisible());
    EXPECT_EQ(shown.chrome->backDisc()->geometry().bottom(), shown.chrome->height() - 1);
    // The track normally fills the height above the disc. With it hidden, the disc must still not
    // slide up the column.
    EXPECT_GT(shown.chrome->backDisc()->y(), shown.chrome->height() / 2);
}

TEST(QuizSessionProgressTrackTest, ColoursByTheRoundRule)
{
    // These are plain tests without a fixture to restore the palette, so the starting colours are
    // set here.
    AppColors::resetToInitial();
    QuizSessionProgressTrack track;
    track.resize(6, 200);
    const QuizProgressTints tints = QuizProgressTints::standard();
    // With no list of answers the app palette is used: solid primary before the current index,
    // primary at 45% on it, and the border colour after it.
    track.setRound(4, 1, std::nullopt, tints);
    QColor faded = toQColor(AppColors::primary());
    faded.setAlphaF(0.45);
    EXPECT_EQ(track.targetColor(0), toQColor(AppColors::primary()));
    // Compared as 8-bit rgba because QColor keeps 16-bit channels, where two ways of reaching 45%
    // alpha could differ slightly.
    EXPECT_EQ(track.targetColor(1).rgba(), faded.rgba());
    EXPECT_EQ(track.targetColor(2), toQColor(AppColors::border()));

    // With answers, the tints apply: segments 0 and 1 show right and wrong, 2 is current, and 3
    // has not been reached.
    track.setRound(4, 2, QList<bool>{true, false}, tints);
    EXPECT_EQ(track.targetColor(0), toQColor(tints.right));
    EXPECT_EQ(track.targetColor(1), toQColor(tints.wrong));
    EXPECT_EQ(track.targetColor(2), toQColor(tints.current));
    EXPECT_EQ(track.targetColor(3), toQColor(tints.track));

    // An index past the total leaves every segment answered or pending, never out of range.
    track.setRound(3, 7, QList<bool>{true, true, false}, tints);
    EXPECT_EQ(track.targetColor(2), toQColor(tints.wrong));
    // Three segments end at number 2, so asking for number 3 gives an invalid colour.
    EXPECT_FALSE(track.shownColor(3).isValid());

    // Equal shares 4 px apart, 6 px wide.
    track.setRound(4, 0, std::nullopt, tints);
    // Four segments have three gaps of 4 px, 12 in total, so each is (200 - 12) / 4 = 47 high. The
    // second starts at 51, and the fourth runs from 153 to exactly 200.
    EXPECT_DOUBLE_EQ(track.segmentRect(0).height(), (200 - 12) / 4.0);
    EXPECT_DOUBLE_EQ(track.segmentRect(1).top(), (200 - 12) / 4.0 + 4);
    EXPECT_DOUBLE_EQ(track.segmentRect(3).bottom(), 200);
}
