/*
 * Drives the two text helpers with fixed strings: sanitizeCommentaryText against a table of inputs
 * and results, mojibakeScore against exact counts. The two meet in the repair rows, whose outcome
 * depends on the score. The rows run in one loop and share no state, so new ones can go in at any
 * place.
 */
#include "services/commentary/commentary_text.h"

#include <gtest/gtest.h>

TEST(CommentaryTextTest, SanitizeCommentaryText)
{
    struct Case
    {
        QString input;
        QString expected;
    };
    const QString aTilde = QString(QChar(0x00C3));
    // CRLF has to become one newline, not two: a single blank line survives, as the four-newline
    // row shows, so a doubled break would stay visible in the text.
    const QList<Case> cases{
        {QStringLiteral("one\r\ntwo\rthree"), QStringLiteral("one\ntwo\nthree")},
        {QStringLiteral("word \u2014 word"), QStringLiteral("word - word")},
        {QStringLiteral("a\u2013b\u2015c"), QStringLiteral("a - b - c")},
        {QStringLiteral("\u201CSo\u201D \u2018he\u2019 said\u2026"), QStringLiteral("\"So\" 'he' said...")},
        {QStringLiteral("no\u00A0break \t\t tab"), QStringLiteral("no break tab")},
        {QStringLiteral("zero\u200Bwidth\uFEFF\u2060 and\u0001\u007F control\ttab"), QStringLiteral("zerowidth and control tab")},
        {QStringLiteral("  one\n\n\n\ntwo  \n"), QStringLiteral("one\n\ntwo")},
        // UTF-8 of "é" read as Latin-1 is repaired...
        {QStringLiteral("caf") + aTilde + QChar(0x00A9), QStringLiteral("caf\u00E9")},
        // ...but not beside a character Latin-1 cannot hold.
        {QStringLiteral("caf") + aTilde + QChar(0x00A9) + QStringLiteral(" 5\u20AC"),
            QStringLiteral("caf") + aTilde + QChar(0x00A9) + QStringLiteral(" 5\u20AC")},
        // A repair that would not lower the score is left out.
        {QStringLiteral("A") + aTilde + QStringLiteral(" B"), QStringLiteral("A") + aTilde + QStringLiteral(" B")},
        {QStringLiteral("The word - French Tr. - continues"), QStringLiteral("The word continues")},
        {QStringLiteral("Before: french  tr : after"), QStringLiteral("Before after")},
        {QStringLiteral("Before \u2014 FRENCH TR \u2014 after"), QStringLiteral("Before after")},
        {QStringLiteral("French cuisine"), QStringLiteral("French cuisine")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sanitizeCommentaryText(c.input), c.expected) << c.input.toStdString();
    }
}

TEST(CommentaryTextTest, MojibakeScore)
{
    // Each three-character group counts once, not once per character, so these six characters give
    // 2.
    EXPECT_EQ(mojibakeScore(QStringLiteral("\u00E2\u20AC\u2122\u00E2\u20AC\u0153")), 2);
    EXPECT_EQ(mojibakeScore(QStringLiteral("plain text")), 0);
    EXPECT_EQ(mojibakeScore(QStringLiteral("\u00C2 \u00C3")), 2);
    // A group cut after two characters still counts, and together with U+FFFD the sum is 2.
    EXPECT_EQ(mojibakeScore(QStringLiteral("\u00E2\u20AC x \uFFFD")), 2);
}
