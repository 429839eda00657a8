/*
 * Drives the fill-the-blank quiz widget from the tap on a word to the reported answer, with time
 * moved by hand. CtsRig builds the quiz on a navigator page and records its answers, haptics and
 * sounds. Two separate clocks matter: the scheduler releases the start delay and the ticker moves
 * the flight, so a test must advance them in that order before a word counts as selected. The
 * later tests cover the fallback without an exercise, the labels, the panel that explains an
 * answer and the split at a fold.
 */
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"

#include "fake_media_backend.h"
#include "services/preferences/preference_store.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/quiz_result_bar.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The options hold the answer "world" along with "law" and "church", which the tests tap as a
// wrong choice and as a tile that must stay dead after the check.
SentenceExercise ctsExercise()
{
    SentenceExercise exercise;
    exercise.before = QStringLiteral("For God so loved the");
    exercise.after = QStringLiteral(", that he gave his only begotten Son.");
    exercise.answer = QStringLiteral("world");
    exercise.options = {QStringLiteral("church"), QStringLiteral("world"), QStringLiteral("law"), QStringLiteral("nations")};
    return exercise;
}

// A question on a navigator page (for the overlay), with fake time, sound and haptics.
struct CtsRig
{
    // Members are destroyed in reverse order, so the window declared below goes first, while the
    // clocks and the sound object that the quiz points to still exist.
    ManualTickerProvider frames;
    FakeScheduler scheduler;
    MemoryPreferenceStore prefs;
    // Not owned, and null until sfx asks for a backend. It stands before sfx so that its null
    // initialiser has run before the factory can write to it.
    FakeMediaBackend *player = nullptr;
    QuizSfx sfx;
    NavigatorWindow window{QSize(420, 844)};
    CompleteTheSentenceQuiz *quiz = nullptr;
    QList<bool> answers;
    QList<HapticKind> haptics;
    // The haptics hook is shared by the whole process, so the one found at construction is kept
    // and put back by the destructor.
    std::function<void(HapticKind)> previousHook;

    // Without an exercise the quiz makes its own from the card, and today lets a test choose the
    // day for that. The callbacks capture this, so a rig must stay where it was built.
    explicit CtsRig(std::optional<SentenceExercise> exercise = ctsExercise(), ReviewCard card = {}, StudyLanguage scope = StudyLanguage::en,
        std::function<std::optional<FoldBand>()> fold = {}, std::optional<QDate> today = std::nullopt)
        : sfx(QuizSfxDeps{&prefs,
            [this] {
                // The raw pointer has to be taken before the move, because made is empty
                // afterwards.
                auto made = std::make_unique<FakeMediaBackend>();
                player = made.get();
                return std::unique_ptr<MediaBackend>(std::move(made));
            },
            [](QuizSound sound) { return QUrl::fromLocalFile(QStringLiteral("/sfx/") + quizSoundAsset(sound)); }})
    {
        previousHook = Haptics::setHook([this](HapticKind kind) { haptics.append(kind); });
        // Set before the quiz is created, so the labels are in the right language from the start.
        StudyLanguageScope::set(window.page, scope);
        window.page->setAutoFillBackground(true);
        QPalette palette = window.page->palette();
        palette.setColor(QPalette::Window, toQColor(AppColors::background()));
        window.page->setPalette(palette);
        auto *column = new QVBoxLayout(window.page);
        column->setContentsMargins(0, 0, 0, 0);
        CompleteTheSentenceQuizSpec spec;
        spec.card = card;
        // Appends rather than overwrites, so a second report for the same question shows up as a
        // longer list.
        spec.onAnswered = [this](bool correct) { answers.append(correct); };
        spec.exercise = exercise;
        spec.ticker = &frames;
        spec.scheduler = &scheduler;
        spec.sfx = &sfx;
        spec.padded = true;
        spec.foldBand = std::move(fold);
        spec.today = today;
        quiz = new CompleteTheSentenceQuiz(spec, window.page);
        column->addWidget(quiz);
        window.navigator.resize(420, 844);
        // Frames are pumped after the resize so that the layout has settled before a test taps
        // tiles or reads positions.
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
    }
    // Rigs can overlap, as in the Spanish label test. They are destroyed last built first, so each
    // puts back the hook it replaced and the original returns at the end. Without this the hook
    // would keep pointing at a dead rig.
    ~CtsRig() { Haptics::setHook(previousHook); }

