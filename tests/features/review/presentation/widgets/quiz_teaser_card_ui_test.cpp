/*
 * Exercises the quiz teaser card in its full and compact forms, with and without a sentence to
 * complete. All cases but one build a `TeaserCardPage`, which shows the card on a page with motion
 * off; they then read the card's parts, tap them or save grabs. The first tap on a chip picks a
 * word and reveals the answer, and a tap after that starts a round, which the page counts. The
 * remaining case drives the sentence alone with a manual ticker, to see its blank partway through
 * the animation.
 */
#include "features/review/presentation/widgets/quiz_teaser_card.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/elided_text_label.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The answer is option 1 of four, and tests that change the answer overwrite `options[1]` with it.
// The text after the blank opens with a comma, which the punctuation test needs. Only the id can
// vary, so a test can offer the same exercise as a different card.
QuizTeaser teaserCardTeaser(const QString &cardId = QStringLiteral("topic:justification"))
{
    SentenceExercise exercise;
    exercise.before = QStringLiteral("Being justified by");
    exercise.after = QStringLiteral(", we have peace with God through our Lord Jesus Christ.");
    exercise.answer = QStringLiteral("faith");
    exercise.options = {QStringLiteral("works"), QStringLiteral("faith"), QStringLiteral("law"), QStringLiteral("grace")};
    return QuizTeaser{cardId, exercise, QStringLiteral("TODAY'S PROOF-TEXT")};
}

// A card on a page of the given width, shown so that its parts are laid out.
struct TeaserCardPage
{
    // Stays the first member: members are built in order and destroyed in reverse, so the policy
    // holds before the page exists and until it is gone.
    ScopedMotionPolicy motion{false};
    QWidget page;
    // Not owned through this pointer. The layout makes the card a child of `page`, which deletes
    // it.
    QuizTeaserCard *card;
    int starts = 0;

    // Ends by showing the page and pumping a frame, because tests read positions and tap right
    // after construction.
    TeaserCardPage(std::optional<QuizTeaser> teaser, bool compact, int width, int due = 3, int learned = 12)
    {
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        QuizTeaserCardSpec spec;
        spec.title = QStringLiteral("Test your knowledge");
        spec.subtitle = QStringLiteral("Proof-texts of the Reformed confessions");
        // Captures `this`, so the callback counts into this very object. The `QWidget` member
        // already forbids copying the struct.
        spec.onStart = [this] { ++starts; };
        spec.teaser = std::move(teaser);
        spec.detail = QStringLiteral("45 doctrines");
        spec.dueCount = due;
        spec.learnedCount = learned;
        spec.compact = compact;
        card = new QuizTeaserCard(spec);
        column->addWidget(card);
        // The stretch takes up spare height below the card, as the page has a fixed size of its
        // own.
        column->addStretch(1);
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, QColor(0xF7, 0xF3, 0xEA));
        page.setPalette(palette);
        page.resize(width, compact ? 200 : 520);
        page.show();
        TestSupport::pumpFrame();
    }
};

} // namespace

