#include "features/bible/application/reading_surface/verse_line_plan.h"

#include <gtest/gtest.h>

TEST(VerseLinePlanTest, VersesTokeniseWithOccurrencesOfTheSameWord)
{
    const QList<VerseInteractiveToken> tokens = tokenizeVerseText(QStringLiteral("And the LORD said, the LORD"));
    ASSERT_EQ(tokens.size(), 12);
    QList<int> lords;
    for (const VerseInteractiveToken &token : tokens) {
        if (token.text == QLatin1String("LORD")) {
            EXPECT_TRUE(token.interactive);
            lords.append(token.occurrence);
        }
        if (token.text == QLatin1String(",") || token.text.trimmed().isEmpty()) {
            EXPECT_FALSE(token.interactive) << token.text.toStdString();
            EXPECT_EQ(token.occurrence, 0);
        }
    }
    EXPECT_EQ(lords, (QList<int>{0, 1}));
    // "the" twice, compared in lower case; Greek by its ancient form.
    EXPECT_EQ(tokens[2].occurrence, 0);
    EXPECT_EQ(tokens[9].occurrence, 1);
    const QList<VerseInteractiveToken> greek = tokenizeVerseText(QStringLiteral("λόγος λογος"));
    ASSERT_EQ(greek.size(), 3);
    EXPECT_EQ(greek[2].occurrence, 1);
}

TEST(VerseLinePlanTest, FlowLinesIndentPoetryAndGivePoeticFlowsAGutter)
{
    struct Case
    {
        const char *name;
        std::optional<QMap<int, int>> starts;
        FlowLinesContext context;
        std::optional<VerseLineStarts> lines;
    };
    const double unit = verseLineIndent(20);
    FlowLinesContext psalms{true, true, 1, true, QStringLiteral("psalms"), unit};
    FlowLinesContext deepPsalms = psalms;
    deepPsalms.deepestLevel = 2;
    FlowLinesContext narrative = psalms;
    narrative.bookId = QStringLiteral("exodus");
    FlowLinesContext tile = psalms;
    tile.flowing = false;
    FlowLinesContext off = psalms;
    off.poetryLinesOn = false;
    const QList<Case> cases = {
        {"poetry lines off: a plain flow", QMap<int, int>(), off, std::nullopt},
        {"a psalm with levels 0 and 1", QMap<int, int>{{5, 1}, {9, 0}}, psalms,
            VerseLineStarts{{{0, 0}, {5, 1}, {9, 0}}, unit, unit, unit}},
        {"a level-2 line doubles the hanging indent", QMap<int, int>{{0, 2}}, deepPsalms, VerseLineStarts{{{0, 2}}, unit, 2 * unit, unit}},
        {"a poetic book flows poetically even without starts", std::nullopt, psalms, VerseLineStarts{{{0, 0}}, unit, unit, unit}},
        {"a narrative book's poetry has no gutter", QMap<int, int>{{3, 2}}, narrative, VerseLineStarts{{{0, 0}, {3, 2}}, unit, unit, 0.0}},
        {"a narrative book without starts", QMap<int, int>(), narrative, std::nullopt},
        {"tiles never flow poetically", QMap<int, int>{{3, 1}}, tile, VerseLineStarts{{{0, 0}, {3, 1}}, unit, unit, 0.0}},
    };
    EXPECT_DOUBLE_EQ(unit, 28.0);
    EXPECT_DOUBLE_EQ(verseLineIndent(0), 1.4 * 17);
    for (const Case &c : cases) {
        EXPECT_EQ(verseFlowLines(c.starts, c.context), c.lines) << c.name;
    }
    EXPECT_NE((VerseLineStarts{{{0, 0}}, unit, unit, unit}), (VerseLineStarts{{{0, 1}}, unit, unit, unit}));
}

TEST(VerseLinePlanTest, AnOmittedVerseReadsItsNoteOrTheFixedWording)
{
    EXPECT_EQ(omittedVerseWording(37, std::nullopt), "This translation does not include verse 37.");
    EXPECT_EQ(omittedVerseWording(37, QStringLiteral("  ")), "This translation does not include verse 37.");
    EXPECT_EQ(omittedVerseWording(4, QStringLiteral(" Some manuscripts add verse 4. ")), "Some manuscripts add verse 4.");
}
