/*
 * Checks that the lookup from book id to three-character code and the lookup back agree over 66
 * codes, accept either letter case, and give an empty optional for a book outside that set.
 */
#include "constants/usfm_codes.h"

#include <gtest/gtest.h>

TEST(UsfmCodes, CoverTheCanonAndReadBothWays)
{
    const std::pair<const char *, const char *> cases[] = {
        {"genesis", "GEN"},
        {"song-of-solomon", "SNG"},
        {"ezekiel", "EZK"},
        {"joel", "JOL"},
        {"nahum", "NAM"},
        {"mark", "MRK"},
        {"john", "JHN"},
        {"philippians", "PHP"},
        {"james", "JAS"},
        {"1-john", "1JN"},
        {"jude", "JUD"},
        {"revelation", "REV"},
        {"Song-Of-Solomon", "SNG"},
    };
    for (const auto &[book, code] : cases) {
        EXPECT_EQ(usfmCodeForBookId(book), QString::fromUtf8(code)) << book;
    }
    EXPECT_FALSE(usfmCodeForBookId("tobit").has_value());
    EXPECT_FALSE(usfmCodeForBookId("").has_value());
    // Case is ignored on the way back as well, and the id comes out in lower case.
    EXPECT_EQ(bookIdForUsfmCode("jhn"), QStringLiteral("john"));
    EXPECT_EQ(bookIdForUsfmCode("1CO"), QStringLiteral("1-corinthians"));
    EXPECT_FALSE(bookIdForUsfmCode("TOB").has_value());
    int known = 0;
    for (const char *code : {"GEN", "EXO", "LEV", "NUM", "DEU", "JOS", "JDG", "RUT", "1SA", "2SA", "1KI", "2KI", "1CH", "2CH", "EZR", "NEH",
             "EST", "JOB", "PSA", "PRO", "ECC", "SNG", "ISA", "JER", "LAM", "EZK", "DAN", "HOS", "JOL", "AMO", "OBA", "JON", "MIC", "NAM",
             "HAB", "ZEP", "HAG", "ZEC", "MAL", "MAT", "MRK", "LUK", "JHN", "ACT", "ROM", "1CO", "2CO", "GAL", "EPH", "PHP", "COL", "1TH",
             "2TH", "1TI", "2TI", "TIT", "PHM", "HEB", "JAS", "1PE", "2PE", "1JN", "2JN", "3JN", "JUD", "REV"}) {
        const auto book = bookIdForUsfmCode(code);
        // A code is counted when it finds a book and that book gives the same code, so a fault in
        // either direction leaves the total below 66. The test on the optional must precede its
        // dereference.
        known += book && usfmCodeForBookId(*book) == QString::fromUtf8(code);
    }
    EXPECT_EQ(known, 66);
}
