/*
 * Exercises the logic behind a fill-in-the-blank question without any widgets. The state goes from
 * a tap to a flight to a landing, and answers each tap with what the view should do. The remaining
 * checks cover plain functions: the position and scale of a flying word, the source line under a
 * card, a seed that changes with the day, and the notes shown after an answer.
 */
#include "features/review/application/complete_the_sentence.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CompleteTheSentence;

// One state runs through the whole test, so each step starts from what the step before it left in
// the blank. Taps are ignored in three situations: during a flight, while revealing, and once the
// answer is checked.
TEST(CompleteTheSentence, SelectionMovesWordsInAndOutOfTheBlank)
{
    QuestionState state;
    // A into the blank: it flies, and reaches the blank only on landing.
    EXPECT_EQ(state.select(QStringLiteral("A"), true), (SelectStep{SelectStep::Kind::flight, Flight{QStringLiteral("A"), true}}));
    EXPECT_FALSE(state.selected());
    // The word in flight is the ghost, although it is not yet the selected one.
    EXPECT_TRUE(state.isGhost(QStringLiteral("A")));
    // Taps during the flight count for nothing.
    EXPECT_EQ(state.select(QStringLiteral("B"), true).kind, SelectStep::Kind::ignored);
    // The state does not end a flight by itself; until land() is called, further taps stay
    // ignored.
    state.land();
    EXPECT_EQ(state.selected(), QStringLiteral("A"));

    // B replaces A: A leaves at once, B shows only after landing.
    EXPECT_EQ(state.select(QStringLiteral("B"), true).flight, (Flight{QStringLiteral("B"), true}));
    EXPECT_FALSE(state.selected());
    EXPECT_FALSE(state.isGhost(QStringLiteral("A")));
    state.land();
    EXPECT_EQ(state.selected(), QStringLiteral("B"));

    // The word in the blank flies back and leaves the blank empty at once.
    EXPECT_EQ(state.select(QStringLiteral("B"), true).flight, (Flight{QStringLiteral("B"), false}));
    EXPECT_FALSE(state.selected());
    state.land();
    EXPECT_FALSE(state.selected());

    // While the sentence scrolls, taps count for nothing.
    state.setRevealing(true);
    EXPECT_EQ(state.select(QStringLiteral("A"), true).kind, SelectStep::Kind::ignored);
    state.setRevealing(false);

    // Unmeasurable views toggle at once.
    EXPECT_EQ(state.select(QStringLiteral("A"), false).kind, SelectStep::Kind::toggled);
    EXPECT_EQ(state.selected(), QStringLiteral("A"));
    // "A" is in the blank, so checking against "B" gives false. A wrong answer locks the question
    // as well, which is why the next tap is ignored.
    EXPECT_FALSE(state.check(QStringLiteral("B")));
    EXPECT_TRUE(state.checked());
    EXPECT_EQ(state.select(QStringLiteral("B"), true).kind, SelectStep::Kind::ignored);
    EXPECT_FALSE(state.isGhost(QStringLiteral("A")));
}

TEST(CompleteTheSentence, TheFlightRisesOnAnArcAndGrows)
{
    const QPointF from(0, 100);
    const QPointF to(200, 0);
    EXPECT_EQ(flightCentre(from, to, 0), from);
    EXPECT_NEAR(flightCentre(from, to, 1).x(), 200, 1e-9);
    EXPECT_NEAR(flightCentre(from, to, 1).y(), 0, 1e-9);
    EXPECT_NEAR(flightCentre(from, to, 0.5).x(), 100, 1e-9);
    // Halfway along the straight line is (100, 50), and the arc lifts it by 56 to y = -6, since y
    // grows downwards. At both ends the lift is zero, so the word leaves and lands exactly on its
    // points.
    EXPECT_NEAR(flightCentre(from, to, 0.5).y(), 50 - 56, 1e-9);
    EXPECT_DOUBLE_EQ(flightScale(0), 0.85);
    EXPECT_DOUBLE_EQ(flightScale(1), 1.0);
}