    // Returns null for a word that is not among the tiles. The callers use the result unchecked,
    // so they must pass one of the exercise's options.
    CompleteTheSentenceTile *tile(const QString &word) const
    {
        for (CompleteTheSentenceTile *t : quiz->tiles()) {
            if (t->word() == word) {
                return t;
            }
        }
        return nullptr;
    }
    // Tap a tile, wait the start delay and fly to the end.
    void choose(const QString &word)
    {
        TestSupport::tapCentre(tile(word));
        // The delay has to end first, as frames that pass before it do not move the word. The 520
        // ms then cover the whole flight.
        scheduler.advance(150ms);
        frames.advanceInFrames(520ms);
    }
};

} // namespace

// Follows one word out and back: the tap puts it on the overlay, the delay ends, it flies, it
// lands, and a tap on the blank returns it.
TEST(CompleteTheSentenceQuizView, AChosenWordFliesAfter150MsAndLandsInTheBlank)
{
    ScopedMotionPolicy motion{true};
    CtsRig rig;
    TestSupport::tapCentre(rig.tile(QStringLiteral("world")));
    ASSERT_NE(rig.quiz->flyingWord(), nullptr) << "the flight is on the overlay at once";
    // The tile stays in place as a ghost while the overlay carries the word, and the blank stays
    // empty until the landing.
    EXPECT_EQ(rig.tile(QStringLiteral("world"))->look(), CompleteTheSentenceTile::Look::ghost);
    EXPECT_FALSE(rig.quiz->sentence()->blankWord());
    // A second tile during the flight does nothing.
    TestSupport::tapCentre(rig.tile(QStringLiteral("law")));
    EXPECT_EQ(rig.tile(QStringLiteral("law"))->look(), CompleteTheSentenceTile::Look::normal);
    // Only the ticker advances here, so progress must stay at zero: the delay belongs to the
    // scheduler.
    rig.frames.advance(100ms);
    EXPECT_DOUBLE_EQ(rig.quiz->flyingWord()->progress(), 0.0) << "waits its 150 ms";
    rig.scheduler.advance(150ms);
    // Read after the flight has started, so that only changes during the flight and at the landing
    // are counted.
    const int before = rig.quiz->rebuilds();
    // Half of the 520 ms flight. The bounds on progress are wide, so the test does not depend on
    // the exact curve.
    rig.frames.advance(260ms);
    EXPECT_GT(rig.quiz->flyingWord()->progress(), 0.3);
    EXPECT_LT(rig.quiz->flyingWord()->progress(), 0.7);
    EXPECT_EQ(rig.quiz->rebuilds(), before) << "the view does not change while the word flies";
    TestSupport::saveGrab(TestSupport::renderWidget(&rig.window.navigator), QStringLiteral("cts_flight_mid"));
    // 260 ms and 400 ms make 660 ms, well past the end, so the word has landed and the overlay is
    // gone.
    rig.frames.advanceInFrames(400ms);
    EXPECT_EQ(rig.quiz->flyingWord(), nullptr);
    // Exactly one rebuild, made by the landing, on top of the count taken before.
    EXPECT_EQ(rig.quiz->rebuilds(), before + 1);
    EXPECT_EQ(rig.quiz->sentence()->blankWord(), QStringLiteral("world"));

    // The blank sends it back, and Check is off at once.
    rig.quiz->tapBlank();
    // The selection is cleared at the tap and not at the end of the return flight, so the word
    // can't be checked while it is on its way back.
    EXPECT_FALSE(rig.quiz->state().selected());
    EXPECT_FALSE(rig.quiz->sentence()->blankWord());
    rig.scheduler.advance(150ms);
    rig.frames.advanceInFrames(520ms);
    // Asked again after the return flight, because its end must not select the word the way a
    // landing in the blank does.
    EXPECT_FALSE(rig.quiz->state().selected());
}

