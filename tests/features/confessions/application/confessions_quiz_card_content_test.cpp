// What the confessions quiz card hands the teaser card: the count line grouped in
// thousands, the kicker of each form and the values without a teaser.

#include "features/confessions/application/confessions_quiz_card_content.h"

#include "features/confessions/application/confession_quiz_fixture.h"

#include <gtest/gtest.h>

namespace {

// Builds a teaser with fixed wording and checks the content derived from it in the full and the
// compact form. Cards come from the quiz fixture, while the label, source, exercise and document
// count are set by hand so that the expected strings are known exactly. The document count feeds
// the count line, the number of cards the round length, and the card's source or label the kicker.
ConfessionQuizTeaser quizCardTeaser(int documents, std::optional<QString> label)
{
    const ConfessionDocument document = confessionQuizFixture(QStringLiteral("wsc"), 12);
    ConfessionQuizTeaser teaser;
    teaser.cards = confessionQuizCards(document);
    // at(3) needs at least four cards from the fixture. Its label and source are overwritten next,
    // since the kicker is made from them.
    teaser.card = teaser.cards.at(3);
    teaser.card.extra = std::move(label);
    teaser.card.source = QStringLiteral("Westminster Shorter Catechism");
    teaser.exercise.before = QStringLiteral("The church confesses that the");
    teaser.exercise.answer = QStringLiteral("glory");
    teaser.exercise.after = QStringLiteral("of God abides.");
    teaser.exercise.options = {QStringLiteral("glory"), QStringLiteral("peace"), QStringLiteral("light")};
    teaser.documentCount = documents;
    return teaser;
}

} // namespace

TEST(ConfessionsQuizCardContentTest, ATeaserGivesItsRoundItsDocumentsAndItsKicker)
{
    // The label has blanks around it to show that the compact kicker trims it: "  Q. 4 " comes out
    // as "Q. 4".
    const ConfessionQuizTeaser teaser = quizCardTeaser(1234, QStringLiteral("  Q. 4 "));
    const ConfessionsQuizCardContent full = ConfessionsQuizCardContent::of(teaser, false);
    EXPECT_EQ(full.title, "Test your knowledge");
    EXPECT_EQ(full.subtitle, "Complete the sentence from any creed, confession, or catechism.");
    EXPECT_EQ(full.countLine, "1,234 documents");
    EXPECT_EQ(full.roundLength, 8);
    // The checks below dereference the teaser, so the test has to stop here if there is none.
    ASSERT_TRUE(full.teaser.has_value());
    EXPECT_EQ(full.teaser->cardId, teaser.card.id);
    EXPECT_EQ(full.teaser->exercise, teaser.exercise);
    // The full form takes the source in capitals and leaves the label out. The expected text is
    // read as UTF-8 because of its middle dot.
    EXPECT_EQ(full.teaser->kicker, QString::fromUtf8("TODAY'S SENTENCE · WESTMINSTER SHORTER CATECHISM"));

    // The compact form names the section instead, or nothing beyond the sentence.
    EXPECT_EQ(ConfessionsQuizCardContent::of(teaser, true).teaser->kicker, QString::fromUtf8("TODAY'S SENTENCE · Q. 4"));
    // A missing label and a blank one give the same kicker, with no separator left hanging at its
    // end.
    EXPECT_EQ(ConfessionsQuizCardContent::of(quizCardTeaser(1, std::nullopt), true).teaser->kicker, "TODAY'S SENTENCE");
    EXPECT_EQ(ConfessionsQuizCardContent::of(quizCardTeaser(1, QStringLiteral("   ")), true).teaser->kicker, "TODAY'S SENTENCE");

    // A teaser over fewer cards than a round asks that many.
    ConfessionQuizTeaser small = quizCardTeaser(1, std::nullopt);
    // Cutting the list to five lowers the round from eight to five: the length is the smaller of
    // eight and the number of cards. The document count is a separate field, so the count line
    // does not follow the cut.
    small.cards = small.cards.mid(0, 5);
    EXPECT_EQ(ConfessionsQuizCardContent::of(small, false).roundLength, 5);
    EXPECT_EQ(ConfessionsQuizCardContent::of(small, false).countLine, "1 documents");
}

TEST(ConfessionsQuizCardContentTest, WithoutATeaserTheRoundIsEightAndNothingIsCounted)
{
    // With no teaser there is no card list to shorten the round, so it stays at eight in both
    // forms; the title does not depend on a teaser either.
    for (const bool compact : {false, true}) {
        const ConfessionsQuizCardContent content = ConfessionsQuizCardContent::of(std::nullopt, compact);
        EXPECT_EQ(content.roundLength, 8);
        EXPECT_FALSE(content.teaser.has_value());
        EXPECT_TRUE(content.countLine.isEmpty());
        EXPECT_EQ(content.title, "Test your knowledge");
    }
}
