/*
 * Pins down how a Strong's number is read from differing spellings into one form: a letter and at
 * least four digits. Results of normalized are fed to isPadded, so the two have to agree on that
 * form. homographLetter reads from the same spellings the letter that normalized drops: 1254 a
 * gives H1254 from one and a from the other.
 */
#include "strongs_number.h"

#include <gtest/gtest.h>

namespace {

TEST(StrongsNumber, ReadsEveryInputSpellingAsThePaddedForm)
{
    struct Case
    {
        const char *input;
        QChar defaultPrefix;
        std::optional<QString> expected;
    };
    // A null QChar stands for no default letter: 25 then yields nothing, while 00025 with G gives
    // G0025.
    const QChar none;
    const Case cases[] = {
        {"G25", none, QStringLiteral("G0025")},
        {"g25", none, QStringLiteral("G0025")},
        {"G0025", none, QStringLiteral("G0025")},
        {" H430 ", none, QStringLiteral("H0430")},
        {"H7225", none, QStringLiteral("H7225")},
        {"G0901a", none, QStringLiteral("G0901")},
        {"00025", QLatin1Char('G'), QStringLiteral("G0025")},
        {"1", QLatin1Char('H'), QStringLiteral("H0001")},
        {"b/7225", QLatin1Char('H'), QStringLiteral("H7225")},
        {"c/d/776", QLatin1Char('H'), QStringLiteral("H0776")},
        {"1254 a", QLatin1Char('H'), QStringLiteral("H1254")},
        {"1008+", QLatin1Char('H'), QStringLiteral("H1008")},
        {"G12345", none, QStringLiteral("G12345")},
        // No number, no prefix, or a number that is no Strong's number.
        {"c/l", QLatin1Char('H'), std::nullopt},
        {"25", none, std::nullopt},
        {"X25", none, std::nullopt},
        {"G0", none, std::nullopt},
        {"", QLatin1Char('G'), std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StrongsNumber::normalized(QString::fromUtf8(c.input), c.defaultPrefix), c.expected) << c.input;
        if (c.expected) {
            EXPECT_TRUE(StrongsNumber::isPadded(*c.expected)) << c.input;
        }
    }
    // G00025 fails because a fifth digit is allowed only when the number needs it, as in G12345.
    for (const char *unpadded : {"G25", "H0", "G00025", "g0025", "G0025a", "H 0430"}) {
        EXPECT_FALSE(StrongsNumber::isPadded(QString::fromLatin1(unpadded))) << unpadded;
    }
}

TEST(StrongsNumber, ReadsTheHomographLetterAfterTheDigits)
{
    // Letters before a slash, or standing alone, are prefixes and give a null QChar; only a letter
    // after digits counts.
    const std::pair<const char *, QChar> cases[] = {
        {"1254 a", QLatin1Char('a')},
        {"c/1254 b", QLatin1Char('b')},
        {"k/3651 d", QLatin1Char('d')},
        {"H1254a", QLatin1Char('a')},
        {"430", QChar()},
        {"b/7225", QChar()},
        {"1008+", QChar()},
        {"c/l", QChar()},
        {"l", QChar()},
        {"", QChar()},
    };
    for (const auto &[input, letter] : cases) {
        EXPECT_EQ(StrongsNumber::homographLetter(QString::fromUtf8(input)), letter) << input;
    }
}

} // namespace