TEST(CompleteTheSentenceQuizView, CheckColoursTheResultAndPlaysTheSoundWithATick)
{
    ScopedMotionPolicy motion{false};
    const struct
    {
        const char *word;
        bool right;
        HapticKind haptic;
        const char *sound;
    } cases[] = {{"world", true, HapticKind::MediumImpact, "/sfx/review/correct.wav"},
        {"law", false, HapticKind::HeavyImpact, "/sfx/review/wrong.wav"}};
    for (const auto &c : cases) {
        // A fresh rig for each case, since a checked quiz takes no further choice and the recorded
        // lists must start empty.
        CtsRig rig;
        rig.choose(QString::fromLatin1(c.word));
        ASSERT_EQ(rig.quiz->state().selected(), QString::fromLatin1(c.word));
        rig.quiz->check();
        // The list must match exactly, so choosing the word may not have set off a haptic of its
        // own before the check.
        EXPECT_EQ(rig.haptics, QList<HapticKind>{c.haptic});
        ASSERT_NE(rig.player, nullptr);
        EXPECT_EQ(rig.player->sources, QStringList{QString::fromLatin1(c.sound)});
        ASSERT_NE(rig.quiz->resultBar(), nullptr);
        // The result bar takes the place of the Check button, which leaves nothing to check a
        // second time.
        EXPECT_EQ(rig.quiz->checkButton(), nullptr);
        // The answer's tile turns right in both cases, so a wrong choice still shows which word
        // belonged there.
        EXPECT_EQ(rig.tile(QStringLiteral("world"))->look(), CompleteTheSentenceTile::Look::right);
        if (!c.right) {
            EXPECT_EQ(rig.tile(QStringLiteral("law"))->look(), CompleteTheSentenceTile::Look::wrong);
            EXPECT_EQ(rig.quiz->sentence()->blankColor(), QColor(0xE5, 0x48, 0x4D));
        } else {
            EXPECT_EQ(rig.quiz->sentence()->blankColor(), QColor(0x34, 0xC7, 0x59));
        }
        // No tile reacts after the check.
        TestSupport::tapCentre(rig.tile(QStringLiteral("church")));
        EXPECT_EQ(rig.quiz->state().selected(), QString::fromLatin1(c.word));
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
        EXPECT_TRUE(rig.quiz->resultBar()->isVisible());
        TestSupport::grabBoth(&rig.window.navigator, QStringLiteral("cts_checked_%1").arg(c.right ? "right" : "wrong"));
        // Continue reports once, however often it is pressed.
        TestSupport::tapCentre(rig.quiz->resultBar()->continueButton());
        TestSupport::tapCentre(rig.quiz->resultBar()->continueButton());
        // Two presses leave one entry, and its value is the result of the check. A double report
        // would count the card twice.
        EXPECT_EQ(rig.answers, QList<bool>{c.right});
    }
}

// The text is digits only, so no word can be the blank and the quiz shows the card instead.
// Continue then reports true, once, even when pressed twice.
TEST(CompleteTheSentenceQuizView, ACardWithoutAnExerciseShowsItsTextAndCountsAsRight)
{
    ScopedMotionPolicy motion{false};
    ReviewCard card;
    card.id = QStringLiteral("topic:numbers");
    card.title = QStringLiteral("Numbers");
    card.text = QStringLiteral("1 2 3 4 5 6 7 8 9 10");
    CtsRig rig(std::nullopt, card);
    ASSERT_TRUE(rig.quiz->showsFallback());
    ASSERT_NE(rig.quiz->fallbackButton(), nullptr);
    EXPECT_EQ(rig.quiz->fallbackButton()->label(), QStringLiteral("Continue"));
    TestSupport::tapCentre(rig.quiz->fallbackButton());
    TestSupport::tapCentre(rig.quiz->fallbackButton());
    EXPECT_EQ(rig.answers, QList<bool>{true});
    TestSupport::grabBoth(&rig.window.navigator, QStringLiteral("cts_fallback"));
}