TEST(QuizTeaserCardView, FormsWithoutATeaserShowTheHeaderAndTheRoundLength)
{
    TeaserCardPage full(std::nullopt, false, 390, 0, 12);
    ASSERT_NE(full.card->header(), nullptr);
    EXPECT_EQ(full.card->sentence(), nullptr);
    EXPECT_EQ(full.card->options(), nullptr);
    // The spec's detail text ends the line, after the length of the round.
    EXPECT_EQ(full.card->statusLine()->text(), QStringLiteral("8 questions · about 3 minutes · 45 doctrines"));
    EXPECT_EQ(full.card->statusLine()->icon(), QStringLiteral("timer_outlined"));
    EXPECT_EQ(full.card->goButton()->label(), QStringLiteral("Start a round"));
    ASSERT_NE(full.card->header()->badge(), nullptr);
    EXPECT_EQ(full.card->header()->badge()->text(), QStringLiteral("12 learned"));

    // With nothing due the badge above told the learned count; with both counts at 0 there is no
    // badge at all.
    TeaserCardPage bare(std::nullopt, false, 390, 0, 0);
    EXPECT_EQ(bare.card->header()->badge(), nullptr);

    // 150 due cards are shown as "99+". The compact form has no status line or button of its own:
    // the pill in its header carries the button's label.
    TeaserCardPage compact(std::nullopt, true, 390, 150, 0);
    ASSERT_NE(compact.card->compactHeader(), nullptr);
    EXPECT_EQ(compact.card->compactHeader()->kicker(), QStringLiteral("COMPLETE THE SENTENCE"));
    EXPECT_EQ(compact.card->compactHeader()->dueTag(), QStringLiteral("99+"));
    EXPECT_EQ(compact.card->compactHeader()->pillLabel(), QStringLiteral("Start a round"));
    EXPECT_EQ(compact.card->statusLine(), nullptr);
    EXPECT_EQ(compact.card->goButton(), nullptr);

    // The due tag is optional, and 0 due leaves it empty instead of showing "0".
    TeaserCardPage quiet(std::nullopt, true, 390, 0, 0);
    EXPECT_FALSE(quiet.card->compactHeader()->dueTag());

    // A teaser without options has nothing to answer: the header alone.
    QuizTeaser empty = teaserCardTeaser();
    // The sentence, answer and id stay set, so the missing options alone decide the form.
    empty.exercise.options.clear();
    TeaserCardPage optionless(empty, false, 390);
    EXPECT_EQ(optionless.card->sentence(), nullptr);
    EXPECT_EQ(optionless.card->options(), nullptr);

    // A tap anywhere on the card starts a round.
    TestSupport::tapAt(full.card->goButton(), QPointF(20, 20));
    TestSupport::tapAt(full.card->header(), QPointF(5, 5));
    // Two taps give two starts, so a tap on the button is not counted a second time by the card
    // around it.
    EXPECT_EQ(full.starts, 2);
}

TEST(QuizTeaserCardView, APickRevealsTheAnswerAndThenChipsStartARound)
{
    // The looks follow the option order: works, faith, law, grace. Picking "law" marks index 1
    // right and index 2 wrong; picking "faith" marks index 1 right and fades the other three. Both
    // forms expect the same texts for the same word.
    const struct
    {
        bool compact;
        const char *word;
        const char *status;
        const char *icon;
        const char *button;
        QList<QuizTeaserChipLook> looks;
    } cases[] = {
        {false, "faith", "Right. Keep it going in a full round.", "check_circle_rounded", "Keep going",
            {QuizTeaserChipLook::faded, QuizTeaserChipLook::right, QuizTeaserChipLook::faded, QuizTeaserChipLook::faded}},
        {false, "law", "It's \"faith\". A round will drill it.", "info_outline", "Start a round",
            {QuizTeaserChipLook::faded, QuizTeaserChipLook::right, QuizTeaserChipLook::wrong, QuizTeaserChipLook::faded}},
        {true, "law", "It's \"faith\". A round will drill it.", "info_outline", "Start a round",
            {QuizTeaserChipLook::faded, QuizTeaserChipLook::right, QuizTeaserChipLook::wrong, QuizTeaserChipLook::faded}},
        {true, "faith", "Right. Keep it going in a full round.", "check_circle_rounded", "Keep going",
            {QuizTeaserChipLook::faded, QuizTeaserChipLook::right, QuizTeaserChipLook::faded, QuizTeaserChipLook::faded}},
    };
    for (const auto &c : cases) {
        TeaserCardPage page(teaserCardTeaser(), c.compact, 390);
        QuizTeaserCard *card = page.card;
        const int index = int(card->spec().teaser->exercise.options.indexOf(QString::fromLatin1(c.word)));
        // Read before the tap, since the reveal changes the width.
        const double closed = card->sentence()->blankWidth();
        // The compact form has one row widget holding all chips, so the tap aims at a chip's
        // rectangle inside it. In the full form each chip is a widget that can be tapped at its
        // centre.
        auto tapChip = [&](int i) {
            if (c.compact) {
                QuizTeaserCompactChipRow *row = card->options()->compactRow();
                TestSupport::tapAt(row, row->chipRect(i).center());
            } else {
                TestSupport::tapCentre(card->options()->chips().at(i));
            }
        };
        tapChip(index);
        EXPECT_EQ(card->picked(), QString::fromLatin1(c.word));
        EXPECT_EQ(page.starts, 0) << "the pick itself starts nothing";
        EXPECT_EQ(card->statusText(), QString::fromUtf8(c.status));
        EXPECT_EQ(card->statusIcon(), QString::fromLatin1(c.icon));
        EXPECT_EQ(card->buttonLabel(), QString::fromLatin1(c.button));
        EXPECT_EQ(card->options()->looks(), c.looks);
        if (c.compact) {
            EXPECT_EQ(card->compactHeader()->pillLabel(), QString::fromLatin1(c.button));
        } else {
            EXPECT_EQ(card->statusLine()->text(), QString::fromUtf8(c.status));
            EXPECT_EQ(card->goButton()->label(), QString::fromLatin1(c.button));
        }
        // Revealed, the blank hugs the answer.
        EXPECT_NE(card->sentence()->blankWidth(), closed);

        // The chips no longer pick: a tap on one reaches the card and starts a round.
        tapChip(0);
        // Chip 0 is "works", which no row of the table picks, so a second pick would show up as a
        // changed word.
        EXPECT_EQ(card->picked(), QString::fromLatin1(c.word));
        EXPECT_EQ(page.starts, 1);

        // Another card's teaser forgets the pick; the same one keeps it.
        card->setTeaser(teaserCardTeaser());
        // This teaser is a new object with an equal id. The next one differs only in its id, which
        // is enough to drop the pick.
        EXPECT_TRUE(card->picked());
        card->setTeaser(teaserCardTeaser(QStringLiteral("topic:grace")));
        EXPECT_FALSE(card->picked());
        EXPECT_EQ(card->buttonLabel(), QStringLiteral("Start a round"));
    }
}