TEST(CompleteTheSentence, SourceLineAndSeed)
{
    // Behind a source name the extra loses its leading code: "WCF 11.1 Of Justification" becomes
    // "11.1 Of Justification". With no source it is kept whole, and "G26" is a single word with
    // nothing to drop. An extra that is present but empty adds no separator, and with neither part
    // there is no line at all.
    const struct
    {
        const char *source;
        std::optional<QString> extra;
        std::optional<QString> line;
    } cases[] = {
        {"Westminster Confession of Faith", QStringLiteral("WCF 11.1 Of Justification"),
            QStringLiteral("Westminster Confession of Faith · 11.1 Of Justification")},
        {"", QStringLiteral("WCF 11.1 Of Justification"), QStringLiteral("WCF 11.1 Of Justification")},
        {"Lexicon", QStringLiteral("G26"), QStringLiteral("Lexicon · G26")},
        {"", std::nullopt, std::nullopt},
        {"Lexicon", QString(), QStringLiteral("Lexicon")},
    };
    for (const auto &c : cases) {
        ReviewCard card;
        card.source = QString::fromLatin1(c.source);
        card.extra = c.extra;
        EXPECT_EQ(sourceLabel(card), c.line) << c.source;
    }
    const QDate day(2026, 12, 27);
    // The same card on the same day must give the same seed, so that anything derived from it
    // stays put when the question is built again; the next day it changes.
    EXPECT_EQ(daySaltedSeed(QStringLiteral("lexicon:G0026"), day), daySaltedSeed(QStringLiteral("lexicon:G0026"), day));
    EXPECT_NE(daySaltedSeed(QStringLiteral("lexicon:G0026"), day), daySaltedSeed(QStringLiteral("lexicon:G0026"), day.addDays(1)));
    EXPECT_TRUE(daySaltedSeed(QStringLiteral("lexicon:G0026"), day).startsWith(QStringLiteral("lexicon:G0026#")));
}

TEST(CompleteTheSentence, WhyNotesNameTheChoiceAndTheAnswer)
{
    SentenceExercise exercise;
    exercise.before = QStringLiteral("God is");
    exercise.after = QStringLiteral(".");
    exercise.answer = QStringLiteral("love");
    // "zzq" has no gloss. "wrath" has one that ends in a full stop and a space, which must not
    // lead to a doubled stop in the note.
    exercise.options = {QStringLiteral("love"), QStringLiteral("wrath"), QStringLiteral("zzq")};
    exercise.glosses = {{QStringLiteral("wrath"), QStringLiteral("anger. ")}};
    // Wrong with a gloss for the choice only: one note, the choice's.
    EXPECT_EQ(whyNotes(exercise, QStringLiteral("wrath"), false),
        (QList<WhyNote>{{QStringLiteral("wrath"), QStringLiteral("\"wrath\" — anger."), false}}));
    exercise.glosses.insert(QStringLiteral("love"), QStringLiteral("self-giving goodwill"));
    // The choice's note comes first and the answer's second, and only the latter has isAnswer set.
    const QList<WhyNote> two = whyNotes(exercise, QStringLiteral("wrath"), false);
    ASSERT_EQ(two.size(), 2);
    EXPECT_FALSE(two[0].isAnswer);
    EXPECT_EQ(two[1].text, QStringLiteral("\"love\" — self-giving goodwill."));
    // Right: the answer's note alone.
    EXPECT_EQ(whyNotes(exercise, QStringLiteral("love"), false).size(), 1);
    // Spaces and full stops at the end are stripped together, however they alternate, and then a
    // single stop is added.
    EXPECT_EQ(noteLine(QStringLiteral("a"), QStringLiteral(" text . . ")), QStringLiteral("\"a\" — text."));
}