// Here the quiz builds the exercise itself, so this checks that it passes the card's title on as
// the heading. "man" is ruled out too, since the apostrophe splits "Man's" into a word the heading
// also has.
TEST(CompleteTheSentenceQuizView, ACardsOwnExerciseNeverBlanksAWordOfTheHeadingAboveIt)
{
    // The Shorter Catechism's first question: "chief" and "end" stand in the heading.
    ReviewCard card;
    card.id = QStringLiteral("catechism:westminster-shorter-catechism:wsc-1");
    card.title = QStringLiteral("What is the chief end of man?");
    card.text = QStringLiteral("Man's chief end is to glorify God, and to enjoy him for ever.");
    for (int day = 0; day < 21; ++day) {
        // Each day gets its own rig and its own date, so the rule is tried on many draws and not
        // on a single lucky one.
        CtsRig rig(std::nullopt, card, StudyLanguage::en, {}, QDate(2026, 3, 1).addDays(day));
        ASSERT_TRUE(rig.quiz->exercise());
        // Lower-cased so that "Man" at the start of the text is caught as well.
        const QString answer = rig.quiz->exercise()->answer.toLower();
        EXPECT_NE(answer, QStringLiteral("chief")) << day;
        EXPECT_NE(answer, QStringLiteral("end")) << day;
        EXPECT_NE(answer, QStringLiteral("man")) << day;
    }
}

// The labels follow the language set on the page, while an exercise that is handed in keeps its
// English words.
TEST(CompleteTheSentenceQuizView, SpanishLabelsWhileTheExerciseKeepsItsLanguage)
{
    ScopedMotionPolicy motion{false};
    CtsRig rig(ctsExercise(), ReviewCard{}, StudyLanguage::es);
    EXPECT_EQ(rig.quiz->kicker(), QStringLiteral("COMPLETA LA FRASE"));
    EXPECT_EQ(rig.quiz->checkButton()->label(), QStringLiteral("Comprobar"));
    EXPECT_EQ(rig.quiz->exercise()->answer, QStringLiteral("world"));
    CtsRig english;
    EXPECT_EQ(english.quiz->kicker(), QStringLiteral("COMPLETE THE SENTENCE"));
    EXPECT_EQ(english.quiz->checkButton()->label(), QStringLiteral("Check"));
    TestSupport::grabBoth(&english.window.navigator, QStringLiteral("cts_choosing"));
}

TEST(CompleteTheSentenceQuizView, TheWhyPanelShowsTheSentenceAndTheNotes)
{
    SentenceExercise exercise = ctsExercise();
    // One gloss ends in a full stop and a space, the other in neither. Both notes must come out
    // with exactly one full stop.
    exercise.glosses
        = {{QStringLiteral("law"), QStringLiteral("the commandments. ")}, {QStringLiteral("world"), QStringLiteral("all people")}};
    CompleteTheSentenceWhyPanel panel(exercise, QStringLiteral("law"), false);
    EXPECT_EQ(panel.notes(), (QStringList{QStringLiteral("\"law\" — the commandments."), QStringLiteral("\"world\" — all people.")}));
    EXPECT_TRUE(
        panel.findChild<QLabel *>(QStringLiteral("whySentence"))->text().contains(QStringLiteral("<b style=\"color:#34c759\">world</b>")));
}

