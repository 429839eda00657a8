// A summary as the clipboard gets it, and the paths that open a summary or a comparison.

#include "features/commentary_summary/domain/chapter_summary_text.h"

#include <gtest/gtest.h>

namespace {

// Goes through the same fromJson that the expected values rest on, so a field left out of the JSON
// takes whatever default fromJson gives it.
ChapterSummary textSummary(const char *json)
{
    return ChapterSummary::fromJson(Json::parse(json));
}

} // namespace

TEST(ChapterSummaryTextTest, TheClipboardGetsTheSummaryLineByLine)
{
    // Ends both expected texts, so a change to the sentence is made once here. It names the
    // commentator passed in below.
    const QString closing = QStringLiteral(
        "Summary written by the Study Assistant from Matthew Henry's text alone. Quoted lines are Matthew Henry's own words.\n");
    // No headline and no presses, so neither block may leave a gap. Neither quote may show: the
    // first has a line but is not verified, the second is verified but has no line.
    const ChapterSummary bare = textSummary(R"({"chapter":23,"movements":[{"from":1,"to":3,"title":"Provision","summary":"He feeds.",
        "quotes":[{"verse":1,"text":"x","line":"Unverified line.","verified":false},{"verse":2,"text":"y","verified":true}]}]})");
    EXPECT_EQ(chapterSummaryAsText(bare, QStringLiteral("Psalms"), QStringLiteral("Matthew Henry")),
        QStringLiteral("Matthew Henry on Psalms 23\n\nvv. 1–3 · Provision\nHe feeds.\n\n") + closing);

    // A movement from 4 to 4 reads "v. 4", not a range. Presses always write "vv.", even for one
    // verse, list verses singly as "1, 2, 3", and drop the brackets when the list is empty.
    const ChapterSummary full = textSummary(R"({"chapter":23,"headline":"The Lord provides.",
        "movements":[{"from":4,"to":4,"title":"The valley","summary":"No fear.",
            "quotes":[{"verse":4,"text":"no evil","line":"I will fear no evil.","start":7,"end":14,"verified":true}]}],
        "presses":[{"point":"Trust","verses":[4]},{"point":"Rest","verses":[1,2,3]},{"point":"Hope","verses":[]}]})");
    EXPECT_EQ(chapterSummaryAsText(full, QStringLiteral("Psalms"), QStringLiteral("Matthew Henry")),
        QStringLiteral(
            "Matthew Henry on Psalms 23\n\nThe Lord provides.\n\nv. 4 · The valley\nNo fear.\n  \"I will fear no evil.\" (v. 4)\n\n"
            "What they press:\n  Trust (vv. 4)\n  Rest (vv. 1, 2, 3)\n  Hope\n\n")
            + closing);
}

TEST(ChapterSummaryTextTest, PathsCarryEachIdAsOneSegment)
{
    EXPECT_EQ(
        chapterSummaryPath(QStringLiteral("mhcc"), QStringLiteral("psalms"), 23), QStringLiteral("/commentary/summary/mhcc/psalms/23"));
    // The lead is a query value here, not a path segment, so it needs its own encoding check
    // below.
    EXPECT_EQ(chapterComparePath(QStringLiteral("john"), 3, QStringLiteral("x")), QStringLiteral("/commentary/compare/john/3?lead=x"));
    // An id cannot add a query or a segment of its own.
    EXPECT_EQ(
        chapterSummaryPath(QStringLiteral("x?run=1"), QStringLiteral("a/b"), 1), QStringLiteral("/commentary/summary/x%3Frun%3D1/a%2Fb/1"));
    // Unencoded, the & would end the lead at "x" and start a second parameter.
    EXPECT_EQ(chapterComparePath(QStringLiteral("john"), 3, QStringLiteral("x&run=1")),
        QStringLiteral("/commentary/compare/john/3?lead=x%26run%3D1"));
}