TEST(QuizTeaserCardView, TheBlankKeepsItsPunctuationAndItsWidthLimits)
{
    TeaserCardPage page(teaserCardTeaser(), false, 390);
    QuizTeaserSentence *sentence = page.card->sentence();
    // The comma after the blank is glued to it, on whatever line it lands.
    bool glued = false;
    // The blank appears in the shown lines as "[blank]", so a comma wrapped onto the next line
    // would break this match.
    for (const QString &line : sentence->shownLines()) {
        glued = glued || line.contains(QStringLiteral("[blank],"));
    }
    EXPECT_TRUE(glued) << sentence->shownLines().join(QLatin1Char('|')).toStdString();
    // Five letters in "faith" give 5 * 16 * 0.53 + 14 = 56.4, which lies within the limits tested
    // below.
    EXPECT_DOUBLE_EQ(sentence->blankWidth(), 5 * 16 * 0.53 + 14);

    // Narrow enough that the blank falls at a line's start or end: still one piece.
    for (int width : {120, 150, 180, 210}) {
        // The page's margins take 32 of each width, so 120 leaves 88 for the card. The frame
        // pumped next lets the new size reach the sentence before its lines are read.
        page.page.resize(width, 900);
        TestSupport::pumpFrame();
        bool together = false;
        for (const QString &line : sentence->shownLines()) {
            together = together || line.contains(QStringLiteral("[blank],"));
        }
        EXPECT_TRUE(together) << width;
    }

    QuizTeaser longAnswer = teaserCardTeaser();
    longAnswer.exercise.answer = QStringLiteral("notwithstandingtheirmanifoldtransgressions");
    // The option changes along with the answer, so the exercise still offers its own answer.
    longAnswer.exercise.options[1] = longAnswer.exercise.answer;
    TeaserCardPage wide(longAnswer, false, 1000);
    // The sum above would give 42 letters * 16 * 0.53 + 14 = 370.16, so the upper limit of 150
    // applies. The wide page rules out a lack of room as the cause.
    EXPECT_DOUBLE_EQ(wide.card->sentence()->blankWidth(), 150);

    QuizTeaser shortAnswer = teaserCardTeaser();
    shortAnswer.exercise.answer = QStringLiteral("in");
    shortAnswer.exercise.options[1] = QStringLiteral("in");
    TeaserCardPage compact(shortAnswer, true, 390);
    // Two letters still get 3.25 * 14 = 45.5, the lower limit in the compact form.
    EXPECT_DOUBLE_EQ(compact.card->sentence()->blankWidth(), 3.25 * 14);
}

