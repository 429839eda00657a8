/*
 * Pins the display rules of the quiz teaser card: which badge, status, icon and button go with a
 * deck's standing and the reader's answer, and how the blank is sized and joined to its
 * punctuation. The free functions are called with plain values and compared with exact strings, so
 * a change of wording has to be made here too. PickedWord carries state, and its test is a
 * sequence in which each step builds on the pick left by the one before.
 */
#include "features/review/application/quiz_teaser_card_rules.h"

#include <gtest/gtest.h>

using namespace QuizTeaserCardRules;

namespace {

// The card id is the one thing that varies, so two of these teasers are different cards with the
// same exercise. The pickOf checks rely on the answer being "world".
QuizTeaser teaserCardRulesTeaser(const QString &cardId)
{
    SentenceExercise exercise;
    exercise.before = QStringLiteral("For God so loved the");
    exercise.after = QStringLiteral(", that he gave");
    exercise.answer = QStringLiteral("world");
    exercise.options = {QStringLiteral("world"), QStringLiteral("church"), QStringLiteral("law")};
    return QuizTeaser{cardId, exercise, QStringLiteral("TODAY'S PROOF-TEXT")};
}

} // namespace

TEST(QuizTeaserCardRules, BadgeAndDueDiscShowTheDeckStanding)
{
    // Due cards outrank learned ones: 3 due and 12 learned gives "3 due". The badge prints the
    // full number while the disc stops at 99, so 100 due cards show "100 due" and "99+".
    const struct
    {
        int due;
        int learned;
        std::optional<QString> badge;
        std::optional<QString> disc;
    } cases[] = {
        {3, 12, QStringLiteral("3 due"), QStringLiteral("3")},
        {0, 12, QStringLiteral("12 learned"), std::nullopt},
        {0, 1, QStringLiteral("1 learned"), std::nullopt},
        {0, 0, std::nullopt, std::nullopt},
        {99, 0, QStringLiteral("99 due"), QStringLiteral("99")},
        {100, 0, QStringLiteral("100 due"), QStringLiteral("99+")},
        {150, 4, QStringLiteral("150 due"), QStringLiteral("99+")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(badgeText(c.due, c.learned), c.badge) << c.due << " " << c.learned;
        EXPECT_EQ(dueDiscText(c.due), c.disc) << c.due;
    }
}

TEST(QuizTeaserCardRules, StatusAndButtonFollowTheInlineAnswer)
{
    // The minutes are a third of the count, rounded, and at least one: 8 / 3 = 2.67 gives 3, and 2
    // / 3 gives 1. Questions and minutes take their plural separately, hence "2 questions" with "1
    // minute". The detail is shown before an answer and dropped after it.
    const struct
    {
        Pick pick;
        int count;
        const char *detail;
        const char *status;
        const char *icon;
        const char *button;
    } cases[] = {
        {Pick::none, 8, "", "8 questions · about 3 minutes", "timer_outlined", "Start a round"},
        {Pick::none, 8, "45 doctrines", "8 questions · about 3 minutes · 45 doctrines", "timer_outlined", "Start a round"},
        {Pick::none, 1, "", "1 question · about 1 minute", "timer_outlined", "Start a round"},
        {Pick::none, 2, "", "2 questions · about 1 minute", "timer_outlined", "Start a round"},
        {Pick::right, 8, "45 doctrines", "Right. Keep it going in a full round.", "check_circle_rounded", "Keep going"},
        {Pick::wrong, 8, "45 doctrines", "It's \"world\". A round will drill it.", "info_outline", "Start a round"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(statusText(c.pick, c.count, QString::fromUtf8(c.detail), QStringLiteral("world")), QString::fromUtf8(c.status));
        EXPECT_EQ(statusIcon(c.pick), QString::fromLatin1(c.icon));
        EXPECT_EQ(buttonLabel(c.pick), QString::fromLatin1(c.button));
    }
    const QuizTeaser teaser = teaserCardRulesTeaser(QStringLiteral("topic:grace"));
    EXPECT_EQ(pickOf(teaser, QStringLiteral("world")), Pick::right);
    EXPECT_EQ(pickOf(teaser, QStringLiteral("law")), Pick::wrong);
    // Without a picked word, or without a teaser to compare it with, there is no verdict.
    EXPECT_EQ(pickOf(teaser, std::nullopt), Pick::none);
    EXPECT_EQ(pickOf(std::nullopt, QStringLiteral("world")), Pick::none);
}

TEST(QuizTeaserCardRules, TheEmptyBlankIsSizedByTheAnswerWithinItsLimits)
{
    // 5 × 16 × 0.53 + 14 = 56.4.
    EXPECT_DOUBLE_EQ(blankWidth(QStringLiteral("world"), 16), 56.4);
    // A two-letter answer still gets 3.25 × the size; a very long one stops at 150.
    EXPECT_DOUBLE_EQ(blankWidth(QStringLiteral("in"), 16), 52.0);
    // 2 × 14 × 0.53 + 14 = 28.84 lies under the floor of 3.25 × 14 = 45.5, so the floor wins. The
    // empty answer ends on the same floor.
    EXPECT_DOUBLE_EQ(blankWidth(QStringLiteral("in"), 14), 45.5);
    // 60 × 16 × 0.53 + 14 = 522.8, which the upper limit cuts to 150.
    EXPECT_DOUBLE_EQ(blankWidth(QString(60, QLatin1Char('x')), 16), 150.0);
    EXPECT_DOUBLE_EQ(blankWidth(QString(), 14), 45.5);
}

TEST(QuizTeaserCardRules, PunctuationOpeningTheRestStaysWithTheBlank)
{
    // The split falls at the first character that is not closing punctuation, and the two parts
    // joined give the input back. A curly apostrophe counts, so "’s love" splits after it; a space
    // or a hyphen does not, so "-born" stays whole.
    const struct
    {
        const char *after;
        const char *punctuation;
        const char *rest;
    } cases[] = {
        {", that he gave", ",", " that he gave"},
        {".\u201D And", ".\u201D", " And"},
        {"?) then", "?)", " then"},
        {"\u2019s love", "\u2019", "s love"},
        {"\"; and", "\";", " and"},
        {" and the", "", " and the"},
        {"", "", ""},
        {"-born", "", "-born"},
    };
    for (const auto &c : cases) {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(leadingPunctuation(QString::fromUtf8(c.after)), (BlankTail{QString::fromUtf8(c.punctuation), QString::fromUtf8(c.rest)}))
            << c.after;
    }
}

TEST(QuizTeaserCardRules, ThePickedWordIsKeptOnlyForTheSameTeaser)
{
    PickedWord word;
    const QuizTeaser grace = teaserCardRulesTeaser(QStringLiteral("topic:grace"));
    word.teaserChanged(grace);
    EXPECT_TRUE(word.pick(QStringLiteral("law")));
    // Only the first pick counts.
    EXPECT_FALSE(word.pick(QStringLiteral("world")));
    EXPECT_EQ(word.picked(), QStringLiteral("law"));

    // The same card again (a rebuild, a new day's exercise of it) keeps the pick.
    EXPECT_FALSE(word.teaserChanged(grace));
    EXPECT_EQ(word.picked(), QStringLiteral("law"));
    // Another card, a change to none and from none each forget it.
    EXPECT_TRUE(word.teaserChanged(teaserCardRulesTeaser(QStringLiteral("topic:faith"))));
    EXPECT_FALSE(word.picked());
    // A new pick is needed here, since otherwise the next change would have nothing to forget and
    // the check after it would prove nothing.
    word.pick(QStringLiteral("world"));
    EXPECT_TRUE(word.teaserChanged(std::nullopt));
    EXPECT_FALSE(word.picked());
    word.pick(QStringLiteral("world"));
    EXPECT_TRUE(word.teaserChanged(grace));
    EXPECT_FALSE(word.picked());
}