// A lexicon question names a Hebrew word first: the why panel's sentence still reads left to
// right, with its full stop at its end, and the word sits in a run of its own.
TEST(CompleteTheSentenceQuizView, TheWhyPanelsSentenceAroundAHebrewWordReadsInTheSentencesDirection)
{
    SentenceExercise exercise;
    exercise.before = QStringLiteral("אָנֹכִי · ʼânôkîy means ");
    exercise.after = QStringLiteral(".");
    exercise.answer = QStringLiteral("I");
    exercise.options = {QStringLiteral("I"), QStringLiteral("he")};
    exercise.glosses = {{QStringLiteral("he"), QStringLiteral("the meaning of הוּא · hûwʼ")}};
    CompleteTheSentenceWhyPanel panel(exercise, QStringLiteral("he"), false);
    panel.resize(420, 300);
    QTextDocument sentence;
    // The label's HTML goes through a text document because that can tell the direction its first
    // block resolves to.
    sentence.setHtml(panel.findChild<QLabel *>(QStringLiteral("whySentence"))->text());
    EXPECT_EQ(sentence.firstBlock().textDirection(), Qt::LeftToRight) << sentence.toPlainText().toStdString();
    // U+2068 and U+2069 open and close a directional isolate. The text inside is skipped when the
    // paragraph's direction is worked out, so the Latin letters after it decide.
    EXPECT_TRUE(sentence.toPlainText().startsWith(QChar(0x2068) + QStringLiteral("אָנֹכִי") + QChar(0x2069)));
    // The panel sets a space between the answer and what follows, although after holds just the
    // full stop.
    EXPECT_TRUE(sentence.toPlainText().endsWith(QStringLiteral("I .")));
    // Covers the notes as well as the sentence, since the gloss for "he" has a Hebrew word inside
    // it.
    for (QLabel *label : panel.findChildren<QLabel *>()) {
        EXPECT_FALSE(label->text().isRightToLeft()) << label->text().toStdString();
    }
    TestSupport::saveGrab(panel.grab().toImage(), QStringLiteral("cts_why_panel_hebrew_word"));
}

// The split depends on the room under the band. With a height of 845 and a band ending at 424, 421
// px remain, well over the 160 px needed.
TEST(CompleteTheSentenceQuizView, AFoldAcrossPutsTheSentenceAboveAndTheTilesBelow)
{
    ScopedMotionPolicy motion{false};
    const FoldBand band{400, 424};
    CtsRig folded(ctsExercise(), ReviewCard{}, StudyLanguage::en, [band] { return std::optional<FoldBand>(band); });
    // One pixel taller than the rig made it, so that Qt sees a real change of size and lays the
    // page out again.
    folded.window.navigator.resize(420, 845);
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    ASSERT_TRUE(folded.quiz->isSplitAtFold());
    QWidget *window = folded.quiz->window();
    const QWidget *sentence = folded.quiz->sentence();
    // The sentence's scroll view (the viewport's parent) ends above the band.
    const QWidget *scroll = sentence->parentWidget()->parentWidget();
    // Positions are mapped to the window because the band is given in window coordinates. The
    // scroll view is measured, as the sentence inside it may be taller than what shows.
    EXPECT_LE(scroll->mapTo(window, QPoint(0, scroll->height())).y(), band.top);
    for (CompleteTheSentenceTile *tile : folded.quiz->tiles()) {
        EXPECT_GE(tile->mapTo(window, QPoint(0, 0)).y(), band.bottom) << tile->word().toStdString();
    }
    // A band that leaves less than 160 px below keeps one column.
    CtsRig low(ctsExercise(), ReviewCard{}, StudyLanguage::en, [] { return std::optional<FoldBand>(FoldBand{760, 780}); });
    // The page is 844 px high and the band ends at 780, which leaves 64 px, too little for the
    // tiles.
    EXPECT_FALSE(low.quiz->isSplitAtFold());
    // The default rig passes an empty function for the fold, which the quiz must take as no fold
    // at all.
    CtsRig flat;
    EXPECT_FALSE(flat.quiz->isSplitAtFold());
}