TEST(QuizTeaserCardView, TheBlankOpensOver220Ms)
{
    ScopedMotionPolicy motion{true};
    ManualTickerProvider frames;
    QuizTeaserSentence sentence(teaserCardTeaser().exercise, false, &frames);
    // No layout holds this sentence, so it is sized by hand from its own height for the width.
    sentence.resize(360, sentence.heightForWidth(360));
    const double closed = sentence.blankWidth();
    sentence.setRevealed(true);
    frames.advance(110ms);
    const double halfway = sentence.blankWidth();
    frames.advance(110ms);
    const double open = sentence.blankWidth();
    // The halfway width must lie strictly between the two ends. A blank that jumped would equal
    // one of them and fail.
    EXPECT_LT(open, closed);
    EXPECT_GT(halfway, open);
    EXPECT_LT(halfway, closed);
}

TEST(QuizTeaserCardView, CompactChipsScaleDownToFitAndKeepTheirTapsInPlace)
{
    // The longer words overflow a narrow row, while "faith" stays at index 1 as the answer.
    QuizTeaser many = teaserCardTeaser();
    many.exercise.options
        = {QStringLiteral("righteousness"), QStringLiteral("faith"), QStringLiteral("sanctification"), QStringLiteral("propitiation")};
    TeaserCardPage narrow(many, true, 300);
    QuizTeaserCompactChipRow *row = narrow.card->options()->compactRow();
    EXPECT_LT(row->scale(), 1.0);
    // Half a pixel of slack allows for rounding in the scaled rectangles.
    EXPECT_LE(row->chipRect(3).right(), row->width() + 0.5);
    EXPECT_DOUBLE_EQ(row->chipRect(0).left(), 0.0) << "aligned left";
    // The last chip, tapped where it is drawn, is the one picked.
    TestSupport::tapAt(row, row->chipRect(3).center());
    // The rectangle is the scaled one. If taps were matched against unscaled positions, this point
    // would not land on the last chip.
    EXPECT_EQ(narrow.card->picked(), QStringLiteral("propitiation"));

    TeaserCardPage wide(teaserCardTeaser(), true, 1000);
    QuizTeaserCompactChipRow *wideRow = wide.card->options()->compactRow();
    EXPECT_DOUBLE_EQ(wideRow->scale(), 1.0) << "never scaled up";
    // The row stands at its full height for the width it got, not one of an earlier pass.
    TestSupport::pumpFrame();
    for (QuizTeaserCompactChipRow *laidOut : {row, wideRow}) {
        EXPECT_EQ(laidOut->height(), laidOut->heightForWidth(laidOut->width()));
        // The least height follows the scale: at 1.0 it is 30, and at 0.8 it would be 24.
        EXPECT_GE(laidOut->height(), int(std::floor(30 * laidOut->scale())));
    }
}

TEST(QuizTeaserCardView, Grabs)
{
    // Two widths, two forms and four states (none, open, right, wrong) give 16 grab names. Each
    // page lives in its own scope, so it is gone before the next one is shown.
    for (int width : {390, 1000}) {
        for (bool compact : {false, true}) {
            const QString form = compact ? QStringLiteral("compact") : QStringLiteral("full");
            {
                TeaserCardPage page(std::nullopt, compact, width);
                TestSupport::grabBoth(&page.page, QStringLiteral("quiz_teaser_%1_none_%2").arg(form).arg(width));
            }
            {
                TeaserCardPage page(teaserCardTeaser(), compact, width);
                TestSupport::grabBoth(&page.page, QStringLiteral("quiz_teaser_%1_open_%2").arg(form).arg(width));
            }
            for (const char *word : {"faith", "law"}) {
                TeaserCardPage page(teaserCardTeaser(), compact, width);
                const int index = int(page.card->spec().teaser->exercise.options.indexOf(QString::fromLatin1(word)));
                if (compact) {
                    QuizTeaserCompactChipRow *row = page.card->options()->compactRow();
                    TestSupport::tapAt(row, row->chipRect(index).center());
                } else {
                    TestSupport::tapCentre(page.card->options()->chips().at(index));
                }
                // Lets the card settle into its revealed look before the grab.
                TestSupport::pumpFrame();
                const QString pick
                    = QString::fromLatin1(word) == QStringLiteral("faith") ? QStringLiteral("right") : QStringLiteral("wrong");
                // The two-argument `arg` fills %1 and %2 in one pass and leaves %3 for the width,
                // as in `quiz_teaser_compact_wrong_390`.
                TestSupport::grabBoth(&page.page, QStringLiteral("quiz_teaser_%1_%2_%3").arg(form, pick).arg(width));
            }
        }
    }
}
