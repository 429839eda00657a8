/*
 * Turns the features record into the quiz card. `quizUsageCard` is the way in: it has one funnel
 * built for each quiz, returns a card with only a notice when none has people in it, and otherwise
 * finds the shared bar maximum before it lays out the rows. The funnels come from separate lookups
 * keyed by the quiz's screen, and a failed lookup leaves its zeros in place.
 */
#include "features/admin/application/admin_quiz_models.h"

#include <algorithm>

QuizUsage QuizUsage::from(const FeatureUsage &usage, const QString &screenKey, const QString &label)
{
    QuizUsage quiz;
    quiz.label = label;
    // The three lookups do not depend on each other: a quiz opened without a recorded tap still
    // gets its reached figures. For an event, `opens` holds how often it happened, hence the taps
    // here and the rounds below.
    if (const std::optional<ScreenUsage> tap = usage.eventFor(screenKey, QStringLiteral("tap"))) {
        quiz.tappedPeople = tap->people;
        quiz.taps = tap->opens;
    }
    if (const std::optional<ScreenUsage> screen = usage.screenFor(screenKey)) {
        quiz.reachedPeople = screen->people;
        quiz.opens = screen->opens;
        quiz.avgSeconds = screen->avgSeconds;
    }
    if (const std::optional<ScreenUsage> done = usage.eventFor(screenKey, QStringLiteral("done"))) {
        quiz.finishedPeople = done->people;
        quiz.rounds = done->opens;
    }
    return quiz;
}

QList<QuizUsage> quizUsageFrom(const FeatureUsage &usage)
{
    return {
        QuizUsage::from(usage, QStringLiteral("confession_quiz"), QStringLiteral("Creeds & confessions")),
        QuizUsage::from(usage, QStringLiteral("lexicon_quiz"), QStringLiteral("Greek & Hebrew words")),
        QuizUsage::from(usage, QStringLiteral("topic_quiz"), QStringLiteral("Topics")),
    };
}

QString quizUsageSummary(const QList<QuizUsage> &quizzes)
{
    qint64 taps = 0;
    qint64 opens = 0;
    qint64 rounds = 0;
    for (const QuizUsage &quiz : quizzes) {
        taps += quiz.taps;
        opens += quiz.opens;
        rounds += quiz.rounds;
    }
    // The opens are put in the singular or plural by hand because the noun has two words: 1 gives
    // "1 quiz open", 0 or 40 gives "quiz opens".
    return adminCounted(taps, QStringLiteral("tap")) + QStringLiteral(" · ") + QString::number(opens)
        + (opens == 1 ? QStringLiteral(" quiz open") : QStringLiteral(" quiz opens")) + QStringLiteral(" · ")
        + adminCounted(rounds, QStringLiteral("round")) + QStringLiteral(" finished");
}

QString quizReachedDetail(qint64 opens, qint64 avgSeconds)
{
    return adminDotJoined({adminCounted(opens, QStringLiteral("open")), adminSecondsPart(avgSeconds)});
}

AdminUsageCardModel quizUsageCard(const FeatureUsage &usage, const QString &windowLabel)
{
    const QList<QuizUsage> quizzes = quizUsageFrom(usage);
    AdminUsageCardModel card;
    card.title = QStringLiteral("Test your knowledge");
    card.windowLabel = windowLabel;
    // Activity is judged by the people figures alone; taps, opens and rounds play no part in it.
    const bool active = std::any_of(quizzes.begin(), quizzes.end(), [](const QuizUsage &quiz) { return quiz.hasActivity(); });
    if (!active) {
        card.summary = QStringLiteral("No quiz activity recorded yet — rows appear once readers are on a build that reports it.");
        // Leaves the blocks and the footnote unset, so the card is just its title, window and
        // notice.
        return card;
    }
    card.summary = quizUsageSummary(quizzes);
    // One scale for all three funnels, so the quizzes compare with each other.
    qint64 full = 0;
    // This pass must finish before any row is built, since each row carries the final maximum.
    // With people figures of 30, 25, 12 for one quiz and 18, 20, 9 for the next, `full` ends at
    // 30, and the second quiz's finished bar is drawn as 9 of 30. Past the early return at least
    // one figure is not 0, so with counts of 0 or more the maximum is at least 1.
    for (const QuizUsage &quiz : quizzes) {
        full = std::max({full, quiz.tappedPeople, quiz.reachedPeople, quiz.finishedPeople});
    }
    for (const QuizUsage &quiz : quizzes) {
        AdminUsageBlock block;
        block.label = quiz.label.toUpper();
        // The bar takes the people and the detail takes the number of events, so one person with
        // five taps adds 1 to the bar and 5 to the text beside it.
        block.rows = {
            {QStringLiteral("Tapped the offer"), quiz.tappedPeople, full, false, adminCounted(quiz.taps, QStringLiteral("tap"))},
            {QStringLiteral("Reached the quiz"), quiz.reachedPeople, full, true, quizReachedDetail(quiz.opens, quiz.avgSeconds)},
            {QStringLiteral("Finished a round"), quiz.finishedPeople, full, true, adminCounted(quiz.rounds, QStringLiteral("round"))},
        };
        card.blocks.append(block);
    }
    card.footnote
        = QStringLiteral("Bars = people (an account, or an install when signed out) · detail = the count. Tapped is every press of a "
                         "Test-your-knowledge card or button, whatever followed; reached is the quiz screen opening, with its average "
                         "active time per person; finished is a round played to its summary. Builds before this card counted only screen "
                         "opens, so reached can exceed tapped for a while.");
    return card;
}
