// The walk's texts: the excerpts its stops show (whitespace made plain, a cut at a sentence
// end in the second half of the limit, else at a word with an ellipsis), the verse a reader
// link anchors at, and the paragraph of a letter worth quoting.

#include "features/devotional/domain/devotional_walk_text.h"

#include <gtest/gtest.h>

namespace {

// Builds texts of known length, so that the position of each mark and space in the tables can be
// worked out.
QString repeated(const char *piece, int times)
{
    return QString::fromUtf8(piece).repeated(times);
}

TEST(DevotionalExcerpt, CollapsesCutsAtSentenceEndsOrWords)
{
    // The limit counts the text without the ellipsis: 300 letters cut at 50 give 50 letters and
    // the ellipsis. A sentence end counts when its mark is followed by a space, by a closing
    // quote, or by the end of the cut. The dot in "3.14" has a digit after it, so that text is cut
    // at its last space instead.
    const struct
    {
        const char *name;
        QString text;
        // With a limit of 50 the mark of "Short one." lies at index 9, before the half at 25, so
        // the cut goes to the last space within the limit. That space is at index 45, after the
        // seventh "word".
        int n;
        QString expected;
    } cases[] = {
        {"whitespace runs and ends", QStringLiteral("  In the \n\t beginning   was "), 40, QStringLiteral("In the beginning was")},
        {"exactly the limit is kept whole", repeated("a", 30), 30, repeated("a", 30)},
        // 300 characters whose last sentence end within the first 220 lies at 150.
        {"sentence end at 150 of 220", repeated("x", 150) + QStringLiteral(". ") + repeated("y", 148), 220,
            repeated("x", 150) + QStringLiteral(".")},
        {"a closing quote after the mark is dropped", repeated("x", 150) + QStringLiteral("?\u201D ") + repeated("y", 147), 220,
            repeated("x", 150) + QStringLiteral("?")},
        {"a mark at the very end of the cut ends a sentence", repeated("x", 149) + QStringLiteral("!") + repeated("y", 10), 150,
            repeated("x", 149) + QStringLiteral("!")},
        {"a mark inside a number is no sentence end", repeated("x", 140) + QStringLiteral(" 3.14 ") + repeated("z", 100), 150,
            repeated("x", 140) + QStringLiteral(" 3.14…")},
        {"a sentence end before n / 2 cuts at the last space", QStringLiteral("Short one. ") + repeated("word ", 20), 50,
            QStringLiteral("Short one. word word word word word word word…")},
        {"no space after the first character cuts at n", repeated("x", 300), 50, repeated("x", 50) + QStringLiteral("…")},
        {"spaces before the cut are trimmed", repeated("ab ", 40), 31, QStringLiteral("ab ab ab ab ab ab ab ab ab ab…")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(devotionalExcerpt(c.text, c.n), c.expected) << c.name;
    }
}

TEST(DevotionalAnchorOf, ReadsBookChapterAndFirstVerse)
{
    using Anchor = std::optional<DevotionalWalkAnchor>;
    // All three parts must be there and readable, else there is no anchor. A range gives its first
    // verse, "28-32" gives 28, while "-16" has nothing before its dash and gives none. The dash in
    // "1-john" belongs to the book and is kept.
    const struct
    {
        const char *link;
        Anchor expected;
    } cases[] = {
        {"/bible?book=psalms&chapter=23&verse=1&translation=kjv", DevotionalWalkAnchor{QStringLiteral("psalms"), 23, 1}},
        {"/bible?book=romans&chapter=8&verse=28-32", DevotionalWalkAnchor{QStringLiteral("romans"), 8, 28}},
        {"/bible?book=1-john&chapter=4&verse=7", DevotionalWalkAnchor{QStringLiteral("1-john"), 4, 7}},
        {"/bible?book=john&chapter=3", std::nullopt},
        {"/bible?book=&chapter=3&verse=16", std::nullopt},
        {"/bible?chapter=3&verse=16", std::nullopt},
        {"/bible?book=john&chapter=three&verse=16", std::nullopt},
        {"/bible?book=john&chapter=3&verse=-16", std::nullopt},
        {"/bible", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(devotionalAnchorOf(QString::fromUtf8(c.link)), c.expected) << c.link;
    }
}

TEST(DevotionalPullQuote, SkipsFragmentsAndShortGreetingsAndCutsTheFirstThatQualifies)
{
    // This paragraph has 83 characters and ends in a full stop: long enough to be quoted and short
    // enough to come back uncut. The rows that add a bracket, comma or colon to it are thus
    // refused for that character alone.
    const QString body = QStringLiteral("We are pressed on every side, yet the Lord has not let us be crushed in this trial.");
    // 13 + 7 × 11 = 90 characters: over the 60 that any paragraph needs, so only its opening as a
    // short greeting can get it skipped.
    const QString dear90 = QStringLiteral("Dear brothers") + repeated(" and friend", 7);
    const QString grace130 = QStringLiteral("Grace and peace be with you all") + repeated(" and with yours", 7);
    // The two lengths are asserted because the greeting rows depend on them: 90 must count as
    // short and 31 + 7 × 15 = 136 as long.
    ASSERT_EQ(dear90.size(), 90);
    ASSERT_GE(grace130.size(), 120);
    // 299 characters without any punctuation, so the cut at 220 has to fall between words.
    const QString longest = repeated("word ", 60).trimmed();
    const struct
    {
        const char *name;
        QStringList paragraphs;
        std::optional<QString> expected;
    } cases[] = {
        {"no paragraphs", {}, std::nullopt},
        {"under 60 characters", {QStringLiteral("Short and sweet.")}, std::nullopt},
        {"ending in a comma or colon", {body + QStringLiteral(","), body + QStringLiteral(":")}, std::nullopt},
        {"opening with a bracket", {QStringLiteral("(") + body, QStringLiteral("[") + body}, std::nullopt},
        {"a short greeting is skipped for the next", {dear90, body}, body},
        {"a long greeting is quoted", {grace130}, devotionalExcerpt(grace130, 220)},
        {"greetings match in any case after blanks", {QStringLiteral("  YOURS ever in the faith") + repeated(" of Christ", 6), body}, body},
        {"whitespace runs count as one",
            {QStringLiteral("We are   pressed\n\ton every side, yet the Lord has not let us be crushed in this trial.")}, body},
        {"a long paragraph is cut at 220", {longest}, devotionalExcerpt(longest, 220)},
    };
    for (const auto &c : cases) {
        // When no paragraph qualifies the result is nothing, not the least bad one. The cut quotes
        // are compared with devotionalExcerpt itself, so how the cut is made rests on the table of
        // the excerpt test.
        EXPECT_EQ(devotionalPullQuote(c.paragraphs), c.expected) << c.name;
    }
}

} // namespace
